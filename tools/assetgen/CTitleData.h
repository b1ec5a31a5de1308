#pragma once
// The title screen's data under "Resource/Title": the sky ball and the ground tile with their
// textures, the logo, the heroine and her ship, the team mark, the menu words with the cursor
// and its bar, the title tune and the decide chime. The sprite cuts and the names are listed by
// hand in "Resource/Title/Title.cfg"; the layout of the sheets below is theirs.

#include <string>

class CCanvas;
class CLettering;
class CMeshBuilder;

class CTitleData {
 public:
  // Writes the set into <data dir>/Resource/Title; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);

  static CCanvas Logo(CLettering& lettering);
  static CCanvas Menu(CLettering& lettering);
  static CCanvas Sky();
  static CCanvas Ground();
  // Radius 3000 about the origin, faces inward, its pole on +z: the title turns it by -pi/2
  // about x, so the pole becomes the zenith.
  static CMeshBuilder SkyBall();
  // One 256 x 256 tile in the x-y plane facing +z, which the title lays flat the same way.
  static CMeshBuilder GroundTile();
};

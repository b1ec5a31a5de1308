#pragma once
// The pictures every screen shares, drawn from code: explosion, smoke and muzzle frame runs,
// the blast ring, the frame of play (score, mask, pause, continue and result panels), the
// conversations' faces and speech balloons, the heroine's status panel and title card, and the
// textures of the common meshes.
// The sprite cuts are listed by hand in "Resource/Common/StageCommon.cfg" and
// "Resource/Common/KoruneCommon.cfg"; the layout below is theirs.

#include <string>

class CCanvas;
class CLettering;

class CCommonImages {
 public:
  explicit CCommonImages(CLettering& lettering) : m_lettering(lettering) {}

  // Writes every picture into the folder; 1 on success.
  int Write(const std::string& strFolder);

  CCanvas Effects();
  CCanvas Frame();
  CCanvas Mask();
  CCanvas Faces();
  CCanvas Balloons();
  CCanvas KoruneFrame();
  static CCanvas Glow();
  static CCanvas Band();
  static CCanvas Edge();
  static CCanvas Flame();
  static CCanvas Panel();
  static CCanvas KoruneSkin();

 private:
  CLettering& m_lettering;
};

#pragma once
// The pieces the later stages (4 to 6) build their data from: sky balls, ground chips, enemy
// hulls, caption cards and tunes, each drawn from a few parameters so that every stage gets its
// own look and sound from the same code.

#include <string>
#include <vector>

#include "CCanvas.h"
#include "CMeshBuilder.h"

class CLettering;
class CMusicScore;

class CLateStageKit {
 public:
  using SColor = CCanvas::SColor;

  // An equirectangular sky, 512 x 256: a gradient from zenith through horizon to nadir, with
  // nStars stars in the upper half and a band of clouds of the given colour (alpha 0: none).
  static CCanvas Sky(SColor zenith, SColor horizon, SColor nadir, int nStars, SColor cloud, unsigned nSeed);
  // A 128 x 128 ground tile: a base colour, a grid or road lines, and scattered flecks.
  enum ETile { TILE_FIELD, TILE_ROAD, TILE_ROOF, TILE_STONE, TILE_CIRCUIT, TILE_WATER };
  static CCanvas Tile(ETile eTile, SColor base, SColor line, unsigned nSeed);
  // An inward-facing sphere of the given radius textured with the named file, its zenith (the
  // top of the picture) along +z.
  static CMeshBuilder Ball(double radius, const std::string& strTexture);
  // A flat chip in the x-z plane facing +y, w along x and d along z, textured edge to edge;
  // with a height above 0, a block of that height stands on it (houses, towers).
  static CMeshBuilder Chip(double w, double d, const std::string& strTexture, double height, SColor block);

  // Enemy hulls, nose toward -x (the player's side), sized in pixels of the play field.
  enum EHull { HULL_DART, HULL_DISC, HULL_CRAB, HULL_SPINDLE, HULL_FORTRESS, HULL_KNIGHT, HULL_CROWN, HULL_SHARD };
  static CMeshBuilder Hull(EHull eHull, double size, SColor body, SColor trim, SColor glow);
  // A glowing enemy bullet of the given radius.
  static CMeshBuilder Bullet(double radius, SColor glow);

  // The caption card of a stage, 512 x 256: "stage_logo" in (0, 0, 512, 96), "chara_desc" in
  // (0, 96, 416, 48), "story_summ" in (0, 144, 512, 112).
  static CCanvas Caption(CLettering& lettering, const std::string& strLogo, const std::string& strSub,
                         const std::string& strChara, const std::vector<std::string>& aryStory, SColor accent);

  // Lettering is UTF-8 whatever the compiler's execution character set: texts are written as
  // u8 literals and handed on through this.
  static std::string Utf8(const char8_t* psz) { return reinterpret_cast<const char*>(psz); }

  // Writers that report like the others: 1 on success. A tune is rendered nLoops times at
  // 22050 Hz mono and written as Ogg Vorbis.
  static int WriteTune(const std::string& strPath, const CMusicScore& score, int nLoops);
  static int WritePng(const std::string& strPath, const CCanvas& canvas);
  static int WriteMesh(const std::string& strPath, const CMeshBuilder& mesh, const std::string& strComment);
};

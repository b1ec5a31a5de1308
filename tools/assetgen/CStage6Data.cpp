/*
 * Builds one stage's assets in two halves that can run separately: scenery with sounds and tunes,
 * and a set of short movies. Both halves make the folder for themselves and return 1 or 0,
 * stopping at the first failed write. DrawMovie is the common source of the moving pictures: it
 * turns a movie number and a phase into a 256 x 256 picture and keeps no state between calls. The
 * movies ask for it frame by frame through MovieFrame, while the stills take phase 0 of the same
 * drawings, so a change there alters both.
 */
#include "CStage6Data.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "CLateStageKit.h"
#include "CLettering.h"
#include "CMovieWriter.h"
#include "CMusicScore.h"
#include "CSynth.h"
#include "CWavWriter.h"

namespace {

using K = CLateStageKit;
using C = CCanvas;

// Stage 6 is the inside of Volmar's machine: a dark circuit floor under fog, and plates that
// fly at the player showing five looping movies.
// Each movie is one loop of a picture: the phase runs from 0 to 1 over the loop.
C DrawMovie(int nMovie, double phase) {
  C c(256, 256, C::Rgb(0, 0, 0));
  // A full turn over the loop: terms that use whole multiples of t come back to their start when
  // the phase reaches 1.
  const double t = phase * 2 * M_PI;
  switch (nMovie) {
    case 0:  // rings breathing out from the centre
      for (int i = 0; i < 6; ++i) {
        // The rings are a sixth of the loop apart, 25 pixels, and fmod sends each back to the
        // centre when it reaches 150. At phase 0.5, for example, ring 3 has just restarted at
        // radius 0.
        const float r = static_cast<float>(std::fmod(phase + i / 6.0, 1.0) * 150);
        c.FillCircle(128, 128, r + 6, C::Rgb(40, 200, 255, 0.9f));
        // The black disc on top leaves a rim 6 pixels wide of the coloured one, so the order of
        // the two calls matters.
        c.FillCircle(128, 128, r, C::Rgb(0, 0, 0));
      }
      c.FillCircle(128, 128, 14, C::Rgb(255, 255, 255));
      break;
    case 1:  // a radar sweep with three blips
      c.FillCircle(128, 128, 120, C::Rgb(0, 50, 20));
      for (int i = 1; i <= 3; ++i) c.FillCircle(128, 128, 40.0f * i, C::Rgb(0, 140, 60, 0.5f));
      for (int i = 1; i <= 3; ++i) c.FillCircle(128, 128, 40.0f * i - 2, C::Rgb(0, 50, 20));
      // Twelve lines make the beam and its afterglow: each lies 0.06 radians behind the one before
      // and is a twelfth fainter, down to about 0.08 opacity at 0.66 radians.
      for (int k = 0; k < 12; ++k) {
        const double a = t - k * 0.06;
        c.StrokeLine(128, 128, static_cast<float>(128 + std::cos(a) * 118), static_cast<float>(128 + std::sin(a) * 118),
                     3, C::Rgb(80, 255, 120, 1.0f - k / 12.0f));
      }
      for (int i = 0; i < 3; ++i) {
        const double a = 1.0 + i * 2.1;
        // A blip is brightest when the beam points at it (t equals a) and gone when the beam is
        // half a turn away.
        const float glow = static_cast<float>(0.5 + 0.5 * std::cos(t - a));
        c.FillCircle(static_cast<float>(128 + std::cos(a) * (50 + 20 * i)), static_cast<float>(128 + std::sin(a) * (50 + 20 * i)),
                     6, C::Rgb(200, 255, 200, glow));
      }
      break;
    case 2:  // warm plasma rolling diagonally
      c.Shade(0, 0, 256, 256, [t](float x, float y) {
        // Time enters each sine as t, -t or 2t, so all three close the loop together; a factor
        // such as 1.5 would make the picture jump at the restart.
        const double v = std::sin(x * 0.05 + t) + std::sin(y * 0.07 - t) + std::sin((x + y) * 0.03 + 2 * t);
        // v lies between -3 and 3, so this maps it onto exactly 0 to 1 for the mix.
        const float k = static_cast<float>(0.5 + v / 6.0);
        return C::Mix(C::Rgb(90, 0, 40), C::Rgb(255, 200, 60), k);
      }, C::BLEND_REPLACE);
      break;
    case 3:  // columns of signs falling through the plate
      for (int col = 0; col < 16; ++col) {
        const double speed = 1 + col % 3;
        for (int row = 0; row < 10; ++row) {
          // Ten signs 28 pixels apart fill the 280-pixel cycle evenly. After the shift y runs from
          // -20 to 260, so a 12-pixel sign jumps from bottom to top while it is outside the
          // picture. Columns fall at speed 1, 2 or 3.
          const float y = static_cast<float>(std::fmod(row * 28 + phase * 256 * speed + col * 37, 280.0) - 20);
          const float a = 1.0f - row / 10.0f;
          c.FillRect(col * 16 + 4, static_cast<int>(y), 8, 12, C::Rgb(120, 255, 160, a));
        }
      }
      break;
    default:  // Volmar's eye, opening and closing
      {
        // Runs from 0.15 at phase 0 to 1 at half the loop and back. It never reaches 0, which
        // matters because the eye's height is divided by it below.
        const float open = static_cast<float>(0.15 + 0.85 * (0.5 - 0.5 * std::cos(t)));
        c.FillShape(8, 28, 248, 228, [open](float x, float y) {
          const float dx = (x - 128) / 120, dy = (y - 128) / (100 * open);
          return dx * dx + dy * dy < 1.0f;
        }, C::Rgb(230, 220, 240));
        // Iris and pupil grow with the opening, from radii of 19 and 7.9 to 70 and 30. The pupil
        // goes on last so that it stays on top.
        c.FillCircle(128, 128, 60 * open + 10, C::Rgb(200, 30, 120));
        c.FillCircle(128, 128, 26 * open + 4, C::Rgb(20, 0, 10));
      }
      break;
  }
  return c;
}

// Without movie textures the plates show each loop's first picture.
int Stills(const std::string& dir) {
  for (int m = 0; m < 5; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "/St6Still%d.png", m + 1);
    // Phase 0 is also frame 0 of the matching movie; for the eye that is its most closed state.
    if (!K::WritePng(dir + name, DrawMovie(m, 0.0))) return 0;
  }
  return 1;
}

// Both halves of the generator call this, as either may run first or alone; an existing folder
// counts as success.
int MakeFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", dir.c_str());
    return 0;
  }
  return 1;
}

int Ground(const std::string& dir) {
  struct {
    const char* name;
    C::SColor base, line;
    double height;
  } chips[] = {
      {"St6Circuit", C::Rgb(20, 24, 40), C::Rgb(60, 200, 255), 0},
      {"St6Trace", C::Rgb(30, 20, 40), C::Rgb(255, 80, 200), 0},
      {"St6Pillar", C::Rgb(20, 24, 40), C::Rgb(120, 120, 255), 120},
  };
  // The chips take seeds 600 to 602 in table order, so a new row is best added at the end to leave
  // the others' pictures unchanged.
  unsigned seed = 600;
  for (const auto& c : chips)
    if (!K::WritePng(dir + "/" + c.name + ".png", K::Tile(K::TILE_CIRCUIT, c.base, c.line, seed++)) ||
        !K::WriteMesh(dir + "/" + c.name + ".x", K::Chip(128, 128, std::string(c.name) + ".png", c.height, C::Rgb(60, 60, 110)),
                      c.name))
      return 0;
  return 1;
}

int Enemies(const std::string& dir) {
  struct {
    const char* name;
    K::EHull hull;
    double size;
    C::SColor body, trim, glow;
  } hulls[] = {
      {"St6Shard", K::HULL_SHARD, 20, C::Rgb(120, 200, 255), C::Rgb(220, 240, 255), C::Rgb(80, 160, 255)},
      {"St6Eye", K::HULL_DISC, 17, C::Rgb(60, 40, 80), C::Rgb(180, 150, 220), C::Rgb(255, 60, 160)},
      {"St6Needle", K::HULL_SPINDLE, 22, C::Rgb(160, 160, 180), C::Rgb(90, 90, 120), C::Rgb(120, 255, 200)},
      {"St6Gatekeeper", K::HULL_CROWN, 64, C::Rgb(40, 90, 140), C::Rgb(180, 230, 255), C::Rgb(100, 220, 255)},
      {"St6Engine", K::HULL_FORTRESS, 78, C::Rgb(80, 60, 110), C::Rgb(200, 180, 240), C::Rgb(255, 120, 255)},
      {"St6Volmar", K::HULL_KNIGHT, 80, C::Rgb(70, 20, 100), C::Rgb(255, 220, 140), C::Rgb(255, 40, 140)},
  };
  // The mesh file and the title inside it both come from the table's name; the first failed write
  // ends the step.
  for (const auto& h : hulls)
    if (!K::WriteMesh(dir + "/" + h.name + ".x", K::Hull(h.hull, h.size, h.body, h.trim, h.glow), h.name)) return 0;
  return K::WriteMesh(dir + "/St6Bullet.x", K::Bullet(5, C::Rgb(255, 90, 220)), "stage 6 enemy bullet");
}

int Music(const std::string& dir) {
  CSynth fire(22050, 0.14, 64);
  // A steep rise from 300 to 1800 Hz in 0.12 s. The glide is exponential, so halfway it is at
  // about 735 Hz, not 1050.
  fire.AddTone({0, 0.12, 300, 1800, CSynth::WAVE_SAW, 0.35, 0.001, 0.04});
  fire.Normalize(0.45);
  if (!CWavWriter::Write(dir + "/St6Fire.wav", fire.ToPcm16(), 1, 22050)) return 0;
  // Cold and mechanical: an arpeggio ticking over a held drone.
  CMusicScore bgm(126, 4, 32);
  // Both tunes here have 32 steps, so each voice needs 32 entries and each drum string 32
  // characters. At 126 beats a minute and four steps a beat, one pass lasts about 3.8 s.
  int ok = bgm.AddVoice(CSynth::WAVE_SQUARE, 0.22, 0.08,
                        "D5 F5 A5 D6 A5 F5 D5 F5 C5 E5 G5 C6 G5 E5 C5 E5 Bb4 D5 F5 Bb5 F5 D5 Bb4 D5 A4 C#5 E5 A5 E5 C#5 A4 C#5");
  ok &= bgm.AddVoice(CSynth::WAVE_SAW, 0.35, 0.9,
                     "D2 - - - - - - - C2 - - - - - - - Bb1 - - - - - - - A1 - - - - - - -");
  ok &= bgm.AddDrum(CMusicScore::DRUM_KICK, 0.6, "x.......x.......x.......x...x...");
  ok &= bgm.AddDrum(CMusicScore::DRUM_HAT, 0.22, "..x...x...x...x...x...x...x...xx");
  // The last fight: fast, high and bright.
  CMusicScore boss(168, 4, 32);
  // The same 32 steps at 168 beats a minute take only about 2.9 s. A bad pattern in either tune
  // leaves ok at 0, and then neither is written.
  ok &= boss.AddVoice(CSynth::WAVE_SAW, 0.26, 0.10,
                      "F#5 - A5 - C#6 - B5 A5 F#5 - E5 - F#5 - - - D5 - F#5 - A5 - G5 F#5 E5 - C#5 - D5 - - -");
  ok &= boss.AddVoice(CSynth::WAVE_SQUARE, 0.38, 0.07,
                      "F#2 F#3 F#2 F#3 F#2 F#3 F#2 F#3 E2 E3 E2 E3 E2 E3 E2 E3 D2 D3 D2 D3 D2 D3 D2 D3 C#2 C#3 C#2 C#3 C#2 C#3 E2 E3");
  ok &= boss.AddDrum(CMusicScore::DRUM_KICK, 0.8, "x...x...x...x...x...x...x...x.x.");
  ok &= boss.AddDrum(CMusicScore::DRUM_SNARE, 0.5, "..x...x...x...x...x...x...x...xx");
  ok &= boss.AddDrum(CMusicScore::DRUM_HAT, 0.2, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
  if (!ok) {
    std::fprintf(stderr, "assetgen: a stage 6 tune has a bad pattern\n");
    return 0;
  }
  return K::WriteTune(dir + "/St6Bgm.ogg", bgm, 2) && K::WriteTune(dir + "/St6Boss.ogg", boss, 2);
}

}  // namespace

CCanvas CStage6Data::MovieFrame(int nMovie, int nFrame) {
  // The cast avoids integer division, which would give 0 for each frame below 48. The last frame,
  // 47, has phase 47/48: phase 1 would only repeat frame 0 and make the loop stall for a frame.
  return DrawMovie(nMovie, static_cast<double>(nFrame) / kMovieFrames);
}

int CStage6Data::Generate(const std::string& strDataDir) {
  // The scenery comes first, and if it fails the slower movies are not started.
  return GenerateScenery(strDataDir) && GenerateMovies(strDataDir);
}

int CStage6Data::GenerateMovies(const std::string& strDataDir) {
  const std::string dir = strDataDir + "/Resource/Stage6";
  if (!MakeFolder(dir)) return 0;
  for (int m = 0; m < 5; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "/St6Movie%d.avi", m + 1);
    // The movie number is captured by value. The size passed to the writer below must stay 256 x
    // 256, the size DrawMovie paints.
    auto draw = [m](int nFrame, int) { return MovieFrame(m, nFrame); };
    // 48 frames at 16 a second give a loop of 3 s.
    if (!CMovieWriter::Write(dir + name, 256, 256, kMovieFps, kMovieFrames, 6, draw)) return 0;
  }
  // Without movie textures the stage still starts five movies, which would play in the window
  // over the game: there they are this movie, which has no pictures to show.
  auto none = [](int, int) { return C(16, 16, C::Rgb(0, 0, 0)); };
  // The frame count of 0 is what leaves the movie without pictures; the size still matches the
  // canvas that the drawing function returns.
  return CMovieWriter::Write(dir + "/St6Quiet.avi", 16, 16, kMovieFps, 0, 6, none);
}

int CStage6Data::GenerateScenery(const std::string& strDataDir) {
  const std::string dir = strDataDir + "/Resource/Stage6";
  if (!MakeFolder(dir)) return 0;
  CLettering lettering;
  if (!lettering.Open(ASSETGEN_FONT_FILE)) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", ASSETGEN_FONT_FILE);
    return 0;
  }
  const CCanvas caption = K::Caption(lettering, "STAGE 6", K::Utf8(u8"機械の胎内"), K::Utf8(u8"コルネ ／ 最後の戦い"),
                                     {K::Utf8(u8"ヴォルマーの機械の奥深く、映像の板が舞う。"), K::Utf8(u8"これが最後の飛行になる。")},
                                     C::Rgb(255, 90, 220));
  // The stills are drawn afresh rather than read from the movie files, so this half does not need
  // GenerateMovies to have run.
  return Ground(dir) && Enemies(dir) && Music(dir) && Stills(dir) && K::WritePng(dir + "/St6Caption.png", caption);
}

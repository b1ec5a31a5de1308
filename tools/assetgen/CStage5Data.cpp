/*
 * Draws and synthesises one stage's assets in code and writes them all to one folder: pictures,
 * meshes, sound effects, two tunes and a caption. Generate makes the folder and opens the font,
 * then runs the steps in a chain that stops at the first failure, so files written before it stay
 * on disk. The steps share only the folder path and each returns 1 or 0. Meshes refer to their
 * textures by bare file name, so a name changed for the picture must change for the mesh too.
 * Random detail starts from fixed seeds.
 */
#include "CStage5Data.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CLateStageKit.h"
#include "CLettering.h"
#include "CMusicScore.h"
#include "CSynth.h"
#include "CWavWriter.h"

namespace {

using K = CLateStageKit;
using C = CCanvas;

// Stage 5 jumps between scenes, each jump hidden by a burst of screen noise: a moor under a red
// sky, open space with a blue planet, a road at dusk and the castle at night.
int Scenes(const std::string& dir) {
  struct {
    const char* name;
    C::SColor zenith, horizon, nadir;
    int stars;
    C::SColor cloud;
  } skies[] = {
      {"St5SkyField", C::Rgb(70, 20, 30), C::Rgb(230, 120, 90), C::Rgb(50, 30, 30), 10, C::Rgb(120, 40, 50, 0.8f)},
      {"St5SkyRoad", C::Rgb(30, 30, 70), C::Rgb(200, 170, 150), C::Rgb(60, 50, 60), 30, C::Rgb(160, 130, 160, 0.6f)},
      {"St5SkyCastle", C::Rgb(10, 0, 20), C::Rgb(90, 30, 80), C::Rgb(20, 10, 20), 200, C::Rgb(60, 20, 50, 0.7f)},
  };
  // One counter feeds both tables: the three skies take seeds 51 to 53 and the six chips 54 to 59.
  // Adding or moving a row therefore changes the seed of every row after it, and with it the look
  // of those pictures.
  unsigned seed = 51;
  for (const auto& s : skies)
    if (!K::WritePng(dir + "/" + s.name + ".png", K::Sky(s.zenith, s.horizon, s.nadir, s.stars, s.cloud, seed++)))
      return 0;
  // The texture names repeat the sky table's names with ".png" added; nothing checks that they
  // agree.
  if (!K::WriteMesh(dir + "/St5BallField.x", K::Ball(4000, "St5SkyField.png"), "stage 5 sky, the moor") ||
      !K::WriteMesh(dir + "/St5BallRoad.x", K::Ball(3990, "St5SkyRoad.png"), "stage 5 sky, the road") ||
      !K::WriteMesh(dir + "/St5BallCastle.x", K::Ball(3980, "St5SkyCastle.png"), "stage 5 sky, the castle"))
    return 0;
  // Only the tower has a height, 90, and a block colour to go with it; the flat chips pass 0 and a
  // default colour.
  struct {
    const char* name;
    K::ETile tile;
    C::SColor base, line;
    double height;
    C::SColor block;
  } chips[] = {
      {"St5Moor", K::TILE_FIELD, C::Rgb(110, 70, 60), C::Rgb(80, 50, 45), 0, {}},
      {"St5Pond", K::TILE_WATER, C::Rgb(60, 50, 80), C::Rgb(150, 120, 160), 0, {}},
      {"St5Road", K::TILE_ROAD, C::Rgb(90, 90, 100), C::Rgb(240, 220, 150), 0, {}},
      {"St5Verge", K::TILE_FIELD, C::Rgb(80, 100, 70), C::Rgb(60, 80, 50), 0, {}},
      {"St5Wall", K::TILE_STONE, C::Rgb(100, 90, 110), C::Rgb(50, 40, 60), 0, {}},
      {"St5Tower", K::TILE_STONE, C::Rgb(120, 100, 120), C::Rgb(60, 40, 60), 90, C::Rgb(110, 90, 120)},
  };
  for (const auto& c : chips) {
    // The same name serves the picture, the mesh and the mesh's texture reference, which keeps the
    // three in step.
    if (!K::WritePng(dir + "/" + c.name + ".png", K::Tile(c.tile, c.base, c.line, seed++)) ||
        !K::WriteMesh(dir + "/" + c.name + ".x", K::Chip(128, 128, std::string(c.name) + ".png", c.height, c.block),
                      c.name))
      return 0;
  }
  return 1;
}

// The space backdrop: a far nebula, a transparent layer of stars, the planet and its air.
int Space(const std::string& dir) {
  C background(1024, 512);
  background.Shade(0, 0, 1024, 512, [](float x, float y) {
    // The inner sine bends the bands by up to 2 radians as y changes. The result lies in 0 to 1,
    // and squaring it keeps most of the sky dark: a = 0.5 mixes in only 0.2 of the purple, a = 1
    // the full 0.8.
    const float a = 0.5f + 0.5f * std::sin(x * 0.006f + std::sin(y * 0.01f) * 2.0f);
    return C::Mix(C::Rgb(4, 4, 20), C::Rgb(50, 20, 70), a * a * 0.8f);
  }, C::BLEND_REPLACE);
  C stars(1024, 512);
  uint32_t state = 5150;
  auto next = [&state]() {
    // The multiplication wraps at 32 bits, which is well defined for unsigned values. The low 8
    // bits, the least random ones in this kind of generator, are dropped; the other 24 fit a float
    // exactly, so the result stays below 1.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0f;
  };
  // Small faint stars go into the nebula itself. The generator runs on into the next loop, so a
  // changed count here also moves every star of the separate layer.
  for (int i = 0; i < 180; ++i) {
    const float x = next() * 1024, y = next() * 512;
    background.FillCircle(x, y, 0.6f + next() * 0.6f, {0.8f, 0.8f, 1.0f, 0.4f + next() * 0.4f});
  }
  // These stars are larger, with a radius of 0.8 to 2, and at least 0.7 opaque, so they stand out
  // from those painted on the background.
  for (int i = 0; i < 120; ++i) {
    const float x = next() * 1024, y = next() * 512;
    stars.FillCircle(x, y, 0.8f + next() * 1.2f, {1.0f, 1.0f, 0.9f, 0.7f + next() * 0.3f});
  }
  C planet(256, 128);
  planet.Shade(0, 0, 256, 128, [](float x, float y) {
    // The sum of waves lies between -2 and 2. Above 0.6 is land, so raising that limit shrinks the
    // continents; the rest is sea, which gets lighter with y.
    const float land = std::sin(x * 0.07f) * std::cos(y * 0.11f) + std::sin(x * 0.023f + y * 0.05f);
    return land > 0.6f ? C::Rgb(70, 140, 70) : C::Mix(C::Rgb(20, 60, 170), C::Rgb(60, 120, 230), y / 128.0f);
  }, C::BLEND_REPLACE);
  C air(64, 64, C::Rgb(150, 200, 255, 0.6f));
  // The planet and its air as 3D objects for the backdrop's globe.
  CMeshBuilder globe;
  globe.AddMaterial({0.9, 0.9, 0.9, 1.0, 8.0, 0.2, 0.2, 0.2, 0.3, 0.3, 0.3, "St5Planet.png"});
  globe.AddSphere(220, 10, 20);
  CMeshBuilder shell;
  // The air has no diffuse colour and shows by its own bluish glow, at an opacity of 0.45. Its
  // sphere of 236 leaves a gap of 16 around the globe of 220.
  shell.AddMaterial({0.0, 0.0, 0.0, 0.45, 1.0, 0.0, 0.0, 0.0, 0.5, 0.7, 1.0, "St5Air.png"});
  shell.AddSphere(236, 10, 20);
  return K::WritePng(dir + "/St5Background.png", background) && K::WritePng(dir + "/St5Stars.png", stars) &&
         K::WritePng(dir + "/St5Planet.png", planet) && K::WritePng(dir + "/St5Air.png", air) &&
         K::WriteMesh(dir + "/St5Planet.x", globe, "stage 5 blue planet") &&
         K::WriteMesh(dir + "/St5Air.x", shell, "stage 5 planet's air");
}

// Four frames of screen noise, 800 x 480 each in a 1024 x 512 picture: coarse grey blocks with
// dark scan lines and a rolling bright band, mostly see-through so that the scene shows.
int Noise(const std::string& dir) {
  // One generator runs through all four frames; starting it again inside the loop would give each
  // the same blocks.
  uint32_t state = 90210;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0f;
  };
  for (int f = 0; f < 4; ++f) {
    C noise(1024, 512);
    for (int by = 0; by < 480 / 4; ++by)
      for (int bx = 0; bx < 800 / 8; ++bx) {
        const float v = next();
        // The band's centre moves down 110 rows a frame: 60, 170, 280, 390. In the first frame it
        // lights the block rows that start at y = 40 to 80, as a distance of exactly 24 is already
        // outside.
        const float band = std::fabs(by * 4 - (60 + f * 110) % 480) < 24 ? 0.35f : 0.0f;
        // Brighter blocks are also more opaque: outside the band alpha runs from 0.25 for black to
        // 0.70 for white. Blue is raised by 5% and held at 1.
        noise.FillRect(bx * 8, by * 4, 8, 4, {v, v, v * 1.05f > 1 ? 1 : v * 1.05f, 0.25f + 0.45f * v + band});
      }
    // The lines go on after the blocks, darkening the top pixel row of each 4-pixel block; drawn
    // first, they would be painted over.
    for (int y = 0; y < 480; y += 4) noise.FillRect(0, y, 800, 1, {0, 0, 0, 0.7f});
    char name[32];
    std::snprintf(name, sizeof name, "/St5Noise%d.png", f + 1);
    if (!K::WritePng(dir + name, noise)) return 0;
  }
  // The noise's hiss: band-limited noise that loops without a click.
  CSynth hiss(22050, 1.0, 55);
  // Attack and decay of 0 hold the noise at full level from the first sample, and equal cut-offs
  // keep its colour steady. Only the envelope's last 5 ms fade.
  hiss.AddNoise({0, 1.0, 1.0, 6000, 6000, 0.0, 0.0, 0.3});
  // Has to come before ToPcm16, which copies the samples as they are at that moment.
  hiss.Normalize(0.45);
  return CWavWriter::Write(dir + "/St5Noise.wav", hiss.ToPcm16(), 1, 22050);
}

int Enemies(const std::string& dir) {
  struct {
    const char* name;
    K::EHull hull;
    double size;
    C::SColor body, trim, glow;
  } hulls[] = {
      {"St5Skimmer", K::HULL_DART, 22, C::Rgb(170, 60, 60), C::Rgb(230, 200, 200), C::Rgb(255, 240, 120)},
      {"St5Orb", K::HULL_DISC, 15, C::Rgb(80, 80, 110), C::Rgb(200, 200, 230), C::Rgb(120, 255, 230)},
      {"St5Lancer", K::HULL_KNIGHT, 24, C::Rgb(130, 110, 140), C::Rgb(200, 180, 90), C::Rgb(255, 80, 80)},
      {"St5Sentinel", K::HULL_SPINDLE, 62, C::Rgb(170, 70, 50), C::Rgb(240, 210, 160), C::Rgb(255, 200, 60)},
      {"St5Warden", K::HULL_FORTRESS, 62, C::Rgb(60, 70, 120), C::Rgb(170, 180, 220), C::Rgb(120, 255, 255)},
      {"St5Castellan", K::HULL_CROWN, 80, C::Rgb(120, 30, 60), C::Rgb(230, 190, 100), C::Rgb(255, 100, 120)},
  };
  for (const auto& h : hulls)
    if (!K::WriteMesh(dir + "/" + h.name + ".x", K::Hull(h.hull, h.size, h.body, h.trim, h.glow), h.name)) return 0;
  return K::WriteMesh(dir + "/St5Bullet.x", K::Bullet(5, C::Rgb(120, 255, 200)), "stage 5 enemy bullet");
}

int Music(const std::string& dir) {
  CSynth fire(22050, 0.12, 54);
  // The pitch glides up one octave in 0.1 s, passing about 990 Hz halfway. The buffer is 0.12 s
  // long, so 20 ms of silence follow.
  fire.AddTone({0, 0.1, 700, 1400, CSynth::WAVE_SQUARE, 0.4, 0.001, 0.03});
  fire.Normalize(0.45);
  if (!CWavWriter::Write(dir + "/St5Fire.wav", fire.ToPcm16(), 1, 22050)) return 0;
  // Restless and uneasy: a triangle melody in E minor over a syncopated bass.
  CMusicScore bgm(118, 4, 32);
  // Each pattern has 32 entries to match the score's 32 steps, two bars of sixteenths. The results
  // are joined with &=, so every pattern is tried and a single 0 keeps ok at 0.
  int ok = bgm.AddVoice(CSynth::WAVE_TRIANGLE, 0.40, 0.25,
                        "E5 - - G5 - - B5 - A5 - G5 - F#5 - - - E5 - - G5 - - C6 - B5 - A5 - B5 - - -");
  ok &= bgm.AddVoice(CSynth::WAVE_SAW, 0.30, 0.15,
                     "E2 . . E2 . . E3 . C2 . . C2 . . C3 . A1 . . A1 . . A2 . B1 . . B1 . . B2 .");
  ok &= bgm.AddDrum(CMusicScore::DRUM_KICK, 0.7, "x.....x...x.....x.....x...x.....");
  ok &= bgm.AddDrum(CMusicScore::DRUM_HAT, 0.25, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.");
  ok &= bgm.AddDrum(CMusicScore::DRUM_SNARE, 0.4, "....x.......x.......x.......x.x.");
  // The castellan: slow and heavy, square chords stabbing in C minor.
  CMusicScore boss(100, 4, 32);
  ok &= boss.AddVoice(CSynth::WAVE_SQUARE, 0.30, 0.30,
                      "C5 . Eb5 . G5 - - - Ab5 . G5 . Eb5 - - - F5 . Ab5 . C6 - - - B5 - - - G5 - - -");
  ok &= boss.AddVoice(CSynth::WAVE_SAW, 0.35, 0.40,
                      "C2 - - - C2 - - - Ab1 - - - Ab1 - - - F1 - - - F1 - - - G1 - - - G1 - G2 -");
  ok &= boss.AddDrum(CMusicScore::DRUM_KICK, 0.8, "x.......x.x.....x.......x.x.....");
  ok &= boss.AddDrum(CMusicScore::DRUM_SNARE, 0.5, "....x.......x.......x.......x...");
  // One check covers both tunes, before either is written.
  if (!ok) {
    std::fprintf(stderr, "assetgen: a stage 5 tune has a bad pattern\n");
    return 0;
  }
  return K::WriteTune(dir + "/St5Bgm.ogg", bgm, 2) && K::WriteTune(dir + "/St5Boss.ogg", boss, 2);
}

}  // namespace

int CStage5Data::Generate(const std::string& strDataDir) {
  const std::string dir = strDataDir + "/Resource/Stage5";
  std::error_code error;
  // A folder that already exists is no error here, so the generator can run again over its own
  // output.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", dir.c_str());
    return 0;
  }
  CLettering lettering;
  // The font is opened before any step runs, so a missing font fails early and leaves no new
  // files.
  if (!lettering.Open(ASSETGEN_FONT_FILE)) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", ASSETGEN_FONT_FILE);
    return 0;
  }
  const CCanvas caption = K::Caption(lettering, "STAGE 5", K::Utf8(u8"ゆらぐ景色"), K::Utf8(u8"コルネ ／ 砂嵐の向こうへ"),
                                     {K::Utf8(u8"荒野、宇宙、街道、そして城。"), K::Utf8(u8"ノイズの向こうで景色が入れ替わる。")},
                                     C::Rgb(120, 255, 220));
  // The caption is already drawn but is written last, only once all the other steps have
  // succeeded.
  return Scenes(dir) && Space(dir) && Noise(dir) && Enemies(dir) && Music(dir) &&
         K::WritePng(dir + "/St5Caption.png", caption);
}

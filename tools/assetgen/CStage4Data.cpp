/*
 * Generates the resource files of stage 4 into one directory: sky and ground meshes with their
 * textures, enemy meshes, sounds, tunes and a caption picture. Generate makes the directory and
 * opens the font first, then runs the steps in turn; each returns 0 on failure and the && chain
 * stops there, so files already written stay. Skies, ground and enemies come from local tables of
 * names and colours, with CLateStageKit doing the drawing and writing. Meshes refer to textures by
 * bare file name, so the two names have to change together.
 */
#include "CStage4Data.h"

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

// Stage 4 flies over a town from day into night: three skies, three sets of ground chips, and
// the mid-bosses and the boss Volmar, whose forms follow one another.
int Skies(const std::string& dir) {
  struct {
    const char* name;
    C::SColor zenith, horizon, nadir;
    int stars;
    C::SColor cloud;
  } skies[] = {
      {"St4SkyDay", C::Rgb(40, 110, 220), C::Rgb(200, 230, 255), C::Rgb(90, 120, 80), 0, C::Rgb(255, 255, 255, 0.8f)},
      {"St4SkyTwilight", C::Rgb(60, 40, 120), C::Rgb(255, 140, 70), C::Rgb(70, 50, 60), 40, C::Rgb(255, 120, 110, 0.7f)},
      {"St4SkyNight", C::Rgb(4, 6, 24), C::Rgb(30, 40, 90), C::Rgb(10, 10, 20), 260, C::Rgb(0, 0, 0, 0)},
  };
  // Each sky takes the next seed, 41 to 43; a row put in before others would change the seeds of
  // those after it.
  unsigned seed = 41;
  for (const auto& s : skies) {
    if (!K::WritePng(dir + "/" + s.name + ".png", K::Sky(s.zenith, s.horizon, s.nadir, s.stars, s.cloud, seed++)))
      return 0;
  }
  return K::WriteMesh(dir + "/St4BallDay.x", K::Ball(4000, "St4SkyDay.png"), "stage 4 sky, day") &&
         K::WriteMesh(dir + "/St4BallTwilight.x", K::Ball(3990, "St4SkyTwilight.png"), "stage 4 sky, twilight") &&
         K::WriteMesh(dir + "/St4BallNight.x", K::Ball(3980, "St4SkyNight.png"), "stage 4 sky, night");
}

// Each time of day has a field, a road and a block of houses; the night's windows glow.
int Ground(const std::string& dir) {
  struct {
    const char* time;
    float light;
    C::SColor window;
  } times[] = {{"Day", 1.0f, C::Rgb(200, 190, 170)}, {"Dusk", 0.7f, C::Rgb(230, 150, 110)},
               {"Night", 0.35f, C::Rgb(255, 220, 120)}};
  // Three seeds per time of day, 400 to 402 for Day and 406 to 408 for Night. The || chain runs
  // left to right, so the order of the tiles is part of what fixes their seeds.
  unsigned seed = 400;
  for (const auto& t : times) {
    // Darkens a daylight colour and drops the fraction: at Night, red 110 becomes 38.5 and then
    // 38. The window colour does not pass through here, so it keeps its full brightness.
    auto tint = [&](int r, int g, int b) { return C::Rgb(int(r * t.light), int(g * t.light), int(b * t.light)); };
    const std::string field = std::string("St4") + t.time + "Field", road = std::string("St4") + t.time + "Road",
                      house = std::string("St4") + t.time + "House";
    if (!K::WritePng(dir + "/" + field + ".png", K::Tile(K::TILE_FIELD, tint(110, 160, 70), tint(80, 120, 50), seed++)) ||
        !K::WritePng(dir + "/" + road + ".png", K::Tile(K::TILE_ROAD, tint(120, 130, 110), t.window, seed++)) ||
        !K::WritePng(dir + "/" + house + ".png", K::Tile(K::TILE_ROOF, tint(170, 90, 70), tint(90, 50, 40), seed++)))
      return 0;
    // The field and road chips pass 0 and an empty colour; the house passes 40 and the window
    // colour, which reaches its mesh and not its texture.
    if (!K::WriteMesh(dir + "/" + field + ".x", K::Chip(128, 128, field + ".png", 0, {}), "stage 4 field chip") ||
        !K::WriteMesh(dir + "/" + road + ".x", K::Chip(128, 128, road + ".png", 0, {}), "stage 4 road chip") ||
        !K::WriteMesh(dir + "/" + house + ".x", K::Chip(128, 128, house + ".png", 40, t.window), "stage 4 house chip"))
      return 0;
  }
  return 1;
}

int Enemies(const std::string& dir) {
  struct {
    const char* name;
    K::EHull hull;
    double size;
    C::SColor body, trim, glow;
  } hulls[] = {
      // the stage's small craft: olive darts, tan saucers, rust crabs
      {"St4Dart", K::HULL_DART, 22, C::Rgb(120, 140, 70), C::Rgb(200, 200, 160), C::Rgb(255, 200, 80)},
      {"St4Disc", K::HULL_DISC, 16, C::Rgb(190, 160, 110), C::Rgb(110, 90, 60), C::Rgb(255, 120, 60)},
      {"St4Crab", K::HULL_CRAB, 22, C::Rgb(170, 80, 50), C::Rgb(90, 60, 50), C::Rgb(255, 230, 120)},
      // the mid-bosses: a grey guard, Volmar's violet scout, a green crusher
      {"St4Guard", K::HULL_FORTRESS, 60, C::Rgb(150, 150, 160), C::Rgb(90, 100, 120), C::Rgb(120, 220, 255)},
      {"St4VolmarScout", K::HULL_SPINDLE, 55, C::Rgb(130, 60, 170), C::Rgb(220, 200, 240), C::Rgb(255, 80, 200)},
      {"St4Crusher", K::HULL_CRAB, 65, C::Rgb(70, 140, 90), C::Rgb(40, 70, 50), C::Rgb(200, 255, 120)},
      // Volmar's three forms: knight, crown, and the bare core
      {"St4Volmar1", K::HULL_KNIGHT, 70, C::Rgb(110, 50, 150), C::Rgb(230, 210, 120), C::Rgb(255, 60, 160)},
      {"St4Volmar2", K::HULL_CROWN, 75, C::Rgb(90, 40, 130), C::Rgb(240, 200, 90), C::Rgb(255, 90, 200)},
      {"St4Volmar3", K::HULL_SPINDLE, 80, C::Rgb(60, 20, 90), C::Rgb(255, 220, 140), C::Rgb(255, 40, 120)},
  };
  for (const auto& h : hulls)
    if (!K::WriteMesh(dir + "/" + h.name + ".x", K::Hull(h.hull, h.size, h.body, h.trim, h.glow), h.name)) return 0;
  return K::WriteMesh(dir + "/St4Bullet.x", K::Bullet(5, C::Rgb(255, 170, 60)), "stage 4 enemy bullet");
}

int Sounds(const std::string& dir) {
  // Enemy fire: a dry click with a falling whistle.
  CSynth fire(22050, 0.12, 44);
  fire.AddTone({0, 0.1, 1200, 500, CSynth::WAVE_TRIANGLE, 0.5, 0.001, 0.03});
  fire.AddNoise({0, 0.05, 0.25, 5000, 1500, 0.001, 0.01});
  // Comes after both sounds are mixed in and before the conversion to 16 bits. The rate given to
  // the writer has to equal the one the synth was made with, or the pitch would shift.
  fire.Normalize(0.5);
  if (!CWavWriter::Write(dir + "/St4Fire.wav", fire.ToPcm16(), 1, 22050)) return 0;

  // A bright march in D for the town by day.
  CMusicScore bgm(132, 4, 32);
  // 32 steps at 4 per beat make 8 beats, about 3.64 seconds at 132 bpm. Each pattern has to fill
  // all 32, since AddVoice and AddDrum keep nothing shorter or longer.
  bgm.AddVoice(CSynth::WAVE_SQUARE, 0.30, 0.18,
               "D5 - F#5 - A5 - F#5 - G5 - B5 - A5 - - - E5 - G5 - B5 - A5 - F#5 - D5 - E5 - - -");
  bgm.AddVoice(CSynth::WAVE_TRIANGLE, 0.55, 0.30,
               "D3 - . D3 A2 - . A2 G2 - . G2 A2 - . A2 B2 - . B2 G2 - . G2 A2 - . A2 D3 - . A2");
  bgm.AddDrum(CMusicScore::DRUM_KICK, 0.7, "x...x...x...x...x...x...x...x...");
  bgm.AddDrum(CMusicScore::DRUM_SNARE, 0.4, "....x.......x.......x.......x...");
  bgm.AddDrum(CMusicScore::DRUM_HAT, 0.2, "..x...x...x...x...x...x...x...x.");
  // Volmar's theme: minor, driving, a saw over a pumping bass.
  CMusicScore boss(150, 4, 32);
  // At 150 bpm a step lasts 60 / 150 / 4 = 0.1 seconds and the loop 3.2.
  boss.AddVoice(CSynth::WAVE_SAW, 0.28, 0.12,
                "A4 - C5 - E5 - D5 C5 B4 - G#4 - E4 - - - A4 - C5 - F5 - E5 D5 C5 - B4 - G#4 - - -");
  // No token here is a hold, so repeated names strike anew on every step.
  boss.AddVoice(CSynth::WAVE_SQUARE, 0.40, 0.08,
                "A2 A2 A3 A2 A2 A2 A3 A2 F2 F2 F3 F2 E2 E2 E3 E2 A2 A2 A3 A2 D2 D2 D3 D2 E2 E2 E3 E2 E2 E2 G#2 E2");
  boss.AddDrum(CMusicScore::DRUM_KICK, 0.8, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.");
  boss.AddDrum(CMusicScore::DRUM_SNARE, 0.5, "....x.......x.......x.......x..x");
  return K::WriteTune(dir + "/St4Bgm.ogg", bgm, 2) && K::WriteTune(dir + "/St4Boss.ogg", boss, 2);
}

}  // namespace

int CStage4Data::Generate(const std::string& strDataDir) {
  const std::string dir = strDataDir + "/Resource/Stage4";
  std::error_code error;
  // The error code form reports failure without throwing, and a directory that already exists is
  // no error.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", dir.c_str());
    return 0;
  }
  CLettering lettering;
  if (!lettering.Open(ASSETGEN_FONT_FILE)) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", ASSETGEN_FONT_FILE);
    return 0;
  }
  // Drawn before the other steps run but written after them, so its file is written when all the
  // rest succeeded.
  const CCanvas caption = K::Caption(lettering, "STAGE 4", K::Utf8(u8"黄昏の街"), K::Utf8(u8"コルネ ／ 追撃、ヴォルマー"),
                                     {K::Utf8(u8"逃げたヴォルマーを追って、コルネは街の空へ。"),
                                      K::Utf8(u8"昼から夜へ、三度の迎撃をくぐり抜けろ。")},
                                     C::Rgb(255, 150, 80));
  return Skies(dir) && Ground(dir) && Enemies(dir) && Sounds(dir) && K::WritePng(dir + "/St4Caption.png", caption);
}

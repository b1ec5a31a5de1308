#include "CTitleData.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CCanvas.h"
#include "CLettering.h"
#include "CMeshBuilder.h"
#include "CMusicScore.h"
#include "COggWriter.h"
#include "CPngWriter.h"
#include "CSynth.h"
#include "CWavWriter.h"
#include "CXFileWriter.h"

namespace {

using SColor = CCanvas::SColor;
using Style = CLettering::SStyle;
using V = CMeshBuilder::SVec;

constexpr int kRate = 22050;

// The proportional cut of the same IPA Gothic family, beside the fixed-pitch one: names and
// sentences read better in it.
std::string ProportionalFont() {
  return (std::filesystem::path(ASSETGEN_FONT_FILE).parent_path() / "ipagp.ttf").string();
}

// Japanese literals are written as UTF-8 (u8), whatever the compiler's character set.
std::string U8(const char8_t* psz) { return reinterpret_cast<const char*>(psz); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Value noise that repeats every nPeriod cells along x, so that textures wrap without a seam.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0f;
}
float PeriodicNoise(float x, float y, int nPeriodX, int nPeriodY, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto H = [&](int cx, int cy) {
    cx = ((cx % nPeriodX) + nPeriodX) % nPeriodX;
    if (nPeriodY > 0) cy = ((cy % nPeriodY) + nPeriodY) % nPeriodY;
    return Hash(cx, cy, seed);
  };
  const float a = H(ix, iy), b = H(ix + 1, iy), c = H(ix, iy + 1), d = H(ix + 1, iy + 1);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}
// Three octaves, each repeating after the same width.
float Fbm(float x, float y, int nPeriodX, int nPeriodY, int seed) {
  return PeriodicNoise(x, y, nPeriodX, nPeriodY, seed) * 0.55f +
         PeriodicNoise(x * 2, y * 2, nPeriodX * 2, nPeriodY * 2, seed + 1) * 0.3f +
         PeriodicNoise(x * 4, y * 4, nPeriodX * 4, nPeriodY * 4, seed + 2) * 0.15f;
}

SColor Ramp(const std::vector<SColor>& stops, float t) {
  t = Clamp01(t) * (stops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return CCanvas::Mix(stops[i], stops[i + 1], t - i);
}

const SColor kWhite{1, 1, 1, 1};
const SColor kInk = CCanvas::Rgb(28, 18, 70);
const SColor kViolet = CCanvas::Rgb(150, 100, 255);

// Text whose fill is painted by a function of the pixel, over an optional outline and a soft
// shadow: what the logo and the menu words are made of.
struct SShadedText {
  int nPixels;
  float fSpacing = 0.0f;
  float fOutline = 0.0f;
  SColor edge = kInk;
  float fShadow = 0.0f;  // shadow offset in pixels, 0 for none
  int nBold = 0;
};

void ShadedText(CCanvas& c, CLettering& lettering, const std::string& text, float x, float y,
                const SShadedText& look, const std::function<SColor(float, float)>& fill,
                CLettering::EAlign eAlign = CLettering::ALIGN_LEFT) {
  if (look.fShadow > 0) {
    Style shadow{look.nPixels, CCanvas::Rgb(10, 6, 40, 0.45f), CCanvas::Rgb(10, 6, 40, 0.35f)};
    shadow.fOutline = look.fOutline + 1.5f, shadow.fSpacing = look.fSpacing, shadow.nBold = look.nBold;
    lettering.Draw(c, text, x + look.fShadow, y + look.fShadow, shadow, eAlign);
  }
  if (look.fOutline > 0) {
    Style edge{look.nPixels, look.edge, look.edge};
    edge.fOutline = look.fOutline, edge.fSpacing = look.fSpacing, edge.nBold = look.nBold;
    lettering.Draw(c, text, x, y, edge, eAlign);
  }
  CCanvas mask(c.GetWidth(), c.GetHeight());
  Style plain{look.nPixels, kWhite, kWhite};
  plain.fSpacing = look.fSpacing, plain.nBold = look.nBold;
  lettering.Draw(mask, text, x, y, plain, eAlign);
  for (int j = 0; j < c.GetHeight(); ++j)
    for (int i = 0; i < c.GetWidth(); ++i) {
      const float a = mask.Get(i, j).a;
      if (a > 0.0f) c.Blend(i, j, fill(i + 0.5f, j + 0.5f), a);
    }
}

// A vertical ramp between two rows, for the fills above.
std::function<SColor(float, float)> Vertical(float y0, float y1, std::vector<SColor> stops) {
  return [=](float, float py) { return Ramp(stops, (py - y0) / (y1 - y0)); };
}

// The heroine, Korune, in a 256 x 288 box: a bust turned a little to the right, her long violet
// hair blown back, the pilots' visor on her brow. The bottom fades out, so she stands on the
// menu without a hard edge.
void Heroine(CCanvas& c, float x0, float y0) {
  auto P = [&](float x, float y) { return CCanvas::SPoint{x0 + x, y0 + y}; };
  const SColor hair = CCanvas::Rgb(118, 70, 196), hairLight = CCanvas::Rgb(168, 120, 240);
  const SColor skin = CCanvas::Rgb(255, 226, 206), shade = CCanvas::Rgb(236, 196, 186);
  const SColor suit = CCanvas::Rgb(78, 56, 160), suitLight = CCanvas::Rgb(120, 96, 214);
  const SColor line = CCanvas::Rgb(40, 20, 64);
  CCanvas bust(256, 288);
  auto B = [&](float x, float y) { return CCanvas::SPoint{x, y}; };
  // Hair behind, streaming to the left.
  bust.FillPolygon({B(70, 60), B(10, 120), B(0, 210), B(30, 180), B(22, 250), B(64, 200), B(80, 240), B(100, 180),
                    B(120, 120)}, hair);
  bust.FillCircle(128, 96, 66, hair);
  // Strands through the streaming hair, darker and lighter, so it reads as hair and not a cut-out.
  const SColor hairDark = CCanvas::Rgb(88, 48, 160);
  bust.StrokeLine(64, 70, 14, 150, 3.0f, hairDark), bust.StrokeLine(80, 100, 36, 200, 2.5f, hairDark);
  bust.StrokeLine(96, 120, 70, 220, 2.5f, hairDark), bust.StrokeLine(70, 80, 26, 170, 2.0f, hairLight);
  bust.StrokeLine(88, 112, 56, 196, 1.5f, hairLight);
  // Shoulders and suit with a white collar and a violet seam.
  bust.FillPolygon({B(30, 288), B(52, 214), B(128, 190), B(204, 214), B(228, 288)}, suit);
  bust.FillPolygon({B(60, 288), B(76, 226), B(128, 208), B(182, 226), B(198, 288)}, suitLight);
  bust.FillPolygon({B(104, 200), B(128, 236), B(152, 200), B(150, 188), B(106, 188)}, CCanvas::Rgb(244, 244, 255));
  bust.StrokeLine(128, 236, 128, 288, 3.0f, CCanvas::Rgb(200, 170, 255));
  bust.FillRect(116, 160, 24, 36, shade);
  // Face, a soft oval with a pointed chin.
  bust.FillShape(80, 56, 178, 190, [](float px, float py) {
    const float dx = (px - 130) / 46, dy = (py - 118) / 58;
    const float chin = py > 140 ? 1.0f - (py - 140) / 70.0f : 1.0f;
    return dx * dx + dy * dy <= 1.0f && std::fabs(dx) <= chin + 0.05f;
  }, skin);
  // Fringe and side locks over the face.
  bust.FillPolygon({B(66, 104), B(96, 40), B(150, 26), B(196, 58), B(190, 110), B(172, 84), B(160, 100), B(146, 76),
                    B(128, 98), B(116, 74), B(96, 110)}, hair);
  bust.FillPolygon({B(80, 96), B(70, 176), B(92, 150), B(96, 104)}, hair);
  bust.FillPolygon({B(180, 92), B(190, 168), B(172, 140), B(170, 98)}, hair);
  bust.StrokeLine(110, 44, 150, 32, 4.0f, hairLight);
  bust.StrokeLine(158, 36, 184, 56, 3.0f, hairLight);
  // Visor band.
  bust.FillPolygon({B(84, 70), B(184, 66), B(180, 56), B(90, 60)}, CCanvas::Rgb(90, 220, 255));
  bust.StrokeLine(90, 60, 180, 56, 1.5f, kWhite);
  // Eyes: large, violet, with highlights; brows light and level.
  for (int side = 0; side < 2; ++side) {
    const float ex = side ? 154.0f : 108.0f, ey = 124;
    bust.FillShape(ex - 12, ey - 14, ex + 12, ey + 14, [=](float px, float py) {
      const float dx = (px - ex) / 10.5f, dy = (py - ey) / 13.0f;
      return dx * dx + dy * dy <= 1.0f;
    }, line);
    bust.FillShape(ex - 9, ey - 9, ex + 9, ey + 12, [=](float px, float py) {
      const float dx = (px - ex) / 8.0f, dy = (py - ey - 2) / 10.0f;
      return dx * dx + dy * dy <= 1.0f;
    }, CCanvas::Rgb(150, 90, 255));
    bust.FillCircle(ex, ey + 4, 4.0f, CCanvas::Rgb(70, 30, 150));
    bust.FillCircle(ex + 3, ey - 4, 3.0f, kWhite);
    bust.StrokeLine(ex - 10, ey - 18, ex + 10, ey - 19, 2.5f, line);
  }
  bust.StrokeLine(130, 134, 128, 150, 1.5f, shade);
  bust.FillShape(118, 160, 144, 172, [](float px, float py) {
    const float dx = (px - 131) / 10, dy = (py - 161) / 7;
    return dx * dx + dy * dy <= 1.0f && py > 161;
  }, CCanvas::Rgb(206, 90, 110));
  // Fade the lower third into nothing, then lay it into the sheet.
  for (int j = 0; j < 288; ++j)
    for (int i = 0; i < 256; ++i) {
      SColor p = bust.Get(i, j);
      p.a *= Smooth(288.0f, 214.0f, static_cast<float>(j));
      c.Blend(static_cast<int>(P(0, 0).x) + i, static_cast<int>(P(0, 0).y) + j, p, 1.0f, CCanvas::BLEND_REPLACE);
    }
}

// Her ship in flight, nose to the right, a violet trail behind it: 448 x 80 from the top left.
void ShipInFlight(CCanvas& c, float x0, float y0) {
  auto P = [&](float x, float y) { return CCanvas::SPoint{x0 + x, y0 + y}; };
  c.Shade(static_cast<int>(x0), static_cast<int>(y0), 360, 80, [&](float px, float py) {
    const float u = (px - x0) / 360.0f, v = (py - y0 - 42) / (4.0f + 14.0f * u);
    const float a = u * u * std::exp(-v * v * 2.0f);
    return SColor{0.75f + 0.25f * u, 0.6f + 0.3f * u, 1.0f, Clamp01(a * 1.3f)};
  });
  c.StrokeLine(x0 + 40, y0 + 42, x0 + 340, y0 + 42, 2.0f, CCanvas::Rgb(255, 255, 255, 0.7f));
  // Wings, far one darker.
  c.FillPolygon({P(356, 38), P(318, 8), P(300, 8), P(322, 38)}, CCanvas::Rgb(96, 70, 190));
  c.FillPolygon({P(360, 46), P(316, 76), P(296, 76), P(322, 46)}, CCanvas::Rgb(150, 110, 255));
  // Hull: a long white wedge with a darker belly.
  c.FillPolygon({P(330, 36), P(372, 34), P(440, 42), P(372, 50), P(330, 50)}, CCanvas::Rgb(240, 240, 255));
  c.FillPolygon({P(330, 45), P(372, 50), P(440, 42), P(372, 47)}, CCanvas::Rgb(196, 196, 222));
  c.FillPolygon({P(376, 36), P(400, 34), P(414, 39), P(384, 40)}, CCanvas::Rgb(90, 220, 255));
  c.FillPolygon({P(334, 36), P(312, 24), P(306, 26), P(322, 38)}, CCanvas::Rgb(120, 90, 230));
  c.StrokeLine(x0 + 340, y0 + 43, x0 + 420, y0 + 43, 1.5f, CCanvas::Rgb(150, 100, 255));
  // Engine glow.
  c.FillCircle(x0 + 328, y0 + 43, 7, CCanvas::Rgb(200, 170, 255, 0.8f));
  c.FillCircle(x0 + 328, y0 + 43, 3.5f, kWhite);
}

// The sky's latitude (degrees, +90 the zenith) at texture row v (0 top, 1 bottom) and back:
// most rows go to the band around the horizon that the title camera sees.
const double kLat[4] = {90, 45, -25, -90};
const double kV[4] = {0, 0.06, 0.94, 1};
double SkyV(double lat) {
  for (int k = 0; k < 3; ++k)
    if (lat >= kLat[k + 1]) return kV[k] + (kV[k + 1] - kV[k]) * (kLat[k] - lat) / (kLat[k] - kLat[k + 1]);
  return 1;
}
double SkyLat(double v) {
  for (int k = 0; k < 3; ++k)
    if (v <= kV[k + 1]) return kLat[k] + (kLat[k + 1] - kLat[k]) * (v - kV[k]) / (kV[k + 1] - kV[k]);
  return -90;
}
constexpr int kSkyRepeats = 3;  // the sky texture goes round the ball three times

// A title tune: bright, in D major, a running arpeggio under a singing lead, 8 bars at 126 BPM.
std::unique_ptr<CSynth> TitleTune() {
  CMusicScore score(126, 4, 128);
  // Chords of the eight bars: D, Bm, G, A, D, F#m, G, A.
  const char* arps[8][4] = {{"D4", "F#4", "A4", "D5"}, {"B3", "D4", "F#4", "B4"}, {"G3", "B3", "D4", "G4"},
                            {"A3", "C#4", "E4", "A4"}, {"D4", "F#4", "A4", "D5"}, {"F#3", "A3", "C#4", "F#4"},
                            {"G3", "B3", "D4", "G4"}, {"A3", "C#4", "E4", "A4"}};
  const char* roots[8] = {"D2", "B1", "G1", "A1", "D2", "F#2", "G2", "A2"};
  std::string arp, bass;
  for (int bar = 0; bar < 8; ++bar)
    for (int s = 0; s < 16; ++s) {
      static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      arp += std::string(arps[bar][order[s % 8]]) + " ";
      bass += s % 4 == 0 ? std::string(roots[bar]) + " " : (s % 4 == 2 ? std::string(roots[bar]) + " " : "- ");
    }
  const std::string lead =
      "A5 - - - F#5 - D5 - E5 - F#5 - A5 - - - "
      "B5 - - - A5 - F#5 - D5 - - - . . B4 - "
      "D5 - - - E5 - F#5 - G5 - - - F#5 - E5 - "
      "E5 - - - - - - - C#5 - D5 - E5 - - - "
      "A5 - - - F#5 - D5 - E5 - F#5 - A5 - - - "
      "C#6 - - - B5 - A5 - F#5 - - - E5 - F#5 - "
      "G5 - - - F#5 - E5 - D5 - E5 - F#5 - G5 - "
      "A5 - - - - - - - . . . . . . . . ";
  if (!score.AddVoice(CSynth::WAVE_SQUARE, 0.10, 0.12, arp) || !score.AddVoice(CSynth::WAVE_TRIANGLE, 0.5, 0.3, bass) ||
      !score.AddVoice(CSynth::WAVE_SAW, 0.16, 0.5, lead) ||
      !score.AddVoice(CSynth::WAVE_TRIANGLE, 0.2, 0.6, lead))
    return nullptr;
  std::string kick, snare, hat;
  for (int bar = 0; bar < 8; ++bar) {
    kick += "x.....x...x.....";
    snare += bar == 7 ? "....x.......x.xx" : "....x.......x...";
    hat += "..x...x...x...x.";
  }
  if (!score.AddDrum(CMusicScore::DRUM_KICK, 0.7, kick) || !score.AddDrum(CMusicScore::DRUM_SNARE, 0.35, snare) ||
      !score.AddDrum(CMusicScore::DRUM_HAT, 0.18, hat))
    return nullptr;
  return score.Render(kRate, 2, 2701);
}

// The second of two rendered loops: it begins with the tails of the loop before it, so the file
// plays round without a seam.
std::vector<int16_t> SecondLoop(const CSynth& synth) {
  const std::vector<int16_t> pcm = synth.ToPcm16();
  return std::vector<int16_t>(pcm.begin() + static_cast<long>(pcm.size() / 2), pcm.end());
}

// Choosing from the menu: a rising bell chord.
std::unique_ptr<CSynth> DecideChime() {
  auto synth = std::make_unique<CSynth>(kRate, 0.6, 919);
  const double notes[3] = {880.0, 1318.5, 1760.0};
  for (int i = 0; i < 3; ++i)
    synth->AddTone({0.03 * i, 0.55 - 0.03 * i, notes[i], notes[i], CSynth::WAVE_TRIANGLE, 0.5, 0.003, 0.18});
  synth->AddTone({0, 0.5, 3520.0, 3520.0, CSynth::WAVE_SINE, 0.15, 0.002, 0.08});
  synth->AddNoise({0, 0.12, 0.12, 9000, 6000, 0.001, 0.03, 0.8});
  synth->Normalize(0.7);
  return synth;
}

}  // namespace

// The logo sheet, 1024 x 512: the two words, the ship, the team mark and the heroine.
CCanvas CTitleData::Logo(CLettering& lettering) {
  CCanvas c(1024, 512);
  const std::vector<SColor> pearl = {CCanvas::Rgb(255, 255, 255), CCanvas::Rgb(232, 222, 255),
                                     CCanvas::Rgb(178, 150, 255), CCanvas::Rgb(236, 226, 255)};
  SShadedText big{84};
  big.fSpacing = 1.0f, big.fOutline = 4.0f, big.fShadow = 5.0f, big.nBold = 1;
  // "Pallidorne" in 0,0 - 544,112: its baseline at 90.
  ShadedText(c, lettering, "Pallidorne", 12, 90, big, Vertical(24, 96, pearl));
  c.StrokeLine(20, 102, 520, 102, 3.0f, CCanvas::Rgb(150, 100, 255, 0.9f));
  c.StrokeLine(20, 102, 300, 102, 1.2f, kWhite);
  // "Quassivers" in 0,112 - 544,216 with its reading in katakana under it.
  SShadedText second{64};
  second.fSpacing = 6.0f, second.fOutline = 3.5f, second.fShadow = 4.0f, second.nBold = 1;
  ShadedText(c, lettering, "Quassivers", 12, 180, second,
             Vertical(134, 184, {CCanvas::Rgb(220, 245, 255), CCanvas::Rgb(140, 200, 255), CCanvas::Rgb(210, 236, 255)}));
  Style kana{18, CCanvas::Rgb(255, 255, 255), kInk};
  kana.fOutline = 2.0f, kana.fSpacing = 4.0f;
  lettering.Draw(c, U8(u8"パリドーン・クァシヴァーズ"), 60, 208, kana);
  // The ship, 448 x 80 at 0,224.
  ShipInFlight(c, 0, 224);
  // The team mark, 224 x 32 at 0,320: a small violet diamond and the name.
  c.FillPolygon({{12, 322}, {22, 336}, {12, 350}, {2, 336}}, CCanvas::Rgb(120, 80, 230));
  c.FillPolygon({{12, 328}, {17, 336}, {12, 344}, {7, 336}}, kWhite);
  Style mark{18, CCanvas::Rgb(40, 28, 100), CCanvas::Rgb(255, 255, 255, 0.85f)};
  mark.fOutline = 2.0f, mark.fSpacing = 3.0f, mark.nBold = 1;
  lettering.Draw(c, "PORVA", 30, 344, mark);
  Style small{11, CCanvas::Rgb(60, 50, 120), CCanvas::Rgb(255, 255, 255, 0.85f)};
  small.fOutline = 1.5f, small.fSpacing = 1.0f;
  lettering.Draw(c, "GAME WORKS", 114, 343, small);
  // The heroine, 256 x 288 at 576,0.
  Heroine(c, 576, 0);
  return c;
}

// The menu sheet, 256 x 256: four words of 160 x 32, the cursor gem (32 x 32, centred), the
// bar's end (3 x 8) and one column of the bar (1 x 8), both from their top left.
CCanvas CTitleData::Menu(CLettering& lettering) {
  CCanvas c(256, 256);
  SShadedText live{26};
  live.fSpacing = 3.0f, live.fOutline = 2.5f, live.edge = kWhite, live.nBold = 1;
  SShadedText dim = live;
  dim.edge = CCanvas::Rgb(255, 255, 255, 0.7f), dim.fOutline = 1.5f, dim.nBold = 0;
  const char* words[4] = {"START", "CONFIG", "REPLAY", "QUIT"};
  for (int i = 0; i < 4; ++i) {
    const float base = 32.0f * i + 27;
    const bool bLive = i == 0 || i == 3;
    ShadedText(c, lettering, words[i], 4, base, bLive ? live : dim,
               bLive ? Vertical(base - 20, base, {CCanvas::Rgb(96, 60, 210), CCanvas::Rgb(36, 24, 96)})
                     : Vertical(base - 20, base, {CCanvas::Rgb(170, 168, 190), CCanvas::Rgb(140, 138, 160)}));
  }
  // The gem: a four-pointed star of violet with a white heart.
  const float gx = 176, gy = 16;
  c.FillPolygon({{gx, gy - 14}, {gx + 5, gy - 5}, {gx + 14, gy}, {gx + 5, gy + 5}, {gx, gy + 14}, {gx - 5, gy + 5},
                 {gx - 14, gy}, {gx - 5, gy - 5}}, CCanvas::Rgb(255, 255, 255));
  c.FillPolygon({{gx, gy - 12}, {gx + 4, gy - 4}, {gx + 12, gy}, {gx + 4, gy + 4}, {gx, gy + 12}, {gx - 4, gy + 4},
                 {gx - 12, gy}, {gx - 4, gy - 4}}, CCanvas::Rgb(120, 70, 240));
  c.FillPolygon({{gx, gy - 6}, {gx + 3, gy}, {gx, gy + 6}, {gx - 3, gy}}, CCanvas::Rgb(230, 220, 255));
  // The bar: a violet line with a white core, soft above and below.
  const float rows[8] = {0.25f, 0.55f, 0.9f, 1.0f, 1.0f, 0.9f, 0.55f, 0.25f};
  for (int j = 0; j < 8; ++j) {
    const float core = (j == 3 || j == 4) ? 1.0f : 0.0f;
    const SColor col = CCanvas::Mix(CCanvas::Rgb(120, 70, 240, rows[j]), CCanvas::Rgb(255, 255, 255, 1.0f), core * 0.8f);
    c.Set(208, j, col);
    // The end cap rounds off toward its left.
    for (int i = 0; i < 3; ++i) {
      SColor cap = col;
      cap.a *= (j >= 1 && j <= 6 ? 1.0f : 0.4f) * (i == 0 ? (j >= 2 && j <= 5 ? 0.8f : 0.2f) : 1.0f);
      c.Set(200 + i, j, cap);
    }
  }
  return c;
}

// The sky: deep blue above, paling to a bright haze at the horizon and white below it, where
// the ground's fog meets it; a band of soft clouds over the horizon.
CCanvas CTitleData::Sky() {
  CCanvas c(1024, 512);
  const std::vector<SColor> air = {CCanvas::Rgb(255, 255, 255), CCanvas::Rgb(232, 240, 255),
                                   CCanvas::Rgb(170, 204, 246), CCanvas::Rgb(110, 160, 232),
                                   CCanvas::Rgb(64, 112, 206), CCanvas::Rgb(36, 70, 160)};
  c.Shade(0, 0, 1024, 512, [&](float px, float py) {
    const double lat = SkyLat(py / 512.0);
    // Sky colour by height: white up to 1 degree, the haze, then deeper toward the zenith.
    const float h = static_cast<float>(lat);
    const float t = h < 1 ? 0.0f : Clamp01(std::pow((h - 1) / 89.0f, 0.55f));
    SColor sky = Ramp(air, 0.08f + t * 0.92f);
    if (h < 1) sky = CCanvas::Mix(air[1], air[0], Smooth(1.0f, -2.0f, h));
    // Clouds: flat, wide puffs in a band from just above the horizon to about 35 degrees.
    const float band = Smooth(0.5f, 4.0f, h) * Smooth(38.0f, 12.0f, h);
    const float n = Fbm(px / 1024.0f * 10.0f, h / 3.2f, 10, 0, 41);
    const float cover = Smooth(0.5f, 0.72f, n) * band;
    const float lit = 0.92f + 0.08f * Smooth(0.55f, 0.8f, n);
    const SColor cloud = {lit, lit, std::min(1.0f, lit + 0.03f), 1};
    return CCanvas::Mix(sky, cloud, cover * 0.9f);
  }, CCanvas::BLEND_REPLACE);
  return c;
}

// The ground: a meadow of soft greens with paler patches and dark dots of shrubs, repeating
// every 256 texels both ways.
CCanvas CTitleData::Ground() {
  CCanvas c(256, 256);
  const std::vector<SColor> grass = {CCanvas::Rgb(96, 146, 92), CCanvas::Rgb(132, 178, 104),
                                     CCanvas::Rgb(176, 204, 128), CCanvas::Rgb(214, 222, 160)};
  c.Shade(0, 0, 256, 256, [&](float px, float py) {
    const float n = Fbm(px / 256.0f * 4, py / 256.0f * 4, 4, 4, 77);
    const float fine = PeriodicNoise(px / 256.0f * 32, py / 256.0f * 32, 32, 32, 78);
    SColor g = Ramp(grass, Clamp01(n * 1.2f - 0.1f + 0.15f * (fine - 0.5f)));
    const float shrub = Smooth(0.78f, 0.86f, PeriodicNoise(px / 256.0f * 16, py / 256.0f * 16, 16, 16, 79));
    g = CCanvas::Mix(g, CCanvas::Rgb(84, 128, 80), shrub * 0.45f);
    return g;
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CMeshBuilder CTitleData::SkyBall() {
  CMeshBuilder m;
  // Only light: the texture shows as painted, whatever the lights.
  m.AddMaterial({0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, "TitleSky.png"});
  const double radius = 3000;
  // Rings close together around the horizon, where the texture's rows are.
  const double lats[] = {-90, -45, -25, -15, -8, -4, -2, 0, 2, 4, 8, 12, 18, 25, 35, 45, 60, 75, 90};
  const int nRings = static_cast<int>(sizeof lats / sizeof lats[0]) - 1, nSegments = 32;
  auto Point = [&](double lat, double lon) {
    const double a = lat * M_PI / 180, b = lon;
    return V{radius * std::cos(a) * std::cos(b), radius * std::cos(a) * std::sin(b), radius * std::sin(a)};
  };
  for (int r = 0; r < nRings; ++r)
    for (int s = 0; s < nSegments; ++s) {
      const double lon0 = 2 * M_PI * s / nSegments, lon1 = 2 * M_PI * (s + 1) / nSegments;
      const double u0 = static_cast<double>(kSkyRepeats) * s / nSegments;
      const double u1 = static_cast<double>(kSkyRepeats) * (s + 1) / nSegments;
      const double v0 = SkyV(lats[r]), v1 = SkyV(lats[r + 1]);
      const V a = Point(lats[r], lon0), b = Point(lats[r], lon1), cc = Point(lats[r + 1], lon1),
              d = Point(lats[r + 1], lon0);
      // Facing the centre: the normal points inward from the facet.
      auto Inward = [&](V p, V q, V t) {
        const V mid{(p.x + q.x + t.x) / 3, (p.y + q.y + t.y) / 3, (p.z + q.z + t.z) / 3};
        const double len = std::sqrt(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z);
        return V{-mid.x / len, -mid.y / len, -mid.z / len};
      };
      if (lats[r] > -90) m.AddTriangle(a, b, cc, Inward(a, b, cc), {u0, v0, u1, v0, u1, v1});
      if (lats[r + 1] < 90) m.AddTriangle(a, cc, d, Inward(a, cc, d), {u0, v0, u1, v1, u0, v1});
    }
  return m;
}

CMeshBuilder CTitleData::GroundTile() {
  CMeshBuilder m;
  m.AddMaterial({0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, "TitleGround.png"});
  // The texture twice across the tile, so the meadow keeps its grain near the camera.
  m.AddTriangle({-128, -128, 0}, {128, -128, 0}, {128, 128, 0}, {0, 0, 1}, {0, 2, 2, 2, 2, 0});
  m.AddTriangle({-128, -128, 0}, {128, 128, 0}, {-128, 128, 0}, {0, 0, 1}, {0, 2, 2, 0, 0, 0});
  return m;
}

int CTitleData::Generate(const std::string& strDataDir) {
  const std::string folder = strDataDir + "/Resource/Title";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
    return 0;
  }
  CLettering lettering;
  const std::string font = ProportionalFont();
  if (!lettering.Open(font.c_str())) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", font.c_str());
    return 0;
  }
  if (!CPngWriter::Write(folder + "/TitleLogo.png", Logo(lettering)) ||
      !CPngWriter::Write(folder + "/TitleMenu.png", Menu(lettering)) ||
      !CPngWriter::Write(folder + "/TitleSky.png", Sky()) || !CPngWriter::Write(folder + "/TitleGround.png", Ground()))
    return 0;
  if (!CXFileWriter::Write(folder + "/TitleSky.x", SkyBall(), "The title's sky ball") ||
      !CXFileWriter::Write(folder + "/TitleGround.x", GroundTile(), "One tile of the title's ground"))
    return 0;
  std::unique_ptr<CSynth> tune = TitleTune();
  std::unique_ptr<CSynth> chime = DecideChime();
  if (!tune || !chime) return 0;
  tune->Normalize(0.8);
  return COggWriter::Write(folder + "/Title.ogg", SecondLoop(*tune), 1, kRate, 3.0) &&
                 CWavWriter::Write(folder + "/Decide.wav", chime->ToPcm16(), 1, kRate)
             ? 1
             : 0;
}

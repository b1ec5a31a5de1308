/*
 * Paints the ending's three picture sheets and renders its looping tune, all from code and fixed
 * seeds, so each run gives the same pictures. Generate makes the folder, opens the font, then
 * writes the sheets and the music in turn, giving up at the first failure. The night and dawn
 * scenes come from one routine that blends between two palettes; the stage pictures are small
 * paintings stretched into square cells; the credits are lettered on a fixed grid. Pixel positions
 * here are a contract with whoever cuts sprites from the sheets. Painting order matters
 * throughout, since later shapes cover earlier ones.
 */
#include "CEndingData.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CCanvas.h"
#include "CLettering.h"
#include "CMusicScore.h"
#include "COggWriter.h"
#include "CPngWriter.h"
#include "CSynth.h"

namespace {

using SColor = CCanvas::SColor;
using SPoint = CCanvas::SPoint;
using Style = CLettering::SStyle;

// Used both to render the tune and to label the Ogg file; the two must agree or the tune plays at
// the wrong speed and pitch.
constexpr int kRate = 22050;

// The proportional cut of the same IPA Gothic family, beside the fixed-pitch one: names and
// sentences read better in it.
std::string ProportionalFont() {
  // Only the folder of ASSETGEN_FONT_FILE is used; ipagp.ttf has to lie there too, or Generate
  // stops when it opens the font.
  return (std::filesystem::path(ASSETGEN_FONT_FILE).parent_path() / "ipagp.ttf").string();
}

// Japanese literals are written as UTF-8 (u8), whatever the compiler's character set.
std::string U8(const char8_t* psz) { return reinterpret_cast<const char*>(psz); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// An S-shaped step from 0 at e0 to 1 at e1. The edges may be given in falling order to get a
// fade-out: Smooth(300, 200, 250) is 0.5 and anything below 200 gives 1. They must differ, since
// their difference is the divisor.
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// A repeatable pseudo-random number for a lattice point, at least 0 and below 1. The arithmetic is
// unsigned so that overflow wraps and negative coordinates are well defined.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits over 2^24: a float holds each such value exactly, so the result can't round up
  // to 1.
  return (h & 0xFFFFFF) / 16777216.0f;
}
// Value noise: the hashes of the four lattice corners round the point, blended with eased weights
// so that no creases show along the lattice lines. The result stays within 0 to 1.
float Noise(float x, float y, int seed) {
  // floor, not a plain cast, so that the cell and its fraction stay right for negative
  // coordinates: -0.2 lies in cell -1 with fraction 0.8.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
              d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
// A colour from evenly spaced stops, t running from 0 to 1 and held at the ends. Needs at least
// two stops. With four, t = 0.5 becomes 1.5, halfway between the second and third.
SColor Ramp(const std::vector<SColor>& stops, float t) {
  t = Clamp01(t) * (stops.size() - 1);
  // At t = 1 the index would be the last stop and i + 1 would pass the end; capped, the last pair
  // is used with weight 1, which gives the last stop itself.
  const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return CCanvas::Mix(stops[i], stops[i + 1], t - i);
}
SColor Rgb(int r, int g, int b, float a = 1.0f) { return CCanvas::Rgb(r, g, b, a); }

const SColor kWhite{1, 1, 1, 1};
const SColor kInk = Rgb(20, 14, 50);

// Stars scattered over a rectangle, brighter ones fewer.
void Stars(CCanvas& c, int x0, int y0, int w, int h, int nCount, int seed, float fAlpha) {
  for (int k = 0; k < nCount; ++k) {
    const float x = x0 + Hash(k, 1, seed) * w, y = y0 + Hash(k, 2, seed) * h;
    // The product of two hashes leans toward small values, so most stars stay near 0.5 in radius
    // and few come close to 1.8. The second argument of Hash serves as a channel number, which
    // keeps position, size and brightness independent.
    const float size = 0.5f + 1.3f * Hash(k, 3, seed) * Hash(k, 4, seed);
    c.FillCircle(x, y, size, {1, 1, 1, fAlpha * (0.5f + 0.5f * Hash(k, 5, seed))});
  }
}

// The heroine's ship resting on the grass, nose to the left, and the heroine asleep against its
// side with her knees drawn up. light 0 is moonlight, 1 the first sun.
void ShipAndSleeper(CCanvas& c, float x0, float y0, float light) {
  // Shapes below are given relative to (x0, y0), so the whole group moves together.
  auto P = [&](float x, float y) { return SPoint{x0 + x, y0 + y}; };
  // Each surface has a night and a day colour; light blends them, so the two scenes share one
  // outline.
  auto Lit = [&](SColor night, SColor day) { return CCanvas::Mix(night, day, light); };
  // Shadow on the grass.
  c.FillShape(x0 - 20, y0 + 70, x0 + 330, y0 + 100, [&](float px, float py) {
    // An ellipse test: inside when the squared distances, scaled by the radii 180 and 12, add up
    // to at most 1.
    const float dx = (px - x0 - 150) / 180, dy = (py - y0 - 86) / 12;
    return dx * dx + dy * dy <= 1.0f;
  }, {0, 0, 0, 0.35f});
  // Far wing, hull, near wing.
  c.FillPolygon({P(120, 40), P(170, 0), P(196, 0), P(190, 42)}, Lit(Rgb(40, 36, 90), Rgb(110, 80, 200)));
  c.FillPolygon({P(0, 56), P(60, 40), P(250, 36), P(300, 48), P(290, 76), P(60, 78)},
                Lit(Rgb(70, 74, 120), Rgb(236, 232, 248)));
  c.FillPolygon({P(60, 74), P(290, 72), P(286, 80), P(70, 82)}, Lit(Rgb(40, 44, 80), Rgb(180, 176, 205)));
  c.FillPolygon({P(56, 44), P(110, 30), P(150, 30), P(130, 44)}, Lit(Rgb(60, 110, 150), Rgb(120, 220, 255)));
  c.StrokeLine(x0 + 40, y0 + 60, x0 + 280, y0 + 58, 3.0f, Lit(Rgb(70, 50, 140), Rgb(150, 100, 255)));
  c.FillPolygon({P(150, 64), P(230, 64), P(270, 96), P(200, 96)}, Lit(Rgb(56, 44, 110), Rgb(150, 110, 255)));
  c.FillPolygon({P(276, 40), P(300, 10), P(314, 10), P(304, 44)}, Lit(Rgb(50, 40, 100), Rgb(130, 96, 230)));
  // The heroine, sitting on the grass with her back to the hull, head bowed in sleep.
  const SColor suit = Lit(Rgb(36, 28, 80), Rgb(90, 64, 180)), hair = Lit(Rgb(50, 30, 90), Rgb(130, 80, 210));
  const SColor skin = Lit(Rgb(120, 110, 140), Rgb(255, 222, 200));
  c.FillPolygon({P(96, 96), P(100, 62), P(124, 56), P(132, 96)}, suit);          // back and hips
  c.FillPolygon({P(118, 70), P(150, 60), P(166, 78), P(160, 96), P(128, 96)}, suit);  // knees drawn up
  c.FillCircle(x0 + 116, y0 + 50, 12, hair);
  c.FillShape(x0 + 112, y0 + 42, x0 + 134, y0 + 64, [&](float px, float py) {
    const float dx = (px - x0 - 124) / 8, dy = (py - y0 - 54) / 9;
    return dx * dx + dy * dy <= 1.0f;
  }, skin);
  // Drawn after the face so that the fringe covers its upper part; the eye has to come later
  // still.
  c.FillPolygon({P(104, 40), P(126, 36), P(134, 46), P(112, 60), P(98, 70)}, hair);
  c.StrokeLine(x0 + 122, y0 + 56, x0 + 129, y0 + 55, 1.2f, Lit(Rgb(40, 30, 50), Rgb(70, 40, 60)));  // closed eye
  c.StrokeLine(x0 + 130, y0 + 68, x0 + 152, y0 + 66, 4.0f, suit);  // arms round the knees
}

// One ending picture: a hill under the sky, the ship on it. dawn 0 is the night, 1 the dawn.
void Scene(CCanvas& c, int y0, float dawn) {
  // Both palettes have four stops, so the same height v picks matching places in each before they
  // are mixed.
  const std::vector<SColor> night = {Rgb(8, 10, 36), Rgb(20, 26, 70), Rgb(40, 50, 110), Rgb(70, 80, 140)};
  const std::vector<SColor> morning = {Rgb(60, 110, 200), Rgb(140, 170, 230), Rgb(250, 190, 170), Rgb(255, 200, 120)};
  // Replaces whatever the area held; the later layers blend over it.
  c.Shade(0, y0, 800, 480, [&](float px, float py) {
    // The ramp is spent 300 pixels down, since the hills cover most of what lies below.
    const float v = (py - y0) / 300.0f;
    SColor s = CCanvas::Mix(Ramp(night, v), Ramp(morning, v), dawn);
    // Thin clouds lit from below at dawn.
    const float n = Noise(px / 120.0f, (py - y0) / 26.0f, 9) * 0.7f + Noise(px / 40.0f, (py - y0) / 10.0f, 10) * 0.3f;
    // Three factors: the noise must pass a threshold, then the clouds fade in between 40 and 120
    // pixels below the top and out again between 200 and 300.
    const float cover = Smooth(0.55f, 0.8f, n) * Smooth(40.0f, 120.0f, py - y0) * Smooth(300.0f, 200.0f, py - y0);
    const SColor cloud = CCanvas::Mix(Rgb(60, 60, 110), Rgb(255, 170, 150), dawn);
    return CCanvas::Mix(s, cloud, cover * 0.6f);
  }, CCanvas::BLEND_REPLACE);
  // The colours blend, but the sky's contents switch at one half: moon and many stars on one side,
  // sun and a few stars on the other.
  if (dawn < 0.5f) {
    Stars(c, 0, y0, 800, 260, 220, 5, 0.9f);
    c.FillCircle(640, y0 + 80, 26, Rgb(255, 250, 230));
    // A second disc in the sky's colour, shifted right and up, bites the crescent out of the moon.
    // 0.27 is the ramp's place at the moon's height, 80 / 300; it matches the background only
    // where dawn is 0.
    c.FillCircle(652, y0 + 74, 24, Ramp(night, 0.27f));  // a crescent
  } else {
    c.Shade(0, y0, 800, 480, [&](float px, float py) {
      // A wide Gaussian glow centred near the sun, strongest at 0.6 opacity. It is laid down
      // before the disc and the hills, so both stay crisp.
      const float dx = (px - 600) / 260, dy = (py - y0 - 300) / 160;
      const float glow = std::exp(-(dx * dx + dy * dy) * 2.0f);
      return SColor{1.0f, 0.85f, 0.6f, glow * 0.6f};
    });
    // The far ridge, painted next, is near y0 + 313 at this x, so it hides the lowest part of the
    // disc, which reaches y0 + 326.
    c.FillCircle(600, y0 + 296, 30, Rgb(255, 246, 220));
    Stars(c, 0, y0, 800, 90, 30, 5, 0.5f);
  }
  // Far hills, then the near hill the ship lies on.
  const SColor far = CCanvas::Mix(Rgb(20, 24, 60), Rgb(110, 120, 170), dawn);
  const SColor nearHill = CCanvas::Mix(Rgb(14, 30, 34), Rgb(70, 130, 80), dawn);
  c.Shade(0, y0 + 240, 800, 240, [&](float px, float py) {
    // Two sines of unrelated periods keep the ridge from repeating visibly. It stays between y0 +
    // 252 and y0 + 348, below the shaded area's top edge at y0 + 240.
    const float ridge = y0 + 300 - 30 * std::sin(px / 130.0f) - 18 * std::sin(px / 47.0f + 1.0f);
    // The hill's shape lies in the alpha: 0 above the ridge, 1 below, with a three-pixel ramp
    // between that smooths the edge.
    return SColor{far.r, far.g, far.b, Smooth(ridge - 1.5f, ridge + 1.5f, py)};
  });
  c.Shade(0, y0 + 300, 800, 180, [&](float px, float py) {
    // A shallow parabola with its crest at x = 330, under the ship, which spans roughly 200 to
    // 514. At x = 800 the ground is about 55 pixels lower. Moving the ship means moving the crest
    // as well.
    const float ridge = y0 + 360 + 0.00025f * (px - 330) * (px - 330);
    const float grass = 0.9f + 0.1f * Noise(px / 6.0f, py / 3.0f, 12);
    return SColor{nearHill.r * grass, nearHill.g * grass, nearHill.b * grass, Smooth(ridge - 1.5f, ridge + 1.5f, py)};
  });
  // Comes after both hills, or the near one would paint over the ship.
  ShipAndSleeper(c, 200, y0 + 272, dawn);
  // Fireflies at night, a few petals at dawn.
  for (int k = 0; k < 14; ++k) {
    // The seeds don't depend on dawn, so petals appear at the very places where the fireflies
    // were.
    const float x = 60 + Hash(k, 7, 3) * 680, y = y0 + 300 + Hash(k, 8, 3) * 150;
    c.FillCircle(x, y, 2.0f, dawn < 0.5f ? Rgb(220, 255, 160, 0.8f) : Rgb(255, 220, 230, 0.8f));
    // A faint larger disc makes the firefly glow; petals get none.
    if (dawn < 0.5f) c.FillCircle(x, y, 6.0f, Rgb(220, 255, 160, 0.15f));
  }
}

// Squeezes a 256 x 150 painting into a 256 x 256 cell, so that drawn at 250 x 150 it looks as
// painted.
void PutStretched(CCanvas& sheet, const CCanvas& art, int x0, int y0) {
  // Rows are resampled with linear blending while columns are copied one to one, so art must be at
  // least 256 x 150.
  for (int j = 0; j < 256; ++j) {
    // Maps row centres, not row edges. Row 0 gives -0.207 and row 255 gives 149.207, both slightly
    // outside the range of source rows.
    const float sy = (j + 0.5f) * 150.0f / 256.0f - 0.5f;
    const int a = std::max(0, std::min(149, static_cast<int>(std::floor(sy))));
    const int b = std::min(149, a + 1);
    // The clamp matters for the first row, where a was raised to 0 and sy - a is negative: the
    // weight becomes 0 and the top row is used alone.
    const float t = Clamp01(sy - a);
    for (int i = 0; i < 256; ++i) sheet.Set(x0 + i, y0 + j, CCanvas::Mix(art.Get(i, a), art.Get(i, b), t));
  }
}

// A frame round a stage picture.
void Frame(CCanvas& art) {
  // The border covers the outermost two pixels of a 256 x 150 picture, so each painter calls this
  // last.
  art.FillRect(0, 0, 256, 2, kWhite), art.FillRect(0, 148, 256, 2, kWhite);
  art.FillRect(0, 0, 2, 150, kWhite), art.FillRect(254, 0, 2, 150, kWhite);
}

// Stage 1: fields and the school on a fine morning.
CCanvas StageFields() {
  CCanvas a(256, 150);
  // The sky ramp ends at row 70, the horizon, where the fields then replace the rest.
  a.Shade(0, 0, 256, 150, [](float, float py) { return Ramp({Rgb(90, 150, 230), Rgb(200, 225, 250)}, py / 70); });
  a.Shade(0, 70, 256, 80, [](float px, float py) {
    // Slanted furrows: 20 pixels bright and 20 dimmer, the pattern shifting 1.6 pixels sideways
    // with each row.
    const float stripe = std::fmod(px + (py - 70) * 1.6f, 40.0f) < 20 ? 1.0f : 0.9f;
    const SColor g = Ramp({Rgb(150, 200, 110), Rgb(90, 150, 70)}, (py - 70) / 80);
    return SColor{g.r * stripe, g.g * stripe, g.b * stripe, 1};
  }, CCanvas::BLEND_REPLACE);
  a.FillRect(150, 50, 70, 26, Rgb(240, 236, 226));
  a.FillPolygon({{146, 50}, {185, 36}, {224, 50}}, Rgb(190, 70, 60));
  a.FillRect(178, 30, 14, 20, Rgb(240, 236, 226));
  a.FillCircle(185, 38, 4, Rgb(60, 60, 80));
  for (int i = 0; i < 6; ++i) a.FillRect(156 + 10 * i, 58, 6, 8, Rgb(110, 150, 200));
  a.FillCircle(40, 66, 14, Rgb(70, 120, 60)), a.FillCircle(62, 68, 10, Rgb(80, 130, 70));
  a.FillPolygon({{60, 30}, {88, 26}, {100, 29}, {88, 32}}, kWhite);  // the ship, far off
  Frame(a);
  return a;
}

// Stage 2: over a sea of clouds, the sun high.
CCanvas StageClouds() {
  CCanvas a(256, 150);
  a.Shade(0, 0, 256, 150, [](float px, float py) {
    const SColor sky = Ramp({Rgb(30, 80, 190), Rgb(120, 180, 250)}, py / 90);
    const float n = Noise(px / 30, py / 8, 4) * 0.7f + Noise(px / 10, py / 4, 5) * 0.3f;
    // The noise moves the cloud line up or down by as much as 10 pixels: with n near 1 the fade
    // starts at row 70, with n at 0 at row 90. This gives the cloud tops their uneven edge.
    const float sea = Smooth(80, 100, py + 20 * (n - 0.5f));
    return CCanvas::Mix(sky, Rgb(250, 250, 255), sea * (0.85f + 0.15f * n));
  }, CCanvas::BLEND_REPLACE);
  a.FillCircle(200, 34, 14, Rgb(255, 255, 230));
  // A translucent larger disc over the sun adds its halo.
  a.FillCircle(200, 34, 24, Rgb(255, 255, 230, 0.3f));
  a.FillPolygon({{70, 60}, {110, 54}, {126, 58}, {110, 62}}, kWhite);
  Frame(a);
  return a;
}

// Stage 3: the coast at noon, cliffs and the open sea.
CCanvas StageSea() {
  CCanvas a(256, 150);
  a.Shade(0, 0, 256, 150, [](float px, float py) {
    // The horizon is a hard line at row 60; each side has its own ramp, measured from there or
    // down to there.
    if (py < 60) return Ramp({Rgb(70, 140, 230), Rgb(180, 220, 250)}, py / 60);
    // Brightness ripples between 0.8 and 1; the py term tilts the wave lines.
    const float wave = 0.9f + 0.1f * std::sin(px / 6 + py * 1.3f);
    const SColor sea = Ramp({Rgb(40, 120, 190), Rgb(20, 70, 140)}, (py - 60) / 90);
    return SColor{sea.r * wave, sea.g * wave, sea.b * wave, 1};
  }, CCanvas::BLEND_REPLACE);
  a.FillPolygon({{0, 40}, {40, 36}, {70, 60}, {90, 150}, {0, 150}}, Rgb(150, 120, 90));
  a.FillPolygon({{0, 36}, {40, 32}, {48, 40}, {0, 44}}, Rgb(90, 150, 70));
  a.FillPolygon({{140, 80}, {176, 74}, {190, 78}, {176, 82}}, kWhite);
  Frame(a);
  return a;
}

// Stage 4: the city as the day turns to night.
CCanvas StageCity() {
  CCanvas a(256, 150);
  a.Shade(0, 0, 256, 150, [](float, float py) {
    return Ramp({Rgb(40, 30, 90), Rgb(160, 80, 140), Rgb(250, 150, 90)}, py / 100);
  }, CCanvas::BLEND_REPLACE);
  Stars(a, 0, 0, 256, 40, 20, 8, 0.7f);
  for (int k = 0; k < 14; ++k) {
    // Buildings are 12 to 25 pixels wide but only 19 apart, so a wide one is partly covered by the
    // next. Heights run from 30 to 89.
    const int w = 12 + static_cast<int>(Hash(k, 1, 6) * 14), h = 30 + static_cast<int>(Hash(k, 2, 6) * 60);
    const int x = k * 19 - 4;
    a.FillRect(x, 150 - h, w, h, Rgb(30, 24, 50));
    // Windows sit on a grid of 5 by 7 pixels, and a hash of the window's own position lights a
    // little under half of them.
    for (int wy = 150 - h + 4; wy < 146; wy += 7)
      for (int wx = x + 2; wx < x + w - 2; wx += 5)
        if (Hash(wx, wy, 7) > 0.55f) a.FillRect(wx, wy, 2, 3, Rgb(255, 220, 130));
  }
  a.FillPolygon({{120, 40}, {156, 34}, {170, 38}, {156, 42}}, Rgb(230, 220, 255));
  Frame(a);
  return a;
}

// Stage 5: the castle on its hill under the stars.
CCanvas StageCastle() {
  CCanvas a(256, 150);
  a.Shade(0, 0, 256, 150, [](float, float py) { return Ramp({Rgb(10, 8, 40), Rgb(60, 40, 110)}, py / 150); },
          CCanvas::BLEND_REPLACE);
  // Stars reach down to row 110 while the hill peaks at row 96; the hill and castle, painted
  // afterwards, hide those behind them.
  Stars(a, 0, 0, 256, 110, 90, 9, 0.9f);
  a.FillPolygon({{0, 150}, {60, 110}, {128, 96}, {200, 112}, {256, 150}}, Rgb(20, 18, 40));
  const SColor stone = Rgb(50, 44, 80);
  a.FillRect(100, 60, 56, 44, stone);
  a.FillRect(92, 44, 16, 60, stone), a.FillRect(148, 44, 16, 60, stone), a.FillRect(120, 30, 16, 40, stone);
  a.FillPolygon({{90, 44}, {100, 28}, {110, 44}}, stone), a.FillPolygon({{146, 44}, {156, 28}, {166, 44}}, stone);
  a.FillPolygon({{118, 30}, {128, 10}, {138, 30}}, stone);
  a.FillRect(124, 40, 8, 10, Rgb(255, 200, 120));
  a.FillCircle(40, 30, 10, Rgb(255, 250, 230));
  Frame(a);
  return a;
}

// Stage 6: streams of light falling into a white heart.
CCanvas StageLight() {
  CCanvas a(256, 150);
  a.Shade(0, 0, 256, 150, [](float px, float py) {
    // Scaled by the half width and half height, so circles of r become ellipses that fit the
    // picture: r is 1 at the middle of each side and about 1.41 in the corners.
    const float dx = (px - 128) / 128, dy = (py - 75) / 75;
    const float r = std::sqrt(dx * dx + dy * dy), ang = std::atan2(dy, dx);
    // Nine rays, bent into spirals by the r term. The factor on the angle must be a whole number,
    // or a seam would show on the left where atan2 jumps from pi to -pi.
    const float rays = 0.5f + 0.5f * std::sin(ang * 9 + r * 8);
    const float core = std::exp(-r * r * 6);
    const SColor base = Ramp({Rgb(255, 255, 255), Rgb(170, 130, 255), Rgb(40, 20, 90), Rgb(10, 6, 30)}, r * 0.9f);
    // The core term fades the rays out toward the centre, which keeps the heart plain white.
    return CCanvas::Mix(base, Rgb(220, 200, 255), rays * (1 - core) * 0.35f);
  }, CCanvas::BLEND_REPLACE);
  Frame(a);
  return a;
}

// The ending tune: slow and warm, in F major, a sine choir over a soft bass with a music-box
// melody, 8 bars at 76 BPM.
std::unique_ptr<CSynth> EndingTune() {
  // 128 steps are 8 bars of 16; each part below supplies exactly that many.
  CMusicScore score(76, 4, 128);
  const char* chords[8][3] = {{"F3", "A3", "C4"}, {"E3", "A3", "C4"}, {"D3", "F3", "Bb3"}, {"E3", "G3", "C4"},
                              {"D3", "F3", "A3"}, {"D3", "F3", "Bb3"}, {"E3", "G3", "Bb3"}, {"E3", "G3", "C4"}};
  const char* roots[8] = {"F2", "A2", "Bb2", "C3", "D2", "Bb2", "G2", "C2"};
  std::string pad[3], bass, arp;
  for (int bar = 0; bar < 8; ++bar)
    for (int s = 0; s < 16; ++s) {
      // A chord note is struck on a bar's first step and held by dashes for the other 15; each of
      // the three chord notes gets a voice of its own.
      for (int v = 0; v < 3; ++v) pad[v] += s == 0 ? std::string(chords[bar][v]) + " " : "- ";
      // The bass strikes on step 0 and again on step 10.
      bass += s == 0 || s == 10 ? std::string(roots[bar]) + " " : "- ";
      static const int order[4] = {0, 1, 2, 1};
      // A new note every second step, going up and down the chord: low, middle, high, middle,
      // twice a bar.
      std::string note = chords[bar][order[(s / 2) % 4]];
      // The octave is the last character, after a flat if there is one, so raising that digit
      // turns Bb3 into Bb4. This holds for one-digit octaves below 9.
      note[note.size() - 1] = static_cast<char>(note.back() + 1);  // an octave up
      arp += s % 2 == 0 ? note + " " : ". ";
    }
  // One line per bar, 16 tokens each: a note name starts a note, a dash holds it and a dot is
  // silence.
  const std::string melody =
      "C6 - - - - - A5 - F5 - - - G5 - A5 - "
      "E5 - - - - - - - C5 - D5 - E5 - - - "
      "F5 - - - - - D5 - Bb5 - - - A5 - G5 - "
      "G5 - - - - - - - . . . . E5 - F5 - "
      "A5 - - - - - F5 - D5 - - - E5 - F5 - "
      "D6 - - - - - C6 - Bb5 - - - A5 - G5 - "
      "G5 - - - - - E5 - C5 - - - D5 - E5 - "
      "F5 - - - - - - - - - - - . . . . ";
  for (int v = 0; v < 3; ++v)
    if (!score.AddVoice(CSynth::WAVE_SINE, 0.13, 0.0, pad[v])) return nullptr;
  // The melody goes in twice, as a sine and as a quieter triangle with a shorter decay, for the
  // music-box colour.
  if (!score.AddVoice(CSynth::WAVE_SINE, 0.45, 1.2, bass) || !score.AddVoice(CSynth::WAVE_TRIANGLE, 0.09, 0.25, arp) ||
      !score.AddVoice(CSynth::WAVE_SINE, 0.32, 0.9, melody) ||
      !score.AddVoice(CSynth::WAVE_TRIANGLE, 0.12, 0.5, melody))
    return nullptr;
  std::string hat;
  // One hat stroke per bar, on step 8, the middle of the bar.
  for (int bar = 0; bar < 8; ++bar) hat += "........x.......";
  if (!score.AddDrum(CMusicScore::DRUM_HAT, 0.06, hat)) return nullptr;
  return score.Render(kRate, 2, 7603);
}

// One credit in a 64-pixel cell: the two texts are centred one above the other by Credits.
struct SRoll {
  const char* role;      // the role in English, lettered large
  const char8_t* japanese;  // the same in Japanese, lettered under it
};

// The credits of the six pages, in the order of their sprites roll_1_1 ... roll_6_3.
const SRoll kRolls[23] = {
    {"Pallidorne Quassivers", u8"パリドーン・クァシヴァーズ"},
    {"PRODUCTION", u8"制作"},
    {"DIRECTION", u8"監督"},
    {"GAME DESIGN", u8"ゲームデザイン"},
    {"SCENARIO", u8"シナリオ"},
    {"CHARACTER DESIGN", u8"キャラクターデザイン"},
    {"PROGRAMMING", u8"プログラム"},
    {"GRAPHICS ENGINE", u8"描画システム"},
    {"SOUND SYSTEM", u8"音声・映像システム"},
    {"STAGE SCRIPTS", u8"ステージスクリプト"},
    {"TOOLS", u8"開発ツール"},
    {"3D MODELS", u8"モデリング"},
    {"2D GRAPHICS", u8"グラフィック"},
    {"SCENERY", u8"背景"},
    {"EFFECTS", u8"エフェクト"},
    {"MUSIC", u8"音楽"},
    {"SOUND EFFECTS", u8"効果音"},
    {"STAGE DESIGN", u8"ステージ構成"},
    {"ENEMY PATTERNS", u8"敵配置"},
    {"TEST PLAY", u8"テストプレイ"},
    {"SPECIAL THANKS", u8"IPAフォントと自由なソフトウェア"},
    {"AND YOU", u8"遊んでくれた、あなたに"},
    {"PORVA", u8"GAME WORKS"},
};

// What the heroine thinks after each stage, two or three short lines.
const char8_t* const kMonologues[6][3] = {
    {u8"あの日、見慣れた校舎の上を飛んだ。", u8"帰る場所があると、", u8"知っていたから。"},
    {u8"雲の上はどこまでも静かで、", u8"それでも私は、", u8"ひとりじゃなかった。"},
    {u8"速さの中に、迷いを置いてきた。", u8"前だけを見ていれば", u8"よかった。"},
    {u8"昼が夕暮れに、夕暮れが夜に。", u8"街の灯りは、", u8"最後まで消えなかった。"},
    {u8"野原も、星の海も、長い道も、", u8"みんな、あの城へ", u8"続いていた。"},
    {u8"光の向こうで、やっと言えた。", u8"「ただいま」", u8""},
};

}  // namespace

// Two 800 x 480 pictures, each at the top left of its own 1024 x 512 half: night above, dawn
// below.
CCanvas CEndingData::Sleep() {
  CCanvas c(1024, 1024);
  Scene(c, 0, 0.0f);
  Scene(c, 512, 1.0f);
  return c;
}

CCanvas CEndingData::Stages(CLettering& lettering) {
  CCanvas c(1024, 512);
  const CCanvas art[6] = {StageFields(), StageClouds(), StageSea(), StageCity(), StageCastle(), StageLight()};
  // Four cells to a row: the fifth picture, k = 4, lands at (0, 256) and the sixth at (256, 256).
  for (int k = 0; k < 6; ++k) PutStretched(c, art[k], 256 * (k % 4), 256 * (k / 4));
  // The closing sign, 256 x 96 at the top of the seventh cell.
  Style fin{48, kWhite, Rgb(90, 60, 200)};
  fin.fOutline = 2.0f, fin.fSpacing = 6.0f, fin.nBold = 1;
  // The seventh cell starts at (512, 256), so x = 640 is its middle.
  lettering.DrawCentred(c, "fin.", 640, 290, fin);
  c.StrokeLine(548, 326, 732, 326, 1.5f, Rgb(180, 150, 255));
  Style sub{14, Rgb(220, 210, 255), kInk};
  sub.fOutline = 1.0f, sub.fSpacing = 4.0f;
  lettering.DrawCentred(c, U8(u8"おわり"), 640, 340, sub);
  return c;
}

// Letters two blocks side by side: the monologues in six bands of 128 pixels centred on x = 208,
// and the credits in two columns of 280 from x = 416. Both blocks end at row 768.
CCanvas CEndingData::Credits(CLettering& lettering) {
  CCanvas c(1024, 1024);
  Style line{20, kWhite, kInk};
  line.fOutline = 2.0f, line.fSpacing = 1.0f;
  for (int k = 0; k < 6; ++k) {
    const float top = 128.0f * k;
    int nLines = 0;
    while (nLines < 3 && kMonologues[k][nLines][0] != u8'\0') ++nLines;
    const float first = top + 64 - (nLines - 1) * 17.0f;
    for (int i = 0; i < nLines; ++i) lettering.DrawCentred(c, U8(kMonologues[k][i]), 208, first + 34.0f * i, line);
    c.StrokeLine(128, top + 8, 288, top + 8, 1.0f, Rgb(160, 140, 255, 0.7f));
    c.StrokeLine(128, top + 120, 288, top + 120, 1.0f, Rgb(160, 140, 255, 0.7f));
  }
  for (int k = 0; k < 23; ++k) {
    // Twelve cells to a column: k = 0 to 11 are centred on x = 556, the rest on x = 836, so k = 13
    // stands in the second column at y = 64.
    const float x = 416 + 280.0f * (k / 12) + 140, y = 64.0f * (k % 12);
    // The first and last rows are styled by index, so adding or moving rows in kRolls means
    // changing these numbers and the loop's count too.
    const bool bTitle = k == 0, bTeam = k == 22;
    Style role{bTitle ? 22 : (bTeam ? 34 : 20), bTitle || bTeam ? Rgb(236, 226, 255) : Rgb(180, 200, 255), kInk};
    role.fOutline = 2.0f, role.fSpacing = bTeam ? 8.0f : 2.0f, role.nBold = 1;
    lettering.DrawCentred(c, kRolls[k].role, x, y + (bTeam ? 24 : 22), role);
    Style japanese{bTeam ? 12 : 15, kWhite, kInk};
    japanese.fOutline = 1.5f, japanese.fSpacing = bTeam ? 6.0f : 1.0f;
    lettering.DrawCentred(c, U8(kRolls[k].japanese), x, y + 47, japanese);
    if (bTitle || bTeam) c.StrokeLine(x - 100, y + 36, x + 100, y + 36, 1.2f, Rgb(160, 120, 255));
  }
  return c;
}

// Returns 1 when all four files are written, 0 at the first failure; files finished before that
// remain.
int CEndingData::Generate(const std::string& strDataDir) {
  const std::string folder = strDataDir + "/Resource/Ending";
  std::error_code error;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
    return 0;
  }
  // One lettering object serves both lettered sheets, so the font has to be open before either is
  // drawn.
  CLettering lettering;
  const std::string font = ProportionalFont();
  if (!lettering.Open(font.c_str())) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", font.c_str());
    return 0;
  }
  if (!CPngWriter::Write(folder + "/Sleep.png", Sleep()) ||
      !CPngWriter::Write(folder + "/Stages.png", Stages(lettering)) ||
      !CPngWriter::Write(folder + "/Credits.png", Credits(lettering)))
    return 0;
  std::unique_ptr<CSynth> tune = EndingTune();
  if (!tune) return 0;
  // Done before the conversion to 16 bits and over both loops at once, so the half that is kept
  // has the level it had in the whole.
  tune->Normalize(0.8);
  const std::vector<int16_t> pcm = tune->ToPcm16();
  // The second of the two loops, which begins with the first one's tails: it plays round
  // without a seam.
  return COggWriter::Write(folder + "/Ending.ogg",
                           std::vector<int16_t>(pcm.begin() + static_cast<long>(pcm.size() / 2), pcm.end()), 1, kRate,
                           3.0);
}

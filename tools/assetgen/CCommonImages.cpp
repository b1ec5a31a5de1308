#include "CCommonImages.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CCanvas.h"
#include "CLettering.h"
#include "CPngWriter.h"

namespace {

using SColor = CCanvas::SColor;
using Style = CLettering::SStyle;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Smooth value noise in [0, 1) from integer hashing: the same everywhere and every run.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0f;
}
float ValueNoise(float x, float y, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
float Turbulence(float x, float y, int seed) {
  return ValueNoise(x, y, seed) * 0.65f + ValueNoise(x * 2.1f, y * 2.1f, seed + 17) * 0.35f;
}

// A colour ramp through evenly spaced stops, from the coolest (0) to the hottest (1).
SColor Ramp(const std::vector<SColor>& stops, float t) {
  t = Clamp01(t) * (stops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return CCanvas::Mix(stops[i], stops[i + 1], t - i);
}

// One frame of a fireball of a run of 16: a radial gradient that swells, cools from the centre
// outward and breaks up into a ragged ring of smoke.
void Fireball(CCanvas& c, int x0, int y0, int size, int frame, const std::vector<SColor>& palette, int seed) {
  const float t = frame / 15.0f, half = size / 2.0f;
  const float radius = half * (0.5f + 0.46f * std::sqrt(t));
  c.Shade(x0, y0, size, size, [&](float px, float py) {
    const float dx = px - x0 - half, dy = py - y0 - half;
    const float noise = Turbulence((dx / half + 3) * 3.0f, (dy / half + 3) * 3.0f, seed + frame / 4);
    const float d = std::sqrt(dx * dx + dy * dy) / radius * (0.85f + 0.35f * noise);
    if (d >= 1.0f) return SColor{0, 0, 0, 0};
    // Heat is highest in the middle early on, and moves outward as the centre burns out.
    const float hollow = Smooth(0.35f, 1.0f, t) * (1.0f - d) * 0.9f;
    const float heat = Clamp01((1.0f - d * d * d) * (1.3f - t) - hollow + 0.15f * (noise - 0.5f));
    SColor color = Ramp(palette, heat);
    color.a = Smooth(1.0f, 0.8f, d) * Clamp01(heat * 3.5f) * (1.0f - 0.35f * t);
    return color;
  }, CCanvas::BLEND_REPLACE);
}

// A soft puff of a run of 8: it grows, thins and frays.
void Puff(CCanvas& c, int x0, int y0, int size, int frame) {
  const float t = frame / 7.0f, half = size / 2.0f;
  const float radius = half * (0.45f + 0.5f * t);
  c.Shade(x0, y0, size, size, [&](float px, float py) {
    const float dx = px - x0 - half, dy = py - y0 - half;
    const float noise = Turbulence((dx / half + 5) * 2.5f, (dy / half + 5) * 2.5f, 91 + frame);
    const float d = std::sqrt(dx * dx + dy * dy) / radius;
    const float density = Smooth(1.0f, 0.2f, d * (0.8f + 0.4f * noise)) * (0.85f - 0.7f * t);
    const float shade = 0.75f + 0.25f * (1.0f - d) - 0.15f * noise;
    return SColor{shade, shade, shade, Clamp01(density)};
  }, CCanvas::BLEND_REPLACE);
}

// A muzzle flash of a run of 4: a hot core and four spikes that shrink.
void Flash(CCanvas& c, int x0, int y0, int size, int frame) {
  const float half = size / 2.0f, fade = 1.0f - frame / 4.0f;
  c.Shade(x0, y0, size, size, [&](float px, float py) {
    const float dx = (px - x0 - half) / half, dy = (py - y0 - half) / half;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float core = std::exp(-r * r / (0.06f * fade + 0.01f));
    const float spikeX = std::exp(-dy * dy / 0.004f) * Clamp01(1.0f - std::fabs(dx) / (0.95f * fade));
    const float spikeY = std::exp(-dx * dx / 0.004f) * Clamp01(1.0f - std::fabs(dy) / (0.55f * fade));
    const float v = Clamp01(core + 0.8f * spikeX + 0.6f * spikeY);
    const SColor hot{0.85f + 0.15f * core, 0.95f, 1.0f, v};
    return hot;
  }, CCanvas::BLEND_REPLACE);
}

// The 2D blast ring: a thin bright circle with a soft glow on both sides.
void BlastRing(CCanvas& c, int x0, int y0, int size) {
  const float half = size / 2.0f;
  c.Shade(x0, y0, size, size, [&](float px, float py) {
    const float dx = px - x0 - half, dy = py - y0 - half;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float e = (d - half * 0.86f) / (half * 0.06f);
    const float v = std::exp(-e * e) + 0.25f * std::exp(-e * e / 9.0f) * Smooth(half, half * 0.9f, d);
    return SColor{0.8f + 0.2f * std::exp(-e * e), 0.9f, 1.0f, Clamp01(v)};
  }, CCanvas::BLEND_REPLACE);
}

const SColor kWhite{1, 1, 1, 1};
const SColor kInk = CCanvas::Rgb(24, 16, 56);        // outlines of the lettering
const SColor kViolet = CCanvas::Rgb(176, 120, 255);  // the heroine's colour
const SColor kPanel = CCanvas::Rgb(16, 12, 40, 0.82f);

Style Letters(int pixels, SColor fill, float outline = 1.5f, SColor edge = kInk) {
  Style style{pixels, fill, edge};
  style.fOutline = outline;
  return style;
}

// A panel: a dark rounded body with a light border.
void DrawPanel(CCanvas& c, float x, float y, float w, float h, SColor border) {
  c.FillRoundRect(x, y, w, h, 10, border);
  c.FillRoundRect(x + 2, y + 2, w - 4, h - 4, 8, kPanel, CCanvas::BLEND_REPLACE);
}

// The heroine's ship seen from the side, as the life icons show it.
void ShipIcon(CCanvas& c, float x, float y, float s) {
  auto P = [&](float px, float py) { return CCanvas::SPoint{x + px * s, y + py * s}; };
  c.FillPolygon({P(0, 5), P(5, 3), P(15, 6), P(5, 9), P(0, 8)}, CCanvas::Rgb(236, 236, 255));
  c.FillPolygon({P(2, 1), P(7, 5), P(3, 6)}, kViolet);
  c.FillPolygon({P(2, 12), P(7, 8), P(3, 7)}, kViolet);
  c.FillPolygon({P(7, 5), P(11, 5.5f), P(8, 6.5f)}, CCanvas::Rgb(90, 220, 255));
}

// A simple drawn bust of 128 x 176: shoulders, neck, hair behind, face, fringe, eyes, mouth.
struct SPortrait {
  SColor suit, hair, eyes;
  int hairStyle;   // 0 long, 1 short, 2 cropped
  int mouth;       // 0 level, 1 smile, 2 frown
  bool bAngry;     // brows drawn down toward the nose
  bool bVisor;     // the pilots' visor band
  float jaw;       // face width, 1 for the heroine
};

const SPortrait kKorune = {CCanvas::Rgb(90, 60, 170), CCanvas::Rgb(120, 70, 190), CCanvas::Rgb(150, 90, 255), 0, 1,
                           false, true, 1.0f};

void Portrait(CCanvas& c, int x0, int y0, const SPortrait& p) {
  const SColor skin = CCanvas::Rgb(255, 224, 200), line = CCanvas::Rgb(40, 20, 60);
  const float fx = static_cast<float>(x0), fy = static_cast<float>(y0);
  c.FillPolygon(
      {{fx + 10, fy + 176}, {fx + 24, fy + 128}, {fx + 64, fy + 112}, {fx + 104, fy + 128}, {fx + 118, fy + 176}},
      p.suit);
  c.FillPolygon({{fx + 52, fy + 112}, {fx + 64, fy + 140}, {fx + 76, fy + 112}}, CCanvas::Rgb(240, 240, 255));
  c.FillRect(x0 + 56, y0 + 96, 16, 20, skin);
  if (p.hairStyle == 0) {
    c.FillCircle(fx + 64, fy + 50, 44, p.hair);
    c.FillPolygon({{fx + 22, fy + 60}, {fx + 14, fy + 140}, {fx + 40, fy + 100}}, p.hair);
    c.FillPolygon({{fx + 106, fy + 60}, {fx + 114, fy + 140}, {fx + 88, fy + 100}}, p.hair);
  } else {
    c.FillCircle(fx + 64, fy + 52, p.hairStyle == 1 ? 42.0f : 38.0f, p.hair);
  }
  const float rx = 34 * p.jaw;
  c.FillShape(fx + 64 - rx, fy + 26, fx + 64 + rx, fy + 108, [&](float px, float py) {
    const float dx = (px - fx - 64) / rx, dy = (py - fy - 66) / 40;
    return dx * dx + dy * dy <= 1.0f || (p.jaw > 1.0f && dy > 0 && dy < 0.8f && std::fabs(dx) < 0.8f);
  }, skin);
  if (p.hairStyle == 2)
    c.FillPolygon({{fx + 28, fy + 50}, {fx + 36, fy + 22}, {fx + 64, fy + 12}, {fx + 92, fy + 22}, {fx + 100, fy + 50},
                   {fx + 90, fy + 38}, {fx + 38, fy + 38}}, p.hair);
  else
    c.FillPolygon({{fx + 24, fy + 56}, {fx + 64, fy + 14}, {fx + 104, fy + 56}, {fx + 86, fy + 40}, {fx + 70, fy + 52},
                   {fx + 54, fy + 38}, {fx + 40, fy + 52}}, p.hair);
  for (int side = -1; side <= 1; side += 2) {
    const float ex = fx + 64 + side * 15.0f, ey = fy + 68;
    const float ry = p.hairStyle == 2 ? 5.0f : 8.0f;
    c.FillShape(ex - 7, ey - 9, ex + 7, ey + 9, [&](float px, float py) {
      const float dx = (px - ex) / 6, dy = (py - ey) / ry;
      return dx * dx + dy * dy <= 1.0f;
    }, line);
    c.FillCircle(ex, ey + 1, p.hairStyle == 2 ? 2.5f : 3.5f, p.eyes);
    c.FillCircle(ex + 1.5f, ey - 2, 1.5f, kWhite);
    const float inner = ex - side * 6.0f, outer = ex + side * 8.0f;
    if (p.bAngry) c.StrokeLine(inner, ey - 8, outer, ey - 14, 2.5f, line);
    else if (p.hairStyle == 2) c.StrokeLine(inner, ey - 11, outer, ey - 11, 3.0f, line);
  }
  const SColor lips = CCanvas::Rgb(200, 80, 100);
  if (p.mouth == 1)
    c.FillShape(fx + 56, fy + 86, fx + 72, fy + 94, [&](float px, float py) {
      const float dx = (px - fx - 64) / 7, dy = (py - fy - 87) / 5;
      return dx * dx + dy * dy <= 1.0f && py > fy + 87;
    }, lips);
  else if (p.mouth == 2)
    c.StrokeLine(fx + 58, fy + 93, fx + 64, fy + 90, 1.5f, lips),
        c.StrokeLine(fx + 64, fy + 90, fx + 70, fy + 93, 1.5f, lips);
  else
    c.StrokeLine(fx + 59, fy + 91, fx + 69, fy + 91, 1.5f, lips);
  if (p.bVisor)
    c.FillPolygon({{fx + 30, fy + 34}, {fx + 98, fy + 34}, {fx + 94, fy + 26}, {fx + 34, fy + 26}},
                  CCanvas::Rgb(90, 220, 255));
}

}  // namespace

CCanvas CCommonImages::Effects() {
  CCanvas c(512, 256);
  // The heroine's explosion burns white through cyan into violet; the enemies' through yellow
  // into red, so a loss never looks like a kill.
  const std::vector<SColor> heroine = {CCanvas::Rgb(40, 10, 70), CCanvas::Rgb(120, 40, 200),
                                       CCanvas::Rgb(150, 110, 255), CCanvas::Rgb(120, 230, 255),
                                       CCanvas::Rgb(255, 255, 255)};
  const std::vector<SColor> enemy = {CCanvas::Rgb(60, 20, 10), CCanvas::Rgb(200, 40, 10), CCanvas::Rgb(255, 130, 20),
                                     CCanvas::Rgb(255, 220, 80), CCanvas::Rgb(255, 255, 230)};
  for (int i = 0; i < 16; ++i) Fireball(c, 64 * (i % 4), 64 * (i / 4), 64, i, heroine, 7);
  for (int i = 0; i < 16; ++i) Fireball(c, 256 + 32 * (i % 4), 32 * (i / 4), 32, i, enemy, 3);
  for (int i = 0; i < 8; ++i) Puff(c, 384 + 32 * (i % 4), 32 * (i / 4), 32, i);
  for (int i = 0; i < 4; ++i) Flash(c, 384 + 32 * i, 64, 32, i);
  BlastRing(c, 256, 128, 128);
  return c;
}

CCanvas CCommonImages::Frame() {
  CCanvas c(512, 256);
  const Style score = Letters(16, kWhite, 1.5f, CCanvas::Rgb(30, 40, 120));
  const Style result = Letters(14, kWhite, 1.2f, kInk);
  const Style popup = Letters(15, CCanvas::Rgb(255, 230, 90), 1.5f, CCanvas::Rgb(90, 30, 0));
  for (int i = 0; i < 10; ++i) {
    const std::string digit(1, static_cast<char>('0' + i));
    m_lettering.DrawCentred(c, digit, 12 * i + 6, 8, score);
    m_lettering.DrawCentred(c, digit, 128 + 10 * i + 5, 7, result);
    m_lettering.DrawCentred(c, digit, 240 + 12 * i + 6, 8, popup);
  }
  const Style label = Letters(14, CCanvas::Rgb(200, 210, 255), 1.5f, CCanvas::Rgb(30, 40, 120));
  m_lettering.DrawCentred(c, "SHIPS", 2, 24, label, CLettering::ALIGN_LEFT);
  ShipIcon(c, 48, 16, 1.0f);
  m_lettering.DrawCentred(c, "SCORE", 68, 24, label, CLettering::ALIGN_LEFT);
  c.FillRect(496, 0, 16, 16, {0, 0, 0, 1});

  // Menu words are white, so that the pause menu's tint shows which one is chosen.
  m_lettering.DrawCentred(c, "PAUSE", 80, 48, Letters(28, kWhite, 2.0f));
  m_lettering.DrawCentred(c, "RETURN TO GAME", 248, 44, Letters(17, kWhite, 1.5f));
  m_lettering.DrawCentred(c, "GIVE UP", 424, 44, Letters(17, kWhite, 1.5f));

  const Style banner = Letters(22, kWhite, 2.0f, CCanvas::Rgb(60, 20, 120));
  auto Banner = [&](int x, int y, const char* text, SColor glow) {
    c.Shade(x, y + 4, 256, 24, [&](float px, float py) {
      const float u = (px - x) / 256.0f, v = (py - y - 16) / 12.0f;
      return SColor{glow.r, glow.g, glow.b, 0.55f * Smooth(0.0f, 0.15f, u) * Smooth(1.0f, 0.85f, u) * (1 - v * v)};
    }, CCanvas::BLEND_REPLACE);
    m_lettering.DrawCentred(c, text, x + 128, y + 16, banner);
  };
  Banner(0, 64, "FLOW BREAK READY", CCanvas::Rgb(120, 60, 255));
  Banner(256, 64, "POWER UP", CCanvas::Rgb(40, 160, 255));
  Banner(0, 96, "MAX POWER", CCanvas::Rgb(255, 90, 40));
  m_lettering.DrawCentred(c, "PUSH SHOT  >>", 320, 104, Letters(12, kWhite, 1.2f));

  m_lettering.DrawCentred(c, "STAND BY", 128, 156, Letters(30, CCanvas::Rgb(230, 220, 255), 2.0f));
  c.StrokeLine(16, 180, 240, 180, 1.5f, kViolet);
  c.StrokeLine(16, 134, 240, 134, 1.5f, kViolet);

  m_lettering.Draw(c, "PALLIDORNE", 258, 160,
                   Letters(30, CCanvas::Rgb(236, 228, 255), 2.0f, CCanvas::Rgb(70, 30, 140)));
  Style sub = Letters(14, CCanvas::Rgb(170, 200, 255), 1.2f);
  sub.fSpacing = 5.0f;
  m_lettering.Draw(c, "QUASSIVERS", 262, 182, sub);
  c.StrokeLine(258, 166, 440, 166, 2.0f, kViolet);
  return c;
}

CCanvas CCommonImages::Mask() {
  CCanvas c(512, 512);
  const SColor gold = CCanvas::Rgb(255, 220, 110);
  // Continue panel, centred on (160, 80); its cursor boxes land on the two words.
  DrawPanel(c, 4, 4, 312, 152, CCanvas::Rgb(150, 110, 255));
  m_lettering.DrawCentred(c, "GAME OVER", 160, 28, Letters(28, CCanvas::Rgb(255, 120, 140), 2.0f));
  m_lettering.DrawCentred(c, "CONTINUE?", 160, 62, Letters(18, kWhite, 1.5f));
  const Style dim = Letters(16, CCanvas::Rgb(150, 150, 180), 1.2f);
  m_lettering.DrawCentred(c, "YES", 160 - 17, 86, dim);
  m_lettering.DrawCentred(c, "NO", 160 + 34, 86, dim);
  m_lettering.DrawCentred(c, "CREDITS", 160 + 36, 117, Letters(12, CCanvas::Rgb(200, 210, 255), 1.2f),
                          CLettering::ALIGN_RIGHT);
  auto Cursor = [&](int x, const char* text) {
    c.FillRoundRect(x, 0, 48, 20, 5, gold);
    c.FillRoundRect(x + 2, 2, 44, 16, 4, CCanvas::Rgb(60, 30, 10, 0.9f), CCanvas::BLEND_REPLACE);
    m_lettering.DrawCentred(c, text, x + 24, 10, Letters(16, gold, 1.0f));
  };
  Cursor(320, "YES");
  Cursor(368, "NO");

  // Stage result, centred on (176, 248): labels end left of the digits at x + 8.
  DrawPanel(c, 4, 164, 344, 168, CCanvas::Rgb(120, 200, 255));
  m_lettering.DrawCentred(c, "STAGE CLEAR", 176, 190, Letters(24, CCanvas::Rgb(255, 240, 150), 2.0f));
  const char* rows[] = {"CLEAR BONUS", "FLOW LEVEL BONUS", "NO MISS BONUS", "ITEM BONUS", "SCORE"};
  for (int i = 0; i < 5; ++i)
    m_lettering.DrawCentred(c, rows[i], 176 - 6, 248 - 24 + 16 * i, Letters(12, CCanvas::Rgb(200, 210, 255), 1.2f),
                            CLettering::ALIGN_RIGHT);
  c.StrokeLine(40, 280, 312, 280, 1.0f, CCanvas::Rgb(120, 200, 255, 0.8f));

  // The heroine at the veil's corner, anchored at her lower right.
  Portrait(c, 352, 160, kKorune);
  SPortrait quiet = kKorune;
  quiet.suit = CCanvas::Rgb(40, 40, 70), quiet.hair = CCanvas::Rgb(80, 50, 150), quiet.mouth = 0;
  Portrait(c, 352, 336, quiet);
  return c;
}

// The faces of the conversations, anchored at their top left: the heroine; her rival Telira,
// calm and then sharp; and the man of the enemy's side.
CCanvas CCommonImages::Faces() {
  CCanvas c(512, 256);
  Portrait(c, 0, 0, kKorune);
  const SPortrait telira = {CCanvas::Rgb(170, 40, 60), CCanvas::Rgb(200, 215, 235), CCanvas::Rgb(40, 170, 110), 1, 0,
                            false, false, 0.95f};
  Portrait(c, 128, 0, telira);
  SPortrait sharp = telira;
  sharp.bAngry = true, sharp.mouth = 2;
  Portrait(c, 256, 0, sharp);
  const SPortrait man = {CCanvas::Rgb(70, 75, 85), CCanvas::Rgb(50, 40, 35), CCanvas::Rgb(120, 80, 40), 2, 0, false,
                         false, 1.12f};
  Portrait(c, 384, 0, man);
  c.StrokeLine(384 + 80, 56, 384 + 88, 84, 2.0f, CCanvas::Rgb(200, 150, 140));  // a scar
  return c;
}

CCanvas CCommonImages::Balloons() {
  CCanvas c(512, 512);
  const SColor line = CCanvas::Rgb(60, 50, 90);
  // Speech: a pale rounded body with a tail toward the lower left, where the heroine's face is.
  auto Speech = [&](int y0, SColor body) {
    c.FillPolygon({{40.f, y0 + 88.f}, {18.f, y0 + 110.f}, {76.f, y0 + 88.f}}, line);
    c.FillRoundRect(12, y0 + 14, 344, 84, 20, line);
    c.FillRoundRect(15, y0 + 17, 338, 78, 17, body, CCanvas::BLEND_REPLACE);
    c.FillPolygon({{43.f, y0 + 92.f}, {25.f, y0 + 105.f}, {71.f, y0 + 92.f}}, body, CCanvas::BLEND_REPLACE);
  };
  Speech(0, CCanvas::Rgb(250, 250, 255, 0.94f));
  // Emphasis: a spiked burst behind a warmer body. Its tips stay inside the sprite's 368 x 112
  // cell, so that neither this sprite clips them nor the cells above and below show them.
  {
    std::vector<CCanvas::SPoint> burst;
    for (int k = 0; k < 48; ++k) {
      const float a = static_cast<float>(2 * M_PI * k / 48);
      const float r = k % 2 ? 1.0f : 1.18f;
      burst.push_back({184 + 176 * r * std::cos(a) * 0.88f, 112 + 56 + 46 * r * std::sin(a)});
    }
    c.FillPolygon(burst, CCanvas::Rgb(255, 200, 60));
    Speech(112, CCanvas::Rgb(255, 250, 225, 0.96f));
  }
  // Radio: a dark screen with corner marks and scan lines, no tail.
  auto Radio = [&](int y0, SColor frame) {
    c.FillRect(12, y0 + 14, 344, 84, frame);
    c.FillRect(14, y0 + 16, 340, 80, CCanvas::Rgb(8, 24, 16, 0.9f));
    for (int y = y0 + 18; y < y0 + 96; y += 3) c.FillRect(14, y, 340, 1, CCanvas::Rgb(20, 60, 36, 0.9f));
    for (int corner = 0; corner < 4; ++corner) {
      const int x = corner % 2 ? 336 : 20, y = y0 + (corner / 2 ? 80 : 22);
      c.FillRect(x, y, 12, 2, frame), c.FillRect(corner % 2 ? x + 10 : x, y + (corner / 2 ? -8 : 0), 2, 10, frame);
    }
    m_lettering.Draw(c, "CH.2", 304, y0 + 34, Letters(10, frame, 0.0f));
  };
  Radio(224, CCanvas::Rgb(60, 200, 90));
  Radio(336, CCanvas::Rgb(255, 70, 60));
  return c;
}

CCanvas CCommonImages::KoruneFrame() {
  CCanvas c(512, 512);
  // Title card back: a violet band, brightest at its left, with the pilot's name faint on it.
  c.Shade(0, 8, 512, 112, [](float px, float py) {
    const float u = px / 512.0f, v = (py - 64) / 56.0f;
    const float a = (0.75f - 0.55f * u) * Smooth(1.0f, 0.8f, std::fabs(v));
    return SColor{0.35f + 0.2f * (1 - u), 0.2f, 0.6f, a};
  }, CCanvas::BLEND_REPLACE);
  c.StrokeLine(0, 14, 500, 14, 2.0f, CCanvas::Rgb(200, 170, 255, 0.9f));
  c.StrokeLine(0, 114, 460, 114, 2.0f, CCanvas::Rgb(200, 170, 255, 0.9f));
  Style name = Letters(64, CCanvas::Rgb(230, 210, 255, 0.35f), 0.0f);
  name.fSpacing = 10.0f;
  m_lettering.DrawCentred(c, "KORUNE", 40, 64, name, CLettering::ALIGN_LEFT);

  // Flow-break cut-in: a bright band with the heroine's profile and the cry.
  c.Shade(0, 128, 512, 96, [](float px, float py) {
    const float v = (py - 176) / 48.0f, u = px / 512.0f;
    return SColor{0.5f + 0.5f * (1 - u), 0.35f + 0.4f * (1 - u), 1.0f, 0.85f * Smooth(1.0f, 0.75f, std::fabs(v))};
  }, CCanvas::BLEND_REPLACE);
  c.FillCircle(72, 168, 30, CCanvas::Rgb(120, 70, 190));
  c.FillShape(60, 146, 106, 202, [](float px, float py) {
    const float dx = (px - 84) / 20, dy = (py - 176) / 24;
    return dx * dx + dy * dy <= 1.0f;
  }, CCanvas::Rgb(255, 224, 200));
  c.FillPolygon({{48.f, 150.f}, {76.f, 136.f}, {104.f, 150.f}, {100.f, 162.f}, {84.f, 156.f}, {66.f, 166.f}},
                CCanvas::Rgb(120, 70, 190));
  c.StrokeLine(86, 172, 98, 170, 2.5f, CCanvas::Rgb(40, 20, 60));  // a narrowed eye
  c.FillRect(60, 154, 46, 4, CCanvas::Rgb(90, 220, 255));
  c.FillPolygon({{40.f, 224.f}, {60.f, 196.f}, {100.f, 200.f}, {120.f, 224.f}}, CCanvas::Rgb(90, 60, 170));
  Style cry = Letters(40, kWhite, 3.0f, CCanvas::Rgb(80, 20, 160));
  cry.nBold = 1;
  m_lettering.DrawCentred(c, "FLOW BREAK!", 140, 178, cry, CLettering::ALIGN_LEFT);

  // Status panel parts, each anchored at its top left.
  const Style label = Letters(10, CCanvas::Rgb(200, 210, 255), 1.0f, CCanvas::Rgb(20, 20, 60));
  auto IconFrame = [&](int x, int y) {
    c.FillRoundRect(x, y, 52, 48, 6, CCanvas::Rgb(150, 110, 255));
    c.FillRoundRect(x + 2, y + 2, 48, 44, 5, kPanel, CCanvas::BLEND_REPLACE);
  };
  IconFrame(0, 224);
  ShipIcon(c, 6, 240, 1.6f);
  for (int k = 0; k < 3; ++k) c.FillRect(36 + 4 * k, 248 - 4 + 4 * k, 4, 2, CCanvas::Rgb(120, 240, 255));
  IconFrame(64, 224);
  // The blade: a crescent swept up in front of a short hilt.
  c.FillShape(70, 228, 112, 268, [](float px, float py) {
    const float dx = px - 78, dy = py - 258, d2 = dx * dx + dy * dy;
    return d2 <= 19.0f * 19.0f && d2 >= 13.0f * 13.0f && dx > -4 && dy < 8;
  }, CCanvas::Rgb(190, 240, 255));
  c.StrokeLine(72, 262, 80, 256, 3.0f, CCanvas::Rgb(150, 110, 255));
  m_lettering.DrawCentred(c, "IMAGINATION FLOW", 128, 230, label, CLettering::ALIGN_LEFT);
  m_lettering.DrawCentred(c, "FLOW BREAK", 288, 231, label, CLettering::ALIGN_LEFT);
  c.FillCircle(412, 236, 10, CCanvas::Rgb(120, 60, 255));
  c.FillCircle(412, 236, 6, CCanvas::Rgb(200, 170, 255));
  c.FillCircle(410, 233, 2.5f, kWhite);
  m_lettering.DrawCentred(c, "POWER", 0, 278, label, CLettering::ALIGN_LEFT);
  c.FillRoundRect(40, 272, 8, 12, 2, CCanvas::Rgb(255, 170, 60));
  c.FillRect(42, 274, 4, 4, CCanvas::Rgb(255, 240, 180));
  m_lettering.DrawCentred(c, "BLADE", 56, 278, label, CLettering::ALIGN_LEFT);
  auto Gauge = [&](int y, int w) {
    c.FillRect(0, y, w, 10, CCanvas::Rgb(150, 170, 230));
    c.FillRect(1, y + 1, w - 2, 8, CCanvas::Rgb(10, 10, 30, 0.85f));
  };
  Gauge(288, 320);
  Gauge(304, 143);
  // The bar: white with a darker lower half, tinted by the panel.
  c.FillRect(328, 288, 5, 3, kWhite);
  c.FillRect(328, 291, 5, 3, CCanvas::Rgb(200, 200, 200));
  return c;
}

// Mesh textures: glows and ramps for what shines, panels and a skin for what is solid.
CCanvas CCommonImages::Glow() {
  CCanvas c(64, 64);
  c.Shade(0, 0, 64, 64, [](float px, float py) {
    const float dx = (px - 32) / 32, dy = (py - 32) / 32;
    const float v = std::exp(-(dx * dx + dy * dy) * 4.0f);
    return SColor{1, 1, 1, Clamp01(v * 1.1f)};
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CCommonImages::Band() {
  CCanvas c(64, 64);
  c.Shade(0, 0, 64, 64, [](float, float py) {
    const float v = (py - 32) / 32;
    const float core = std::exp(-v * v * 30.0f);
    return SColor{0.75f + 0.25f * core, 0.85f + 0.15f * core, 1, Clamp01(std::exp(-v * v * 5.0f) * 0.8f + core)};
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CCommonImages::Edge() {
  CCanvas c(64, 64);
  c.Shade(0, 0, 64, 64, [](float, float py) {
    const float v = py / 64;  // 0 inner, 1 outer
    const float rim = std::exp(-(1 - v) * (1 - v) * 60.0f);
    return SColor{0.7f + 0.3f * rim, 0.9f + 0.1f * rim, 1, Clamp01(v * v * 0.7f + rim)};
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CCommonImages::Flame() {
  CCanvas c(64, 32);
  c.Shade(0, 0, 64, 32, [](float px, float py) {
    const float u = px / 64, v = (py - 16) / 16;  // u: 0 the tip, 1 the nozzle
    const float width = 0.25f + 0.75f * u;
    const float body = std::exp(-v * v / (width * width) * 3.0f) * u;
    const float core = std::exp(-v * v / (width * width) * 14.0f) * u * u;
    return SColor{0.55f + 0.45f * core, 0.6f + 0.4f * core, 1, Clamp01(body + core)};
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CCommonImages::Panel() {
  CCanvas c(64, 64, CCanvas::Rgb(150, 150, 160));
  c.Shade(0, 0, 64, 64, [](float px, float py) {
    const float n = Turbulence(px / 8, py / 8, 5);
    const float seam = (static_cast<int>(px) % 32 == 0 || static_cast<int>(py) % 32 == 0) ? 0.6f : 1.0f;
    const float v = (0.7f + 0.3f * n) * seam;
    return SColor{v * 0.75f, v * 0.75f, v * 0.8f, 1};
  }, CCanvas::BLEND_REPLACE);
  return c;
}

// Wrapped round the hull (u round it, v along it): white plates with seams, two violet stripes
// down the spine and a pale belly.
CCanvas CCommonImages::KoruneSkin() {
  CCanvas c(64, 64, CCanvas::Rgb(238, 238, 250));
  c.FillRect(12, 0, 3, 64, CCanvas::Rgb(150, 100, 255));
  c.FillRect(18, 0, 2, 64, CCanvas::Rgb(110, 70, 220));
  c.FillRect(42, 0, 12, 64, CCanvas::Rgb(205, 205, 222));
  for (int y = 10; y < 64; y += 18) c.FillRect(0, y, 64, 1, CCanvas::Rgb(180, 180, 200));
  return c;
}

int CCommonImages::Write(const std::string& strFolder) {
  struct SFile {
    const char* name;
    CCanvas canvas;
  } files[] = {
      {"Effects.png", Effects()},   {"Frame.png", Frame()},   {"Mask.png", Mask()},
      {"Faces.png", Faces()},
      {"Balloon.png", Balloons()},  {"Korune.png", KoruneFrame()},
      {"Glow.png", Glow()},         {"Band.png", Band()},     {"Edge.png", Edge()},
      {"Flame.png", Flame()},       {"Panel.png", Panel()},   {"KoruneSkin.png", KoruneSkin()},
  };
  for (const SFile& file : files)
    if (!CPngWriter::Write(strFolder + "/" + file.name, file.canvas)) return 0;
  return 1;
}

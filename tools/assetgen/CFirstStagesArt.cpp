#include "CFirstStagesArt.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "CCanvas.h"
#include "CLettering.h"
#include "CPngWriter.h"

namespace {

using SColor = CCanvas::SColor;
using Style = CLettering::SStyle;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Value noise from integer hashing that tiles with the given period, so chips and the sky's
// seam join without a visible edge.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0f;
}
float TiledNoise(float x, float y, int period, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int px, int py) { return Hash(((px % period) + period) % period, ((py % period) + period) % period, seed); };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
float Fbm(float u, float v, int period, int seed) {
  return TiledNoise(u * period, v * period, period, seed) * 0.6f +
         TiledNoise(u * period * 2, v * period * 2, period * 2, seed + 7) * 0.3f +
         TiledNoise(u * period * 4, v * period * 4, period * 4, seed + 13) * 0.1f;
}

SColor Mix(SColor a, SColor b, float t) { return CCanvas::Mix(a, b, Clamp01(t)); }

// Each stage's sky: zenith, horizon and cloud colours.
struct SSky {
  SColor zenith, horizon, cloud;
  float cover;  // how much of the sky the clouds take (0 to 1)
  bool bStars;
};
const SSky kSkies[3] = {
    {CCanvas::Rgb(70, 130, 220), CCanvas::Rgb(255, 214, 170), CCanvas::Rgb(255, 250, 245), 0.6f, false},
    {CCanvas::Rgb(60, 40, 120), CCanvas::Rgb(255, 140, 80), CCanvas::Rgb(255, 170, 200), 0.5f, false},
    {CCanvas::Rgb(6, 8, 28), CCanvas::Rgb(60, 30, 90), CCanvas::Rgb(90, 60, 120), 0.4f, true},
};

const SColor kWhite{1, 1, 1, 1};

const char* U8(const char8_t* psz) { return reinterpret_cast<const char*>(psz); }

Style Letters(int pixels, SColor fill, float outline, SColor edge) {
  Style style{pixels, fill, edge};
  style.fOutline = outline;
  return style;
}

}  // namespace

// The ball's texture runs u round the horizon and v from the top pole (0) to the bottom (1):
// sky above the middle, a darker haze below it where the ground hides it anyway.
CCanvas CFirstStagesArt::Sky(int nStage) {
  const SSky& sky = kSkies[nStage - 1];
  CCanvas c(256, 128);
  c.Shade(0, 0, 256, 128, [&](float px, float py) {
    const float u = px / 256.0f, v = py / 128.0f;
    const float height = 1.0f - std::fabs(v - 0.5f) * 2.0f;  // 1 at the horizon, 0 at the poles
    SColor color = Mix(sky.zenith, sky.horizon, std::pow(height, 1.6f));
    const float cloud = Fbm(u, v * 0.5f, 8, 40 + nStage) - (1.0f - sky.cover);
    if (cloud > 0 && v < 0.55f) color = Mix(color, sky.cloud, cloud * 4.0f * (0.3f + 0.7f * height));
    if (sky.bStars && v < 0.45f && Hash(static_cast<int>(px), static_cast<int>(py), 99) > 0.992f)
      color = Mix(color, kWhite, 0.55f);
    color.a = 1.0f;
    return color;
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CFirstStagesArt::Chip(int nStage, int nKind) {
  CCanvas c(64, 64);
  const int seed = nStage * 10 + nKind;
  c.Shade(0, 0, 64, 64, [&](float px, float py) {
    const float u = px / 64.0f, v = py / 64.0f, n = Fbm(u, v, 4, seed);
    SColor color{0, 0, 0, 1};
    switch (nStage * 10 + nKind) {
      case 10:  // meadow
        color = Mix(CCanvas::Rgb(80, 150, 60), CCanvas::Rgb(140, 190, 80), n);
        break;
      case 11:  // crop rows
        color = Mix(CCanvas::Rgb(200, 170, 70), CCanvas::Rgb(120, 150, 50),
                    0.5f + 0.5f * std::sin(u * 2 * static_cast<float>(M_PI) * 8) + 0.3f * (n - 0.5f));
        break;
      case 12:  // grass with a road across it
        color = std::fabs(v - 0.5f) < 0.12f ? Mix(CCanvas::Rgb(150, 140, 130), CCanvas::Rgb(120, 110, 100), n)
                                             : Mix(CCanvas::Rgb(80, 150, 60), CCanvas::Rgb(140, 190, 80), n);
        if (std::fabs(v - 0.5f) < 0.01f && static_cast<int>(px) % 16 < 8) color = CCanvas::Rgb(240, 240, 220);
        break;
      case 13:  // the school yard: sand in a hedge
        color = u < 0.08f || u > 0.92f || v < 0.08f || v > 0.92f
                    ? CCanvas::Rgb(60, 120, 50)
                    : Mix(CCanvas::Rgb(220, 190, 140), CCanvas::Rgb(190, 160, 120), n);
        break;
      case 20: case 21: case 22: case 23: {  // the sea, calmer or rougher, with glints of the low sun
        const float waves = 0.5f + 0.5f * std::sin((u * 3 + n) * 2 * static_cast<float>(M_PI) * (nKind + 1));
        color = Mix(CCanvas::Rgb(30, 60, 120), CCanvas::Rgb(70, 110, 170), waves * 0.6f + n * 0.4f);
        if (waves > 0.96f && n > 0.55f) color = Mix(color, CCanvas::Rgb(255, 190, 140), 0.6f);
        break;
      }
      default: {  // the city: asphalt with lit lanes and plaza tiles
        color = Mix(CCanvas::Rgb(30, 30, 42), CCanvas::Rgb(50, 50, 66), n);
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        if (nKind == 0 && (iy == 31 || iy == 32) && ix % 12 < 6) color = CCanvas::Rgb(255, 200, 80);
        if (nKind == 3 && (ix % 16 == 0 || iy % 16 == 0)) color = CCanvas::Rgb(90, 70, 130);
        if ((nKind == 1 || nKind == 2) && (ix < 2 || iy < 2)) color = CCanvas::Rgb(255, 60, 180);
        break;
      }
    }
    color.a = 1.0f;
    return color;
  }, CCanvas::BLEND_REPLACE);
  return c;
}

CCanvas CFirstStagesArt::Caption(int nStage) {
  // UTF-8 literals: the build's execution character set is the game's Shift-JIS, and the
  // lettering reads UTF-8.
  struct SText {
    const char* number;
    const char8_t* title;
    const char* subtitle;
    const char8_t* story[3];
    const char8_t* chara[2];
    SColor accent;
  };
  static const SText kTexts[3] = {
      {"STAGE 1", u8"夜明けの草原", "MEADOW AT DAWN",
       {u8"学園の上空に、正体不明の機械群が現れた。", u8"テリラの警告を受け、コルネは", u8"ひとり朝焼けの空へ飛び立つ。"},
       {u8"BOSS : 刈取機ハーベスター", u8"麦畑を刈り進む巨大な収穫機"},
       CCanvas::Rgb(255, 150, 60)},
      {"STAGE 2", u8"黄昏の海", "SEA AT DUSK",
       {u8"機械群は海へ逃れ、沖の灯台を占拠した。", u8"夕日に染まる波の上、", u8"群れをなす魚型の機体が待ち受ける。"},
       {u8"BOSS : 巨大エイ マンタレイ", u8"翼で波を裂く深海の守護者"},
       CCanvas::Rgb(120, 230, 255)},
      {"STAGE 3", u8"眠らない街", "CITY THAT NEVER SLEEPS",
       {u8"ネオンの街に、機械群の塔がそびえ立つ。", u8"ビルの谷間を縫って、", u8"コルネは塔の心臓部を目指す。"},
       {u8"BOSS : 城塞シタデル", u8"街を見下ろす黄金の塔"},
       CCanvas::Rgb(255, 80, 200)},
  };
  const SText& text = kTexts[nStage - 1];
  const SColor ink = CCanvas::Rgb(20, 14, 50), panel = CCanvas::Rgb(12, 10, 34, 0.8f);
  CCanvas c(512, 512);
  // Stage logo: the number in large letters over the stage's name and its subtitle.
  c.FillRoundRect(4, 10, 376, 78, 12, text.accent);
  c.FillRoundRect(7, 13, 370, 72, 10, panel, CCanvas::BLEND_REPLACE);
  m_lettering.DrawCentred(c, text.number, 22, 34, Letters(30, kWhite, 2.0f, ink), CLettering::ALIGN_LEFT);
  m_lettering.DrawCentred(c, U8(text.title), 360, 36, Letters(26, text.accent, 2.0f, ink), CLettering::ALIGN_RIGHT);
  m_lettering.DrawCentred(c, text.subtitle, 192, 70, Letters(14, CCanvas::Rgb(220, 220, 255), 1.2f, ink));
  // Story summary: three lines on a dark band.
  c.FillRoundRect(4, 100, 504, 120, 10, panel, CCanvas::BLEND_REPLACE);
  c.FillRect(14, 108, 4, 104, text.accent);
  for (int i = 0; i < 3; ++i)
    m_lettering.DrawCentred(c, U8(text.story[i]), 30, 126 + 34 * i, Letters(20, kWhite, 1.5f, ink),
                            CLettering::ALIGN_LEFT);
  // Character description: the boss's name and one line about it.
  c.FillRoundRect(2, 226, 316, 92, 10, text.accent);
  c.FillRoundRect(5, 229, 310, 86, 8, panel, CCanvas::BLEND_REPLACE);
  m_lettering.DrawCentred(c, U8(text.chara[0]), 16, 254, Letters(18, text.accent, 1.5f, ink), CLettering::ALIGN_LEFT);
  m_lettering.DrawCentred(c, U8(text.chara[1]), 16, 290, Letters(15, kWhite, 1.2f, ink), CLettering::ALIGN_LEFT);
  return c;
}

int CFirstStagesArt::Write(int nStage, const std::string& strFolder) {
  const std::string prefix = strFolder + "/St" + std::to_string(nStage);
  if (!CPngWriter::Write(prefix + "Sky.png", Sky(nStage))) return 0;
  for (int k = 0; k < 4; ++k)
    if (!CPngWriter::Write(prefix + "Chip" + std::to_string(k) + ".png", Chip(nStage, k))) return 0;
  return CPngWriter::Write(prefix + "Caption.png", Caption(nStage));
}

/*
 * Draws UTF-8 text onto a canvas with FreeType, with optional outline, letter spacing and
 * thickening. Open must succeed first; until then Measure gives 0 and Draw leaves the canvas
 * alone. Draw measures the text to place it, gathers the coverage of all glyphs in one buffer,
 * then blends the outline and the fill from that buffer. The library and the current face belong
 * to the object and are freed with it.
 */
#include "CLettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <vector>

namespace {

// The lead byte tells how many bytes follow, and the mask strips its length bits: C3 A9 gives 3,
// then 3 * 64 + 0x29 = E9. Every turn uses at least one byte, so malformed text still ends; a
// sequence cut short yields the bits read so far.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    out.push_back(code);
  }
  return out;
}

}  // namespace

CLettering::CLettering() : m_library(nullptr), m_face(nullptr) {}

CLettering::~CLettering() {
  // The face goes first, because closing the library also destroys the faces it still holds.
  if (m_face) FT_Done_Face(m_face);
  if (m_library) FT_Done_FreeType(m_library);
}

int CLettering::Open(const char* pszFontFile) {
  if (!m_library && FT_Init_FreeType(&m_library) != 0) return 0;
  // The old face is given up before the new one is tried, so after a failed Open no font is left,
  // even if one worked before.
  if (m_face) FT_Done_Face(m_face), m_face = nullptr;
  return FT_New_Face(m_library, pszFontFile, 0, &m_face) == 0 ? 1 : 0;
}

float CLettering::Measure(const std::string& strText, const SStyle& style) {
  if (!m_face) return 0.0f;
  FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(style.nPixels));
  float width = 0.0f;
  const std::vector<char32_t> codes = DecodeUtf8(strText);
  for (size_t i = 0; i < codes.size(); ++i) {
    if (FT_Load_Char(m_face, codes[i], FT_LOAD_DEFAULT) != 0) continue;
    // Advances are in 1/64 pixel. Spacing goes only between letters: three glyphs of 10 with
    // spacing 2 and nBold 1 measure 30 + 4 + 1 = 35.
    width += m_face->glyph->advance.x / 64.0f + (i + 1 < codes.size() ? style.fSpacing : 0.0f);
  }
  return width + style.nBold;
}

void CLettering::Draw(CCanvas& canvas, const std::string& strText, float x, float y, const SStyle& style,
                      EAlign eAlign) {
  if (!m_face) return;
  const float width = Measure(strText, style);
  float penX = eAlign == ALIGN_LEFT ? x : eAlign == ALIGN_CENTER ? x - width / 2 : x - width;
  penX = std::round(penX);
  const int baseY = static_cast<int>(std::round(y));
  FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(style.nPixels));

  // Coverage of the whole text first, so that outline and fill are laid once each.
  const int pad = static_cast<int>(std::ceil(style.fOutline)) + 2;
  // The baseline lies nPixels + pad below the top of the box, with as much room again beneath it
  // for descenders.
  const int boxW = static_cast<int>(std::ceil(width)) + 2 * pad + 2, boxH = style.nPixels * 2 + 2 * pad;
  const int boxX = static_cast<int>(penX) - pad, boxY = baseY - style.nPixels - pad;
  std::vector<float> coverage(static_cast<size_t>(boxW) * boxH, 0.0f);
  for (char32_t code : DecodeUtf8(strText)) {
    if (FT_Load_Char(m_face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = m_face->glyph;
    // Thickening stamps the glyph again, one pixel further right each time. It must finish before
    // the next FT_Load_Char, which reuses the same slot.
    for (int bold = 0; bold <= style.nBold; ++bold)
      for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const int px = static_cast<int>(penX) + g->bitmap_left + static_cast<int>(col) + bold - boxX;
          const int py = baseY - g->bitmap_top + static_cast<int>(row) - boxY;
          if (px < 0 || py < 0 || px >= boxW || py >= boxH) continue;
          float& c = coverage[static_cast<size_t>(py) * boxW + px];
          // The maximum, not the sum, so overlapping stamps never pass full coverage.
          c = std::fmax(c, g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f);
        }
    penX += g->advance.x / 64.0f + style.fSpacing;
  }
  if (style.fOutline > 0.0f) {
    const int r = static_cast<int>(std::ceil(style.fOutline));
    for (int py = 0; py < boxH; ++py)
      for (int px = 0; px < boxW; ++px) {
        float best = 0.0f;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int qx = px + dx, qy = py + dy;
            if (qx < 0 || qy < 0 || qx >= boxW || qy >= boxH) continue;
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Full strength near the letter, then a soft edge: with fOutline 1.5, distance 1 gives
            // 1, a diagonal step 0.59 and distance 2 gives 0.
            const float fall = std::fmin(1.0f, std::fmax(0.0f, style.fOutline + 0.5f - d));
            best = std::fmax(best, coverage[static_cast<size_t>(qy) * boxW + qx] * fall);
          }
        canvas.Blend(boxX + px, boxY + py, style.outline, best);
      }
  }
  // The fill comes last because the outline also covers the letters themselves; their soft edges
  // then blend into the outline colour.
  for (int py = 0; py < boxH; ++py)
    for (int px = 0; px < boxW; ++px)
      canvas.Blend(boxX + px, boxY + py, style.fill, coverage[static_cast<size_t>(py) * boxW + px]);
}

// Here y is the middle of the capitals, not the baseline: 22 pixels at y = 120 put the baseline at
// 128 and the tops near 112.
void CLettering::DrawCentred(CCanvas& canvas, const std::string& strText, float x, float y, const SStyle& style,
                             EAlign eAlign) {
  // Capitals and digits of this face stand about 0.73 em above the baseline.
  Draw(canvas, strText, x, y + style.nPixels * 0.73f / 2.0f, style, eAlign);
}

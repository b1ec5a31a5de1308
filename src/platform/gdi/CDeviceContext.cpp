/*
 * Draws text straight into a surface's pixels and hands out contexts as handles that are really
 * their addresses. Create enters each context in a set, FromHandle looks a handle up there before
 * anyone uses it as a pointer, and Destroy takes it out again. TextOut decodes the string, lets
 * the font lay it out and passes each pixel to Blend, which does the clipping and the format
 * conversion. The pixels are borrowed, so they must stay locked in place for as long as the
 * context draws.
 */
#include "platform/gdi/CDeviceContext.h"

#include <mutex>
#include <set>

#include "platform/d3d9/Formats.h"

namespace {

constexpr uint32_t kOpaqueBackground = 0xFFFFFFu;  // GDI's background colour, which the game never changes

// Guards the set of live contexts, not the state inside a context.
std::mutex s_mutex;
std::set<CDeviceContext*>& LiveContexts() {
  static std::set<CDeviceContext*> s_contexts;
  return s_contexts;
}

// A COLORREF has red in its low byte, while the pixel code wants it in bits 16 to 23: 0x112233
// becomes 0x332211.
uint32_t RgbOf(COLORREF color) { return (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu); }

}  // namespace

bool CDeviceContext::CanDrawOn(D3DFORMAT format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

HDC CDeviceContext::Create(uint8_t* pixels, INT pitch, UINT width, UINT height, D3DFORMAT format) {
  if (!pixels || !CanDrawOn(format)) return nullptr;
  CDeviceContext* created = new CDeviceContext(pixels, pitch, width, height, format);
  std::lock_guard<std::mutex> lock(s_mutex);
  LiveContexts().insert(created);
  return reinterpret_cast<HDC>(created);
}

// An unknown handle is ignored. The lock is taken only after FromHandle returns, since that takes
// the same non-recursive mutex. The entry goes before the object, so no lookup finds a deleted
// context.
void CDeviceContext::Destroy(HDC dc) {
  CDeviceContext* context = FromHandle(dc);
  if (!context) return;
  {
    std::lock_guard<std::mutex> lock(s_mutex);
    LiveContexts().erase(context);
  }
  delete context;
}

CDeviceContext* CDeviceContext::FromHandle(HDC dc) {
  std::lock_guard<std::mutex> lock(s_mutex);
  auto* context = reinterpret_cast<CDeviceContext*>(dc);
  // The address is only compared here, so a stale or made-up handle is never dereferenced.
  return LiveContexts().count(context) ? context : nullptr;
}

CDeviceContext::CDeviceContext(uint8_t* pixels, INT pitch, UINT width, UINT height, D3DFORMAT format)
    : m_pPixels(pixels),
      m_nPitch(pitch),
      m_nWidth(static_cast<int>(width)),
      m_nHeight(static_cast<int>(height)),
      m_format(format),
      m_uBytesPerPixel(D3D9_BytesPerPixel(format)),
      m_pFont(CGdiFont::GetStock()) {
  if (m_pFont) m_pFont->AddSelection();
}

CDeviceContext::~CDeviceContext() {
  if (m_pFont) m_pFont->RemoveSelection();
}

HGDIOBJ CDeviceContext::SelectFont(CGdiFont* font) {
  CGdiFont* previous = m_pFont;
  // Added before the old one is removed, so selecting the current font again never leaves it
  // unselected in between.
  font->AddSelection();
  if (previous) previous->RemoveSelection();
  m_pFont = font;
  return previous ? previous->GetHandle() : nullptr;
}

int CDeviceContext::SetBkMode(int mode) {
  // An unknown mode returns 0 and changes nothing.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  const int previous = m_nBkMode;
  m_nBkMode = mode;
  return previous;
}

COLORREF CDeviceContext::SetTextColor(COLORREF color) {
  const COLORREF previous = m_textColor;
  m_textColor = color & 0xFFFFFFu;
  return previous;
}

void CDeviceContext::Blend(int64_t x, int64_t y, uint32_t rgb, unsigned coverage) {
  // The coordinates are 64-bit so that text placed near the end of the int range is clipped
  // instead of wrapping round.
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || coverage == 0) return;
  uint8_t* pixel = m_pPixels + static_cast<ptrdiff_t>(y) * m_nPitch + static_cast<ptrdiff_t>(x) * m_uBytesPerPixel;
  const uint32_t old = D3D9_ReadPixel(pixel, m_format);
  uint32_t out = old & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned d = old >> shift & 0xFF, s = rgb >> shift & 0xFF;
    // Adding 127 rounds to the nearest value: 100 under 200 at coverage 130 is 150.98 and gives
    // 151. Coverage 255 gives the new colour exactly. The top byte keeps its old value.
    out |= ((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
  }
  D3D9_WritePixel(pixel, m_format, out);
}

BOOL CDeviceContext::TextOut(int x, int y, const char* text, int count) {
  if (!text || count < 0 || !m_pFont) return FALSE;
  CFontInstance& font = m_pFont->GetInstance();
  const std::u32string line = CFontInstance::Decode(text, static_cast<size_t>(count));
  if (m_nBkMode == OPAQUE) {
    // This first layout only measures. The background has to be filled before the glyphs are
    // drawn, or it would cover them.
    const int width = font.Layout(line, [](char32_t, const CGlyph&, int, int) {});
    for (int row = 0; row < font.GetCellHeight(); ++row)
      for (int column = 0; column < width; ++column) Blend(int64_t{x} + column, int64_t{y} + row, kOpaqueBackground, 255);
  }
  const uint32_t rgb = RgbOf(m_textColor);
  font.Layout(line, [&](char32_t, const CGlyph& glyph, int left, int top) {
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column)
        Blend(int64_t{x} + left + column, int64_t{y} + top + row, rgb,
              glyph.coverage[static_cast<size_t>(row) * glyph.width + column]);
  });
  return TRUE;
}

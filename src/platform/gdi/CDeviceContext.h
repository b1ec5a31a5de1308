#pragma once
// A GDI device context over the pixels of a locked surface: the selected font, the text colour
// and the background mode, and text drawn into the pixels with the font's coverage blended over
// them. A surface's GetDC makes one, its ReleaseDC ends it.

#include <cstdint>

#include "platform/d3d9/Types.h"
#include "platform/gdi/CGdiFont.h"

class CDeviceContext {
 public:
  // The formats GDI draws into.
  static bool CanDrawOn(D3DFORMAT format);
  static HDC Create(uint8_t* pixels, INT pitch, UINT width, UINT height, D3DFORMAT format);
  static void Destroy(HDC dc);
  // The live device context of a handle, or null.
  static CDeviceContext* FromHandle(HDC dc);

  // The font selected before.
  HGDIOBJ SelectFont(CGdiFont* font);
  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF color);
  BOOL TextOut(int x, int y, const char* text, int count);

 private:
  CDeviceContext(uint8_t* pixels, INT pitch, UINT width, UINT height, D3DFORMAT format);
  ~CDeviceContext();
  // Blends the colour over pixel (x, y) by coverage / 255; pixels off the surface are left.
  void Blend(int64_t x, int64_t y, uint32_t rgb, unsigned coverage);

  uint8_t* m_pPixels;
  INT m_nPitch;
  int m_nWidth;
  int m_nHeight;
  D3DFORMAT m_format;
  UINT m_uBytesPerPixel;
  CGdiFont* m_pFont;
  COLORREF m_textColor = 0;  // black, as GDI starts
  int m_nBkMode = OPAQUE;
};

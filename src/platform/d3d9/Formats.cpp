#include "platform/d3d9/Formats.h"

#include <epoxy/gl.h>

UINT D3D9_BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
      return 2;
    default:
      return 0;
  }
}

bool D3D9_FormatHasAlpha(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4;
}

bool D3D9_LockOffset(const RECT* rect, UINT width, UINT height, D3DFORMAT format, size_t* offset) {
  *offset = 0;
  if (!rect) return true;
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      static_cast<UINT>(rect->right) > width || static_cast<UINT>(rect->bottom) > height)
    return false;
  const UINT bytes = D3D9_BytesPerPixel(format);
  *offset = static_cast<size_t>(rect->top) * width * bytes + static_cast<size_t>(rect->left) * bytes;
  return true;
}

bool D3D9_GLPixelTransfer(D3DFORMAT format, CGLPixelTransfer* out) {
  // Formats without alpha get alpha-less internal formats, so that sampling and blending read 1.
  switch (format) {
    case D3DFMT_A8R8G8B8:
      *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
      return true;
    case D3DFMT_X8R8G8B8:
      *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
      return true;
    case D3DFMT_R5G6B5:
      *out = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
      return true;
    case D3DFMT_X1R5G5B5:
      *out = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
      return true;
    case D3DFMT_A1R5G5B5:
      *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
      return true;
    case D3DFMT_A4R4G4B4:
      *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
      return true;
    default:
      return false;
  }
}

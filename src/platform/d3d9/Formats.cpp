/*
 * Converts single pixels between the packed colour formats and A8R8G8B8, and tells the GL side how
 * to upload each format unconverted. Reading widens channels and writing truncates them, so a
 * narrow colour that is read and written back keeps its value. The lock offset assumes rows packed
 * without padding.
 */
#include "platform/d3d9/Formats.h"

#include <epoxy/gl.h>

#include <cstring>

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

namespace {

// Keeps the top bits without rounding: with 5 bits, 0xFF becomes 31 and 7 becomes 0. With 1 bit,
// alpha from 128 up becomes 1.
uint32_t Narrow(uint32_t argb, int bits, int shift) { return ((argb >> shift) & 0xFF) >> (8 - bits); }

// The channel of `bits` (4 to 8) bits at `shift` of a packed value, widened to 8 bits.
uint32_t Widen(uint32_t packed, int bits, int shift) {
  const uint32_t v = (packed >> shift) & ((1u << bits) - 1);
  // For 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132, so the full range is reached.
  // Fewer than 4 bits would make the second shift negative.
  return (v << (8 - bits)) | (v >> (2 * bits - 8));
}

}  // namespace

uint32_t D3D9_ReadPixel(const uint8_t* pixel, D3DFORMAT format) {
  uint32_t argb;
  uint16_t v;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      // memcpy rather than a cast, since the pixel pointer need not be aligned.
      std::memcpy(&argb, pixel, 4);
      return format == D3DFMT_X8R8G8B8 ? argb | 0xFF000000u : argb;
    default:
      std::memcpy(&v, pixel, 2);
      break;
  }
  switch (format) {
    case D3DFMT_R5G6B5:
      return 0xFF000000u | Widen(v, 5, 11) << 16 | Widen(v, 6, 5) << 8 | Widen(v, 5, 0);
    case D3DFMT_A4R4G4B4:
      return Widen(v, 4, 12) << 24 | Widen(v, 4, 8) << 16 | Widen(v, 4, 4) << 8 | Widen(v, 4, 0);
    case D3DFMT_A1R5G5B5:
      return ((v & 0x8000u) ? 0xFF000000u : 0) | Widen(v, 5, 10) << 16 | Widen(v, 5, 5) << 8 | Widen(v, 5, 0);
    default:  // X1R5G5B5
      return 0xFF000000u | Widen(v, 5, 10) << 16 | Widen(v, 5, 5) << 8 | Widen(v, 5, 0);
  }
}

void D3D9_WritePixel(uint8_t* pixel, D3DFORMAT format, uint32_t argb) {
  uint16_t v;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      std::memcpy(pixel, &argb, 4);
      return;
    case D3DFMT_R5G6B5:
      v = static_cast<uint16_t>(Narrow(argb, 5, 16) << 11 | Narrow(argb, 6, 8) << 5 | Narrow(argb, 5, 0));
      break;
    case D3DFMT_A4R4G4B4:
      v = static_cast<uint16_t>(Narrow(argb, 4, 24) << 12 | Narrow(argb, 4, 16) << 8 | Narrow(argb, 4, 8) << 4 |
                                Narrow(argb, 4, 0));
      break;
    // X1R5G5B5 gets the alpha bit too; D3D9_ReadPixel ignores it for that format.
    default:  // A1R5G5B5, X1R5G5B5
      v = static_cast<uint16_t>(Narrow(argb, 1, 24) << 15 | Narrow(argb, 5, 16) << 10 | Narrow(argb, 5, 8) << 5 |
                                Narrow(argb, 5, 0));
      break;
  }
  std::memcpy(pixel, &v, 2);
}

bool D3D9_LockOffset(const RECT* rect, UINT width, UINT height, D3DFORMAT format, size_t* offset) {
  *offset = 0;
  if (!rect) return true;
  // Right and bottom are exclusive, so they may equal the width and height. The casts to UINT come
  // last, after the earlier tests have shown both values to be positive.
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      static_cast<UINT>(rect->right) > width || static_cast<UINT>(rect->bottom) > height)
    return false;
  // In a 64-wide R5G6B5 image, left 10 and top 2 give 2 * 64 * 2 + 10 * 2 = 276.
  const UINT bytes = D3D9_BytesPerPixel(format);
  *offset = static_cast<size_t>(rect->top) * width * bytes + static_cast<size_t>(rect->left) * bytes;
  return true;
}

bool D3D9_GLPixelTransfer(D3DFORMAT format, CGLPixelTransfer* out) {
  // Formats without alpha get alpha-less internal formats, so that sampling and blending read 1.
  switch (format) {
    // The _REV types read each texel as one packed value with alpha in the top bits, which is the
    // Direct3D layout.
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

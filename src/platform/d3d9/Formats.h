#pragma once
// Pixel formats: sizes, and how a format's texels reach OpenGL. GL enums are kept as plain
// unsigned values here so that CPU-side code needs no GL header.

#include <cstddef>
#include <cstdint>

#include "platform/d3d9/Types.h"

// Bytes per texel of a colour format; 0 when the format cannot hold a texture or render target.
UINT D3D9_BytesPerPixel(D3DFORMAT format);
bool D3D9_FormatHasAlpha(D3DFORMAT format);

// One pixel of a format with D3D9_BytesPerPixel != 0, as A8R8G8B8 and back. Narrow channels are
// widened by repeating their high bits; formats without alpha read it as 0xFF.
uint32_t D3D9_ReadPixel(const uint8_t* pixel, D3DFORMAT format);
void D3D9_WritePixel(uint8_t* pixel, D3DFORMAT format, uint32_t argb);

struct CGLPixelTransfer {
  unsigned internalFormat;
  unsigned format;
  unsigned type;
};
// false for formats without a GL form.
bool D3D9_GLPixelTransfer(D3DFORMAT format, CGLPixelTransfer* out);

// The byte offset of a lock's first texel (0 for a null rectangle); false for a rectangle that is
// empty or leaves the width x height image.
bool D3D9_LockOffset(const RECT* rect, UINT width, UINT height, D3DFORMAT format, size_t* offset);

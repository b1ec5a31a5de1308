#pragma once
// Pixel formats: sizes, and how a format's texels reach OpenGL. GL enums are kept as plain
// unsigned values here so that CPU-side code needs no GL header.

#include "platform/d3d9/Types.h"

// Bytes per texel of a colour format; 0 when the format cannot hold a texture or render target.
UINT D3D9_BytesPerPixel(D3DFORMAT format);
bool D3D9_FormatHasAlpha(D3DFORMAT format);

struct CGLPixelTransfer {
  unsigned internalFormat;
  unsigned format;
  unsigned type;
};
// false for formats without a GL form.
bool D3D9_GLPixelTransfer(D3DFORMAT format, CGLPixelTransfer* out);

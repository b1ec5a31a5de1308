#pragma once
// A decoded image file: A8R8G8B8 texels, row 0 at the top, and what the file said about itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9/Types.h"

struct CDecodedImage {
  // Larger images are refused before anything is allocated for them.
  static constexpr UINT kMaxSide = 8192;

  UINT width = 0;
  UINT height = 0;
  std::vector<uint32_t> texels;
  bool hasAlpha = false;
  D3DFORMAT sourceFormat = D3DFMT_UNKNOWN;

  // Sizes the texel array; false for an empty or oversized image.
  bool Allocate(UINT w, UINT h) {
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    texels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
    return true;
  }
  uint32_t& At(UINT x, UINT y) { return texels[static_cast<size_t>(y) * width + x]; }
};

// Each reader fills the image from a whole file in memory, or returns false for a file it cannot
// read (another format, corrupt, truncated) without reading past size bytes.
bool D3DX_ReadPng(const uint8_t* data, size_t size, CDecodedImage* image);
bool D3DX_ReadJpeg(const uint8_t* data, size_t size, CDecodedImage* image);
bool D3DX_ReadBmp(const uint8_t* data, size_t size, CDecodedImage* image);
bool D3DX_ReadTga(const uint8_t* data, size_t size, CDecodedImage* image);

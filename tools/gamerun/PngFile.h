#pragma once
// A PNG file writer of the tool's own: 8-bit RGB, uncompressed (stored) deflate blocks.

#include <cstdint>

// Writes width x height pixels, row 0 at the top, each 0xAARRGGBB (alpha is dropped); false when
// the file cannot be written.
bool WritePngFile(const char* pszPath, uint32_t nWidth, uint32_t nHeight, const uint32_t* pPixels);

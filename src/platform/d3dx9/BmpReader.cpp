/*
 * Decodes an uncompressed or bit-mask BMP held in memory into A8R8G8B8 pixels with row 0 at the
 * top. It reads the header, settles the masks and palette, checks that all rows lie inside the
 * data, and only then allocates the image and converts it pixel by pixel. Any failed check returns
 * false.
 */
#include <bit>

#include "platform/d3dx9/CByteReader.h"
#include "platform/d3dx9/CDecodedImage.h"

namespace {

// A channel given by a bit mask, widened to eight bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  // Without this, countr_zero would give 32, and shifting a 32-bit value that far is undefined.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  uint32_t top = mask >> shift;
  // Scales so that a full channel gives 255: mask 0x7C00 has shift 10 and top 31, so 16 becomes 16
  // * 255 / 31 = 131.
  return ((pixel & mask) >> shift) * 255u / top;
}

}  // namespace

bool D3DX_ReadBmp(const uint8_t* data, size_t size, CDecodedImage* image) {
  CByteReader in(data, size);
  if (!in.Has(0, 18) || data[0] != 'B' || data[1] != 'M') return false;
  const size_t pixelsAt = in.U32(10);
  const uint32_t headerSize = in.U32(14);
  // 64 bits wide so that negating the lowest 32-bit height can't overflow.
  int64_t width, height;
  uint32_t bits, compression = 0, colorsUsed = 0;
  size_t paletteAt = 14 + static_cast<size_t>(headerSize), paletteEntry = 4;
  // The old short header has 16-bit sizes and palette entries of 3 bytes instead of 4.
  if (headerSize == 12) {
    if (!in.Has(14, 12)) return false;
    width = in.U16(18);
    height = in.U16(20);
    bits = in.U16(24);
    paletteEntry = 3;
  } else if (headerSize >= 40) {
    if (!in.Has(14, 40)) return false;
    width = static_cast<int32_t>(in.U32(18));
    height = static_cast<int32_t>(in.U32(22));
    bits = in.U16(28);
    compression = in.U32(30);
    colorsUsed = in.U32(46);
  } else {
    return false;
  }
  // A negative height marks rows stored from the top down.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > CDecodedImage::kMaxSide || height > CDecodedImage::kMaxSide) return false;

  // Masks: the defaults of each depth, or the file's own (after a 40-byte header, or inside a larger one).
  uint32_t red = 0x00FF0000u, green = 0x0000FF00u, blue = 0x000000FFu, alpha = 0;
  if (bits == 16) red = 0x7C00, green = 0x03E0, blue = 0x001F;
  if (compression == 3) {
    if (bits != 16 && bits != 32) return false;
    size_t masksAt = 54;
    if (!in.Has(masksAt, 12)) return false;
    red = in.U32(masksAt), green = in.U32(masksAt + 4), blue = in.U32(masksAt + 8);
    // A header of 56 bytes is the smallest with room for a fourth mask; otherwise the pixels count
    // as opaque.
    if (headerSize >= 56 && in.Has(masksAt + 12, 4)) alpha = in.U32(masksAt + 12);
    if (headerSize == 40) paletteAt += 12;
  } else if (compression != 0) {
    return false;  // run-length encoded files are not read
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

  const bool indexed = bits <= 8;
  size_t paletteCount = 0;
  if (indexed) {
    // Zero means a full palette, so 16 entries at 4 bits.
    paletteCount = colorsUsed ? colorsUsed : (1u << bits);
    if (paletteCount > 256 || !in.Has(paletteAt, paletteCount * paletteEntry)) return false;
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and give (120 + 31) / 32 * 4 =
  // 16.
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  if (!in.Has(pixelsAt, stride * static_cast<size_t>(height))) return false;
  if (!image->Allocate(static_cast<UINT>(width), static_cast<UINT>(height))) return false;

  for (UINT y = 0; y < image->height; ++y) {
    // In a bottom-up file of 4 rows, y = 0 reads stored row 3.
    const uint8_t* row = in.At(pixelsAt + stride * (topDown ? y : image->height - 1 - y));
    for (UINT x = 0; x < image->width; ++x) {
      uint32_t argb;
      if (indexed) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 falls in byte 1 with shift
        // 8 - 4 - 4 = 0, the low half.
        uint32_t index = (row[x * bits / 8] >> (8 - bits - (x * bits % 8))) & ((1u << bits) - 1);
        // A short palette can leave indices without an entry.
        if (index >= paletteCount) return false;
        const uint8_t* entry = in.At(paletteAt + index * paletteEntry);
        argb = 0xFF000000u | entry[2] << 16 | entry[1] << 8 | entry[0];
      } else if (bits == 24) {
        const uint8_t* p = row + x * 3;
        argb = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
      } else {
        const uint8_t* p = row + x * (bits / 8);
        uint32_t pixel = bits == 16 ? static_cast<uint32_t>(p[0] | p[1] << 8)
                                    : static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
        uint32_t a = alpha ? Channel(pixel, alpha) : 0xFF;
        argb = a << 24 | Channel(pixel, red) << 16 | Channel(pixel, green) << 8 | Channel(pixel, blue);
      }
      image->At(x, y) = argb;
    }
  }
  // Reports that the file has an alpha mask, even if each pixel is opaque.
  image->hasAlpha = alpha != 0;
  if (indexed)
    image->sourceFormat = D3DFMT_P8;
  else if (bits == 24)
    image->sourceFormat = D3DFMT_R8G8B8;
  else if (bits == 16)
    image->sourceFormat = green == 0x07E0 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
  else
    image->sourceFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  return true;
}

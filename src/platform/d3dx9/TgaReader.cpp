/*
 * Decodes raw and run-length TGA images into ARGB texels. The header and palette range are checked
 * first, then the image is allocated, the pixels are decoded in file order into a temporary array,
 * and a last pass places them by the orientation bits. Reads are preceded by a range check, and a
 * failure returns false, possibly with the image already allocated, so its contents count only
 * after true.
 */
#include "platform/d3dx9/CByteReader.h"
#include "platform/d3dx9/CDecodedImage.h"

namespace {

// One pixel of depth bits at p; alpha only when the file says the image has some.
uint32_t PixelOf(const uint8_t* p, uint32_t bits, bool alpha) {
  switch (bits) {
    case 8:
      return 0xFF000000u | p[0] << 16 | p[0] << 8 | p[0];
    case 15:
    case 16: {
      // Little-endian word with five bits per channel, scaled so that 31 becomes 255 and 16
      // becomes 131. The top bit is alpha only in 16-bit pixels.
      uint32_t v = static_cast<uint32_t>(p[0] | p[1] << 8);
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      uint32_t a = alpha && bits == 16 ? ((v & 0x8000) ? 0xFF : 0) : 0xFF;
      return a << 24 | (r * 255 / 31) << 16 | (g * 255 / 31) << 8 | b * 255 / 31;
    }
    case 24:
      return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
    default:
      return static_cast<uint32_t>(alpha ? p[3] : 0xFF) << 24 | p[2] << 16 | p[1] << 8 | p[0];
  }
}

}  // namespace

bool D3DX_ReadTga(const uint8_t* data, size_t size, CDecodedImage* image) {
  CByteReader in(data, size);
  if (!in.Has(0, 18)) return false;
  const uint32_t idLength = in.U8(0), mapType = in.U8(1), type = in.U8(2);
  const uint32_t mapFirst = in.U16(3), mapLength = in.U16(5), mapBits = in.U8(7);
  const uint32_t width = in.U16(12), height = in.U16(14), bits = in.U8(16), descriptor = in.U8(17);
  // Types 1 to 3 are raw and 9 to 11 run-length; testing type >= 9 is enough because the next
  // check rejects other values.
  const bool mapped = type == 1 || type == 9, gray = type == 3 || type == 11, rle = type >= 9;
  if (mapType > 1 || !(mapped || gray || type == 2 || type == 10)) return false;
  if (mapped && (mapType != 1 || bits != 8 || (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)))
    return false;
  if (gray && bits != 8) return false;
  if (!mapped && !gray && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
  const bool alpha = (descriptor & 0x0F) != 0;
  // The palette follows the header and the ID field. Entry sizes round up to whole bytes, so 15
  // bits take 2. A palette in an unmapped image is still counted, so that its bytes are skipped.
  const size_t mapAt = 18 + idLength, mapEntry = (mapBits + 7) / 8;
  const size_t mapSize = mapType ? mapLength * mapEntry : 0;
  if (!in.Has(mapAt, mapSize)) return false;
  if (!image->Allocate(width, height)) return false;

  // Pixels in file order; the descriptor says where row 0 and column 0 lie.
  const size_t pixelBytes = (bits + 7) / 8;
  size_t at = mapAt + mapSize;
  auto decode = [&](const uint8_t* p, uint32_t* out) {
    if (!mapped) {
      *out = PixelOf(p, bits, alpha);
      return true;
    }
    // The palette may start at a later index: with mapFirst 16, pixel value 20 reads entry 4. The
    // lower bound is tested first because the unsigned difference would wrap.
    if (p[0] < mapFirst || p[0] - mapFirst >= mapLength) return false;
    *out = PixelOf(in.At(mapAt + (p[0] - mapFirst) * mapEntry), mapBits, alpha || mapBits == 32);
    return true;
  };
  const size_t total = static_cast<size_t>(width) * height;
  std::vector<uint32_t> ordered(total);
  size_t done = 0;
  while (done < total) {
    size_t count = 1;
    bool repeat = false;
    if (rle) {
      if (!in.Has(at, 1)) return false;
      uint8_t header = in.U8(at++);
      // The low seven bits hold the count less one: 0x83 is one pixel repeated four times, 0x03 is
      // four separate pixels.
      count = (header & 0x7F) + 1u;
      repeat = (header & 0x80) != 0;
      // A packet may run across rows, but not past the end of the image.
      if (count > total - done) return false;
    } else {
      // A raw image is handled as one literal run, so the loop runs once.
      count = total;
    }
    if (repeat) {
      if (!in.Has(at, pixelBytes) || !decode(in.At(at), &ordered[done])) return false;
      at += pixelBytes;
      for (size_t i = 1; i < count; ++i) ordered[done + i] = ordered[done];
    } else {
      if (!in.Has(at, pixelBytes * count)) return false;
      for (size_t i = 0; i < count; ++i, at += pixelBytes)
        if (!decode(in.At(at), &ordered[done + i])) return false;
    }
    done += count;
  }
  // Without the top-down bit the file's first row is the bottom one: at height 4, row 0 lands in
  // row 3.
  const bool topDown = (descriptor & 0x20) != 0, rightToLeft = (descriptor & 0x10) != 0;
  for (UINT y = 0; y < height; ++y)
    for (UINT x = 0; x < width; ++x)
      image->At(rightToLeft ? width - 1 - x : x, topDown ? y : height - 1 - y) = ordered[static_cast<size_t>(y) * width + x];
  // Unmapped 15-bit and 24-bit pixels decode as opaque, so they report no alpha whatever the
  // descriptor says.
  image->hasAlpha = mapped ? (alpha || mapBits == 32) : alpha && (bits == 32 || bits == 16);
  if (mapped)
    image->sourceFormat = D3DFMT_P8;
  else if (gray)
    image->sourceFormat = D3DFMT_L8;
  else if (bits == 32)
    image->sourceFormat = D3DFMT_A8R8G8B8;
  else if (bits == 24)
    image->sourceFormat = D3DFMT_R8G8B8;
  else
    image->sourceFormat = image->hasAlpha ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
  return true;
}

/*
 * Builds a whole PNG in memory from 32-bit pixels, then writes it to disk in one call. Pixels
 * become filtered rows, the rows a zlib stream, and the stream the body of the single image chunk
 * between the header and end chunks. The chunk helper frames all three, taking its check value
 * from the CRC routine and its byte order from the big-endian writer.
 */
#include "PngFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

// Passing an earlier result as nCrc continues that checksum, since the inversion on entry undoes
// the one on exit; 0 starts afresh.
uint32_t Crc32(const uint8_t* pData, size_t nSize, uint32_t nCrc = 0) {
  static uint32_t s_aTable[256];
  static const bool s_bTable = [] {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      s_aTable[n] = c;
    }
    return true;
  }();
  (void)s_bTable;
  nCrc = ~nCrc;
  for (size_t i = 0; i < nSize; ++i) nCrc = s_aTable[(nCrc ^ pData[i]) & 0xFF] ^ (nCrc >> 8);
  return ~nCrc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t nValue) {
  for (int nShift = 24; nShift >= 0; nShift -= 8) out.push_back(static_cast<uint8_t>(nValue >> nShift));
}

void PutChunk(std::vector<uint8_t>& out, const char* pszType, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and data but not the
  // length.
  const size_t nTypeAt = out.size();
  out.insert(out.end(), pszType, pszType + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + nTypeAt, out.size() - nTypeAt));
}

}  // namespace

bool WritePngFile(const char* pszPath, uint32_t nWidth, uint32_t nHeight, const uint32_t* pPixels) {
  // Each row: filter type 0, then R, G, B.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(nHeight) * (1 + 3 * static_cast<size_t>(nWidth)));
  for (uint32_t y = 0; y < nHeight; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < nWidth; ++x) {
      const uint32_t nPixel = pPixels[static_cast<size_t>(y) * nWidth + x];
      raw.push_back(static_cast<uint8_t>(nPixel >> 16));
      raw.push_back(static_cast<uint8_t>(nPixel >> 8));
      raw.push_back(static_cast<uint8_t>(nPixel));
    }
  }

  // A zlib stream of stored blocks, closed by the Adler-32 of the raw bytes.
  std::vector<uint8_t> zlib = {0x78, 0x01};
  size_t nAt = 0;
  do {
    // A stored block's length has 16 bits: 70000 raw bytes make blocks of 65535 and 4465, and only
    // the second is flagged final.
    const size_t nBlock = std::min<size_t>(raw.size() - nAt, 65535);
    zlib.push_back(nAt + nBlock == raw.size() ? 1 : 0);
    // Length and its complement go low byte first, unlike PNG's own fields.
    zlib.push_back(static_cast<uint8_t>(nBlock));
    zlib.push_back(static_cast<uint8_t>(nBlock >> 8));
    zlib.push_back(static_cast<uint8_t>(~nBlock));
    zlib.push_back(static_cast<uint8_t>(~nBlock >> 8));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(nAt),
                raw.begin() + static_cast<std::ptrdiff_t>(nAt + nBlock));
    nAt += nBlock;
  } while (nAt < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    // The modulus keeps both sums within 16 bits, so they pack into one word.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::vector<uint8_t> header;
  PutBigEndian(header, nWidth);
  PutBigEndian(header, nHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter set, no interlace

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", zlib);
  PutChunk(file, "IEND", {});

  FILE* pFile = fopen(pszPath, "wb");
  if (!pFile) return false;
  const bool bWritten = fwrite(file.data(), 1, file.size(), pFile) == file.size();
  // Closing comes first so it happens even after a short write; it can also report a failed flush.
  return fclose(pFile) == 0 && bWritten;
}

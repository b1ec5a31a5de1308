/*
 * Reads and writes the narrow kind of PNG the image tests use and compares two decoded pictures.
 * Reading walks the chunks, joins the compressed data, inflates it in one go and strips the filter
 * byte from each row; writing does the reverse at zlib's highest level. Both sides hold the pixels
 * as tightly packed RGB, three bytes each with no row padding, and the comparison relies on that.
 */
#include "CShotImage.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The bytes are widened before the shift, since a high byte shifted as a signed int could
// overflow. 00 00 02 80 gives 640.
uint32_t BigEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t nValue) {
  for (int nShift = 24; nShift >= 0; nShift -= 8) out.push_back(static_cast<uint8_t>(nValue >> nShift));
}

// The length counts the data alone, while the CRC covers type and data but not the length, hence
// the remembered start. Empty data is valid and gives a 12-byte chunk.
void PutChunk(std::vector<uint8_t>& out, const char* pszType, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t nTypeAt = out.size();
  out.insert(out.end(), pszType, pszType + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + nTypeAt, static_cast<uInt>(out.size() - nTypeAt))));
}

}  // namespace

bool ReadShot(const std::string& strPath, SShotImage* pImage) {
  std::ifstream in(strPath, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13, CRC 4. A file
  // that cannot be opened reads as empty and fails here too.
  if (file.size() < 8 + 25 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G') return false;
  std::vector<uint8_t> zlib;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t nLength = BigEndian(&file[at]);
    if (at + 12 + nLength > file.size()) return false;
    const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
    const uint8_t* pData = &file[at + 8];
    if (type == "IHDR") {
      // Bit depth 8 and colour type 2, plain RGB, are what the stride below assumes.
      if (nLength < 13 || pData[8] != 8 || pData[9] != 2) return false;
      pImage->nWidth = BigEndian(pData);
      pImage->nHeight = BigEndian(pData + 4);
    } else if (type == "IDAT") {
      // PNG may split one zlib stream over several IDAT chunks, so they are joined before
      // inflating.
      zlib.insert(zlib.end(), pData, pData + nLength);
    }
    at += 12 + nLength;
  }
  // One filter byte, then three bytes a pixel: a width of 640 gives 1921.
  const size_t nStride = 1 + 3 * static_cast<size_t>(pImage->nWidth);
  std::vector<uint8_t> raw(nStride * pImage->nHeight);
  uLongf nRaw = static_cast<uLongf>(raw.size());
  // Without an IHDR the height stays 0 in a fresh image and raw is empty. The inflated size must
  // match exactly, so short data is refused.
  if (raw.empty() || uncompress(raw.data(), &nRaw, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK ||
      nRaw != raw.size())
    return false;
  pImage->rgb.clear();
  for (uint32_t y = 0; y < pImage->nHeight; ++y) {
    if (raw[y * nStride] != 0) return false;
    pImage->rgb.insert(pImage->rgb.end(), raw.begin() + static_cast<long>(y * nStride + 1),
                       raw.begin() + static_cast<long>((y + 1) * nStride));
  }
  return true;
}

bool WriteDeflatedShot(const std::string& strPath, const SShotImage& image) {
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < image.nHeight; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.rgb.begin() + static_cast<long>(y * image.nWidth * 3),
               image.rgb.begin() + static_cast<long>((y + 1) * image.nWidth * 3));
  }
  uLongf nPacked = compressBound(static_cast<uLong>(raw.size()));
  // compress2 takes the capacity in nPacked and leaves the real size there, to which the buffer is
  // then cut.
  std::vector<uint8_t> packed(nPacked);
  if (compress2(packed.data(), &nPacked, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(nPacked);
  std::vector<uint8_t> header;
  PutBigEndian(header, image.nWidth);
  PutBigEndian(header, image.nHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  std::ofstream out(strPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

int CountPixelsOff(const SShotImage& image, const SShotImage& reference, int nTolerance) {
  if (image.nWidth != reference.nWidth || image.nHeight != reference.nHeight || image.rgb.size() != reference.rgb.size())
    return static_cast<int>(image.nWidth * image.nHeight);
  int nOff = 0;
  for (size_t i = 0; i < image.rgb.size(); i += 3)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(image.rgb[i + c]) - static_cast<int>(reference.rgb[i + c])) > nTolerance) {
        ++nOff;
        // A pixel counts once, however many of its channels differ.
        break;
      }
  return nOff;
}

/*
 * Checks WritePngFile by decoding its output independently of it. The test fills images from a
 * fixed formula and writes each one into a test folder. ExpectImage then walks the chunks,
 * collects the header and the image data, inflates the data and compares it with the source
 * pixels. A path that cannot be opened must make the writer return false.
 */
#include "PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

// PNG stores its integers with the highest byte first: 00 00 01 2C gives 300. The cast to uint8_t
// keeps bytes from 0x80 up from being sign-extended into the upper bits. The caller makes sure
// that four bytes follow nAt.
uint32_t BigEndian(const std::string& bytes, size_t nAt) {
  uint32_t nValue = 0;
  for (size_t i = 0; i < 4; ++i) nValue = (nValue << 8) | static_cast<uint8_t>(bytes[nAt + i]);
  return nValue;
}

// Reads the file back with zlib: every chunk's CRC, then the pixels of the inflated image data.
void ExpectImage(const std::string& strFile, uint32_t nWidth, uint32_t nHeight, const std::vector<uint32_t>& pixels) {
  ASSERT_GE(strFile.size(), 8u);
  EXPECT_EQ(strFile.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  std::string strHeader, strData, strLastType;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so even an empty one
  // takes 12 bytes.
  for (size_t nAt = 8; nAt + 12 <= strFile.size();) {
    const uint32_t nLength = BigEndian(strFile, nAt);
    ASSERT_LE(nAt + 12 + nLength, strFile.size());
    const std::string strType = strFile.substr(nAt + 4, 4);
    const auto* pTyped = reinterpret_cast<const Bytef*>(strFile.data() + nAt + 4);
    // The CRC covers the type and the data but not the length field.
    EXPECT_EQ(crc32(0, pTyped, 4 + nLength), BigEndian(strFile, nAt + 8 + nLength)) << strType;
    if (strType == "IHDR") strHeader = strFile.substr(nAt + 8, nLength);
    // Image data may be split over several IDAT chunks, which only together form one zlib stream.
    if (strType == "IDAT") strData += strFile.substr(nAt + 8, nLength);
    strLastType = strType;
    nAt += 12 + nLength;
  }
  EXPECT_EQ(strLastType, "IEND");
  ASSERT_EQ(strHeader.size(), 13u);
  EXPECT_EQ(BigEndian(strHeader, 0), nWidth);
  EXPECT_EQ(BigEndian(strHeader, 4), nHeight);
  // 8 bits a channel, colour type 2 (RGB without alpha), then compression, filter and interlace
  // methods 0.
  EXPECT_EQ(strHeader.substr(8), std::string("\x08\x02\x00\x00\x00", 5));

  // Each row is a filter byte and three bytes a pixel. The spare byte at the end exposes a stream
  // that is too long: a 3 x 2 image has room for 21 bytes but must inflate to exactly 20.
  std::vector<Bytef> raw(static_cast<size_t>(nHeight) * (1 + 3 * nWidth) + 1);
  uLongf nRawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &nRawSize, reinterpret_cast<const Bytef*>(strData.data()), strData.size()), Z_OK);
  ASSERT_EQ(nRawSize, raw.size() - 1);
  for (uint32_t y = 0; y < nHeight; ++y) {
    const Bytef* pRow = raw.data() + static_cast<size_t>(y) * (1 + 3 * nWidth);
    EXPECT_EQ(pRow[0], 0) << "filter of row " << y;
    for (uint32_t x = 0; x < nWidth; ++x) {
      const uint32_t nPixel = pixels[static_cast<size_t>(y) * nWidth + x];
      const uint32_t nRead = (pRow[1 + 3 * x] << 16) | (pRow[2 + 3 * x] << 8) | pRow[3 + 3 * x];
      // The top byte of a source pixel is masked off, as the file holds no alpha.
      EXPECT_EQ(nRead, nPixel & 0xFFFFFFu) << x << "," << y;
    }
  }
}

TEST(PngFileTest, WrittenImagesReadBackPixelForPixel) {
  CTestFolder folder;
  struct Case {
    uint32_t nWidth, nHeight;
  };
  // The last image needs several stored blocks of at most 65535 bytes.
  const Case kCases[] = {{1, 1}, {3, 2}, {200, 150}};
  // At 200 x 150 the raw data is 150 * 601 = 90150 bytes, more than one stored block can hold.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.nWidth) * c.nHeight);
    // The multiplier scatters the colours, so that swapped channels or shifted rows show up: pixel
    // 1 becomes 0xFF3779B1.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
    const std::string strPath = folder.Path("shot.png");
    ASSERT_TRUE(WritePngFile(strPath.c_str(), c.nWidth, c.nHeight, pixels.data()));
    ExpectImage(CTestFolder::Read(strPath), c.nWidth, c.nHeight, pixels);
  }
  EXPECT_FALSE(WritePngFile(folder.Path("missing/shot.png").c_str(), 1, 1, std::vector<uint32_t>{0}.data()));
}

}  // namespace

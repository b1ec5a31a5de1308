/*
 * Feeds made-up frames and media types straight to the movie renderer, with no movie playing. The
 * conversion test fills a source frame whose bytes encode their own coordinates, lets ConvertFrame
 * write it into a plain memory block in place of a locked texture, and recomputes each texel from
 * x and r, so a shifted row or a swapped colour shows with its position. The other test offers
 * CheckMediaType the accepted type and variants that differ from it in one field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/CMovieTextureRenderer.h"

namespace {

struct Frame {
  int width, height, pitch;
  std::vector<BYTE> bytes;
};

// Pixel (x, r) of source row r has blue x, green r, red x + r (low bytes).
Frame MakeFrame(int width, int height) {
  // Rows are padded to a multiple of four bytes: 322 pixels take 966 bytes and get a pitch of 968,
  // while 320 take 960 and need no padding. Reading on without regard to the pitch would drift by
  // two bytes a row.
  Frame f{width, height, (width * 3 + 3) & ~3, {}};
  f.bytes.assign(static_cast<size_t>(f.pitch) * height, 0xEE);  // padding stays 0xEE
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) {
      BYTE* p = &f.bytes[static_cast<size_t>(r) * f.pitch + x * 3];
      p[0] = BYTE(x);
      p[1] = BYTE(r);
      p[2] = BYTE(x + r);
    }
  return f;
}

TEST(MovieTextureRenderer, ConvertsRowsIntoTheTexturesFormat) {
  struct Case {
    int width, height, pitch;
    D3DFORMAT format;
    int texWidth, texHeight;
  } cases[] = {
      {320, 240, 960, D3DFMT_X8R8G8B8, 320, 240},
      {322, 4, 968, D3DFMT_X8R8G8B8, 512, 4},  // 80 groups of four and two single pixels
      {320, 4, 960, D3DFMT_A1R5G5B5, 320, 4},
      {322, 4, 968, D3DFMT_A1R5G5B5, 322, 4},
      {322, 8, 968, D3DFMT_X8R8G8B8, 100, 3},  // larger than its texture: clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " format " << c.format << " into "
                                    << c.texWidth << "x" << c.texHeight);
    Frame f = MakeFrame(c.width, c.height);
    EXPECT_EQ(f.pitch, c.pitch);
    int texelBytes = c.format == D3DFMT_X8R8G8B8 ? 4 : 2;
    // Exactly the texture's bytes, so a write past them is an ASan report.
    std::vector<BYTE> texture(static_cast<size_t>(c.texWidth) * c.texHeight * texelBytes, 0);
    D3DLOCKED_RECT locked{c.texWidth * texelBytes, texture.data()};
    CMovieTextureRenderer::ConvertFrame(f.bytes.data(), f.pitch, c.width, c.height, locked, c.texWidth, c.texHeight,
                                        c.format);
    for (int r = 0; r < c.texHeight; ++r)
      for (int x = 0; x < c.texWidth; ++x) {
        const BYTE* t = &texture[(static_cast<size_t>(r) * c.texWidth + x) * texelBytes];
        // Texels to the right of a narrower frame must keep the 0 they were filled with, alpha
        // included: for 322 into 512 these are columns 322 to 511.
        bool inside = x < c.width && r < c.height;
        BYTE b = BYTE(x), g = BYTE(r), red = BYTE(x + r);
        if (c.format == D3DFMT_X8R8G8B8) {
          uint32_t v = t[0] | t[1] << 8 | t[2] << 16 | uint32_t(t[3]) << 24;
          uint32_t want = inside ? 0xFF000000u | red << 16 | g << 8 | b : 0;
          ASSERT_EQ(v, want) << "texel " << x << "," << r;
        } else {
          uint16_t v = uint16_t(t[0] | t[1] << 8);
          // Each colour keeps its top five bits below a set alpha bit: x 200 and r 3 give red 203
          // >> 3 = 25, green 0 and blue 25, so 0xE419.
          uint16_t want = inside ? uint16_t(0x8000 | (red >> 3) << 10 | (g >> 3) << 5 | (b >> 3)) : 0;
          ASSERT_EQ(v, want) << "texel " << x << "," << r;
        }
      }
  }
}

TEST(MovieTextureRenderer, AcceptsUncompressedRgb24VideoOnly) {
  HRESULT hr = E_FAIL;
  auto* renderer = new CMovieTextureRenderer(&hr);
  EXPECT_EQ(hr, S_OK);
  VIDEOINFOHEADER info{};
  info.bmiHeader.biWidth = 64;
  info.bmiHeader.biHeight = 32;
  struct Case {
    const char* what;
    GUID major, subtype, format;
    // A wrong major type or subtype is answered with E_FAIL, a wrong format type with
    // E_INVALIDARG.
    HRESULT expected;
  } cases[] = {
      {"RGB24 video", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, S_OK},
      {"another format block", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, GUID_NULL, E_INVALIDARG},
      {"sound", MEDIATYPE_Audio, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, E_FAIL},
      {"YUV video", MEDIATYPE_Video, MEDIASUBTYPE_IYUV, FORMAT_VideoInfo, E_FAIL},
      {"32-bit video", MEDIATYPE_Video, MEDIASUBTYPE_RGB32, FORMAT_VideoInfo, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMediaType type;
    type.majortype = c.major;
    type.subtype = c.subtype;
    type.formattype = c.format;
    type.SetFormat(&info, sizeof(info));
    EXPECT_EQ(renderer->CheckMediaType(&type), c.expected);
  }
  EXPECT_EQ(renderer->CheckMediaType(nullptr), E_POINTER);
  renderer->Release();
}

}  // namespace

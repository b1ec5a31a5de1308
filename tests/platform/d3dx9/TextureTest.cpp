/*
 * Checks D3DX texture loading and creation against small images whose texels can be worked out by
 * formula. Builder functions assemble BMP and TGA files byte by byte, and PNG and JPEG images come
 * from fixtures. The test fixture writes such bytes to a scratch folder, loads them through
 * D3DXCreateTextureFromFileExA and reads the texels back with ReadTexels. The same images are then
 * cut short, altered or extended to see which loads must fail and that a failed one leaves the
 * texture pointer null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ReferenceCompare.h"
#include "platform/D3DX9.h"
#include "platform/testing.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Low byte first, as BMP and TGA store their numbers. Bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 3 x 2 picture whose texels all differ.
uint32_t Texel(UINT x, UINT y) { return 0xFF000000u | (40 + x * 70) << 16 | (30 + y * 150) << 8 | (200 - x * 60); }

// Layout: a 14-byte file header, a 40-byte info header and then the rows, which is why the pixels
// start at 54. The whole is 54 + 2 * 12 = 78 bytes.
Bytes Bmp24() {
  Bytes b = {'B', 'M'};
  const uint32_t stride = 12;  // 3 * 3 bytes padded to 4
  Put32(b, 54 + stride * 2);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, 3);
  Put32(b, 2);  // bottom-up
  Put16(b, 1);
  Put16(b, 24);
  // The rest of the info header: compression, image size, two resolutions, colours used and
  // colours important. Zero compression means plain pixels.
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  // A positive height means the bottom row comes first in the file, so row 1 is written before row
  // 0.
  for (int y = 1; y >= 0; --y) {
    for (UINT x = 0; x < 3; ++x) {
      uint32_t t = Texel(x, y);
      b.push_back(t & 0xFF), b.push_back((t >> 8) & 0xFF), b.push_back((t >> 16) & 0xFF);
    }
    for (int pad = 0; pad < 3; ++pad) b.push_back(0);
  }
  return b;
}

Bytes Bmp8() {
  Bytes b = {'B', 'M'};
  // Headers, six palette entries of 4 bytes and two rows of 4 bytes: 54 + 24 + 8 = 86 bytes. The
  // pixel offset below has to step over the palette as well.
  Put32(b, 54 + 6 * 4 + 8);
  Put32(b, 0);
  Put32(b, 54 + 6 * 4);
  Put32(b, 40);
  Put32(b, 3);
  // A negative height, stored as 0xFFFFFFFE, marks the rows as running from the top down.
  Put32(b, static_cast<uint32_t>(-2));  // top-down
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  // Without this count an 8-bit BMP has 256 palette entries, and pixel data would be taken for
  // colours.
  Put32(b, 6);  // colours used
  Put32(b, 0);
  // Entry i holds the colour of texel (i % 3, i / 3), so entry 4 is Texel(1, 1). The mask clears
  // the top byte, which is reserved in a palette entry.
  for (UINT i = 0; i < 6; ++i) Put32(b, Texel(i % 3, i / 3) & 0xFFFFFF);
  // The rows are the indices 0, 1, 2 and 3, 4, 5, each followed by one byte of padding to reach 4.
  for (uint8_t row = 0; row < 2; ++row) b.insert(b.end(), {static_cast<uint8_t>(row * 3), static_cast<uint8_t>(row * 3 + 1), static_cast<uint8_t>(row * 3 + 2), 0});
  return b;
}

Bytes Tga24() {
  // The first 12 of the 18 header bytes: no id, no colour map, type 2 for uncompressed true
  // colour, then the empty colour map description and the origin. TGA rows have no padding, so the
  // pixels take 2 * 9 bytes.
  Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, 3);
  Put16(b, 2);
  b.push_back(24);
  b.push_back(0);  // bottom-up
  for (int y = 1; y >= 0; --y)
    for (UINT x = 0; x < 3; ++x) {
      uint32_t t = Texel(x, y);
      b.push_back(t & 0xFF), b.push_back((t >> 8) & 0xFF), b.push_back((t >> 16) & 0xFF);
    }
  return b;
}

// Run-length coded, top-down, with alpha: row 0 one run of 3, row 1 three raw texels.
Bytes Tga32Rle() {
  // Type 10 is true colour in run-length packets.
  Bytes b = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, 3);
  Put16(b, 2);
  b.push_back(32);
  // Bit 5 puts the first row at the top, and the low four bits give 8 bits of alpha.
  b.push_back(0x28);
  // The high bit of 0x82 marks a run and the low seven bits hold the count less one, so this is
  // three texels. The bytes stand as blue, green, red, alpha and read back as 0x80302010.
  b.insert(b.end(), {0x82, 0x10, 0x20, 0x30, 0x80});
  // The high bit is clear, so this is a raw packet: 2 + 1 = 3 texels follow one by one.
  b.push_back(0x02);
  for (UINT x = 0; x < 3; ++x) {
    uint32_t t = Texel(x, 1);
    b.insert(b.end(), {static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16), 0xFF});
  }
  return b;
}

// A file that cannot be opened gives an empty vector and no error, so a caller that depends on the
// contents has to check for that.
Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VORLET_FIXTURES_DIR) + "/platform/d3dx9/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a recording device with a 64 x 64 back buffer and a scratch folder, both gone
// again after the test.
class D3DXTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    D3D9Testing::Reset();
    D3D9Testing::UseRecordingDevice(true);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 64;
    params.BackBufferHeight = 64;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_FLIP;
    ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &m_pDevice),
              D3D_OK);
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_dir = std::filesystem::temp_directory_path() / ("d3dx9_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // TearDown also runs when an assertion ended SetUp early, so either pointer may still be null.
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    std::filesystem::remove_all(m_dir);
    D3D9Testing::Reset();
  }

  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is returned. Writing the same name again replaces the earlier contents.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = (m_dir / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // The defaults take size and format from the file and leave the level count to the loader. A key
  // of 0 turns colour keying off, and info may be null.
  HRESULT Load(const std::string& path, IDirect3DTexture9** texture, D3DXIMAGE_INFO* info, D3DCOLOR key = 0,
               UINT width = D3DX_DEFAULT, UINT height = D3DX_DEFAULT) {
    return D3DXCreateTextureFromFileExA(m_pDevice, path.c_str(), width, height, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                        D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, key, info, nullptr,
                                        texture);
  }


  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  std::filesystem::path m_dir;
};

TEST_F(D3DXTextureTest, LoadsEachFormatAtItsOwnSizeWithItsTexels) {
  struct Case {
    const char* name;
    Bytes bytes;
    UINT width, height;
    D3DXIMAGE_FILEFORMAT fileFormat;
    D3DFORMAT sourceFormat, textureFormat;
    std::function<uint32_t(UINT, UINT)> texel;
    int tolerance;
  };
  // Texel (3, 2) alone is translucent, which shows that alpha is read from the file and not filled
  // in.
  auto pngTexel = [](UINT x, UINT y) -> uint32_t {
    uint32_t alpha = x == 3 && y == 2 ? 0x40 : 0xFF;
    return alpha << 24 | (x * 60) << 16 | (y * 100) << 8 | (200 - x * 40);
  };
  // The four greys are 0, 85, 170 and 255, so each has the same value in red, green and blue.
  auto grayTexel = [](UINT x, UINT y) -> uint32_t { return 0xFF000000u | 0x010101u * (85 * (y * 2 + x)); };
  // Left half red, right half blue. JPEG is lossy, hence the tolerance of 12 in its row of the
  // table where the others have 0.
  auto jpegTexel = [](UINT x, UINT) -> uint32_t { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; };
  auto rleTexel = [](UINT x, UINT y) -> uint32_t { return y == 0 ? 0x80302010u : Texel(x, 1); };
  const Case cases[] = {
      {"rgba4x3.png", ReadFixture("rgba4x3.png"), 4, 3, D3DXIFF_PNG, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, pngTexel, 0},
      {"gray2x2.png", ReadFixture("gray2x2.png"), 2, 2, D3DXIFF_PNG, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, grayTexel, 0},
      {"halves16x8.jpg", ReadFixture("halves16x8.jpg"), 16, 8, D3DXIFF_JPG, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, jpegTexel, 12},
      {"bottom-up 24-bit bmp", Bmp24(), 3, 2, D3DXIFF_BMP, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, Texel, 0},
      {"top-down 8-bit bmp", Bmp8(), 3, 2, D3DXIFF_BMP, D3DFMT_P8, D3DFMT_X8R8G8B8, Texel, 0},
      {"bottom-up 24-bit tga", Tga24(), 3, 2, D3DXIFF_TGA, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, Texel, 0},
      {"top-down 32-bit rle tga", Tga32Rle(), 3, 2, D3DXIFF_TGA, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, rleTexel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    // The name carries no extension, so the format reported in info has to come from the bytes.
    // Each case overwrites the file of the one before.
    ASSERT_EQ(Load(Write("image", c.bytes), &texture, &info), D3D_OK);
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(info.Height, c.height);
    EXPECT_EQ(info.ImageFileFormat, c.fileFormat);
    EXPECT_EQ(info.Format, c.sourceFormat);
    EXPECT_EQ(info.ResourceType, D3DRTYPE_TEXTURE);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, c.width) << "no rounding up to a power of two";
    EXPECT_EQ(desc.Height, c.height);
    EXPECT_EQ(desc.Format, c.textureFormat);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    std::vector<DWORD> texels = ReadTexels(texture);
    for (UINT y = 0; y < c.height; ++y)
      for (UINT x = 0; x < c.width; ++x) {
        SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
        // Alpha is compared too: Texel sets it to 0xFF, so a source without alpha must still fill
        // the unused top byte with 0xFF.
        DWORD got = texels[y * c.width + x], want = c.texel(x, y);
        for (int shift = 0; shift < 32; shift += 8)
          EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), c.tolerance);
      }
    texture->Release();
  }
}

// The key is Texel(1, 0), which is 0xFF6E1E8C. Only index 1 may become zero; index 4 is texel (1,
// 1), in the same column one row down, and has to keep its colour.
TEST_F(D3DXTextureTest, ColourKeyTurnsItsTexelsTransparentBlack) {
  IDirect3DTexture9* texture = nullptr;
  D3DXIMAGE_INFO info{};
  ASSERT_EQ(Load(Write("key.bmp", Bmp24()), &texture, &info, Texel(1, 0)), D3D_OK);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8) << "a key needs alpha";
  std::vector<DWORD> texels = ReadTexels(texture);
  EXPECT_EQ(texels[1], 0u);
  EXPECT_EQ(texels[0], Texel(0, 0));
  EXPECT_EQ(texels[4], Texel(1, 1));
  texture->Release();
}

// The 3 x 2 image goes into a 4 x 4 texture. Index 4 + 2 is row 1, column 2, the image's last
// texel, while index 3 lies to its right and index 15 below it, and both must be zero.
TEST_F(D3DXTextureTest, AskedSizeKeepsTheImageUnscaledAtTheTopLeft) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(Load(Write("small.tga", Tga24()), &texture, nullptr, 0, 4, 4), D3D_OK);
  std::vector<DWORD> texels = ReadTexels(texture);
  ASSERT_EQ(texels.size(), 16u);
  EXPECT_EQ(texels[0], Texel(0, 0));
  EXPECT_EQ(texels[4 + 2], Texel(2, 1));
  EXPECT_EQ(texels[3], 0u);
  EXPECT_EQ(texels[15], 0u);
  texture->Release();
}

// The file is written with a forward slash and asked for with a backslash, so where a backslash is
// an ordinary character in names the loader has to turn it into a separator.
TEST_F(D3DXTextureTest, FileNamesMayUseBackslashes) {
  std::filesystem::create_directories(m_dir / "Resource");
  Write("Resource/a.bmp", Bmp24());
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(Load((m_dir / "Resource").string() + "\\a.bmp", &texture, nullptr), D3D_OK);
  texture->Release();
}

TEST_F(D3DXTextureTest, TruncatedCorruptOrMissingFilesFailCleanly) {
  const Bytes files[] = {ReadFixture("rgba4x3.png"), ReadFixture("halves16x8.jpg"), Bmp24(), Bmp8(), Tga24(),
                         Tga32Rle()};
  for (const Bytes& whole : files) {
    // A cut to 17 bytes is one short of a TGA header. For the 36-byte run-length TGA the last cut
    // leaves 23 bytes: header and first run, but nothing of row 1.
    for (size_t keep : {size_t(0), size_t(1), size_t(2), size_t(17), whole.size() / 2, whole.size() - 13}) {  // the last cut leaves out pixel data in every file
      SCOPED_TRACE(testing::Message() << whole.size() << " bytes cut to " << keep);
      // Starts as a pointer that is not null, so the check below proves that the loader cleared
      // it.
      IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(&keep);
      EXPECT_EQ(Load(Write("cut", Bytes(whole.begin(), whole.begin() + static_cast<long>(keep))), &texture, nullptr),
                D3DXERR_INVALIDDATA);
      EXPECT_EQ(texture, nullptr);
    }
    // Damage anywhere may or may not be noticed, but never reads astray.
    for (size_t at = 0; at < whole.size(); ++at) {
      Bytes damaged = whole;
      // Inverts four bits of one byte at a time. Neither outcome is asserted; a texture that does
      // come back is released.
      damaged[at] ^= 0xA5;
      IDirect3DTexture9* texture = nullptr;
      if (SUCCEEDED(Load(Write("damaged", damaged), &texture, nullptr))) texture->Release();
    }
  }
  Bytes huge = Bmp24();
  // Bytes 18 to 21 are the BMP width, low byte first, and now read 0x00FFFFFF. The file still
  // holds just 24 bytes of pixels, so the claimed size cannot be met.
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x00;  // 16 million pixels wide
  IDirect3DTexture9* texture = nullptr;
  EXPECT_EQ(Load(Write("huge.bmp", huge), &texture, nullptr), D3DXERR_INVALIDDATA);
  EXPECT_EQ(Load((m_dir / "missing.png").string(), &texture, nullptr), D3DXERR_INVALIDDATA);
  EXPECT_EQ(texture, nullptr);
}

// A PNG chunk: length, type, data and the CRC of type and data.
Bytes PngChunk(const char* type, const std::string& data) {
  Bytes b;
  // PNG stores numbers high byte first. The length counts the data alone, without type and CRC.
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(data.size() >> shift));
  const size_t crcFrom = b.size();
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  // The CRC-32 that PNG prescribes, bit by bit: it starts at all ones, uses the reflected
  // polynomial and is inverted at the end.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = crcFrom; i < b.size(); ++i) {
    crc ^= b[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(crc >> shift));
  return b;
}

// An image with two text chunks added must load to the same texels as without them, and a chunk
// that claims more data than the file has must fail the load.
TEST_F(D3DXTextureTest, PngTextChunksAreSkippedUnread) {
  const Bytes plain = ReadFixture("rgba4x3.png");
  // Signature (8) and IHDR (25) come first; the text goes after them.
  const size_t afterHeader = 33;
  Bytes commented(plain.begin(), plain.begin() + afterHeader);
  // The explicit lengths keep the zero bytes inside the strings: 7 + 1 + 12 = 20 for the first and
  // 7 + 8 = 15 for the second. Without them each would end at its first zero.
  for (const Bytes& chunk : {PngChunk("tEXt", std::string("Comment\0made by hand", 20)),
                             PngChunk("zTXt", std::string("Title\0\0\x78\x9c\x03\x00\x00\x00\x00\x01", 15))})
    commented.insert(commented.end(), chunk.begin(), chunk.end());
  commented.insert(commented.end(), plain.begin() + afterHeader, plain.end());
  IDirect3DTexture9* expected = nullptr;
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(Load(Write("plain.png", plain), &expected, nullptr), D3D_OK);
  ASSERT_EQ(Load(Write("commented.png", commented), &texture, nullptr), D3D_OK);
  EXPECT_EQ(ReadTexels(texture), ReadTexels(expected));
  texture->Release();
  expected->Release();

  // 41 bytes declaring a text chunk of 822 MB: refused without allocating it.
  Bytes claiming(plain.begin(), plain.begin() + afterHeader);
  // The length bytes read 0x3100031B, which is 822,084,379, and the file ends right after the
  // chunk's type.
  const Bytes header = {0x31, 0x00, 0x03, 0x1B, 't', 'E', 'X', 't'};
  claiming.insert(claiming.end(), header.begin(), header.end());
  // The pointer still holds the released texture, so it is cleared before the next load.
  texture = nullptr;
  EXPECT_EQ(Load(Write("claiming.png", claiming), &texture, nullptr), D3DXERR_INVALIDDATA);
  EXPECT_EQ(texture, nullptr);
}

// A folder opens as a file on Linux and reports a size of LONG_MAX.
TEST_F(D3DXTextureTest, AFolderIsNoImageFile) {
  std::filesystem::create_directories(m_dir / "folder.png");
  IDirect3DTexture9* texture = nullptr;
  EXPECT_EQ(Load((m_dir / "folder.png").string(), &texture, nullptr), D3DXERR_INVALIDDATA);
  EXPECT_EQ(texture, nullptr);
}

// The first call asks for a format that is expected back as it is. The second leaves width to the
// default and passes 0 for height, which must give 256 x 256, and asks for a 24-bit format, which
// must become the 32-bit one without alpha.
TEST_F(D3DXTextureTest, CreateTextureMakesOneLevelOfTheNearestFormat) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(D3DXCreateTexture(m_pDevice, 320, 240, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 320u);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  texture->Release();
  ASSERT_EQ(D3DXCreateTexture(m_pDevice, D3DX_DEFAULT, 0, 0, 0, D3DFMT_R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 256u);
  EXPECT_EQ(desc.Height, 256u);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  texture->Release();
}

}  // namespace

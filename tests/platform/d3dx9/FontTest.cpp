// D3DX fonts drawn by the real device: where the glyphs land, what is clipped, the faces that
// stand in for the game's, and the device state text drawing leaves behind.

#include <algorithm>
#include <cstring>
#include <string>

#include "CDeviceFixture.h"
#include "D3DXTestSupport.h"

namespace {

constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;
constexpr D3DCOLOR kBlack = 0xFF000000u;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;

// The lit pixels of an image: their box and how many, with a channel above the threshold.
struct CInk {
  // The start values are inside out, so the first lit pixel sets all four edges through min and
  // max. An image with nothing lit keeps left above right and a count of 0, so check the count
  // before using the box.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom inclusive
  int count = 0;
  int brightest = 0;
};

// A pixel is as bright as its strongest channel, so pure green counts as much as white. The
// brightest value is taken before the threshold is applied and therefore also covers pixels too
// dim to count as ink.
CInk InkOf(const D3D9Testing::CImage& image, int threshold = 40) {
  CInk ink;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD c = image.At(x, y);
      const int value = std::max({Red(c), Green(c), Blue(c)});
      ink.brightest = std::max(ink.brightest, value);
      if (value <= threshold) continue;
      ++ink.count;
      ink.left = std::min(ink.left, static_cast<int>(x)), ink.right = std::max(ink.right, static_cast<int>(x));
      ink.top = std::min(ink.top, static_cast<int>(y)), ink.bottom = std::max(ink.bottom, static_cast<int>(y));
    }
  return ink;
}

class FontTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    GDITesting::Reset();
    ASSERT_TRUE(CreateDevice());
    ClearAll(kBlack);
  }
  void TearDown() override {
    // The fonts were created on the fixture's device, so they are released before the base class
    // tears down.
    for (ID3DXFont* font : m_aryFonts) font->Release();
    CDeviceFixture::TearDown();
  }

  // The fixture keeps the reference and releases it in TearDown, so a test must not release the
  // font itself. A width of 0 leaves the width to the face's own proportions. On failure the
  // expectation is recorded and null returned, which is why callers assert on the result.
  ID3DXFont* MakeFont(INT height, const char* face = "ＭＳ ゴシック", UINT width = 0, UINT weight = FW_NORMAL) {
    D3DXFONT_DESCA desc{};
    desc.Height = height;
    desc.Width = width;
    desc.Weight = weight;
    desc.MipLevels = 1;
    desc.CharSet = DEFAULT_CHARSET;
    desc.OutputPrecision = OUT_DEVICE_PRECIS;
    desc.Quality = DEFAULT_QUALITY;
    // The + 1 takes the terminator along, and the min stops a long name at the end of the FaceName
    // array.
    std::memcpy(desc.FaceName, face, std::min(std::strlen(face) + 1, sizeof desc.FaceName));
    ID3DXFont* font = nullptr;
    EXPECT_EQ(D3DXCreateFontIndirectA(m_pDevice, &desc, &font), D3D_OK) << face;
    if (font) m_aryFonts.push_back(font);
    return font;
  }

  // One string drawn onto black; the presented image.
  D3D9Testing::CImage Draw(ID3DXFont* font, const char* text, RECT rect, DWORD format = DT_NOCLIP,
                           D3DCOLOR color = kWhite) {
    ClearAll(kBlack);
    BeginScene();
    // The -1 means the text runs to its terminator. The returned text height is kept in a member
    // because the function already returns the image.
    m_nLastHeight = font->DrawTextA(nullptr, text, -1, &rect, format, color);
    return Present();
  }

  std::vector<ID3DXFont*> m_aryFonts;
  INT m_nLastHeight = 0;
};

TEST_F(FontTest, ShiftJisTextDrawsItsGlyphsAtTheGivenPosition) {
  // Both characters end in the byte of a backslash (0x835C, 0x955C).
  ID3DXFont* font = MakeFont(16);
  ASSERT_NE(font, nullptr);
  // The rectangle is a single pixel: with DT_NOCLIP only its top left corner matters, as the place
  // where the text begins.
  const D3D9Testing::CImage image = Draw(font, "ソ表A", RECT{6, 9, 7, 10});
  EXPECT_EQ(m_nLastHeight, 16);
  const CInk ink = InkOf(image);
  EXPECT_GE(ink.left, 6);
  EXPECT_GE(ink.top, 9);
  EXPECT_LT(ink.bottom, 9 + 16) << "within the cell";
  EXPECT_GT(ink.right, 6 + 2 * 12) << "two full-width characters and a half-width one";
  ExpectMatchesReference(m_pDevice, image, "text.png", 3);
  // Each character on its own draws the same pixels at its own place.
  const D3D9Testing::CImage first = Draw(font, "ソ", RECT{6, 9, 7, 10});
  const CInk firstInk = InkOf(first);
  // The same left edge shows that what follows a character does not shift it, and the smaller
  // right edge that the other two really were drawn in the longer string.
  EXPECT_EQ(firstInk.left, ink.left);
  EXPECT_LT(firstInk.right, ink.right);
}

TEST_F(FontTest, FacesTheGameNamesAndUnknownOnesDrawJapaneseText) {
  // A name that matches no installed face must still end in a font that can draw Japanese, so the
  // file is checked for the character before anything is drawn.
  for (const char* face : {"ＭＳ ゴシック", "FixedSys", "ＭＳ Ｐゴシック", "No Such Face", ""}) {
    SCOPED_TRACE(face);
    const std::string file = GDITesting::ResolveFaceFile(face);
    ASSERT_FALSE(file.empty());
    // FaceHasCharacter is given the Unicode code point, 0x8868, whereas the string drawn below
    // holds the Shift-JIS bytes 0x95 0x5C for the same character.
    EXPECT_TRUE(GDITesting::FaceHasCharacter(file, 0x8868)) << file;  // 表
    ID3DXFont* font = MakeFont(12, face);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(InkOf(Draw(font, "表示", RECT{2, 2, 3, 3})).count, 20);
  }
}

TEST_F(FontTest, TextIsClippedToItsRectangleUnlessNoClip) {
  ID3DXFont* font = MakeFont(16);
  ASSERT_NE(font, nullptr);
  const char* text = "ＷＷＷＷ\nＷＷＷＷ";
  // The box is 20 wide and 10 high, too small for even one 16 pixel line, so both directions of
  // clipping are exercised.
  const RECT box{10, 10, 30, 20};
  const CInk clipped = InkOf(Draw(font, text, box, 0));
  // The height is that of the whole text, 2 lines * 16 = 32, although the box shows only 10 rows
  // of it.
  EXPECT_EQ(m_nLastHeight, 32);
  EXPECT_GT(clipped.count, 0);
  EXPECT_GE(clipped.left, 10);
  EXPECT_GE(clipped.top, 10);
  // The right and bottom of a RECT are exclusive while the ink's are inclusive, hence strictly
  // less than.
  EXPECT_LT(clipped.right, 30);
  EXPECT_LT(clipped.bottom, 20);
  const CInk free = InkOf(Draw(font, text, box, DT_NOCLIP));
  // Without clipping the first line must reach x = 46 or further, well outside the box that ends
  // at 30.
  EXPECT_GE(free.right, 30 + 16);
  EXPECT_GE(free.bottom, 10 + 16) << "the second line one cell down";
  // The second line's cell covers y = 26 to 41, so its lowest ink must lie in that range.
  EXPECT_LT(free.bottom, 10 + 32);
}

TEST_F(FontTest, WidthBoldnessAndAlphaShapeTheText) {
  ID3DXFont* narrow = MakeFont(16, "ＭＳ ゴシック", 4);
  ID3DXFont* wide = MakeFont(16, "ＭＳ ゴシック", 8);
  ID3DXFont* regular = MakeFont(16);
  ID3DXFont* bold = MakeFont(16, "ＭＳ ゴシック", 0, FW_BOLD);
  ASSERT_TRUE(narrow && wide && regular && bold);
  // The width is the average character's, which a half-width character has.
  const RECT at{1, 1, 2, 2};
  const CInk narrowInk = InkOf(Draw(narrow, "HHHHH", at)), wideInk = InkOf(Draw(wide, "HHHHH", at));
  // From the first H's left edge to the last one's right edge there are four advances and one
  // glyph: 4 * 4 + 2 = 18 for the narrow font and 4 * 8 + 4 = 36 for the wide one. The tolerance
  // allows for the shape of the H itself.
  EXPECT_NEAR(narrowInk.right - narrowInk.left, 4 * 4 + 2, 2);
  EXPECT_NEAR(wideInk.right - wideInk.left, 4 * 8 + 4, 3);
  // A face without a bold one is drawn one pixel wider per character, as GDI draws it.
  const CInk regularInk = InkOf(Draw(regular, "l", at)), boldInk = InkOf(Draw(bold, "l", at));
  // A single character is drawn, so the whole difference between the two boxes is that one extra
  // column.
  EXPECT_EQ(boldInk.right - boldInk.left, regularInk.right - regularInk.left + 1);
  // The colour's alpha fades the text.
  const int opaque = InkOf(Draw(regular, "表", at, DT_NOCLIP, kWhite)).brightest;
  // An alpha of 0x80 is 128 of 255, and over black the blend leaves about half the brightness: 255
  // would become 128.
  const int faded = InkOf(Draw(regular, "表", at, DT_NOCLIP, 0x80FFFFFFu)).brightest;
  EXPECT_NEAR(faded, opaque / 2, 3);
}

TEST_F(FontTest, DrawingTextPutsBackTheStatesAndTheStageZeroTexture) {
  ID3DXFont* font = MakeFont(12);
  ASSERT_NE(font, nullptr);
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int i = 0; i < 16; ++i) static_cast<DWORD*>(locked.pBits)[i] = kGreen;
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  // A sprite layer's states, some of which text drawing needs otherwise.
  const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
      {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ZENABLE, D3DZB_TRUE}, {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_SRCBLEND, D3DBLEND_ONE},  {D3DRS_LIGHTING, FALSE},
  };
  // Each value is set before the text is drawn and compared afterwards, so a state that DrawTextA
  // changes and does not put back shows up by its number.
  for (const auto& [state, value] : states) ASSERT_EQ(m_pDevice->SetRenderState(state, value), D3D_OK);
  // SELECTARG1 passes the texture's colour through unmodulated, so the quad drawn at the end must
  // be exactly the texture's green.
  ASSERT_EQ(m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  ASSERT_EQ(m_pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
  ASSERT_EQ(m_pDevice->SetTexture(0, texture), D3D_OK);
  ASSERT_EQ(m_pDevice->SetFVF(D3DFVF_XYZ), D3D_OK);
  BeginScene();
  // The text starts at y = 30, below the quad that ends at 20, so neither can cover the other.
  RECT rect{0, 30, 1, 31};
  EXPECT_GT(font->DrawTextA(nullptr, "文字", -1, &rect, DT_NOCLIP, kWhite), 0);
  for (const auto& [state, value] : states) {
    DWORD now = 0;
    m_pDevice->GetRenderState(state, &now);
    EXPECT_EQ(now, value) << "render state " << state;
  }
  DWORD value = 0;
  m_pDevice->GetTextureStageState(0, D3DTSS_COLOROP, &value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_SELECTARG1));
  m_pDevice->GetSamplerState(0, D3DSAMP_MAGFILTER, &value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_LINEAR));
  m_pDevice->GetFVF(&value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DFVF_XYZ));
  IDirect3DBaseTexture9* bound = nullptr;
  ASSERT_EQ(m_pDevice->GetTexture(0, &bound), D3D_OK);
  EXPECT_EQ(bound, texture);
  // GetTexture adds a reference to what it returns, which has to be given back apart from the
  // test's own.
  if (bound) bound->Release();
  // A sprite drawn next, without binding its texture again, shows it.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
  // Depth testing goes off only here, after the restored value was checked. The quad covers x 40
  // to 56 and y 4 to 20, so the pixel read below, (48, 12), is its middle.
  DrawScreenQuad(40, 4, 56, 20, kWhite);
  const D3D9Testing::CImage image = Present();
  EXPECT_EQ(Rgb(image.At(48, 12)), Rgb(kGreen));
  // The quad alone accounts for 16 * 16 = 256 lit pixels, so anything above that comes from the
  // text.
  EXPECT_GT(InkOf(image).count, 16 * 16) << "the text was drawn too";
  texture->Release();
}

TEST_F(FontTest, FontsNeedADeviceAndTextNeedsAScene) {
  D3DXFONT_DESCA desc{};
  desc.Height = 12;
  // A pointer that is neither null nor valid shows that the failing call writes null itself. The
  // same is done in the mesh tests.
  ID3DXFont* font = reinterpret_cast<ID3DXFont*>(1);
  EXPECT_EQ(D3DXCreateFontIndirectA(nullptr, &desc, &font), D3DERR_INVALIDCALL);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(D3DXCreateFontIndirectA(m_pDevice, nullptr, &font), D3DERR_INVALIDCALL);
  font = MakeFont(12);
  ASSERT_NE(font, nullptr);
  RECT rect{0, 0, 10, 10};
  // SetUp creates the device but opens no scene, so this call has to come before BeginScene.
  EXPECT_EQ(font->DrawTextA(nullptr, "表", -1, &rect, 0, kWhite), 0) << "outside a scene";
  BeginScene();
  EXPECT_EQ(font->DrawTextA(nullptr, nullptr, -1, &rect, 0, kWhite), 0);
  EXPECT_EQ(font->DrawTextA(nullptr, "表", -1, nullptr, 0, kWhite), 0);
  // The count is in bytes, not characters: a Shift-JIS character here takes two, so 2 ends after
  // the first one. The result is the height of one 12 pixel line.
  EXPECT_EQ(font->DrawTextA(nullptr, "表示", 2, &rect, 0, kWhite), 12) << "the first character only";
}

TEST_F(FontTest, HeightsBeyondAnyScreenAreDrawnAtTheLargestSize) {
  BeginScene();
  RECT rect{0, 0, 10, 10};
  // The second height is the smallest 32-bit int, whose negation does not fit in an int. It is
  // written as a difference because 2147483648 is no int literal.
  for (INT height : {1000000, -2147483647 - 1}) {
    SCOPED_TRACE(height);
    ID3DXFont* font = MakeFont(height);
    ASSERT_NE(font, nullptr);
    // A positive height asks for a cell of that size and a negative one for the character without
    // its internal leading, so the expected cell is a range that starts at 1024.
    const INT cell = font->DrawTextA(nullptr, "表", -1, &rect, 0, kWhite);
    EXPECT_GE(cell, 1024);
    EXPECT_LT(cell, 1200);
  }
}

}  // namespace

// Strings drawn by text windows on the real device, in both text modes, read back from the
// presented image.

#include <gtest/gtest.h>

#include <algorithm>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "ReferenceImage.h"

namespace {

enum class Mode { kD3DX, kGDI };

// The box of the pixels brighter than black; empty when none is.
struct CInk {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

CInk InkOf(const D3D9Testing::CImage& image) {
  CInk ink;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0) {
        ink.left = std::min(ink.left, static_cast<int>(x));
        ink.top = std::min(ink.top, static_cast<int>(y));
        ink.right = std::max(ink.right, static_cast<int>(x));
        ink.bottom = std::max(ink.bottom, static_cast<int>(y));
      }
  return ink;
}

class TextPixelTest : public CGraphicsFixture, public testing::WithParamInterface<Mode> {
 protected:
  static constexpr int kViewX = 2;
  static constexpr int kViewY = 4;

  void SetUp() override {
    CGraphicsFixture::SetUp();
    D3D9Testing::CapturePresents(true);
    const RECT viewport{kViewX, kViewY, kWidth, kHeight};
    ASSERT_EQ(m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, GetParam() == Mode::kGDI ? TRUE : FALSE,
                                FALSE, &viewport),
              TRUE)
        << ErrorLog();
    m_nFont = m_body.AddTW("font");
    const RECT rc{0, 0, 12, 12};
    ASSERT_EQ(m_body.InitializeTW(m_nFont, &rc, 256, 0, 12, FALSE, FALSE, "ＭＳ ゴシック"), TRUE) << ErrorLog();
    BeginFrame();
  }
  void BeginFrame() {
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
  }

  int m_nFont = -1;
};

// 表, ソ and 能 end in the byte of a backslash, which stays part of its character.
constexpr const char* kBackslashTrails = "表ソ能\\";

TEST_P(TextPixelTest, ShiftJisWithBackslashTrailBytesDrawsItsGlyphsAtThePosition) {
  ASSERT_EQ(m_body.DrawString(m_nFont, kBackslashTrails, 3, 6, 0xFFFFFFFF), TRUE);
  const D3D9Testing::CImage image = Frame();
  const CInk ink = InkOf(image);
  ASSERT_FALSE(ink.Empty());
  // The first cell's top-left corner is the position in the viewport; three full-width cells and
  // a half-width one follow it.
  EXPECT_GE(ink.left, kViewX + 3);
  EXPECT_LE(ink.left, kViewX + 3 + 2);
  EXPECT_GE(ink.top, kViewY + 6);
  EXPECT_LE(ink.bottom, kViewY + 6 + 12);
  EXPECT_GE(ink.right, kViewX + 3 + 3 * 12);
  EXPECT_LT(ink.right, kViewX + 3 + 3 * 12 + 6);
  ExpectMatchesReference(Device(), image, GetParam() == Mode::kD3DX ? "text_d3dx.png" : "text_gdi.png", 3);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(TextPixelTest, AShadowInTheTextsColourIsABoldCopyOnePixelWiderOnEachSide) {
  ASSERT_EQ(m_body.DrawString(m_nFont, "Sb", 20, 10, 0xFFFFFFFF), TRUE);
  const CInk plain = InkOf(Frame());
  BeginFrame();
  ASSERT_EQ(m_body.DrawStringShadow(m_nFont, "Sb", 20, 10, 0xFFFFFFFF, 0xFFFFFFFF), TRUE);
  const CInk bold = InkOf(Frame());
  ASSERT_FALSE(plain.Empty());
  EXPECT_EQ(bold.left, plain.left - 1);
  EXPECT_EQ(bold.right, plain.right + 1);
  EXPECT_EQ(bold.top, plain.top - 1);
  EXPECT_EQ(bold.bottom, plain.bottom + 1);
}

// GDI text draws into one CPU copy of the back buffer for all strings between two draws of
// other kinds: a line of conversation, five shadowed draws, reads back once and writes back once.
TEST_P(TextPixelTest, ShadowedStringsReadTheBackBufferBackOnceAndWriteItOnce) {
  int nReads = 0, nWrites = 0;
  D3D9Testing::GetTargetTransfers(&nReads, &nWrites);
  ASSERT_EQ(m_body.DrawStringShadow(m_nFont, "表ソ能", 4, 4, 0xFFFFFFFF, 0xFF0000FF), TRUE);
  ASSERT_EQ(m_body.DrawStringShadow(m_nFont, "Sb", 4, 20, 0xFFFFFFFF, 0xFF0000FF), TRUE);
  const CInk ink = InkOf(Frame());
  EXPECT_FALSE(ink.Empty());
  int nReadsAfter = 0, nWritesAfter = 0;
  D3D9Testing::GetTargetTransfers(&nReadsAfter, &nWritesAfter);
  const int nExpected = GetParam() == Mode::kGDI ? 1 : 0;
  EXPECT_EQ(nReadsAfter - nReads, nExpected);
  EXPECT_EQ(nWritesAfter - nWrites, nExpected);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(TextPixelTest, OnlyD3DXTextFadesWithTheColoursAlpha) {
  ASSERT_EQ(m_body.DrawString(m_nFont, "W", 20, 10, 0x00FFFFFF), TRUE);
  const CInk ink = InkOf(Frame());
  EXPECT_EQ(ink.Empty(), GetParam() == Mode::kD3DX);
}

TEST_P(TextPixelTest, ASpriteDrawnAfterTextShowsItsOwnTexture) {
  const int nSheet = m_body.AddTextureForSprite("sheet", FixturePath("Resource/Common/Sprites.png").c_str(), 0, FALSE);
  ASSERT_GE(nSheet, 0);
  // Eight texels of the sheet's light panel.
  const int nSprite = m_body.AddSprite("panel", nSheet, nullptr);
  ASSERT_EQ(m_body.SetSpriteRect(nSprite, 10, 74, 17, 81), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 0, 0, 0xFFFFFFFF, 0.0f), TRUE);
  ASSERT_EQ(m_body.DrawString(m_nFont, "表", 20, 0, 0xFFFF0000), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 40, 28, 0xFFFFFFFF, 0.0f), TRUE);
  const D3D9Testing::CImage image = Frame();
  EXPECT_TRUE(NearColor(image.At(kViewX + 3, kViewY + 3), 240, 240, 255));
  EXPECT_TRUE(NearColor(image.At(kViewX + 43, kViewY + 31), 240, 240, 255));
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(BothTextModes, TextPixelTest, testing::Values(Mode::kD3DX, Mode::kGDI),
                         [](const testing::TestParamInfo<Mode>& info) {
                           return std::string(info.param == Mode::kD3DX ? "D3DX" : "GDI");
                         });

}  // namespace

// What the 2D draws and the render targets put on the screen, read back from the presented image
// of the real device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

#include "CGraphicsFixture.h"

namespace {

int Red(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(DWORD c) { return static_cast<int>(c & 0xFF); }

::testing::AssertionResult Near(DWORD actual, DWORD expected, int nTolerance = 2) {
  if (std::abs(Red(actual) - Red(expected)) <= nTolerance && std::abs(Green(actual) - Green(expected)) <= nTolerance &&
      std::abs(Blue(actual) - Blue(expected)) <= nTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << Red(actual) << "," << Green(actual) << "," << Blue(actual)
                                       << " is not " << Red(expected) << "," << Green(expected) << ","
                                       << Blue(expected);
}

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kRed = 0xFFFF0000;

// Texel column k of the strip.
D3DCOLOR Column(int k) { return 0xFF000000u | static_cast<DWORD>(30 * k) << 16 | static_cast<DWORD>(240 - 30 * k) << 8 | 90u; }

class TwoDPixelTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    UseScreenMode();
    Start(false);
    ASSERT_EQ(m_body.SetZBufferMode(0), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
  }

  // A movie texture whose texels are given by a function of their column and row.
  int Texture(int nWidth, int nHeight, const std::function<D3DCOLOR(int, int)>& texel) {
    const int nIndex = m_body.AddTextureForMovie(nullptr, nWidth, nHeight);
    EXPECT_GE(nIndex, 0);
    Fill(nIndex, nWidth, nHeight, texel);
    return nIndex;
  }
  void Fill(int nIndex, int nWidth, int nHeight, const std::function<D3DCOLOR(int, int)>& texel) {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(m_body.LockTextureRect(nIndex, &locked, nullptr, 0), TRUE);
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x)
        reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = texel(x, y);
    ASSERT_EQ(m_body.UnlockTextureRect(nIndex), TRUE);
  }
  int Sprite(int nTexture, int nLeft, int nTop, int nRight, int nBottom) {
    const int nIndex = m_body.AddSprite(nullptr, nTexture, nullptr);
    EXPECT_EQ(m_body.SetSpriteRect(nIndex, nLeft, nTop, nRight, nBottom), TRUE);
    return nIndex;
  }
};

TEST_F(TwoDPixelTest, ARenderTargetDrawnIntoShowsWhenDrawnBack) {
  const int nWhite = Sprite(Texture(4, 4, [](int, int) { return kWhite; }), 0, 0, 3, 3);
  const int nTarget = m_body.AddRenderTargetTexture("target", kWidth, kHeight);
  ASSERT_GE(nTarget, 0);
  for (int nAlpha : {255, 128}) {
    SCOPED_TRACE(testing::Message() << "alpha " << nAlpha);
    ASSERT_EQ(m_body.SetRenderTarget(nTarget), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    ASSERT_EQ(m_body.DrawStretchSprite(nWhite, 0, 0, kWidth - 1, kHeight / 2 - 1, 0.0f, kRed, 0.0f), TRUE);
    ASSERT_EQ(m_body.SetRenderTargetAsBackBuffer(), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.DrawRenderTargetTexture(nTarget, nAlpha), TRUE);
    const D3D9Testing::CImage image = Frame();
    const D3DCOLOR top = nAlpha == 255 ? kRed : 0xFF800000;
    for (UINT x : {0u, 31u, 63u}) {
      EXPECT_TRUE(Near(image.At(x, 0), top)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight / 2 - 1), top)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight / 2), kBlack)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight - 1), kBlack)) << "x " << x;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Texel column k lands on pixel X + k, unshifted and unfiltered; mirrored it runs leftward from X.
TEST_F(TwoDPixelTest, TexelsLandOnTheirOwnPixels) {
  const int nStrip = Texture(8, 8, [](int x, int) { return Column(x); });
  const int nSprite = Sprite(nStrip, 0, 0, 7, 0);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 20, 10, kWhite, 0.0f), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 20, 20, 0.0f, 1.0f, 1.0f, kWhite, 0.0f), TRUE);
  // A mirrored quad winds the other way: culled unless culling is off, as the faces turn it.
  ASSERT_EQ(m_body.DrawSprite(nSprite, 40, 26, 0.0f, -1.0f, 1.0f, kWhite, 0.0f), TRUE);
  ASSERT_EQ(m_body.SetCullMode(0), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 40, 30, 0.0f, -1.0f, 1.0f, kWhite, 0.0f), TRUE);
  // Three times as tall: each texel row covers three pixel rows.
  ASSERT_EQ(m_body.DrawSprite(nSprite, 20, 36, 0.0f, 1.0f, 3.0f, kWhite, 0.0f), TRUE);
  const D3D9Testing::CImage image = Frame();
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(testing::Message() << "texel " << k);
    EXPECT_TRUE(Near(image.At(20 + k, 10), Column(k), 0));
    EXPECT_TRUE(Near(image.At(20 + k, 20), Column(k), 0));
    EXPECT_TRUE(Near(image.At(39 - k, 30), Column(k), 0));
    for (UINT y = 36; y < 39; ++y) EXPECT_TRUE(Near(image.At(20 + k, y), Column(k), 0)) << "row " << y;
  }
  for (UINT y : {10u, 20u}) {
    EXPECT_TRUE(Near(image.At(19, y), kBlack, 0));
    EXPECT_TRUE(Near(image.At(28, y), kBlack, 0));
    EXPECT_TRUE(Near(image.At(20, y + 1), kBlack, 0));
    EXPECT_TRUE(Near(image.At(20, y - 1), kBlack, 0));
  }
  EXPECT_TRUE(Near(image.At(36, 26), kBlack, 0));
  EXPECT_TRUE(Near(image.At(40, 30), kBlack, 0));
  EXPECT_TRUE(Near(image.At(31, 30), kBlack, 0));
  EXPECT_TRUE(Near(image.At(20, 39), kBlack, 0));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TwoDPixelTest, TheColourTintsTheTexelsAndItsAlphaBlends) {
  const int nWhite = Sprite(Texture(4, 4, [](int, int) { return kWhite; }), 0, 0, 3, 3);
  const int nOrange = Sprite(Texture(4, 4, [](int, int) { return 0xFFC86432u; }), 0, 0, 3, 3);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawStretchSprite(nWhite, 0, 0, 31, 47, 0.0f, kRed, 0.0f), TRUE);
  struct Case {
    int nSprite;
    D3DCOLOR color;
    int nX, nY;
    D3DCOLOR expected;
  };
  const Case cases[] = {
      {nWhite, 0xFF00FF00, 40, 4, 0xFF00FF00},
      {nOrange, kWhite, 40, 12, 0xFFC86432},
      {nOrange, 0xFF808080, 40, 20, 0xFF643219},
      // Half-transparent white over the red half and over black.
      {nWhite, 0x80FFFFFF, 20, 28, 0xFFFF8080},
      {nWhite, 0x80FFFFFF, 40, 28, 0xFF808080},
      {nOrange, 0x00FFFFFF, 20, 36, kRed},
  };
  for (const Case& c : cases) ASSERT_EQ(m_body.DrawSprite(c.nSprite, c.nX, c.nY, c.color, 0.0f), TRUE);
  const D3D9Testing::CImage image = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sprite at " << c.nX << "," << c.nY);
    EXPECT_TRUE(Near(image.At(c.nX + 1, c.nY + 1), c.expected));
  }
}

TEST_F(TwoDPixelTest, AWrappingGraphicRepeatsItsTexture) {
  const int nStrip = Texture(4, 4, [](int x, int) { return Column(x); });
  const int nGraphic = m_body.AddGraphic("graphic", nStrip, nullptr);
  const RECT rc{2, 30, 21, 35};
  ASSERT_EQ(m_body.SetGraphicRect(nGraphic, &rc), TRUE);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawGraphic(nGraphic, 5, 0, kWhite, 0.0f), TRUE);
  const D3D9Testing::CImage image = Frame();
  for (int x = 0; x < 20; ++x)
    for (UINT y = 30; y < 36; ++y)
      EXPECT_TRUE(Near(image.At(2 + x, y), Column((x + 5) % 4), 0)) << x << "," << y;
  EXPECT_TRUE(Near(image.At(1, 30), kBlack, 0));
  EXPECT_TRUE(Near(image.At(22, 30), kBlack, 0));
  EXPECT_TRUE(Near(image.At(2, 36), kBlack, 0));
}

// A movie's streaming thread writes the texels; the next draw on the main thread shows them.
TEST_F(TwoDPixelTest, TexelsWrittenOnAnotherThreadShowInTheNextDraw) {
  const int nMovie = Texture(8, 8, [](int, int) { return kRed; });
  const int nSprite = Sprite(nMovie, 0, 0, 7, 7);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 8, 8, kWhite, 0.0f), TRUE);
  EXPECT_TRUE(Near(Frame().At(10, 10), kRed));

  std::thread streaming([&] { Fill(nMovie, 8, 8, [](int, int) { return 0xFF0000FFu; }); });
  streaming.join();
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 8, 8, kWhite, 0.0f), TRUE);
  EXPECT_TRUE(Near(Frame().At(10, 10), 0xFF0000FFu));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

// What the 2D draws and the render targets put on the screen, read back from the presented image
// of the real device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "../platform/d3d9/D3D9Rasterizer.h"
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
// Texel (x, y) of an 8 x 8 texture whose texels all differ.
D3DCOLOR Checker(int x, int y) {
  return 0xFF000000u | static_cast<DWORD>(30 * x) << 16 | static_cast<DWORD>(240 - 30 * x) << 8 |
         static_cast<DWORD>(20 + 30 * y);
}

// The quad of a plain sprite draw at (X, Y) as the game builds it: far edges widened by 0.01,
// texture coordinates from the rectangle's left and top to its right + 1 and bottom + 1.
void AddPlainQuad(CD3D9Rasterizer* reference, float fX, float fY, const RECT& rc, int nTexWidth, int nTexHeight) {
  const float w = static_cast<float>(rc.right - rc.left + 1), h = static_cast<float>(rc.bottom - rc.top + 1);
  const double u0 = static_cast<float>(rc.left) / nTexWidth, u1 = static_cast<float>(rc.right + 1) / nTexWidth;
  const double v0 = static_cast<float>(rc.top) / nTexHeight, v1 = static_cast<float>(rc.bottom + 1) / nTexHeight;
  reference->AddQuad({fX, fY, u0, v0}, {fX + w + 0.01f, fY, u1, v0}, {fX, fY + h + 0.01f, u0, v1},
                     {fX + w + 0.01f, fY + h + 0.01f, u1, v1});
}

// The quad of a rotated and scaled draw of a whole texture, corners turned about the centre
// (rotate, then scale along the screen axes, then move to (x, y)).
void AddRotatedQuad(CD3D9Rasterizer* reference, float fX, float fY, int nCX, int nCY, float fAngle, float fScaleX,
                    float fScaleY, int nWidth, int nHeight) {
  const float c = std::cos(fAngle), s = std::sin(fAngle);
  auto corner = [&](float x, float y, double u, double v) {
    return CRasterVertex{x * c * fScaleX - y * s * fScaleX + fX, x * s * fScaleY + y * c * fScaleY + fY, u, v};
  };
  const float left = static_cast<float>(-nCX), top = static_cast<float>(-nCY);
  const float right = static_cast<float>(nWidth - nCX) + 0.01f, bottom = static_cast<float>(nHeight - nCY) + 0.01f;
  reference->AddQuad(corner(left, top, 0, 0), corner(right, top, 1, 0), corner(left, bottom, 0, 1),
                     corner(right, bottom, 1, 1));
}

// Every pixel Direct3D settles matches: the texel it samples, or the background outside.
void ExpectDrawnAsReference(const D3D9Testing::CImage& image, const CD3D9Rasterizer& reference, int nTexWidth,
                            int nTexHeight, const std::function<D3DCOLOR(int, int)>& texel, D3DCOLOR background) {
  int nWrong = 0, nInside = 0, nUndecided = 0;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) {
      int tx = 0, ty = 0;
      const CD3D9Rasterizer::Result result =
          reference.Texel(static_cast<int>(x), static_cast<int>(y), nTexWidth, nTexHeight, &tx, &ty);
      if (result == CD3D9Rasterizer::kUndecided) {
        ++nUndecided;
        continue;
      }
      nInside += result == CD3D9Rasterizer::kInside;
      const D3DCOLOR expected = result == CD3D9Rasterizer::kInside ? texel(tx, ty) : background;
      if ((image.At(x, y) & 0xFFFFFFu) != (expected & 0xFFFFFFu) && nWrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.At(x, y) << ", not " << expected;
    }
  EXPECT_EQ(nWrong, 0);
  EXPECT_GT(nInside, 0);
  EXPECT_LE(nUndecided, nInside / 4) << "the reference leaves too much open";
}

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
    // The widened far edges reach past the stretched rectangle's last row on Direct3D's pixel
    // centres: the sprite covers target rows 0 to 24 (24.06 high), and drawing the target back
    // samples row r at r x 48 / 48.01 texels, so the screen shows them on rows 0 to 25.
    for (UINT x : {0u, 31u, 63u}) {
      EXPECT_TRUE(Near(image.At(x, 0), top)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight / 2 + 1), top)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight / 2 + 2), kBlack)) << "x " << x;
      EXPECT_TRUE(Near(image.At(x, kHeight - 1), kBlack)) << "x " << x;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Every sprite draw lands where Direct3D's rules put its quad: pixel centres on integers, the
// top-left fill convention, point sampling. The far edges widened by 0.01 take in one more
// pixel column and row, and on them texel k - 1 falls on pixel X + k (k of 8.01 texel widths).
TEST_F(TwoDPixelTest, SpritesLandWhereDirect3DPutsTheirQuads) {
  const int nTexture = Texture(8, 8, Checker);
  const int nSprite = Sprite(nTexture, 0, 0, 7, 7);
  const RECT rc{0, 0, 7, 7};
  struct Case {
    const char* name;
    bool plain;
    int x, y, cx, cy;
    float angle, scaleX, scaleY;
  };
  const Case cases[] = {
      {"plain", true, 20, 10, 0, 0, 0, 1, 1},
      {"plain about its centre", true, 20, 10, 4, 4, 0, 1, 1},
      {"rotated form, unturned", false, 20, 20, 0, 0, 0.0f, 1.0f, 1.0f},
      {"mirrored", false, 40, 30, 0, 0, 0.0f, -1.0f, 1.0f},
      {"three times as tall", false, 20, 6, 0, 0, 0.0f, 1.0f, 3.0f},
      {"scaled", false, 10, 8, 0, 0, 0.0f, 2.5f, 0.75f},
      {"rotated", false, 30, 22, 4, 4, 0.4f, 1.0f, 1.0f},
      {"rotated and scaled", false, 32, 24, 4, 4, -0.7f, 1.5f, 2.0f},
  };
  // A mirrored quad winds the other way.
  ASSERT_EQ(m_body.SetCullMode(0), TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m_body.SetSpriteCenter(nSprite, c.cx, c.cy), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    CD3D9Rasterizer reference;
    if (c.plain) {
      ASSERT_EQ(m_body.DrawSprite(nSprite, c.x, c.y, kWhite, 0.0f), TRUE);
      AddPlainQuad(&reference, static_cast<float>(c.x - c.cx), static_cast<float>(c.y - c.cy), rc, 8, 8);
    } else {
      ASSERT_EQ(m_body.DrawSprite(nSprite, c.x, c.y, c.angle, c.scaleX, c.scaleY, kWhite, 0.0f), TRUE);
      AddRotatedQuad(&reference, static_cast<float>(c.x), static_cast<float>(c.y), c.cx, c.cy, c.angle, c.scaleX,
                     c.scaleY, 8, 8);
    }
    ExpectDrawnAsReference(Frame(), reference, 8, 8, Checker, kBlack);
  }
  // Culled as the faces turn it, the mirrored quad draws nothing.
  ASSERT_EQ(m_body.SetCullMode(1), TRUE);
  ASSERT_EQ(m_body.SetSpriteCenter(nSprite, 0, 0), TRUE);
  ASSERT_EQ(m_body.Clear(), TRUE);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawSprite(nSprite, 40, 30, 0.0f, -1.0f, 1.0f, kWhite, 0.0f), TRUE);
  const D3D9Testing::CImage image = Frame();
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) ASSERT_TRUE(Near(image.At(x, y), kBlack, 0)) << x << "," << y;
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
  // Tiles from left to right, each a plain draw: texels 1 to 3 at x 2, whole textures at 5, 9,
  // 13 and 17, and texel 0 alone at 21 to fill the 20 pixels; a row of texture rows 0 to 3 at
  // y 30, then one of rows 0 and 1 at y 34 to fill the 6.
  struct Tile {
    int x, left, right;
  };
  const Tile tiles[] = {{2, 1, 3}, {5, 0, 3}, {9, 0, 3}, {13, 0, 3}, {17, 0, 3}, {21, 0, 0}};
  CD3D9Rasterizer reference;
  for (const RECT& row : {RECT{0, 30, 0, 3}, RECT{0, 34, 0, 1}})
    for (const Tile& t : tiles)
      AddPlainQuad(&reference, static_cast<float>(t.x), static_cast<float>(row.top), RECT{t.left, 0, t.right, row.bottom},
                   4, 4);
  ExpectDrawnAsReference(Frame(), reference, 4, 4, [](int x, int) { return Column(x); }, kBlack);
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

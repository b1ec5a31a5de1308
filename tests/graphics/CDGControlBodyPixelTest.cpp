// What the graphics object puts on the screen, read back from the presented image of the real
// device.

#include <gtest/gtest.h>

#include <cstdlib>

#include "CGraphicsFixture.h"

namespace {

constexpr D3DCOLOR kRed = 0xFFFF0000;
constexpr D3DCOLOR kGreen = 0xFF00FF00;
constexpr D3DCOLOR kBlue = 0xFF0000FF;

int Red(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(DWORD c) { return static_cast<int>(c & 0xFF); }

::testing::AssertionResult Near(DWORD actual, int nRed, int nGreen, int nBlue, int nTolerance = 2) {
  if (std::abs(Red(actual) - nRed) <= nTolerance && std::abs(Green(actual) - nGreen) <= nTolerance &&
      std::abs(Blue(actual) - nBlue) <= nTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << Red(actual) << "," << Green(actual) << "," << Blue(actual)
                                       << " is not " << nRed << "," << nGreen << "," << nBlue;
}

class PixelTest : public CGraphicsFixture {
 protected:
  // A camera on the z axis, 10 units from the origin, a 90 degree view: at the origin's depth
  // the view spans y -10 to 10 and x -13.3 to 13.3.
  void StartWithCamera() {
    Start(false);
    ASSERT_EQ(m_body.SetPers(90.0f, kWidth, kHeight, 1.0f, 100.0f), TRUE);
    ASSERT_EQ(m_body.SetView(0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
  }
  // A triangle facing the camera whose vertices run clockwise on the screen, so that
  // counter-clockwise culling keeps it.
  BOOL Triangle(float fLeft, float fBottom, float fRight, float fTop, float fZ, D3DCOLOR color) {
    const float afPoints[3][3] = {{fLeft, fBottom, fZ}, {(fLeft + fRight) / 2, fTop, fZ}, {fRight, fBottom, fZ}};
    return m_body.DrawTriangle(afPoints, color, color, color);
  }
  // Two triangles covering a world rectangle at one depth.
  void Rectangle(float fLeft, float fBottom, float fRight, float fTop, float fZ, D3DCOLOR color) {
    const float afUpper[3][3] = {{fLeft, fBottom, fZ}, {fLeft, fTop, fZ}, {fRight, fTop, fZ}};
    const float afLower[3][3] = {{fLeft, fBottom, fZ}, {fRight, fTop, fZ}, {fRight, fBottom, fZ}};
    ASSERT_EQ(m_body.DrawTriangle(afUpper, color, color, color), TRUE);
    ASSERT_EQ(m_body.DrawTriangle(afLower, color, color, color), TRUE);
  }
  // A screen-space quad of the kind the 2D draws make, on the device the graphics object hands
  // out.
  void ScreenQuad(float fLeft, float fTop, float fRight, float fBottom, D3DCOLOR color) {
    struct Vertex {
      float x, y, z, rhw;
      D3DCOLOR color;
      float u, v;
    };
    const Vertex tl{fLeft, fTop, 0, 1, color, 0, 0}, tr{fRight, fTop, 0, 1, color, 1, 0};
    const Vertex bl{fLeft, fBottom, 0, 1, color, 0, 1}, br{fRight, fBottom, 0, 1, color, 1, 1};
    const Vertex quad[6] = {tl, tr, bl, bl, tr, br};
    IDirect3DDevice9* pDevice = Device();
    ASSERT_EQ(pDevice->SetTexture(0, nullptr), D3D_OK);
    ASSERT_EQ(pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1), D3D_OK);
    ASSERT_EQ(pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(Vertex)), D3D_OK);
  }
};

TEST_F(PixelTest, TrianglesBetweenNearAndFarAreDrawnAndEqualDepthsOverdraw) {
  StartWithCamera();
  Triangle(-12, -9, -4, -1, 0.0f, kRed);  // 10 units away
  Triangle(-12, 1, -4, 9, 9.5f, kBlue);   // 0.5 units away, in front of the near plane
  // The same depth twice: the later draw shows.
  Rectangle(-2, -2, 2, 2, 0.0f, kRed);
  Rectangle(-2, -2, 2, 2, 0.0f, kGreen);
  const D3D9Testing::CImage image = Frame();
  EXPECT_TRUE(Near(image.At(16, 36), 255, 0, 0));
  EXPECT_TRUE(Near(image.At(16, 12), 0, 0, 0));
  EXPECT_TRUE(Near(image.At(32, 24), 0, 255, 0));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PixelTest, OnlyWhatLiesInsideTheFarPlaneIsDrawn) {
  StartWithCamera();
  // 99 units away a 90 degree view spans y -99 to 99: this covers the middle of the screen.
  Rectangle(-40, -40, 40, 40, -89.0f, kGreen);
  Rectangle(-400, -400, 400, 400, -91.0f, kRed);
  const D3D9Testing::CImage image = Frame();
  EXPECT_TRUE(Near(image.At(32, 24), 0, 255, 0));
  EXPECT_TRUE(Near(image.At(2, 2), 0, 0, 0));
}

TEST_F(PixelTest, UpIsTheTopOfTheImageAndRightItsRight) {
  StartWithCamera();
  Rectangle(-13.4f, 5, 13.4f, 10.1f, 0.0f, kRed);   // the top quarter of the view
  Rectangle(6.7f, -10.1f, 13.4f, 0, 0.0f, kBlue);   // the bottom right quarter
  const D3D9Testing::CImage image = Frame();
  for (UINT x : {1u, 32u, 62u}) {
    EXPECT_TRUE(Near(image.At(x, 1), 255, 0, 0)) << "x " << x;
    EXPECT_TRUE(Near(image.At(x, 10), 255, 0, 0)) << "x " << x;
    EXPECT_TRUE(Near(image.At(x, 14), 0, 0, 0)) << "x " << x;
  }
  EXPECT_TRUE(Near(image.At(60, 40), 0, 0, 255));
  EXPECT_TRUE(Near(image.At(56, 30), 0, 0, 255));
  EXPECT_TRUE(Near(image.At(20, 40), 0, 0, 0));
}

TEST_F(PixelTest, CounterClockwiseCullingDropsTheCounterClockwiseTriangle) {
  struct Case {
    int nMode;
    bool bReverse;
    bool bClockwiseShown, bCounterClockwiseShown;
  };
  const Case cases[] = {{1, false, true, false}, {0, false, true, true}, {2, false, true, true},
                        {1, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode << (c.bReverse ? " reversed" : ""));
    m_body.Release();
    StartWithCamera();
    ASSERT_EQ(c.bReverse ? m_body.SetReverseCullMode(c.nMode) : m_body.SetCullMode(c.nMode), TRUE);
    Triangle(-12, -8, -2, 8, 0.0f, kRed);
    const float afCounterClockwise[3][3] = {{2, -8, 0}, {12, -8, 0}, {7, 8, 0}};
    ASSERT_EQ(m_body.DrawTriangle(afCounterClockwise, kGreen, kGreen, kGreen), TRUE);
    const D3D9Testing::CImage image = Frame();
    EXPECT_TRUE(Near(image.At(20, 30), c.bClockwiseShown ? 255 : 0, 0, 0));
    EXPECT_TRUE(Near(image.At(44, 30), 0, c.bCounterClockwiseShown ? 255 : 0, 0));
  }
}

TEST_F(PixelTest, ClearReachesOnlyTheViewport) {
  StartWithCamera();
  ScreenQuad(0, 0, kWidth, kHeight, kRed);
  DeviceInfo& info = *m_body.GetDeviceInfo();
  info.m_Viewport = D3DVIEWPORT9{8, 4, 40, 30, 0.0f, 1.0f};
  ASSERT_EQ(Device()->SetViewport(&info.m_Viewport), D3D_OK);
  ASSERT_EQ(m_body.Clear(), TRUE);
  ASSERT_EQ(m_body.EndToDraw(), TRUE);
  ASSERT_EQ(m_body.Flip(), TRUE);
  D3D9Testing::CImage image;
  ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
  for (UINT y = 0; y < image.height; ++y) {
    for (UINT x = 0; x < image.width; ++x) {
      const bool bInside = x >= 8 && x < 48 && y >= 4 && y < 34;
      ASSERT_TRUE(Near(image.At(x, y), bInside ? 0 : 255, 0, 0)) << x << "," << y;
    }
  }
}

// Lines lie on the rows Direct3D puts them on: its pixel centres are on integer coordinates.
TEST_F(PixelTest, AScreenQuadCoversExactlyItsPixelsAndLinesTheirRows) {
  StartWithCamera();
  ScreenQuad(10, 6, 30, 20, kBlue);
  ASSERT_EQ(m_body.DrawLine2D(2, 40, 60, 40, kGreen), TRUE);
  // World y -2.5 projects onto row 30.
  ASSERT_EQ(m_body.DrawLine(-10.0f, -2.5f, 0.0f, 10.0f, -2.5f, 0.0f, kRed), TRUE);
  const D3D9Testing::CImage image = Frame();
  for (UINT y = 0; y < 28; ++y) {
    for (UINT x = 0; x < image.width; ++x) {
      const bool bInside = x >= 10 && x < 30 && y >= 6 && y < 20;
      ASSERT_TRUE(Near(image.At(x, y), 0, 0, bInside ? 255 : 0)) << x << "," << y;
    }
  }
  for (UINT x = 2; x < 60; ++x) EXPECT_TRUE(Near(image.At(x, 40), 0, 255, 0)) << "x " << x;
  for (UINT x = 10; x < 54; ++x) EXPECT_TRUE(Near(image.At(x, 30), 255, 0, 0)) << "x " << x;
  EXPECT_TRUE(Near(image.At(30, 29), 0, 0, 0));
  EXPECT_TRUE(Near(image.At(30, 31), 0, 0, 0));
  EXPECT_TRUE(Near(image.At(30, 39), 0, 0, 0));
  EXPECT_TRUE(Near(image.At(30, 41), 0, 0, 0));
  EXPECT_EQ(m_body.GetZBufferMode(), 1);
}

// Linear fog from 15 to 35 units: white before it, half fogged in its middle, all fog past it.
TEST_F(PixelTest, LinearFogRampsWithTheDistance) {
  StartWithCamera();
  ASSERT_EQ(m_body.StartFogLiner(15.0f, 35.0f, 0xFF0000FF), TRUE);
  Rectangle(-20, -20, 0, 20, 0.0f, 0xFFFFFFFF);           // 10 away
  Rectangle(0, 0, 60, 60, -15.0f, 0xFFFFFFFF);            // 25 away
  Rectangle(0, -100, 100, 0, -40.0f, 0xFFFFFFFF);         // 50 away
  const D3D9Testing::CImage image = Frame();
  EXPECT_TRUE(Near(image.At(16, 24), 255, 255, 255));
  EXPECT_TRUE(Near(image.At(48, 12), 128, 128, 255, 4));
  EXPECT_TRUE(Near(image.At(48, 36), 0, 0, 255));
  ASSERT_EQ(m_body.StopFog(), TRUE);
}

TEST_F(PixelTest, BlendingIsNormalInModeOneAndAdditiveInModeTwo) {
  struct Case {
    int nMode;
    int nRed, nGreen;
  };
  // Half-transparent green over red.
  const Case cases[] = {{1, 128, 128}, {2, 255, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha mode " << c.nMode);
    m_body.Release();
    StartWithCamera();
    ASSERT_EQ(m_body.SetZBufferMode(0), TRUE);
    ScreenQuad(0, 0, kWidth, kHeight, 0xFFFF0000);
    ASSERT_EQ(m_body.SetAlphaMode(c.nMode), TRUE);
    ScreenQuad(16, 12, 48, 36, 0x8000FF00);
    const D3D9Testing::CImage image = Frame();
    EXPECT_TRUE(Near(image.At(32, 24), c.nRed, c.nGreen, 0, 2));
    EXPECT_TRUE(Near(image.At(4, 4), 255, 0, 0));
  }
}

}  // namespace

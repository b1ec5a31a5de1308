// What the real device puts on screen, read back from the presented image.

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

#include "CDeviceFixture.h"
#include "D3D9Rasterizer.h"
#include "platform/D3DX9.h"
#include "platform/d3d9/CPresentOverlays.h"

namespace {

// Values are 0xAARRGGBB, the layout of D3DCOLOR. Checks go through Rgb and compare black with a
// plain 0, so alpha takes no part in them.
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;
constexpr D3DCOLOR kBlack = 0xFF000000u;
constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;

// SetRenderState takes a DWORD even for float states, so the float travels as its bit pattern, not
// as a converted number: 2.0f becomes 0x40000000, where a cast would give 2. The memcpy avoids
// reading a float through a DWORD pointer.
DWORD FloatBits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Tests start from a created device with lighting off and a black target. GLDeviceLightingTest
// builds on this and turns lighting back on.
class GLDevicePixelTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice());
    // Direct3D lights vertices by default, which would replace the vertex colours that these tests
    // read back.
    ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ClearAll(kBlack);
  }

  // The list is not indexed, so vertices must hold three entries per triangle. DrawPrimitiveUP is
  // done with the array when it returns, so callers may pass locals. A failed ASSERT leaves only
  // this helper and the calling test runs on.
  void DrawColorTriangles(const CColorVertex* vertices, UINT triangles) {
    BeginScene();
    ASSERT_EQ(m_pDevice->SetFVF(kColorFVF), D3D_OK);
    ASSERT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, vertices, sizeof(CColorVertex)), D3D_OK);
  }

  // A textured screen quad whose texels map one to one onto [left, left + w) x [top, top + h).
  void DrawTexturedQuad(IDirect3DTexture9* texture, float left, float top, float w, float h, D3DCOLOR color = kWhite) {
    // The texture stays bound to stage 0 after the call, so a later draw that should be untextured
    // has to unbind it.
    BeginScene();
    ASSERT_EQ(m_pDevice->SetTexture(0, texture), D3D_OK);
    DrawScreenQuad(left, top, left + w, top + h, color);
  }

  // The caller owns the returned reference and must release it. Texels are written as whole
  // DWORDs, so only 32-bit formats fit. The callback is a plain function pointer, so a lambda
  // passed here cannot capture anything.
  IDirect3DTexture9* MakeTexture(UINT w, UINT h, D3DFORMAT format, DWORD (*texel)(UINT x, UINT y)) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(m_pDevice->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Rows are stepped by Pitch in bytes, because a locked row may be longer than w * 4. Only
    // within a row does the DWORD index apply.
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w; ++x)
        reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = texel(x, y);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return texture;
  }

  // A screen-sized render-target texture and its surface.
  bool MakeRenderTarget(IDirect3DTexture9** texture, IDirect3DSurface9** surface) {
    // The && keeps GetSurfaceLevel from running on a texture that was not created. The surface is
    // a second reference, so callers release both. Direct3D allows render targets only in the
    // default pool.
    return SUCCEEDED(m_pDevice->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                              D3DPOOL_DEFAULT, texture, nullptr)) &&
           SUCCEEDED((*texture)->GetSurfaceLevel(0, surface));
  }

  // Counts the pixels of a colour inside and outside a rectangle.
  static void ExpectRectangle(const D3D9Testing::CImage& image, UINT left, UINT top, UINT right, UINT bottom,
                              D3DCOLOR inside, D3DCOLOR outside) {
    // Only the first five wrong pixels are printed, to keep a wholly wrong image readable, but the
    // count goes on so the last check reports the full number.
    int wrong = 0;
    for (UINT y = 0; y < image.height; ++y)
      for (UINT x = 0; x < image.width; ++x) {
        // The rectangle is half open: right and bottom are the first column and row outside it.
        // With left equal to right nothing is inside, which turns the check into "the whole image
        // has the outside colour".
        bool in = x >= left && x < right && y >= top && y < bottom;
        if (Rgb(image.At(x, y)) != Rgb(in ? inside : outside)) {
          if (wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.At(x, y);
          ++wrong;
        }
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(GLDevicePixelTest, TopOfTheViewportIsTheTopOfTheImage) {
  // A screen quad over the top rows, and a world triangle above the centre with identity matrices.
  DrawScreenQuad(0, 0, kWidth, 8, kRed);
  // y from 1 down to 0.5 in clip space is the top quarter of the image. The triangle also covers
  // the pixel read at (kWidth / 2, 2) and is drawn later, so red there needs the quad to be nearer
  // than 0.5.
  const CColorVertex up[3] = {{-1, 1, 0.5f, kGreen}, {1, 1, 0.5f, kGreen}, {-1, 0.5f, 0.5f, kGreen}};
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  DrawColorTriangles(up, 1);
  D3D9Testing::CImage image = Present();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_EQ(Rgb(image.At(kWidth / 2, 2)), Rgb(kRed));
  EXPECT_EQ(Rgb(image.At(2, 10)), Rgb(kGreen));  // y = 1 in clip space is the top edge
  EXPECT_EQ(Rgb(image.At(2, kHeight - 2)), Rgb(kBlack));
}

TEST_F(GLDevicePixelTest, ScreenQuadCoversExactlyItsPixels) {
  DrawScreenQuad(10, 12, 20, 30, kRed);
  // Comparing the whole image catches a quad that is a pixel too large as well as one too small.
  // The lit area must be 10 columns by 18 rows.
  ExpectRectangle(Present(), 10, 12, 20, 30, kRed, kBlack);
}

TEST_F(GLDevicePixelTest, TexelColumnKLandsOnPixelXPlusK) {
  // A texel's colour encodes its own position, so a shift, flip or swap of axes shows in the
  // value. Texel (3, 2) is 0x604000 and must land on pixel (8, 9). The largest step, 7 * 32 = 224,
  // still fits a byte.
  IDirect3DTexture9* texture =
      MakeTexture(8, 8, D3DFMT_X8R8G8B8, [](UINT x, UINT y) -> DWORD { return 0xFF000000u | (x * 32) << 16 | (y * 32) << 8; });
  DrawTexturedQuad(texture, 5, 7, 8, 8);
  D3D9Testing::CImage image = Present();
  for (UINT y = 0; y < 8; ++y)
    for (UINT x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
      EXPECT_EQ(Rgb(image.At(5 + x, 7 + y)), (x * 32) << 16 | (y * 32) << 8);
    }
  // Columns 4 and 13 are the neighbours of the quad's columns 5 to 12, so a texture that bleeds
  // over an edge is caught here.
  EXPECT_EQ(Rgb(image.At(4, 7)), 0u);
  EXPECT_EQ(Rgb(image.At(13, 7)), 0u);
  texture->Release();
}

// Direct3D's pixel centres sit on integer coordinates for every primitive, screen-space or
// transformed: a quad over 0.5 to 2.5 lights pixels 1 and 2, and one edge on a centre takes it
// only as a left or top edge.
TEST_F(GLDevicePixelTest, QuadsCoverThePixelCentresDirect3DPutsInsideThem) {
  struct Case {
    const char* name;
    float left, top, right, bottom;
    bool transformed;  // drawn through identity matrices from clip space
  };
  // The quarter-pixel quad from 10.25 to 13.75 holds the centres 11, 12 and 13, and its rows 3.75
  // to 9.5 hold 4 to 9, so 18 pixels are lit. The one partly off the target keeps columns 0 to 4
  // and rows 0 and 1.
  const Case cases[] = {
      {"half-pixel corners", 0.5f, 0.5f, 2.5f, 2.5f, false},
      {"integer corners", 1, 1, 3, 3, false},
      {"quarter-pixel corners", 10.25f, 3.75f, 13.75f, 9.5f, false},
      {"partly off the target", -0.5f, -1.0f, 4.5f, 1.5f, false},
      {"transformed, half-pixel corners", 0.5f, 0.5f, 2.5f, 2.5f, true},
      {"transformed, quarter-pixel corners", 20.25f, 30.75f, 23.75f, 33.5f, true},
  };
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll(kBlack);
    if (c.transformed) {
      // Screen x = (clip x + 1) * width / 2 and y = (1 - clip y) * height / 2: no offset of its own.
      auto clipX = [](float x) { return 2 * x / kWidth - 1; };
      auto clipY = [](float y) { return 1 - 2 * y / kHeight; };
      const CColorVertex tl{clipX(c.left), clipY(c.top), 0.5f, kRed}, tr{clipX(c.right), clipY(c.top), 0.5f, kRed};
      const CColorVertex bl{clipX(c.left), clipY(c.bottom), 0.5f, kRed};
      const CColorVertex br{clipX(c.right), clipY(c.bottom), 0.5f, kRed};
      // The two triangles share the edge from tr to bl. Pixel centres on it belong to one of them
      // by the fill rule, so no gap may show along the diagonal.
      const CColorVertex quad[6] = {tl, tr, bl, bl, tr, br};
      DrawColorTriangles(quad, 2);
    } else {
      DrawScreenQuad(c.left, c.top, c.right, c.bottom, kRed);
    }
    const D3D9Testing::CImage image = Present();
    // The expected picture comes from a rasterizer on the CPU, given the same corners in pixels
    // even when the device got them in clip space. Texture coordinates are zero because only
    // coverage matters here, so tx and ty are ignored.
    CD3D9Rasterizer reference;
    reference.AddQuad({c.left, c.top, 0, 0}, {c.right, c.top, 0, 0}, {c.left, c.bottom, 0, 0},
                      {c.right, c.bottom, 0, 0});
    int lit = 0;
    for (UINT y = 0; y < image.height; ++y)
      for (UINT x = 0; x < image.width; ++x) {
        int tx, ty;
        const CD3D9Rasterizer::Result expected = reference.Texel(static_cast<int>(x), static_cast<int>(y), 1, 1, &tx, &ty);
        // A pixel the reference cannot decide has no expected colour, so new cases must avoid such
        // corners. ASSERT also ends the test at the first bad pixel instead of reporting
        // thousands.
        ASSERT_NE(expected, CD3D9Rasterizer::kUndecided) << x << "," << y;
        lit += expected == CD3D9Rasterizer::kInside;
        ASSERT_EQ(Rgb(image.At(x, y)), Rgb(expected == CD3D9Rasterizer::kInside ? kRed : kBlack)) << x << "," << y;
      }
    // Without this, a quad that the reference finds empty would pass against an untouched black
    // image.
    EXPECT_GT(lit, 0);
  }
}

// At one texel per pixel, a quad on integer corners samples every pixel on the boundary between
// two texels, so linear filtering blends them half and half; moved half a pixel up and left it
// samples texel centres and stays sharp.
TEST_F(GLDevicePixelTest, LinearFilteringAtOneToOneBlendsUnlessTheQuadIsMovedHalfAPixel) {
  // Static storage lets the lambda below read the table without capturing it, which MakeTexture's
  // function pointer requires.
  static const DWORD kColumns[4] = {0, 80, 160, 240};
  IDirect3DTexture9* texture =
      MakeTexture(4, 4, D3DFMT_X8R8G8B8, [](UINT x, UINT) -> DWORD { return 0xFF000000u | kColumns[x] << 16; });
  ASSERT_EQ(m_pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR), D3D_OK);
  ASSERT_EQ(m_pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
  // At u = 0 the filter reaches half a texel past the left edge. Clamping blends texel 0 with
  // itself and gives 0; wrapping would mix in texel 3 and give (0 + 240) / 2 = 120.
  ASSERT_EQ(m_pDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
  ASSERT_EQ(m_pDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP), D3D_OK);
  DrawTexturedQuad(texture, 8, 8, 4, 4);
  // The quad starts at 19.5, so pixel 20 lies half a pixel inside it and samples u = 0.5 / 4 =
  // 0.125, the exact centre of texel 0.
  DrawTexturedQuad(texture, 19.5f, 7.5f, 4, 4);
  const D3D9Testing::CImage image = Present();
  for (UINT k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "column " << k);
    // Pixel 8 + k samples u = k / 4: texels k - 1 and k, the first clamped to texel 0.
    const int blended = static_cast<int>(kColumns[k == 0 ? 0 : k - 1] + kColumns[k]) / 2;
    EXPECT_NEAR(Red(image.At(8 + k, 10)), blended, 2);
    // Samples on texel centres give a neighbour no weight, so this is compared exactly, while the
    // blended row above is allowed a rounding error of 2.
    EXPECT_EQ(Red(image.At(20 + k, 9)), static_cast<int>(kColumns[k]));
  }
  texture->Release();
}

TEST_F(GLDevicePixelTest, DepthRunsFromZeroToOneAndEqualDepthPasses) {
  struct Case {
    float z;
    bool drawn;
  };
  // Direct3D clips depth to 0..1, both ends included. The -0.5 case matters because it lies inside
  // OpenGL's own -1..1 range and would be drawn if depth were passed on unconverted.
  const Case cases[] = {{-0.5f, false}, {0.0f, true}, {0.5f, true}, {0.99f, true}, {1.5f, false}};
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.z);
    // The clear has to reset depth as well as colour: the triangle at z 0 would otherwise hide the
    // one at 0.5 that follows it.
    ClearAll(kBlack);
    const CColorVertex tri[3] = {{-1, 1, c.z, kRed}, {1, 1, c.z, kRed}, {-1, -1, c.z, kRed}};
    DrawColorTriangles(tri, 1);
    EXPECT_EQ(Rgb(Present().At(4, 4)), c.drawn ? Rgb(kRed) : 0u);
  }
  // Direct3D tests depth less-or-equal: a second draw at the same depth wins.
  ClearAll(kBlack);
  const CColorVertex first[3] = {{-1, 1, 0.5f, kRed}, {1, 1, 0.5f, kRed}, {-1, -1, 0.5f, kRed}};
  const CColorVertex second[3] = {{-1, 1, 0.5f, kBlue}, {1, 1, 0.5f, kBlue}, {-1, -1, 0.5f, kBlue}};
  const CColorVertex behind[3] = {{-1, 1, 0.6f, kGreen}, {1, 1, 0.6f, kGreen}, {-1, -1, 0.6f, kGreen}};
  // One read settles both rules. Red stores depth 0.5, blue passes at the same 0.5 and replaces
  // it, and green at 0.6 fails. A strict less test would leave red, and no depth test would leave
  // green.
  DrawColorTriangles(first, 1);
  DrawColorTriangles(second, 1);
  DrawColorTriangles(behind, 1);
  EXPECT_EQ(Rgb(Present().At(4, 4)), Rgb(kBlue));
}

TEST_F(GLDevicePixelTest, CullModeCullsTheWindingItNames) {
  // Windings as seen on screen, for screen-space and for world vertices.
  const CScreenVertex screenClockwise[3] = {{0, 0, 0, 1, kRed, 0, 0}, {40, 0, 0, 1, kRed, 0, 0}, {0, 40, 0, 1, kRed, 0, 0}};
  // The screen arrays have y pointing down and the world arrays y pointing up, yet both are named
  // for how they turn on screen. From the top left corner, going right first is clockwise and
  // going down first is counter-clockwise.
  const CScreenVertex screenCounter[3] = {{0, 0, 0, 1, kRed, 0, 0}, {0, 40, 0, 1, kRed, 0, 0}, {40, 0, 0, 1, kRed, 0, 0}};
  const CColorVertex worldClockwise[3] = {{-1, 1, 0.5f, kRed}, {1, 1, 0.5f, kRed}, {-1, -1, 0.5f, kRed}};
  const CColorVertex worldCounter[3] = {{-1, 1, 0.5f, kRed}, {-1, -1, 0.5f, kRed}, {1, 1, 0.5f, kRed}};
  struct Case {
    const char* name;
    DWORD cull;
    bool clockwise;
    bool drawn;
  };
  const Case cases[] = {
      {"ccw culled under CCW", D3DCULL_CCW, false, false}, {"cw drawn under CCW", D3DCULL_CCW, true, true},
      {"ccw drawn under NONE", D3DCULL_NONE, false, true}, {"cw culled under CW", D3DCULL_CW, true, false},
      {"ccw drawn under CW", D3DCULL_CW, false, true},
  };
  for (const Case& c : cases) {
    // Each case runs for both kinds of vertex, since the flip of y between them could reverse the
    // winding for one kind and not the other.
    for (int pretransformed = 0; pretransformed < 2; ++pretransformed) {
      SCOPED_TRACE(testing::Message() << c.name << (pretransformed ? " (screen)" : " (world)"));
      ClearAll(kBlack);
      ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, c.cull), D3D_OK);
      BeginScene();
      if (pretransformed) {
        ASSERT_EQ(m_pDevice->SetFVF(kScreenFVF), D3D_OK);
        ASSERT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, c.clockwise ? screenClockwise : screenCounter,
                                             sizeof(CScreenVertex)),
                  D3D_OK);
      } else {
        DrawColorTriangles(c.clockwise ? worldClockwise : worldCounter, 1);
      }
      // Pixel (3, 3) lies well inside the screen triangle, where x + y stays below 40, and inside
      // the world triangle over the upper left half, so one read works for both.
      EXPECT_EQ(Rgb(Present().At(3, 3)), c.drawn ? Rgb(kRed) : 0u);
    }
  }
}

TEST_F(GLDevicePixelTest, ClearTouchesOnlyTheViewport) {
  // The viewport is given as x, y, width and height, so it ends at column 16 + 24 = 40 and row 8 +
  // 20 = 28.
  D3DVIEWPORT9 viewport{16, 8, 24, 20, 0.0f, 1.0f};
  ASSERT_EQ(m_pDevice->SetViewport(&viewport), D3D_OK);
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0), D3D_OK);
  ExpectRectangle(Present(), 16, 8, 40, 28, kRed, kBlack);
  // Rectangles are cut to the viewport too.
  ClearAll(kBlack);
  // The first rectangle overlaps the viewport only in columns 16 to 19 and rows 8 to 11. The
  // second lies wholly outside it and must clear nothing.
  const RECT rects[2] = {{0, 0, 20, 12}, {60, 40, 64, 48}};
  ASSERT_EQ(m_pDevice->Clear(2, rects, D3DCLEAR_TARGET, kRed, 1.0f, 0), D3D_OK);
  ExpectRectangle(Present(), 16, 8, 20, 12, kRed, kBlack);
}

TEST_F(GLDevicePixelTest, ScreenVerticesAreRenderTargetPixelsClippedToTheViewport) {
  D3DVIEWPORT9 viewport{16, 8, 24, 20, 0.0f, 1.0f};
  ASSERT_EQ(m_pDevice->SetViewport(&viewport), D3D_OK);
  // Pre-transformed vertices are not moved by the viewport's origin. The quad stays at 0 to 20 and
  // loses what lies left of 16 and above 8; with an offset it would start at (16, 8) and be 20
  // wide.
  DrawScreenQuad(0, 0, 20, 12, kRed);
  ExpectRectangle(Present(), 16, 8, 20, 12, kRed, kBlack);
}

TEST_F(GLDevicePixelTest, LinearFogFollowsEyeDepth) {
  D3DXMATRIX projection, view, world;
  D3DXMatrixPerspectiveFovRH(&projection, 1.5f, 1.0f, 1.0f, 100.0f);
  D3DXMatrixIdentity(&view);
  ASSERT_EQ(m_pDevice->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
  ASSERT_EQ(m_pDevice->SetTransform(D3DTS_VIEW, &view), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_FOGENABLE, TRUE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR), D3D_OK);
  // White geometry fading into black fog makes the red channel a direct reading of the fog factor:
  // 255 is clear and 0 is full fog.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_FOGCOLOR, kBlack), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_FOGSTART, FloatBits(2.0f)), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_FOGEND, FloatBits(10.0f)), D3D_OK);
  struct Case {
    float depth;
    float scale;  // drawn through the 1/scale-in-_44 world matrix
    float fogged;
  };
  // The factor is (end - depth) / (end - start), so depth 4 gives (10 - 4) / 8 = 0.75. Depth 12
  // lies past the end and clamps to 0.
  const Case cases[] = {{2.0f, 1, 1.0f}, {4.0f, 1, 0.75f}, {6.0f, 1, 0.5f}, {8.0f, 1, 0.25f},
                        {12.0f, 1, 0.0f}, {6.0f, 2, 0.5f}, {4.0f, 0.5f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " scale " << c.scale);
    ClearAll(kBlack);
    D3DXMatrixTranslation(&world, 0, 0, -c.depth);
    world._11 = world._22 = world._33 = 1.0f;
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, 1, 1, 1);
    // The _44 entry leaves positions with w = 1 / scale, so the true eye depth appears only after
    // dividing by w. At depth 6 and scale 2, z is -3 and w is 0.5; fog taken from the undivided 3
    // would be 0.875 instead of 0.5.
    scaling._44 = 1.0f / c.scale;
    world = scaling * world;
    ASSERT_EQ(m_pDevice->SetTransform(D3DTS_WORLD, &world), D3D_OK);
    // Dividing by w multiplies x and y by scale, so the corners shrink by the same amount
    // beforehand and the quad keeps its size across the cases.
    const float s = 2.0f / c.scale;
    const CColorVertex quad[6] = {{-s, s, 0, kWhite}, {s, s, 0, kWhite}, {-s, -s, 0, kWhite},
                                  {-s, -s, 0, kWhite}, {s, s, 0, kWhite}, {s, -s, 0, kWhite}};
    DrawColorTriangles(quad, 2);
    EXPECT_NEAR(Red(Present().At(kWidth / 2, kHeight / 2)), 255.0f * c.fogged, 3.0f);
  }
}

TEST_F(GLDevicePixelTest, AlphaBlendingAndAlphaTest) {
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), D3D_OK);
  DrawScreenQuad(0, 0, 32, 16, kRed);
  DrawScreenQuad(0, 0, 32, 16, 0x800000FFu);  // batched with the first: order must hold
  // The state changes while the first two quads may still be waiting in a batch, and they must be
  // drawn with the old factor. With D3DBLEND_ONE, red at (8, 8) would stay 255 instead of falling
  // to 127.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE), D3D_OK);
  DrawScreenQuad(32, 0, 64, 16, kRed);
  DrawScreenQuad(32, 0, 64, 16, 0x800000FFu);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
  // The two alphas sit on either side of the reference: 0x7F fails the greater-or-equal test and
  // 0x80 just passes. Blending is off by now, so the quad that passes writes full green.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHAREF, 0x80), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), D3D_OK);
  DrawScreenQuad(0, 20, 16, 40, 0x7F00FF00u);
  DrawScreenQuad(16, 20, 32, 40, 0x8000FF00u);
  D3D9Testing::CImage image = Present();
  DWORD normal = image.At(8, 8), additive = image.At(40, 8);
  // Alpha 0x80 is 128 / 255, so blue is 128 and the red below keeps 255 * 127 / 255 = 127. In the
  // additive pair red keeps its full 255.
  EXPECT_NEAR(Red(normal), 127, 2);
  EXPECT_NEAR(Blue(normal), 128, 2);
  EXPECT_EQ(Red(additive), 255);
  EXPECT_NEAR(Blue(additive), 128, 2);
  EXPECT_EQ(Rgb(image.At(8, 30)), 0u);
  EXPECT_EQ(Rgb(image.At(24, 30)), Rgb(kGreen));
}

TEST_F(GLDevicePixelTest, TextureStagesCombineTexelAndVertexColour) {
  IDirect3DTexture9* texture =
      MakeTexture(4, 4, D3DFMT_A8R8G8B8, [](UINT, UINT) -> DWORD { return 0x80FFFF00u; });  // yellow, half alpha
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), D3D_OK);
  struct Case {
    const char* name;
    DWORD alphaOp;
    int red, green;  // over black, with a vertex colour of red at half alpha
  };
  // Direct3D's default alpha is the texel's alone; the game modulates it with the vertex's.
  const Case cases[] = {{"default alpha", D3DTOP_SELECTARG1, 128, 0}, {"modulated alpha", D3DTOP_MODULATE, 64, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll(kBlack);
    ASSERT_EQ(m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp), D3D_OK);
    // The second argument counts only under MODULATE; SELECTARG1 ignores it. Texture stage states
    // persist, so both are set again for each case.
    ASSERT_EQ(m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE), D3D_OK);
    DrawTexturedQuad(texture, 0, 0, 4, 4, 0x80FF0000u);
    DWORD pixel = Present().At(1, 1);
    EXPECT_NEAR(Red(pixel), c.red, 2);
    EXPECT_NEAR(Green(pixel), c.green, 2);
  }
  texture->Release();
}

TEST_F(GLDevicePixelTest, RenderTargetTextureDrawsBackTheRightWayUp) {
  IDirect3DTexture9* target = nullptr;
  IDirect3DSurface9* surface = nullptr;
  ASSERT_TRUE(MakeRenderTarget(&target, &surface));
  // GetBackBuffer adds a reference, released at the end. The surface is kept because it is needed
  // to point the device back at the window.
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, surface), D3D_OK);
  ClearAll(kBlack);
  DrawScreenQuad(0, 0, kWidth, kHeight / 2, kRed);
  D3D9Testing::CImage inside;
  // Reading the target itself first separates a target drawn upside down from one that is only
  // sampled upside down later.
  ASSERT_TRUE(D3D9Testing::ReadRenderTarget(m_pDevice, &inside));
  EXPECT_EQ(Rgb(inside.At(4, 4)), Rgb(kRed));
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, backBuffer), D3D_OK);
  // Blue is in neither half of the texture, so a pixel that the quad misses cannot pass for the
  // black lower half.
  ClearAll(kBlue);
  DrawTexturedQuad(target, 0, 0, kWidth, kHeight);
  ExpectRectangle(Present(), 0, 0, kWidth, kHeight / 2, kRed, kBlack);
  surface->Release();
  backBuffer->Release();
  target->Release();
}

TEST_F(GLDevicePixelTest, TargetsMadeBetweenDrawsLeaveTheDrawsWhereTheyWere) {
  IDirect3DTexture9* texture = MakeTexture(2, 2, D3DFMT_X8R8G8B8, [](UINT, UINT) -> DWORD { return kGreen; });
  DrawTexturedQuad(texture, 0, 0, 8, 8);
  IDirect3DTexture9* target = nullptr;
  IDirect3DSurface9* surface = nullptr;
  // The new target is never set on the device. Creating it must not redirect the quad drawn
  // before, which may still be batched, nor the one drawn after.
  ASSERT_TRUE(MakeRenderTarget(&target, &surface));
  DrawTexturedQuad(texture, 8, 0, 8, 8);
  D3D9Testing::CImage image = Present();
  EXPECT_EQ(Rgb(image.At(2, 2)), Rgb(kGreen));
  EXPECT_EQ(Rgb(image.At(10, 2)), Rgb(kGreen));
  surface->Release();
  target->Release();
  texture->Release();
}

TEST_F(GLDevicePixelTest, RenderTargetsShareTheBackBuffersDepth) {
  IDirect3DTexture9* target = nullptr;
  IDirect3DSurface9* surface = nullptr;
  ASSERT_TRUE(MakeRenderTarget(&target, &surface));
  // Depth 0.5 is written while the back buffer is current. SetRenderTarget swaps only the colour
  // surface, so the depth surface and its contents stay in use.
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.5f, 0), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, surface), D3D_OK);
  // Only colour is cleared here. Adding D3DCLEAR_ZBUFFER would reset depth to 1, and the red quad
  // at 0.7 would then show.
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0), D3D_OK);
  DrawScreenQuad(0, 0, 16, 16, kRed, 0.7f);  // behind the depth cleared on the back buffer
  DrawScreenQuad(16, 0, 32, 16, kGreen, 0.3f);
  D3D9Testing::CImage image;
  ASSERT_TRUE(D3D9Testing::ReadRenderTarget(m_pDevice, &image));
  EXPECT_EQ(Rgb(image.At(4, 4)), 0u);
  EXPECT_EQ(Rgb(image.At(20, 4)), Rgb(kGreen));
  surface->Release();
  target->Release();
}

// A test must call LookFrom before DrawFacingQuad, because SetUp sets a projection but no view.
// Without one the eye would lie in the quad's own plane.
class GLDeviceLightingTest : public GLDevicePixelTest {
 protected:
  struct CNormalVertex {
    float x, y, z, nx, ny, nz;
  };

  void SetUp() override {
    GLDevicePixelTest::SetUp();
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovRH(&projection, 1.5f, 1.0f, 1.0f, 100.0f);
    ASSERT_EQ(m_pDevice->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_LIGHTING, TRUE), D3D_OK);
    ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    // The zeroed start leaves no emissive or specular part. With white diffuse and ambient, the
    // pixel shows the strength of the light itself.
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    ASSERT_EQ(m_pDevice->SetMaterial(&material), D3D_OK);
  }

  // Up is the y axis, so the eye must not lie on that axis, where up and the line of sight are
  // parallel and the matrix breaks down. D3DXMatrixLookAtRH returns its output pointer, which lets
  // it be passed straight on.
  void LookFrom(float x, float y, float z) {
    D3DXMATRIX view;
    D3DXVECTOR3 eye(x, y, z), at(0, 0, 0), up(0, 1, 0);
    ASSERT_EQ(m_pDevice->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtRH(&view, &eye, &at, &up)), D3D_OK);
  }

  // A quad in the z = 0 plane facing +z, drawn with or without its normals.
  int DrawFacingQuad(bool normals) {
    ClearAll(kBlack);
    const float s = 1.5f;
    const CNormalVertex quad[6] = {{-s, s, 0, 0, 0, 1},  {s, s, 0, 0, 0, 1}, {-s, -s, 0, 0, 0, 1},
                                   {-s, -s, 0, 0, 0, 1}, {s, s, 0, 0, 0, 1}, {s, -s, 0, 0, 0, 1}};
    BeginScene();
    if (normals) {
      EXPECT_EQ(m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL), D3D_OK);
      EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(CNormalVertex)), D3D_OK);
    } else {
      EXPECT_EQ(m_pDevice->SetFVF(D3DFVF_XYZ), D3D_OK);
      // The stride remains that of the full vertex, so positions are read correctly and the
      // normals are skipped. Neither format carries a colour, so the material supplies it.
      EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(CNormalVertex)), D3D_OK);
    }
    return Red(Present().At(kWidth / 2, kHeight / 2));
  }
};

TEST_F(GLDeviceLightingTest, DirectionalLightStaysInWorldSpaceWhenTheViewMoves) {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  light.Direction = D3DVECTOR{0, 0, -1};  // travelling straight onto the quad's face
  // The light is set once and not again while the eye moves. If it were fixed relative to the eye,
  // the view from (3, 0, 4) would meet the face at a cosine of 4 / 5 and read 204 instead of 255.
  ASSERT_EQ(m_pDevice->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(m_pDevice->LightEnable(0, TRUE), D3D_OK);
  const float eyes[][3] = {{0, 0, 5}, {3, 0, 4}, {0, -3, 4}, {0, 0, 5}};
  for (const auto& eye : eyes) {
    SCOPED_TRACE(testing::Message() << "eye " << eye[0] << "," << eye[1] << "," << eye[2]);
    LookFrom(eye[0], eye[1], eye[2]);
    EXPECT_NEAR(DrawFacingQuad(true), 255, 2);
  }
  // Half way round, the light grazes the face at 60 degrees.
  light.Direction = D3DVECTOR{0, -0.8660254f, -0.5f};
  // The direction has unit length, and its dot product with the reversed normal is 0.5, so the
  // face reads 255 * 0.5, about 128.
  ASSERT_EQ(m_pDevice->SetLight(0, &light), D3D_OK);
  LookFrom(3, 0, 4);
  EXPECT_NEAR(DrawFacingQuad(true), 128, 2);
}

TEST_F(GLDeviceLightingTest, AmbientAloneLightsVerticesWithoutNormals) {
  // Ambient 0x40 times the white material gives 0x40 with no light enabled.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_AMBIENT, 0xFF404040u), D3D_OK);
  LookFrom(0, 0, 5);
  EXPECT_NEAR(DrawFacingQuad(false), 0x40, 1);
  // A light adds nothing to a vertex without a normal.
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  light.Direction = D3DVECTOR{0, 0, -1};
  ASSERT_EQ(m_pDevice->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(m_pDevice->LightEnable(0, TRUE), D3D_OK);
  EXPECT_NEAR(DrawFacingQuad(false), 0x40, 1);
  // The same light does reach vertices with normals: 255 plus the ambient 0x40 saturates at 255.
  // This shows that the light was on during the check before it.
  EXPECT_NEAR(DrawFacingQuad(true), 255, 1);
}

TEST_F(GLDevicePixelTest, TexelsLockedOnAnotherThreadShowInTheNextDraw) {
  IDirect3DTexture9* texture = MakeTexture(4, 4, D3DFMT_X8R8G8B8, [](UINT, UINT) -> DWORD { return kGreen; });
  DrawTexturedQuad(texture, 0, 0, 4, 4);
  // Presenting the green quad first means that the texture has already been used when the other
  // thread changes it, so the red texels must replace what was drawn.
  EXPECT_EQ(Rgb(Present().At(1, 1)), Rgb(kGreen));
  std::thread writer([texture] {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = kRed;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  });
  // The join puts the writer's lock, writes and unlock before the next draw; without it the two
  // threads would race. An ASSERT inside the lambda only ends the lambda, not the test.
  writer.join();
  ClearAll(kBlack);
  DrawTexturedQuad(texture, 0, 0, 4, 4);
  EXPECT_EQ(Rgb(Present().At(1, 1)), Rgb(kRed));
  texture->Release();
}

TEST_F(GLDevicePixelTest, TexelsLockedOnTheDrawingThreadWaitForBatchedDraws) {
  IDirect3DTexture9* texture = MakeTexture(4, 4, D3DFMT_X8R8G8B8, [](UINT, UINT) -> DWORD { return kGreen; });
  DrawTexturedQuad(texture, 0, 0, 4, 4);
  D3DLOCKED_RECT locked;
  // No Present comes between the first quad and this lock, so that quad may still be waiting in a
  // batch. It must keep the green texels it was drawn with, while the second quad shows the red
  // ones.
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = kRed;
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  DrawTexturedQuad(texture, 8, 0, 4, 4);
  D3D9Testing::CImage image = Present();
  EXPECT_EQ(Rgb(image.At(1, 1)), Rgb(kGreen));
  EXPECT_EQ(Rgb(image.At(9, 1)), Rgb(kRed));
  texture->Release();
}

TEST_F(GLDevicePixelTest, PointSpritesShowTheirTextureUpright) {
  IDirect3DTexture9* texture =
      MakeTexture(2, 2, D3DFMT_X8R8G8B8, [](UINT, UINT y) -> DWORD { return y == 0 ? kRed : kBlue; });
  BeginScene();
  ASSERT_EQ(m_pDevice->SetTexture(0, texture), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_POINTSIZE, FloatBits(16.0f)), D3D_OK);
  // With point sprites on, the texture is spread over the whole point and the vertex's own
  // coordinates are not used. White leaves the texel colours as they are.
  const CScreenVertex point{32, 24, 0, 1, kWhite, 0, 0};
  ASSERT_EQ(m_pDevice->SetFVF(kScreenFVF), D3D_OK);
  ASSERT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof point), D3D_OK);
  D3D9Testing::CImage image = Present();
  // A size of 16 around row 24 covers rows 16 to 32. Row 18 lies in the upper half and shows texel
  // row 0, row 29 lies in the lower half, and row 10 is above the sprite.
  EXPECT_EQ(Rgb(image.At(32, 18)), Rgb(kRed));
  EXPECT_EQ(Rgb(image.At(32, 29)), Rgb(kBlue));
  EXPECT_EQ(Rgb(image.At(32, 10)), 0u);
  texture->Release();
}

// A picture of one colour for one window, as a movie player would register.
class CFlatOverlay : public IPresentOverlay {
 public:
  // The buffer holds two pixels of four bytes. Copying the DWORD on a little-endian machine stores
  // blue, green, red and the unused byte, so 0x0000FF00 is green.
  CFlatOverlay(HWND owner, RECT position, DWORD bgrx) : m_owner(owner), m_position(position), m_pixels(4 * 2, 0) {
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::memcpy(&m_pixels[i], &bgrx, 4);
  }
  // The callback runs once for the matching window and not at all for another. The frame points
  // into m_pixels, so the overlay has to outlive the use of the pixels.
  void DrawOverlay(HWND owner, void (*draw)(const CPresentOverlayFrame&, void*), void* user) override {
    if (owner == m_owner) draw({this, m_pixels.data(), 2, 1, m_position, m_serial}, user);
  }
  unsigned m_serial = 1;

 private:
  HWND m_owner;
  RECT m_position;
  std::vector<BYTE> m_pixels;
};

// Present draws every registered overlay of its window over the back buffer, stretched to its
// rectangle, and only while it is registered.
TEST_F(GLDevicePixelTest, PresentDrawsTheRegisteredOverlaysOfItsWindow) {
  CFlatOverlay mine(m_hWnd, RECT{8, 4, 24, 12}, 0x0000FF00u);  // green
  // This overlay belongs to another window handle and covers the whole image in red, so drawing it
  // by mistake would spoil the picture everywhere.
  CFlatOverlay other(reinterpret_cast<HWND>(0x9999), RECT{0, 0, kWidth, kHeight}, 0x00FF0000u);
  // Both overlays are locals registered by address, so they must be removed before the test
  // returns and destroys them.
  CPresentOverlays::GetInstance().Add(&mine);
  CPresentOverlays::GetInstance().Add(&other);
  ClearAll(kBlue);
  ExpectRectangle(Present(), 8, 4, 24, 12, kGreen, kBlue);
  CPresentOverlays::GetInstance().Remove(&mine);
  CPresentOverlays::GetInstance().Remove(&other);
  ClearAll(kBlue);
  // The empty rectangle makes blue the expected colour of the whole image; the inside colour is
  // never used.
  ExpectRectangle(Present(), 0, 0, 0, 0, kBlack, kBlue);
}

// No device is created in SetUp, because the lockable flag has to be in m_params before
// CreateDevice runs.
class GLDeviceLockableTest : public CDeviceFixture {};

TEST_F(GLDeviceLockableTest, LockableBackBufferMapsItsPixelsBothWays) {
  m_params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  ASSERT_TRUE(CreateDevice());
  ClearAll(kBlue);
  DrawScreenQuad(0, 0, 8, 8, kRed);
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  D3DLOCKED_RECT locked;
  const RECT area{4, 2, 12, 6};
  ASSERT_EQ(backBuffer->LockRect(&locked, &area, 0), D3D_OK);
  // pBits points at the top left of the locked area, not of the surface, so these coordinates are
  // relative to (4, 2). Texel (5, 0) is pixel (9, 2), just right of the red quad, and texel (6, 3)
  // is pixel (10, 5).
  auto texel = [&](int x, int y) -> DWORD& {
    return reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
  };
  EXPECT_EQ(Rgb(texel(0, 0)), Rgb(kRed)) << "the batched quad was drawn before the read";
  EXPECT_EQ(Rgb(texel(5, 0)), Rgb(kBlue));
  texel(6, 3) = kGreen;
  // The refused lock must leave the first one in force: the single unlock after it still succeeds
  // and the green pixel arrives. The call is given the same locked, so texel is not used
  // afterwards.
  EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
  ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
  D3D9Testing::CImage image = Present();
  EXPECT_EQ(Rgb(image.At(10, 5)), Rgb(kGreen));
  EXPECT_EQ(Rgb(image.At(2, 2)), Rgb(kRed));
  EXPECT_EQ(Rgb(image.At(20, 20)), Rgb(kBlue));
  backBuffer->Release();
}

// Locks between two draws share one CPU copy of the back buffer: read back at the first lock,
// written back once, before the GPU next draws, clears, presents or reads.
TEST_F(GLDeviceLockableTest, LocksBetweenDrawsReadBackOnceAndWriteBackOnce) {
  m_params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  ASSERT_TRUE(CreateDevice());
  ClearAll(kBlue);
  DrawScreenQuad(0, 0, 8, 8, kRed);
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  // Locks the whole surface, runs the callback and unlocks. The pitch is handed over in pixels,
  // Pitch / 4, so callbacks index as y * pitch + x.
  auto lockAnd = [&](DWORD flags, const std::function<void(DWORD* pixels, INT pitch)>& use) {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, flags), D3D_OK);
    use(static_cast<DWORD*>(locked.pBits), locked.Pitch / 4);
    ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
  };
  // The counts are running totals, so the test compares them with the values taken in before
  // rather than with zero.
  auto transfers = [] {
    int reads = 0, writes = 0;
    D3D9Testing::GetTargetTransfers(&reads, &writes);
    return std::pair<int, int>(reads, writes);
  };
  const auto before = transfers();
  for (int i = 0; i < 5; ++i) lockAnd(0, [&](DWORD* p, INT pitch) { p[10 * pitch + 10 + i] = kGreen; });
  EXPECT_EQ(transfers(), std::make_pair(before.first + 1, before.second)) << "five locks, one read-back";
  D3D9Testing::CImage image = Present();
  EXPECT_EQ(transfers(), std::make_pair(before.first + 1, before.second + 1)) << "one write-back, at Present";
  for (UINT i = 0; i < 5; ++i) EXPECT_EQ(Rgb(image.At(10 + i, 10)), Rgb(kGreen)) << "pixel " << i;
  EXPECT_EQ(Rgb(image.At(2, 2)), Rgb(kRed));
  EXPECT_EQ(Rgb(image.At(20, 20)), Rgb(kBlue));

  // Present leaves the copy current; a draw makes it stale, and its write-back comes first.
  lockAnd(0, [&](DWORD* p, INT pitch) {
    EXPECT_EQ(Rgb(p[10 * pitch + 10]), Rgb(kGreen));
    p[20 * pitch + 20] = kGreen;
    p[32 * pitch + 32] = kGreen;
  });
  // No new read-back may happen here: the copy from the first lock still matches the back buffer
  // after Present.
  EXPECT_EQ(transfers().first, before.first + 1);
  // The quad covers (32, 32) but not (20, 20). If the locked pixels were written back after it
  // instead of before, (32, 32) would turn green again.
  DrawScreenQuad(30, 30, 40, 40, kRed);
  lockAnd(D3DLOCK_READONLY, [&](DWORD* p, INT pitch) {
    EXPECT_EQ(Rgb(p[32 * pitch + 32]), Rgb(kRed)) << "the draw covers the text before it";
    EXPECT_EQ(Rgb(p[20 * pitch + 20]), Rgb(kGreen));
  });
  // The second read-back comes from the lock after the draw, which made the copy stale. The second
  // write-back is the one forced by the draw; the first came at Present.
  EXPECT_EQ(transfers(), std::make_pair(before.first + 2, before.second + 2));
  image = Present();
  EXPECT_EQ(transfers().second, before.second + 2) << "a read-only lock writes nothing back";
  EXPECT_EQ(Rgb(image.At(32, 32)), Rgb(kRed));
  EXPECT_EQ(Rgb(image.At(20, 20)), Rgb(kGreen));

  // A clear wipes what the locks wrote before it.
  lockAnd(0, [&](DWORD* p, INT pitch) { p[44 * pitch + 4] = kGreen; });
  // The pending green pixel has to be written before the clear or dropped. Written afterwards, it
  // would reappear on the black image.
  ClearAll(kBlack);
  lockAnd(D3DLOCK_READONLY, [&](DWORD* p, INT pitch) { EXPECT_EQ(Rgb(p[44 * pitch + 4]), 0u); });
  EXPECT_EQ(Rgb(Present().At(4, 44)), 0u);
  backBuffer->Release();
}

TEST_F(GLDeviceLockableTest, BackBufferWithoutTheFlagRefusesLocks) {
  // The device is created with the fixture's own parameters, so the refusal below comes from the
  // absent flag alone.
  ASSERT_TRUE(CreateDevice());
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  D3DLOCKED_RECT locked;
  EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
  backBuffer->Release();
}

}  // namespace

// The shell makes its window small and sizes it before the device comes; the whole resized
// window is drawn, not only the corner of its first size.
using GLDeviceWindowTest = CDeviceFixture;

TEST_F(GLDeviceWindowTest, AWindowResizedBeforeTheDeviceIsDrawnWhole) {
  ASSERT_TRUE(MoveWindow(m_hWnd, 0, 0, kWidth * 2, kHeight * 2, TRUE));
  // The order is the point of the test: the window already has its new size when the device is
  // created.
  ASSERT_TRUE(CreateDevice());
  ClearAll(kRed);
  const D3D9Testing::CImage image = Present();
  ASSERT_EQ(image.width, kWidth * 2);
  ASSERT_EQ(image.height, kHeight * 2);
  // The four corners are enough to tell the cases apart. If only the first size were drawn, at
  // most one corner could be red.
  for (const auto& [x, y] : {std::pair<UINT, UINT>{0, 0}, {kWidth * 2 - 1, 0}, {0, kHeight * 2 - 1},
                             {kWidth * 2 - 1, kHeight * 2 - 1}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(Rgb(image.At(x, y)), Rgb(kRed));
  }
}

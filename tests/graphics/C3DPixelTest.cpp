// 3D objects and lights on the real device, read back from the presented image.

#include <gtest/gtest.h>

#include <cmath>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "ReferenceImage.h"

namespace {

class C3DPixelTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    Start(false);
    ASSERT_EQ(m_body.SetPers(60.0f, kWidth, kHeight, 0.5f, 50.0f), TRUE);
  }
  void BeginFrame() {
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
  }
  // A white directional light with the ambient part given, shining along the direction.
  int Sun(float fX, float fY, float fZ, float fAmbient = 0.0f) {
    const int nLight = m_body.AddLight("sun");
    EXPECT_GE(nLight, 0);
    EXPECT_EQ(m_body.SetDirectionalLight(nLight, 1, 1, 1, 0, 0, 0, fAmbient, fAmbient, fAmbient, fX, fY, fZ), TRUE);
    EXPECT_EQ(m_body.ApplyLight(nLight), TRUE);
    return nLight;
  }
};

TEST_F(C3DPixelTest, ALitTexturedCubeUnderTheCameraMatchesItsReference) {
  ASSERT_EQ(m_body.AddTexture("item", FixturePath("Resource/Common/Item.png").c_str(), 0, FALSE), 0);
  const int nCube = m_body.Add3DObject("cube");
  ASSERT_EQ(m_body.AddMesh(nCube, FixturePath("meshes/cube.x").c_str(), 1.0f), 0);
  Sun(-0.5f, -1.0f, -0.8f);
  ASSERT_EQ(m_body.SetAmbient(0xFF404040), TRUE);
  ASSERT_EQ(m_body.SetView(1.4f, 1.1f, 2.0f, 0, 0, 0, 0, 1, 0), TRUE);
  BeginFrame();
  ASSERT_EQ(m_body.Draw3DObject(nCube, 0, 0, 0, 0, 0.3f, 0, 255, 1, 1, 1, 1), TRUE);
  const D3D9Testing::CImage image = Frame();
  EXPECT_NE(image.At(kWidth / 2, kHeight / 2) & 0xFFFFFF, 0u) << "the cube's outer faces turn to the camera";
  EXPECT_EQ(image.At(0, 0) & 0xFFFFFF, 0u);
  ExpectMatchesReference(Device(), image, "cube3d.png", 3);
  EXPECT_EQ(ErrorLog(), "");
}

// A directional light lies in the world, not in the camera: another view of the same plane shows
// the same shade.
TEST_F(C3DPixelTest, APlaneKeepsItsShadingWhenTheCameraMoves) {
  const int nPlane = m_body.Add3DObject("plane");
  ASSERT_EQ(m_body.AddMesh(nPlane, FixturePath("meshes/plane.x").c_str(), 1.0f), 0);
  Sun(0.3f, -0.4f, -1.0f);
  // The plane faces +z; the light falls on it at cos = 1 / |(0.3, -0.4, -1)|.
  const int nShade = static_cast<int>(255.0f / std::sqrt(0.09f + 0.16f + 1.0f) + 0.5f);
  struct Case {
    const char* pszWhat;
    D3DXVECTOR3 eye;
  };
  const Case cases[] = {{"in front", {0, 0, 4}}, {"from the upper right", {2, 1.5f, 3}}, {"from the left", {-3, 0, 2}},
                        {"in front again", {0, 0, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(m_body.SetView(c.eye.x, c.eye.y, c.eye.z, 0, 0, 0, 0, 1, 0), TRUE);
    BeginFrame();
    ASSERT_EQ(m_body.Draw3DObject(nPlane), TRUE);
    const D3D9Testing::CImage image = Frame();
    EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2), nShade, nShade, nShade, 3));
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The uniform scale reaches the world matrix as 1 / scale in _44; it sizes the plane but neither
// its shade nor its fog: Direct3D lights through the upper 3x3 and fogs by the depth in view
// space, here 4 at the plane's centre whatever its size.
TEST_F(C3DPixelTest, APlaneKeepsItsShadeAndFogAtEveryScale) {
  const int nPlane = m_body.Add3DObject("plane");
  ASSERT_EQ(m_body.AddMesh(nPlane, FixturePath("meshes/plane.x").c_str(), 1.0f), 0);
  Sun(0.3f, -0.4f, -1.0f);
  const float fLit = 255.0f / std::sqrt(0.09f + 0.16f + 1.0f);
  ASSERT_EQ(m_body.SetView(0, 0, 4, 0, 0, 0, 0, 1, 0), TRUE);
  enum Fog { kNone, kLinear, kExp };
  struct Case {
    const char* pszFog;
    Fog fog;
    float fLeft;  // the share of the lit colour that the fog leaves
  };
  const Case cases[] = {{"no fog", kNone, 1.0f}, {"linear fog from 2 to 6", kLinear, 0.5f},
                        {"exponential fog of density 0.2", kExp, std::exp(-0.8f)}};
  for (const Case& c : cases) {
    for (BOOL bLighting : {TRUE, FALSE}) {
      ASSERT_EQ(bLighting ? m_body.LightingOn() : m_body.LightingOff(), TRUE);
      for (float fScale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << c.pszFog << (bLighting ? ", lit" : ", unlit") << ", scale " << fScale);
        if (c.fog == kLinear) {
          ASSERT_EQ(m_body.StartFogLiner(2.0f, 6.0f, 0xFF0000FF), TRUE);
        } else if (c.fog == kExp) {
          ASSERT_EQ(m_body.StartFogExp(0.2f, 0xFF0000FF), TRUE);
        }
        BeginFrame();
        ASSERT_EQ(m_body.Draw3DObject(nPlane, 0, 0, 0, 0, 0, 0, 255, 1, 1, 1, fScale), TRUE);
        ASSERT_EQ(m_body.StopFog(), TRUE);
        const D3D9Testing::CImage image = Frame();
        // Unlit, the plane shows its white vertices as they are.
        const float fColor = bLighting ? fLit : 255.0f;
        const int nGray = static_cast<int>(fColor * c.fLeft + 0.5f);
        const int nBlue = static_cast<int>(fColor * c.fLeft + 255.0f * (1 - c.fLeft) + 0.5f);
        EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2), nGray, nGray, nBlue, 3));
        // One unit is 10.4 pixels at the plane's depth, and the plane's half width is the scale.
        EXPECT_TRUE(NearColor(image.At(kWidth / 2 + static_cast<UINT>(9 * fScale), kHeight / 2), nGray, nGray, nBlue, 3));
        EXPECT_EQ(image.At(kWidth / 2 + static_cast<UINT>(12 * fScale), kHeight / 2) & 0xFFFFFF, 0u);
      }
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Lit vertices without normals get the ambient terms only: the material's ambient times the
// scene's ambient and the lights' ambient parts. The material is whatever was set last.
TEST_F(C3DPixelTest, APlateWithoutNormalsIsLitByTheAmbientTermsAlone) {
  struct Case {
    D3DCOLOR ambient;
    float fLightAmbient;
    D3DCOLORVALUE material;
    float fRed, fGreen;  // the factors on the texture's orange (255, 96, 0)
  };
  const Case cases[] = {
      {0xFF808080, 0.0f, {1, 1, 1, 1}, 128 / 255.0f, 128 / 255.0f},
      {0xFF808080, 0.25f, {1, 0.5f, 1, 1}, 128 / 255.0f + 0.25f, (128 / 255.0f + 0.25f) * 0.5f},
      {0xFF000000, 0.0f, {1, 1, 1, 1}, 0, 0},
      {0xFFFFFFFF, 0.0f, {0, 0, 0, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ambient << std::dec << ", light ambient " << c.fLightAmbient
                                    << ", material " << c.material.r << "," << c.material.g);
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    ASSERT_EQ(m_body.AddTexture("plate", FixturePath("Resource/Common/Plate.png").c_str(), 0, FALSE), 0);
    const int nObject = m_body.Add3DObject("plate");
    ASSERT_EQ(m_body.AddBPrimitive(nObject, 6), 0);
    ASSERT_EQ(m_body.AddNLImageVertex(nObject, 0, -3, 2, 3, -2, 0, 0, 1, 1), TRUE);
    ASSERT_EQ(m_body.SetTexture(nObject, 0, 0), TRUE);
    ASSERT_EQ(m_body.SetView(0, 0, 4, 0, 0, 0, 0, 1, 0), TRUE);
    Sun(0, 0, -1, c.fLightAmbient);
    ASSERT_EQ(m_body.SetAmbient(c.ambient), TRUE);
    D3DMATERIAL9 material{};
    material.Ambient = c.material;
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    ASSERT_EQ(Device()->SetMaterial(&material), D3D_OK);
    BeginFrame();
    ASSERT_EQ(m_body.Draw3DObject(nObject), TRUE);
    const D3D9Testing::CImage image = Frame();
    // The left half of the plate shows the orange half of the texture.
    EXPECT_TRUE(NearColor(image.At(kWidth / 2 - 6, kHeight / 2), static_cast<int>(255 * c.fRed + 0.5f),
                          static_cast<int>(96 * c.fGreen + 0.5f), 0, 3));
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

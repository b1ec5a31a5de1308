// X meshes drawn by the real device, compared with reference images.

#include "CDeviceFixture.h"
#include "D3DXTestSupport.h"

namespace {

// Holds the cube's mesh, materials and texture for the length of one test. They are members rather
// than locals so that TearDown releases them even when an ASSERT leaves the test early.
class MeshPixelTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice());
  }
  void TearDown() override {
    // Anything a failed test never created is still null here. The base class comes last because
    // these objects belong to its device.
    if (m_pTexture) m_pTexture->Release();
    if (m_pMaterials) m_pMaterials->Release();
    if (m_pMesh) m_pMesh->Release();
    CDeviceFixture::TearDown();
  }

  // A 4 x 4 texture whose texels all differ, so that a turned or mirrored face shows.
  void MakeTexture() {
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &m_pTexture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(m_pTexture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Rows are Pitch bytes apart, which may be more than 4 texels, so each row is addressed in
    // bytes first. Red rises with x and green with y through 32, 96, 160 and 224.
    for (UINT y = 0; y < 4; ++y)
      for (UINT x = 0; x < 4; ++x)
        reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] =
            D3DCOLOR_XRGB(32 + 64 * x, 32 + 64 * y, 200);
    ASSERT_EQ(m_pTexture->UnlockRect(0), D3D_OK);
  }

  IDirect3DTexture9* m_pTexture = nullptr;
  ID3DXBuffer* m_pMaterials = nullptr;
  ID3DXMesh* m_pMesh = nullptr;
};

TEST_F(MeshPixelTest, TexturedCubeUnderACameraMatchesItsReference) {
  DWORD materials = 0;
  ASSERT_EQ(D3DXLoadMeshFromXA(FixturePath("cube.x").c_str(), D3DXMESH_MANAGED, m_pDevice, nullptr, &m_pMaterials,
                               nullptr, &materials, &m_pMesh),
            D3D_OK);
  // With exactly one material, material 0 and subset 0 below cover the whole cube.
  ASSERT_EQ(materials, 1u);
  MakeTexture();
  // The game's 3D layer: culling of counter-clockwise faces, depth, one directional light.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_LIGHTING, TRUE), D3D_OK);
  // Zeroing leaves the light without ambient or specular colour, so shading comes from the diffuse
  // part alone.
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  // This is the way the light travels, coming from above and from the camera's side. It need not
  // have unit length.
  light.Direction = D3DVECTOR{-1, -2, 3};
  ASSERT_EQ(m_pDevice->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(m_pDevice->LightEnable(0, TRUE), D3D_OK);
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 eye(1.2f, 1.0f, -1.7f), at(0, 0, 0), up(0, 1, 0);
  ASSERT_EQ(m_pDevice->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(&view, &eye, &at, &up)), D3D_OK);
  ASSERT_EQ(m_pDevice->SetTransform(D3DTS_PROJECTION,
                                    D3DXMatrixPerspectiveFovLH(&projection, 0.9f, static_cast<float>(kWidth) / kHeight,
                                                               0.5f, 20.0f)),
            D3D_OK);
  ClearAll(0xFF000000u);
  BeginScene();
  // The pointer leads into m_pMaterials' own memory and is valid only while that buffer is held.
  const D3DXMATERIAL* material = static_cast<const D3DXMATERIAL*>(m_pMaterials->GetBufferPointer());
  ASSERT_EQ(m_pDevice->SetMaterial(&material[0].MatD3D), D3D_OK);
  ASSERT_EQ(m_pDevice->SetTexture(0, m_pTexture), D3D_OK);
  ASSERT_EQ(m_pMesh->DrawSubset(0), D3D_OK);
  const D3D9Testing::CImage image = Present();
  // The camera looks at the origin, so the cube's middle lands on the centre pixel. Black there
  // would mean faces culled or unlit, while the corner pixel must keep the clear colour.
  EXPECT_NE(Rgb(image.At(kWidth / 2, kHeight / 2)), 0u) << "the cube's faces turn toward the camera";
  EXPECT_EQ(Rgb(image.At(0, 0)), 0u);
  ExpectMatchesReference(m_pDevice, image, "cube.png", 3);
}

}  // namespace

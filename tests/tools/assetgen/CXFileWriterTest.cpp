// Meshes the generator writes, read back by the engine's X loader: every face arrives with its
// corners, normals, texture coordinates, winding and material, and the materials with their
// colours and texture names.

#include "CXFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "CCommonMeshes.h"
#include "CDeviceFixture.h"
#include "CMeshBuilder.h"
#include "D3DXTestSupport.h"
#include "platform/d3dx9/CD3DXMesh.h"

namespace {

// A corner's values in ten-thousandths: the loader's number parsing may differ from the C
// library's in the last bit, which this absorbs.
struct SCorner {
  std::array<long, 8> q;  // position, normal, u, v
  bool operator<(const SCorner& o) const { return q < o.q; }
  bool operator==(const SCorner& o) const { return q == o.q; }
};

SCorner Corner(const float* position, const float* normal, const float* uv) {
  SCorner c;
  for (int i = 0; i < 3; ++i) c.q[i] = std::lround(position[i] * 1e4), c.q[3 + i] = std::lround(normal[i] * 1e4);
  c.q[6] = std::lround(uv[0] * 1e4), c.q[7] = std::lround(uv[1] * 1e4);
  return c;
}

// A face as a cycle of corners starting at its smallest, so that faces compare whatever vertex
// they were listed from while their winding still counts.
struct SFace {
  std::array<SCorner, 3> corners;
  int material;
  bool operator<(const SFace& o) const { return std::tie(corners, material) < std::tie(o.corners, o.material); }
  bool operator==(const SFace& o) const { return corners == o.corners && material == o.material; }
};

SFace Canonical(std::array<SCorner, 3> c, int material) {
  const int first = static_cast<int>(std::min_element(c.begin(), c.end()) - c.begin());
  std::rotate(c.begin(), c.begin() + first, c.end());
  return {c, material};
}

std::vector<SFace> Built(const CMeshBuilder& mesh) {
  std::vector<SFace> faces;
  for (size_t f = 0; f < mesh.GetFaces().size(); ++f) {
    std::array<SCorner, 3> corners;
    for (int k = 0; k < 3; ++k) {
      const CMeshBuilder::SVertex& v = mesh.GetVertices()[mesh.GetFaces()[f][k]];
      const float p[3] = {float(v.position.x), float(v.position.y), float(v.position.z)};
      const float n[3] = {float(v.normal.x), float(v.normal.y), float(v.normal.z)};
      const float uv[2] = {float(v.u), float(v.v)};
      corners[k] = Corner(p, n, uv);
    }
    faces.push_back(Canonical(corners, mesh.GetFaceMaterials()[f]));
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

std::vector<SFace> Loaded(ID3DXMesh* mesh) {
  CMeshData data;
  EXPECT_TRUE(static_cast<CD3DXMesh*>(mesh)->Read(&data));
  EXPECT_EQ(data.m_dwFVF, DWORD(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  std::vector<SFace> faces;
  for (UINT f = 0; f < data.GetFaceCount(); ++f) {
    std::array<SCorner, 3> corners;
    for (int k = 0; k < 3; ++k) {
      const uint8_t* vertex = &data.m_aryVertices[static_cast<size_t>(data.m_aryIndices[3 * f + k]) * data.m_uStride];
      float values[8];
      std::memcpy(values, vertex, sizeof values);
      corners[k] = Corner(values, values + 3, values + 6);
    }
    faces.push_back(Canonical(corners, static_cast<int>(data.m_aryAttributes[f])));
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

class XFileWriterTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice(true));
  }
  void TearDown() override {
    for (IUnknown* object : m_aryHeld) object->Release();
    CDeviceFixture::TearDown();
  }
  ID3DXMesh* Load(const CMeshBuilder& mesh, const std::string& name) {
    const std::string path = m_folder.Write(name, CXFileWriter::Format(mesh, "a test mesh"));
    ID3DXMesh* loaded = nullptr;
    EXPECT_EQ(D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, m_pDevice, nullptr, &m_pMaterials, nullptr,
                                 &m_dwMaterials, &loaded),
              D3D_OK);
    if (m_pMaterials) m_aryHeld.push_back(m_pMaterials);
    if (loaded) m_aryHeld.push_back(loaded);
    return loaded;
  }
  const D3DXMATERIAL& Material(DWORD i) const {
    return static_cast<const D3DXMATERIAL*>(m_pMaterials->GetBufferPointer())[i];
  }

  CScratchFolder m_folder;
  ID3DXBuffer* m_pMaterials = nullptr;
  DWORD m_dwMaterials = 0;
  std::vector<IUnknown*> m_aryHeld;
};

// Two materials, one textured, over primitives turned and mirrored, so that normals, winding
// and subsets all have to come through.
CMeshBuilder TwoMaterials() {
  CMeshBuilder mesh;
  mesh.AddMaterial({0.5, 0.25, 1.0, 0.75, 12.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, "Panel.png"});
  mesh.AddBox({1, 2, 3}, {1, 0.5, 2});
  mesh.AddMaterial({1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, ""});
  mesh.SetTransform(CMeshBuilder::Then(CMeshBuilder::RotateY(0.5), CMeshBuilder::Scale(-1, 2, 1)));
  mesh.AddFrustumX(-3, 3, 1.5, 0.5, 5);
  mesh.AddPlate(-1, -1, 2, 1);
  return mesh;
}

TEST_F(XFileWriterTest, TheLoaderReadsEveryFaceAndMaterialAsBuilt) {
  const CMeshBuilder mesh = TwoMaterials();
  ID3DXMesh* loaded = Load(mesh, "two.x");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetNumFaces(), mesh.GetFaces().size());
  const std::vector<SFace> loadedFaces = Loaded(loaded), builtFaces = Built(mesh);
  EXPECT_TRUE(loadedFaces == builtFaces);

  ASSERT_EQ(m_dwMaterials, 2u);
  const D3DMATERIAL9& first = Material(0).MatD3D;
  EXPECT_FLOAT_EQ(first.Diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(first.Diffuse.g, 0.25f);
  EXPECT_FLOAT_EQ(first.Diffuse.b, 1.0f);
  EXPECT_FLOAT_EQ(first.Diffuse.a, 0.75f);
  EXPECT_FLOAT_EQ(first.Power, 12.0f);
  EXPECT_FLOAT_EQ(first.Specular.b, 0.3f);
  EXPECT_FLOAT_EQ(first.Emissive.r, 0.4f);
  EXPECT_FLOAT_EQ(first.Emissive.b, 0.6f);
  ASSERT_NE(Material(0).pTextureFilename, nullptr);
  EXPECT_STREQ(Material(0).pTextureFilename, "Panel.png");
  EXPECT_EQ(Material(1).pTextureFilename, nullptr);
}

// Seen from the side its normal points to, every face turns clockwise in the right-handed
// world (the game culls the other way round), and a closed solid's normals point out of it.
TEST_F(XFileWriterTest, FacesLookOutOfTheirSolidsAndWindAsTheGameCulls) {
  struct SCase {
    const char* name;
    CMeshBuilder mesh;
  } cases[] = {{"ship", CCommonMeshes::Korune()}, {"item", CCommonMeshes::ItemPowerUp()},
               {"field", CCommonMeshes::InvincibleField()}, {"piece", CCommonMeshes::Piece(0)}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ID3DXMesh* loaded = Load(c.mesh, std::string(c.name) + ".x");
    ASSERT_NE(loaded, nullptr);
    for (const SFace& face : Loaded(loaded)) {
      const auto& a = face.corners[0].q;
      const auto& b = face.corners[1].q;
      const auto& p = face.corners[2].q;
      const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
      const double vx = p[0] - a[0], vy = p[1] - a[1], vz = p[2] - a[2];
      const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
      EXPECT_LT(cx * a[3] + cy * a[4] + cz * a[5], 0.0);
    }
  }
  // The sphere of the field is centred at the origin: its facets face away from it.
  ID3DXMesh* field = Load(CCommonMeshes::InvincibleField(), "field2.x");
  ASSERT_NE(field, nullptr);
  for (const SFace& face : Loaded(field)) {
    const auto& a = face.corners[0].q;
    EXPECT_GT(double(a[0]) * a[3] + double(a[1]) * a[4] + double(a[2]) * a[5], 0.0);
  }
}

TEST_F(XFileWriterTest, AnInwardSphereLooksIntoItself) {
  CMeshBuilder mesh;
  mesh.AddMaterial({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, "Sky.png"});
  mesh.AddSphere(100, 5, 8, true);
  ID3DXMesh* loaded = Load(mesh, "inward.x");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetNumFaces(), 2u * 5 * 8 - 2 * 8);
  for (const SFace& face : Loaded(loaded)) {
    const auto& a = face.corners[0].q;
    EXPECT_LT(double(a[0]) * a[3] + double(a[1]) * a[4] + double(a[2]) * a[5], 0.0);
  }
}

TEST(XFileWriterText, TheSameMeshGivesTheSameBytesWithoutSignedZeros) {
  const std::string text = CXFileWriter::Format(TwoMaterials(), "twice");
  EXPECT_EQ(text, CXFileWriter::Format(TwoMaterials(), "twice"));
  EXPECT_EQ(text.rfind("xof 0303txt 0032\n", 0), 0u);
  EXPECT_EQ(text.find("-0.000000"), std::string::npos);
}

}  // namespace

// X meshes in 3D objects on the recording device: what loads, the DoGA axis conversion, the
// binding of material textures, the draw's materials and the failure chains.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "graphics/C3DObject.h"
#include "graphics/CDGMesh.h"

namespace {

// Loads X files into a 3D object, draws it and compares the recorded vertices, materials and
// textures with what the files hold. SetUp begins drawing and adds object 0, so a test can add
// meshes and draw at once. Draws() takes the recorded draws and clears them, and Corners() builds
// on it to turn one draw into its face corners. Most checks go through m_body by object and mesh
// index, while the copy test works on a CDGMesh directly. The failure tests compare the complete
// error text, in which the innermost failure comes first and its callers follow.
std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

// The layout of the meshes' vertices: position, normal, one texture coordinate set.
struct CMeshVertex {
  // Eight floats, 32 bytes without padding, in the order kMeshFVF describes. Corners() copies
  // vertices into this structure as raw bytes and SameVertex compares them the same way, so a
  // field added or moved here breaks both.
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
constexpr DWORD kMeshFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// The corners of the one-triangle fixture's face, in the face's order, as its file gives them.
const CMeshVertex kTriangle[3] = {
    {1, 2, 3, 0, 0, -1, 0.125f, 0.25f},
    {-7, 8, 9, 1, 0, 0, 0.625f, 0.75f},
    {4, -5, 6, 0, 1, 0, 0.375f, 0.5f},
};

// One triangle whose material names the texture file given (none for null).
std::string TriangleX(const char* pszTexture) {
  // Three vertices, one face, and a material list with one material that the face uses through
  // index 0. The material is opaque white, so a recorded diffuse alpha is the factor the draw
  // applied.
  std::string text =
      "xof 0303txt 0032\n"
      "Mesh Triangle {\n"
      "  3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;\n"
      "  1; 3;0,1,2;;\n"
      "  MeshMaterialList {\n"
      "    1; 1; 0;;\n"
      "    Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;;\n";
  // For null the whole TextureFilename block is left out. The name is written as it stands,
  // without escaping.
  if (pszTexture != nullptr) text += std::string("      TextureFilename { \"") + pszTexture + "\"; }\n";
  return text + "    }\n  }\n}\n";
}

class MeshTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    Start(true);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    m_nObject = m_body.Add3DObject("object");
    // The tests of failures pass a literal 0 for this object, so any other index would make them
    // address the wrong one.
    ASSERT_EQ(m_nObject, 0);
    MarkLogs();
  }
  // Looks the mesh up anew on each call, so it stays usable after the object was removed and added
  // again. The object has to exist, since its pointer is not checked.
  CDGMesh* Mesh(int nMesh = 0) { return m_body.m_reg3DObjects.Get(m_nObject)->GetMesh(nMesh); }
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    // Copies the draws before the recording they live in is cleared.
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
    D3D9Testing::ClearRecording(Device());
    return draws;
  }
  // The corners of the faces of the one draw of the object, in drawing order.
  std::vector<CMeshVertex> Corners() {
    // Draws the object itself and expects exactly one draw, so it suits an object with a single
    // mesh of one material. That draw is used up here: a test that wants to look at its material
    // has to draw again.
    EXPECT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    EXPECT_EQ(draws.size(), 1u);
    std::vector<CMeshVertex> corners;
    // The EXPECT above does not leave the function, so an empty list has to be caught before
    // draws[0].
    if (draws.empty()) return corners;
    const D3D9Testing::CRecordedDraw& draw = draws[0];
    EXPECT_EQ(draw.fvf, kMeshFVF);
    EXPECT_EQ(draw.stride, sizeof(CMeshVertex));
    // Following the indices gives the corners in face order, however the vertices are arranged in
    // the buffer.
    for (uint32_t index : draw.indices) {
      CMeshVertex vertex{};
      // The vertices are a byte array: index 2 needs 3 * 32 = 96 bytes. An index that reaches past
      // the end leaves the zeroed vertex, which then fails the comparison instead of reading
      // foreign memory.
      if ((index + 1) * sizeof vertex <= draw.vertices.size())
        std::memcpy(&vertex, &draw.vertices[index * sizeof vertex], sizeof vertex);
      corners.push_back(vertex);
    }
    return corners;
  }
  std::string Fixture(const char* pszName) { return FixturePath(pszName); }

  int m_nObject = -1;
};

::testing::AssertionResult SameVertex(const CMeshVertex& actual, const CMeshVertex& expected) {
  // Bit for bit, so 0.0 and -0.0 differ. That matters for the converted normals, where a zero nz
  // is expected to arrive as -0.0.
  if (std::memcmp(&actual, &expected, sizeof actual) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << " / " << actual.nx
                                       << ", " << actual.ny << ", " << actual.nz << " / " << actual.u << ", "
                                       << actual.v << ") is not (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << " / " << expected.nx << ", " << expected.ny << ", "
                                       << expected.nz << " / " << expected.u << ", " << expected.v << ")";
}

TEST_F(MeshTest, TheDrawnTriangleIsTheFilesFaceAndMaterial) {
  ASSERT_EQ(m_body.AddMesh(m_nObject, Fixture("meshes/triangle.x").c_str(), 1.0f), 0);
  // A mesh takes the path it was loaded from as its name.
  EXPECT_EQ(Mesh()->GetName(), Fixture("meshes/triangle.x").c_str());
  const std::vector<CMeshVertex> corners = Corners();
  ASSERT_EQ(corners.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameVertex(corners[i], kTriangle[i])) << "corner " << i;
  // Corners() consumed its draw, so the material is read from a second one.
  ASSERT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  const D3D9Testing::CRecordedDraw& draw = draws[0];
  EXPECT_EQ(draw.type, D3DPT_TRIANGLELIST);
  EXPECT_EQ(draw.primitiveCount, 1u);
  EXPECT_EQ(draw.material.Diffuse.r, 1.0f);
  EXPECT_EQ(draw.material.Diffuse.g, 0.5f);
  EXPECT_EQ(draw.material.Diffuse.b, 0.25f);
  // A draw without an alpha argument leaves the material's own alpha as it is.
  EXPECT_EQ(draw.material.Diffuse.a, 0.8f);
  EXPECT_EQ(draw.material.Power, 8.0f);
  // No texture ends with the material's name: none is bound.
  EXPECT_EQ(draw.texture, nullptr);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MeshTest, TheDoGAExportTurnsRightHandedAndScalesThePositionsOnly) {
  struct Case {
    bool bDoGA;
    float fScale;
  };
  const Case cases[] = {{true, 1.0f}, {true, 2.0f}, {true, 0.5f}, {false, 1.0f}, {false, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bDoGA ? "L2 export" : "plain") << " at " << c.fScale);
    // Starts every case with an empty object, so that the new mesh gets index 0 and is the only
    // one drawn. The object has to come back at the same index.
    ASSERT_EQ(m_body.Remove3DObject(m_nObject), TRUE);
    ASSERT_EQ(m_body.Add3DObject("object"), m_nObject);
    const std::string file = Fixture("meshes/triangle.x");
    const int nMesh = c.bDoGA ? m_body.AddL2ExportedMeshRH(m_nObject, file.c_str(), c.fScale)
                              : m_body.AddMesh(m_nObject, file.c_str(), c.fScale);
    ASSERT_EQ(nMesh, 0);
    const std::vector<CMeshVertex> corners = Corners();
    ASSERT_EQ(corners.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const CMeshVertex& f = kTriangle[i];
      // With scale 2 the first corner (1, 2, 3) of the export becomes (-6, 2, 4), while its normal
      // (0, 0, -1) becomes (1, 0, 0), unscaled. The scales are powers of two, so the products are
      // exact and can be compared bit for bit.
      const float s = c.fScale;
      // (x, y, z) becomes (-z, x, y), the normal too.
      const CMeshVertex expected = c.bDoGA ? CMeshVertex{-f.z * s, f.x * s, f.y * s, -f.nz, f.nx, f.ny, f.u, f.v}
                                           : CMeshVertex{f.x * s, f.y * s, f.z * s, f.nx, f.ny, f.nz, f.u, f.v};
      EXPECT_TRUE(SameVertex(corners[i], expected)) << "corner " << i;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MeshTest, EachMaterialGetsTheFirstTextureWhosePathEndsWithItsName) {
  const CTestFolder folder;
  const std::string image = CTestFolder::Read(FixturePath("images/halves5x3.bmp"));
  const std::string dataBmp = folder.Write("data.bmp", image);
  const std::string aBmp = folder.Write("a.bmp", image);
  // The order of these four decides the results, because the search takes the first match. Index 2
  // has a name unlike its file, so it can be found either way, and index 3 repeats the file of
  // index 1, which has to win over it.
  ASSERT_EQ(m_body.AddTexture("data", dataBmp.c_str(), 0, FALSE), 0);
  ASSERT_EQ(m_body.AddTexture("a", aBmp.c_str(), 0, FALSE), 1);
  ASSERT_EQ(m_body.AddTexture("tex\\red.bmp", FixturePath("images/halves6x4.png").c_str(), 0, FALSE), 2);
  ASSERT_EQ(m_body.AddTexture("third", aBmp.c_str(), 0, FALSE), 3);
  struct Case {
    const char* pszTexture;
    int nBound;  // -1: none
  };
  const Case cases[] = {
      {"a.bmp", 0},            // data.bmp ends with it too, and comes first
      {"data.bmp", 0},
      {"/a.bmp", 1},           // the name may be any tail of the path
      {"A.BMP", -1},           // byte for byte
      {"tex\\red.bmp", 2},     // no path ends so: the texture of that name
      {"halves6x4.png", 2},
      {"missing.png", -1},
      {"", -1},
      {nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszTexture != nullptr ? c.pszTexture : "no texture");
    MarkLogs();
    // Each case overwrites the same file with another material, so the load has to read it again.
    const std::string file = folder.Write("mesh.x", TriangleX(c.pszTexture));
    const int nMesh = m_body.AddMesh(m_nObject, file.c_str(), 1.0f);
    ASSERT_GE(nMesh, 0);
    // A name without a match leaves the material without a texture and is no error: the log stays
    // empty.
    EXPECT_EQ(Mesh(nMesh)->GetTexture(0), c.nBound >= 0 ? m_body.m_regTextures.Get(c.nBound) : nullptr);
    EXPECT_EQ(ErrorLog(), "");
    ASSERT_EQ(m_body.RemoveMesh(m_nObject, nMesh), TRUE);
  }
}

TEST_F(MeshTest, TheDrawScalesTheMaterialAlphaForTheDrawOnlyAndBindsTheTextureOnce) {
  ASSERT_EQ(m_body.AddTexture("sheet", FixturePath("images/halves5x3.bmp").c_str(), 0, FALSE), 0);
  const CTestFolder folder;
  ASSERT_EQ(m_body.AddMesh(m_nObject, folder.Write("mesh.x", TriangleX("halves5x3.bmp")).c_str(), 1.0f), 0);
  // The device texture behind the registered one, which is what the recording shows as bound.
  IDirect3DBaseTexture9* pTexture = m_body.m_regTextures.Get(0)->GetTexture();
  struct Case {
    int nAlpha;
    float fDiffuseAlpha;
  };
  // The factor is the alpha divided by 255: 128 gives about 0.502. The full value follows the half
  // one on purpose of the check: if a draw left its scaled alpha in the material, 255 would give
  // 0.502 again instead of 1.
  const Case cases[] = {{0x80, 128 * 0.003921569f}, {255, 1.0f}, {0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAlpha);
    // Empties the call record in each pass, so the check after the loop cannot meet the SetTexture
    // of the very first draw.
    Calls();
    ASSERT_EQ(m_body.Draw3DObject(m_nObject, c.nAlpha, m_body.GetViewMatrix()), TRUE);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].material.Diffuse.a, c.fDiffuseAlpha);
    EXPECT_EQ(draws[0].texture, pTexture);
  }
  // Bound by the first draw, the texture is not bound again.
  ASSERT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  for (const std::string& call : Calls()) EXPECT_NE(call.rfind("SetTexture", 0), 0u) << call;
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MeshTest, ARemovedTextureLeavesTheMeshUntextured) {
  ASSERT_EQ(m_body.AddTexture("sheet", FixturePath("images/halves5x3.bmp").c_str(), 0, FALSE), 0);
  const CTestFolder folder;
  ASSERT_EQ(m_body.AddMesh(m_nObject, folder.Write("mesh.x", TriangleX("halves5x3.bmp")).c_str(), 1.0f), 0);
  ASSERT_NE(Mesh()->GetTexture(0), nullptr);
  ASSERT_EQ(m_body.RemoveTexture(0), TRUE);
  // The removal has to reach the material's slot in the mesh, or the draw below would still use a
  // texture that is no longer registered.
  EXPECT_EQ(Mesh()->GetTexture(0), nullptr);
  ASSERT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, nullptr);
}

TEST_F(MeshTest, AMaterialTextureBeyondTheMaterialsIsRefused) {
  ASSERT_EQ(m_body.AddMesh(m_nObject, Fixture("meshes/triangle.x").c_str(), 1.0f), 0);
  ASSERT_EQ(Mesh()->GetMaterialCount(), 1);
  // With one material only index 0 is valid; 1, equal to the count, is the first one refused.
  EXPECT_EQ(Mesh()->SetTexture(1, nullptr), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CDGMesh::SetTexture", "大きすぎるインデックス番号が指定されました。\n"));
}

TEST_F(MeshTest, FailuresWriteTheirChains) {
  const std::string missing = m_folder.Path("missing.x");
  // The first line of every chain that starts with a file that cannot be loaded.
  const std::string loadFailed = Error("CDGMesh::Load", ("オブジェクト[" + missing + "]の読み込みに失敗しました。\n").c_str());
  // Gives the object a good mesh at index 0, so the cases with a wrong axis get past the mesh
  // lookup, and 1 is the first index past the end.
  ASSERT_EQ(m_body.AddMesh(m_nObject, Fixture("meshes/triangle.x").c_str(), 1.0f), 0);
  MarkLogs();
  struct Case {
    const char* pszWhat;
    // int serves both kinds of call: those that add return an index or -1, the others a BOOL,
    // whose failure is 0.
    int (*pfnRun)(CDGControlBody& body, const char* pszMissing);
    int nResult;
    std::string log;
  };
  // The chains show the way through the code. AddL2ExportedMeshRH runs through both AddMesh
  // methods and adds its line last, while AddSPMesh goes through CDGMesh::LoadSP and the object's
  // AddSPMesh without touching AddMesh.
  const Case cases[] = {
      {"AddMesh of a missing object", [](CDGControlBody& b, const char* f) { return b.AddMesh(4, f, 1.0f); }, -1,
       Error("CDGControlBody::Get3DObject", "指定インデックスが大きすぎます。\n") +
           Error("CDGControlBody::AddMesh", "３Ｄオブジェクトを取得できませんでした。\n")},
      {"AddMesh of a missing file", [](CDGControlBody& b, const char* f) { return b.AddMesh(0, f, 2.0f); }, -1,
       loadFailed + Error("C3DObject::AddMesh", "メッシュの読み込みに失敗しました。\n") +
           Error("CDGControlBody::AddMesh", "メッシュを追加できませんでした。\n")},
      {"AddSPMesh of a missing file", [](CDGControlBody& b, const char* f) { return b.AddSPMesh(0, f, 1.0f); }, -1,
       loadFailed + Error("CDGMesh::LoadSP", "メッシュの読み込みに失敗しました。\n") +
           Error("C3DObject::AddSPMesh", "メッシュの読み込みに失敗しました。\n") +
           Error("CDGControlBody::AddSPMesh", "メッシュを追加できませんでした。\n")},
      {"AddL2ExportedMeshRH of a missing file",
       [](CDGControlBody& b, const char* f) { return b.AddL2ExportedMeshRH(0, f, 3.0f); }, -1,
       loadFailed + Error("C3DObject::AddMesh", "メッシュの読み込みに失敗しました。\n") +
           Error("CDGControlBody::AddMesh", "メッシュを追加できませんでした。\n") +
           Error("CDGControlBody::AddL2ExportedMeshRH", "メッシュの読み込みに失敗しました。\n")},
      {"an edit of a missing mesh", [](CDGControlBody& b, const char*) { return b.MeshAxisReverse(0, 3, 0); }, 0,
       Error("C3DObject::GetMesh", "不正なインデックス番号 3 が指定されました。\n")},
      {"an edit of a missing object", [](CDGControlBody& b, const char*) { return b.MeshScaling(-1, 0, 2.0f); }, 0,
       Error("CDGControlBody::Get3DObject", "負のインデックス(-1)が指定されました。\n")},
      {"an axis that is none", [](CDGControlBody& b, const char*) { return b.MeshAxisReverse(0, 0, 3); }, 0,
       Error("CDGMesh::AxisReverse", "不正な軸 3 が指定されました。\n")},
      {"a swap with an axis that is none", [](CDGControlBody& b, const char*) { return b.MeshAxisReplace(0, 0, 0, -1); },
       0, Error("CDGMesh::AxisReplace", "不正な軸 0, -1 が指定されました。\n")},
      {"removing a negative mesh", [](CDGControlBody& b, const char*) { return b.RemoveMesh(0, -1); }, 0,
       Error("C3DObject::RemoveMesh", "負のインデックスが指定されました。\n")},
      {"removing a mesh past the end", [](CDGControlBody& b, const char*) { return b.RemoveMesh(0, 1); }, 0,
       Error("C3DObject::RemoveMesh", "指定されたインデックスが大きすぎます。\n")},
      {"removing a mesh of a missing object", [](CDGControlBody& b, const char*) { return b.RemoveMesh(1, 0); }, 0,
       Error("CDGControlBody::Get3DObject", "指定インデックスが大きすぎます。\n") +
           Error("CDGControlBody::RemoveMesh", "３Ｄオブジェクトを取得できませんでした。\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    MarkLogs();
    EXPECT_EQ(c.pfnRun(m_body, missing.c_str()), c.nResult);
    EXPECT_EQ(ErrorLog(), c.log);
  }
  // None of them touched the mesh that was there.
  EXPECT_TRUE(SameVertex(Corners().at(0), kTriangle[0]));
  // The failed additions must not leave an entry behind either.
  EXPECT_EQ(m_body.m_reg3DObjects.Get(m_nObject)->GetMeshCount(), 1);
}

// A damaged X file fails the load as a missing one does, with the same chain of lines, and the
// process goes on.
TEST_F(MeshTest, ADamagedFileFailsItsLoadWithTheLinesOfAFailedLoad) {
  std::string triangle = CTestFolder::Read(Fixture("meshes/triangle.x"));
  // The search starts at MeshNormals, so it finds the face in the normals and not an equal face of
  // the mesh itself.
  const size_t normalFace = triangle.find("3;0,2,1;;", triangle.find("MeshNormals"));
  ASSERT_NE(normalFace, std::string::npos);
  // Replaces the nine characters of the face, turning the normal index 2 into 200000; the count of
  // corners stays 3, so only the index is wrong.
  triangle.replace(normalFace, 9, "3;0,200000,1;;");
  const struct {
    const char* pszWhat;
    // A std::string because the compressed case contains zero bytes, which would end a C string
    // early. Its length is therefore given: 16 characters of header and 8 raw bytes make 24.
    std::string bytes;
  } cases[] = {
      {"a normal face naming a normal the mesh lacks", triangle},
      {"a mesh without faces", "xof 0303txt 0032\nMesh{0;0;}\n"},
      {"a compressed block running past the end",
       std::string("xof 0303tzip0032\x30\x00\x00\x00\x20\x00\xF0\x00", 24) + "CKabc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const std::string path = m_folder.Write("damaged.x", c.bytes);
    MarkLogs();
    EXPECT_EQ(m_body.AddMesh(m_nObject, path.c_str(), 1.0f), -1);
    EXPECT_EQ(ErrorLog(), Error("CDGMesh::Load", ("オブジェクト[" + path + "]の読み込みに失敗しました。\n").c_str()) +
                              Error("C3DObject::AddMesh", "メッシュの読み込みに失敗しました。\n") +
                              Error("CDGControlBody::AddMesh", "メッシュを追加できませんでした。\n"));
    // A load that fails midway must not leave a partly built mesh in the object.
    EXPECT_EQ(m_body.m_reg3DObjects.Get(m_nObject)->GetMeshCount(), 0);
  }
}

TEST_F(MeshTest, TheSimplifiedCopyIsDrawnInPlaceOfTheMesh) {
  const std::string ball = FixturePath("Resource/Common/Ball.x");
  ASSERT_EQ(m_body.AddMesh(m_nObject, ball.c_str(), 1.0f), 0);
  ASSERT_EQ(m_body.AddSPMesh(m_nObject, ball.c_str(), 1.0f), 1);
  // Index 0 is the full mesh and index 1 the simplified one, both from the same file, so the face
  // count of the first is the measure for the second.
  const int nFaces = static_cast<int>(Mesh(0)->GetMesh()->GetNumFaces());
  const int nSimplified = Mesh(1)->GetFaceCount();
  EXPECT_GT(nSimplified, 0);
  EXPECT_LT(nSimplified, nFaces);
  // GetMesh() still returns the full geometry for the simplified mesh; only GetFaceCount() tells
  // the reduced number.
  EXPECT_EQ(Mesh(1)->GetMesh()->GetNumFaces(), static_cast<DWORD>(nFaces));
  EXPECT_EQ(m_body.m_reg3DObjects.Get(m_nObject)->GetPolygonCount(), nFaces + nSimplified);
  ASSERT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  UINT uDrawn = 0;
  // Adds up the triangles over all draws, so the check does not depend on how many draws a mesh is
  // split into.
  for (const D3D9Testing::CRecordedDraw& draw : draws) uDrawn += draw.primitiveCount;
  // If the second mesh drew its full geometry, instead of or besides the simplified copy, the sum
  // would be larger.
  EXPECT_EQ(uDrawn, static_cast<UINT>(nFaces + nSimplified));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MeshTest, ACopySharesTheGeometryAndOutlivesTheOriginal) {
  ASSERT_EQ(m_body.AddTexture("sheet", FixturePath("images/halves5x3.bmp").c_str(), 0, FALSE), 0);
  // Stands outside any 3D object, so Load and Draw get the device info passed directly.
  CDGMesh original;
  ASSERT_EQ(original.Load(m_body.GetDeviceInfo(), Fixture("meshes/triangle.x").c_str()), TRUE);
  ASSERT_EQ(original.SetTexture(0, m_body.m_regTextures.Get(0)), TRUE);
  CDGMesh* pCopy = original.Duplicate();
  ASSERT_NE(pCopy, nullptr);
  // The same pointer: the geometry is shared between the two, not copied.
  EXPECT_EQ(pCopy->GetMesh(), original.GetMesh());
  EXPECT_EQ(pCopy->GetName(), original.GetName());
  // Released before the copy is used, so the material, the texture and the shared geometry have to
  // be kept alive by the copy itself.
  original.Release();
  EXPECT_EQ(pCopy->GetMaterialCount(), 1);
  // The file names only the tail of a texture path: halves5x3.bmp ends with s5x3.bmp.
  EXPECT_STREQ(pCopy->GetTextureFilename(0), "s5x3.bmp");
  ASSERT_EQ(pCopy->Draw(m_body.GetDeviceInfo(), 255), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].material.Diffuse.a, 0.8f);
  EXPECT_EQ(draws[0].texture, m_body.m_regTextures.Get(0)->GetTexture());
  // The copy belongs to the caller of Duplicate.
  delete pCopy;
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MeshTest, ThePolygonCountAddsThePrimitivesTrianglesAndTheMeshesFaces) {
  const int nPrimitive = m_body.AddAPrimitive(m_nObject);
  // 16 bytes, the size passed to AddVertex: three floats for the position and four bytes for the
  // diffuse colour.
  const float afVertex[4] = {0, 0, 0, 0};
  for (int i = 0; i < 7; ++i) ASSERT_EQ(m_body.AddVertex(m_nObject, nPrimitive, 16, D3DFVF_XYZ | D3DFVF_DIFFUSE, afVertex), i);
  ASSERT_EQ(m_body.AddMesh(m_nObject, FixturePath("meshes/cube.x").c_str(), 1.0f), 0);
  // Seven vertices make two whole triangles, 7 / 3 = 2, and the last vertex counts for none. The
  // cube adds two triangles for each of its six sides, which gives 14 in all.
  EXPECT_EQ(m_body.m_reg3DObjects.Get(m_nObject)->GetPolygonCount(), 2 + 12);
}

}  // namespace

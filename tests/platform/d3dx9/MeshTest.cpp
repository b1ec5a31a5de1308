// X meshes, their clones and their simplified forms, read back through the recording device.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CDeviceFixture.h"
#include "D3DXTestSupport.h"

namespace {

// The adjacency entry of an edge that no other face shares.
constexpr DWORD kNoFace = 0xFFFFFFFFu;
constexpr DWORD kLoadedFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct CVec3 {
  float x, y, z;
  // The comparison is exact, without a tolerance, so expected coordinates have to be values a
  // float can hold exactly.
  bool operator==(const CVec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

// One corner of a drawn face, as the vertex it names holds it.
struct CCorner {
  CVec3 position;
  // The normal and the texture coordinates stay zero when the vertex format lacks them.
  CVec3 normal;
  float u, v;
};

// Lets a failed comparison print the coordinates instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CVec3& p) { return out << "(" << p.x << "," << p.y << "," << p.z << ")"; }

// Each number closes with its own semicolon, as the members of an X file vector do. The separator
// between vectors is left to XFile.
std::string Vertex(float x, float y, float z) {
  return std::to_string(x) + ";" + std::to_string(y) + ";" + std::to_string(z) + ";";
}

// A text X file of one mesh: positions, faces, and optionally texture coordinates and a list
// whose materials are given by their texture names (one subset per name).
std::string XFile(const std::vector<CVec3>& positions, const std::vector<std::vector<int>>& faces,
                  const std::vector<std::pair<float, float>>& texCoords = {},
                  const std::vector<int>& faceMaterials = {}, const std::vector<std::string>& textures = {}) {
  // The mesh sits inside a frame without a transform, so its positions come back as they were
  // given.
  std::string x = "xof 0303txt 0032\nFrame Root {\nMesh M {\n" + std::to_string(positions.size()) + ";\n";
  for (size_t i = 0; i < positions.size(); ++i)
    x += Vertex(positions[i].x, positions[i].y, positions[i].z) + (i + 1 < positions.size() ? ",\n" : ";\n");
  x += std::to_string(faces.size()) + ";\n";
  // A face is its corner count, a semicolon and its indices, so a triangle reads 3;0,1,2; and a
  // quad 4;6,7,8,9;. A comma then leads to the next face, and a second semicolon after the last
  // one closes the list.
  for (size_t f = 0; f < faces.size(); ++f) {
    x += std::to_string(faces[f].size()) + ";";
    for (size_t k = 0; k < faces[f].size(); ++k) x += std::to_string(faces[f][k]) + (k + 1 < faces[f].size() ? "," : ";");
    x += f + 1 < faces.size() ? ",\n" : ";\n";
  }
  if (!texCoords.empty()) {
    x += "MeshTextureCoords {\n" + std::to_string(texCoords.size()) + ";\n";
    for (size_t i = 0; i < texCoords.size(); ++i)
      x += std::to_string(texCoords[i].first) + ";" + std::to_string(texCoords[i].second) +
           (i + 1 < texCoords.size() ? ";,\n" : ";;\n");
    x += "}\n";
  }
  if (!textures.empty()) {
    // The list gives the number of materials and of faces, then one material index per face, so
    // faceMaterials needs an entry for every face. It is written only when textures is not empty.
    x += "MeshMaterialList {\n" + std::to_string(textures.size()) + ";\n" + std::to_string(faceMaterials.size()) + ";\n";
    for (size_t f = 0; f < faceMaterials.size(); ++f)
      x += std::to_string(faceMaterials[f]) + (f + 1 < faceMaterials.size() ? ",\n" : ";;\n");
    // Each material is plain white, so the texture name is what tells them apart. The name goes
    // between the quotes byte for byte, without any escaping.
    for (const std::string& texture : textures)
      x += "Material {\n1.0;1.0;1.0;1.0;;\n0.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\nTextureFilename {\n\"" + texture +
           "\";\n}\n}\n";
    x += "}\n";
  }
  return x + "}\n}\n";
}

// An n x n grid of quads in the z = 0 plane, two triangles each, sharing their vertices; the left
// half of the columns is material 0, the right half material 1.
std::string GridFile(int n) {
  std::vector<CVec3> positions;
  std::vector<std::vector<int>> faces;
  std::vector<int> materials;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) positions.push_back(CVec3{static_cast<float>(x), static_cast<float>(y), 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // a and b are neighbours in one row, c and d the vertices above them. With n = 16 the first
      // cell has a = 0, b = 1, c = 17 and d = 18. Both triangles use the diagonal from a to d and
      // run the same way round.
      const int a = y * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      faces.push_back({a, c, d});
      faces.push_back({a, d, b});
      // Two entries go in because the cell gave two faces. With n = 16 the columns 0 to 7 are
      // material 0, so the vertices at x = 8 belong to both halves.
      materials.insert(materials.end(), 2, x < n / 2 ? 0 : 1);
    }
  return XFile(positions, faces, {}, materials, {"left.png", "right.png"});
}

// Loads X files and reads the meshes back as the corners they draw. Everything created goes
// through Hold, which makes the fixture the owner, so tests can leave at a failed ASSERT without
// leaking. The adjacency, material and effect members describe the latest Load only.
class XMeshTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice(true));
  }
  void TearDown() override {
    // The held objects are released while their device still exists.
    for (IUnknown* object : m_aryHeld) object->Release();
    CDeviceFixture::TearDown();
  }

  template <class T>
  T* Hold(T* object) {
    // Takes over the caller's reference without adding one, so the object must not be released
    // elsewhere as well. Null is passed through, so results of failed calls can be handed in
    // unchecked.
    if (object) m_aryHeld.push_back(object);
    return object;
  }

  // Loads a mesh with all its outputs; null (with a failure) when that fails.
  ID3DXMesh* Load(const std::string& path) {
    ID3DXMesh* mesh = nullptr;
    EXPECT_EQ(D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, m_pDevice, &m_pAdjacency, &m_pMaterials,
                                 &m_pEffects, &m_dwMaterials, &mesh),
              D3D_OK)
        << path;
    // A later Load overwrites these three pointers. The earlier buffers remain in the held list
    // and are still released at the end.
    Hold(m_pAdjacency), Hold(m_pMaterials), Hold(m_pEffects);
    return Hold(mesh);
  }

  // Valid only after a successful Load and for i below m_dwMaterials. Nothing here checks either.
  const D3DXMATERIAL& Material(DWORD i) const {
    return static_cast<const D3DXMATERIAL*>(m_pMaterials->GetBufferPointer())[i];
  }
  // The buffer holds three entries for each face, one per edge, and its size in bytes gives their
  // number.
  std::vector<DWORD> Adjacency() const {
    const DWORD* p = static_cast<const DWORD*>(m_pAdjacency->GetBufferPointer());
    return std::vector<DWORD>(p, p + m_pAdjacency->GetBufferSize() / sizeof(DWORD));
  }

  // The corners of the faces one subset draws, in drawing order.
  std::vector<CCorner> DrawnCorners(ID3DXMesh* mesh, DWORD subset) {
    // Earlier draws are dropped first, so that what is read below comes from this one subset.
    D3D9Testing::ClearRecording(m_pDevice);
    BeginScene();
    EXPECT_EQ(mesh->DrawSubset(subset), D3D_OK);
    std::vector<CCorner> corners;
    for (const D3D9Testing::CRecordedDraw& draw : *D3D9Testing::GetRecordedDraws(m_pDevice)) {
      EXPECT_EQ(draw.type, D3DPT_TRIANGLELIST);
      // The draw's own format decides what can be read, since clones and generated files may lack
      // normals or texture coordinates.
      const bool normals = (draw.fvf & D3DFVF_NORMAL) != 0, texCoords = (draw.fvf & D3DFVF_TEXCOUNT_MASK) != 0;
      for (uint32_t index : draw.indices) {
        CCorner corner{};
        // The multiplication is done in size_t so that a large index times the stride cannot wrap
        // at 32 bits.
        const uint8_t* vertex = draw.vertices.data() + static_cast<size_t>(index) * draw.stride;
        std::memcpy(&corner.position, vertex, sizeof corner.position);
        if (normals) std::memcpy(&corner.normal, vertex + 12, sizeof corner.normal);
        // Coordinates follow the 12 bytes of position and, if present, the 12 of the normal, so
        // they start at 24 or at 12.
        if (texCoords) std::memcpy(&corner.u, vertex + (normals ? 24 : 12), 2 * sizeof(float));
        corners.push_back(corner);
      }
    }
    return corners;
  }
  static std::vector<CVec3> Positions(const std::vector<CCorner>& corners) {
    std::vector<CVec3> out;
    for (const CCorner& c : corners) out.push_back(c.position);
    return out;
  }

  CScratchFolder m_folder;
  ID3DXBuffer* m_pAdjacency = nullptr;
  ID3DXBuffer* m_pMaterials = nullptr;
  ID3DXBuffer* m_pEffects = nullptr;
  DWORD m_dwMaterials = 0;
  std::vector<IUnknown*> m_aryHeld;
};

TEST_F(XMeshTest, OneTriangleReadsBackAsTheFileWroteItPlacedByItsFrames) {
  ID3DXMesh* mesh = Load(FixturePath("triangle.x"));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetFVF(), kLoadedFVF);
  EXPECT_EQ(mesh->GetNumFaces(), 1u);
  EXPECT_EQ(mesh->GetNumVertices(), 3u);
  EXPECT_EQ(mesh->GetOptions(), D3DXMESH_MANAGED);
  // The inner frame doubles and lifts by 5, the outer moves by 10 along x; corners keep the file's
  // order, so the face keeps its clockwise winding.
  const std::vector<CCorner> corners = DrawnCorners(mesh, 0);
  ASSERT_EQ(corners.size(), 3u);
  // Worked through the frames, a vertex (1, 2, 3) doubles to (2, 4, 6), lifts to (2, 9, 6) and
  // moves to (12, 9, 6). Lifting before doubling would give another y.
  const CVec3 positions[3] = {{12, 9, 6}, {18, 15, 12}, {24, 21, -18}};
  const float texCoords[3][2] = {{0.125f, 0.25f}, {0.375f, 0.5f}, {0.625f, 0.75f}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(corners[k].position, positions[k]);
    // The normal keeps unit length although the inner frame scales by two, and the moves do not
    // touch it.
    EXPECT_EQ(corners[k].normal, (CVec3{0, 0, -1}));
    EXPECT_EQ(corners[k].u, texCoords[k][0]);
    EXPECT_EQ(corners[k].v, texCoords[k][1]);
  }
  ASSERT_EQ(m_dwMaterials, 1u);
  ASSERT_EQ(m_pMaterials->GetBufferSize(), sizeof(D3DXMATERIAL));
  const D3DMATERIAL9& m = Material(0).MatD3D;
  EXPECT_EQ(m.Diffuse.r, 1.0f);
  EXPECT_EQ(m.Diffuse.g, 0.0f);
  EXPECT_EQ(m.Diffuse.a, 0.5f);
  EXPECT_EQ(m.Power, 12.0f);
  EXPECT_FLOAT_EQ(m.Specular.b, 0.4f);
  EXPECT_FLOAT_EQ(m.Emissive.g, 0.06f);
  // An X file material has no ambient colour, so all four channels come out as zero.
  EXPECT_EQ(m.Ambient.r + m.Ambient.g + m.Ambient.b + m.Ambient.a, 0.0f);
  ASSERT_NE(Material(0).pTextureFilename, nullptr);
  EXPECT_STREQ(Material(0).pTextureFilename, "tex\\red.bmp");
  // The only face has no neighbour on any of its three edges.
  EXPECT_EQ(Adjacency(), (std::vector<DWORD>{kNoFace, kNoFace, kNoFace}));
  EXPECT_EQ(m_pEffects->GetBufferSize(), sizeof(D3DXEFFECTINSTANCE));
}

TEST_F(XMeshTest, EachMaterialOfTheFileIsOneSubsetWithItsTexture) {
  ID3DXMesh* mesh = Load(FixturePath("materials.x"));
  ASSERT_NE(mesh, nullptr);
  // The quad's own list (its inline Green, then the declared Blue), the white material of the
  // mesh without a list, and Blue again for the mesh outside any frame; the declared material
  // nothing names is not among them.
  ASSERT_EQ(m_dwMaterials, 4u);
  // The order of this table is the order of the subsets. Blue appears twice because the two meshes
  // that use it are not merged into one subset.
  struct {
    float r, g, b;
    const char* texture;
    std::vector<CVec3> positions;
  } const cases[] = {
      {0, 1, 0, nullptr, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {0, 0, 1, "blue.png", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {1, 1, 1, nullptr, {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}},
      {0, 0, 1, "blue.png", {{0, 0, 7}, {1, 0, 7}, {0, 1, 7}}},
  };
  for (DWORD i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const D3DXMATERIAL& m = Material(i);
    EXPECT_EQ(m.MatD3D.Diffuse.r, cases[i].r);
    EXPECT_EQ(m.MatD3D.Diffuse.g, cases[i].g);
    EXPECT_EQ(m.MatD3D.Diffuse.b, cases[i].b);
    if (cases[i].texture)
      EXPECT_STREQ(m.pTextureFilename, cases[i].texture);
    else
      EXPECT_EQ(m.pTextureFilename, nullptr);
    EXPECT_EQ(Positions(DrawnCorners(mesh, i)), cases[i].positions);
  }
  // Subset 4 is one past the last material: drawing it succeeds and yields nothing. The five faces
  // are 1 + 2 + 1 + 1 from the table.
  EXPECT_TRUE(DrawnCorners(mesh, 4).empty());
  EXPECT_EQ(mesh->GetNumFaces(), 5u);
}

// A file's own data, however odd: a material whose block names itself is written into the list
// once, not again inside itself for ever.
TEST_F(XMeshTest, AMaterialThatNamesItselfIsWrittenOnce) {
  const std::string material =
      "Material Loop {\n1.0;0.0;0.0;1.0;;\n0.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n"
      "MeshMaterialList {\n1;\n1;\n0;;\n{ Loop }\n}\n}\n";
  // The mesh's own list refers to the material by name, and the material contains a list that
  // refers to it again. A loader that expanded every reference would never finish.
  ID3DXMesh* mesh = Load(m_folder.Write(
      "loop.x", "xof 0303txt 0032\n" + material +
                    "Frame A {\nMesh M {\n3;\n0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;\n1;\n3;0,1,2;;\n"
                    "MeshMaterialList {\n1;\n1;\n0;;\n{ Loop }\n}\n}\n}\n"));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(m_dwMaterials, 1u);
  EXPECT_EQ(Material(0).MatD3D.Diffuse.r, 1.0f);
  EXPECT_EQ(Material(0).MatD3D.Diffuse.g, 0.0f);
  EXPECT_EQ(mesh->GetNumFaces(), 1u);
}

TEST_F(XMeshTest, TextureNamesKeepTheirShiftJisBytes) {
  // Both characters end in the byte of a backslash, and a backslash follows the first.
  const std::string name = "ソ\\表.bmp";
  // The size pins the encoding of the literal: two bytes, the backslash, two bytes and four for
  // the extension make 9. In UTF-8 it would be 11.
  ASSERT_EQ(name.size(), 9u);
  ID3DXMesh* mesh = Load(m_folder.Write(
      "name.x", XFile({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {}, {0}, {name})));
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(Material(0).pTextureFilename, nullptr);
  EXPECT_EQ(std::string(Material(0).pTextureFilename), name);
}

TEST_F(XMeshTest, AdjacencyJoinsFacesAcrossTextureSeams) {
  // Two faces of a square meet along its diagonal, whose ends each face gives its own texture
  // coordinates; a third face stands apart. A quad of the file becomes two faces.
  ID3DXMesh* mesh = Load(m_folder.Write(
      "seam.x", XFile({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0},
                       {5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 6, 0}},
                      {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}},
                      {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}})));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetNumFaces(), 4u);
  // The file lists no materials, yet all its faces land in subset 0. The quad 6, 7, 8, 9 is cut as
  // a fan from its first corner into 6, 7, 8 and 6, 8, 9.
  EXPECT_EQ(Positions(DrawnCorners(mesh, 0)),
            (std::vector<CVec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 5, 0}, {6, 6, 0}, {5, 6, 0}}));
  // Entry 3 * face + edge is the neighbour across the edge from that corner to the next. Face 0
  // meets face 1 on its last edge, entry 2, and face 1 meets face 0 on its first, entry 3. The
  // quad's halves do the same at entries 8 and 9. The match goes by position, since the seam's
  // vertices are distinct.
  EXPECT_EQ(Adjacency(), (std::vector<DWORD>{kNoFace, kNoFace, 1, 0, kNoFace, kNoFace,
                                             kNoFace, kNoFace, 3, 2, kNoFace, kNoFace}));
}

TEST_F(XMeshTest, LockedVerticesAreWhatTheMeshDraws) {
  ID3DXMesh* mesh = Load(FixturePath("triangle.x"));
  ASSERT_NE(mesh, nullptr);
  // A discarding lock still hands out the vertices: the game edits each one in place.
  void* data = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_DISCARD, &data), D3D_OK);
  // The position leads the vertex, so the first float is the x of vertex 0.
  float* first = static_cast<float*>(data);
  EXPECT_EQ(first[0], 12.0f);
  first[0] = -first[0];
  ASSERT_EQ(mesh->UnlockVertexBuffer(), D3D_OK);
  // Only x was changed, and the draw after the unlock shows it: y and z are as loaded.
  EXPECT_EQ(DrawnCorners(mesh, 0)[0].position, (CVec3{-12, 9, 6}));
  EXPECT_EQ(mesh->LockVertexBuffer(0, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(XMeshTest, CloneMeshFVFKeepsTheFacesAndCopiesWhatBothFormatsHave) {
  ID3DXMesh* mesh = Load(FixturePath("triangle.x"));
  ASSERT_NE(mesh, nullptr);
  // The last two fields are what the first corner should read back. A part that the clone's format
  // leaves out is never read by DrawnCorners and so stays zero.
  struct {
    DWORD fvf;
    bool normal;
    float u;
  } const cases[] = {
      {D3DFVF_XYZ | D3DFVF_TEX1, false, 0.125f},
      {D3DFVF_XYZ | D3DFVF_NORMAL, true, 0.0f},
      {kLoadedFVF, true, 0.125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fvf);
    ID3DXMesh* clone = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_32BIT, c.fvf, m_pDevice, &clone), D3D_OK);
    Hold(clone);
    EXPECT_EQ(clone->GetFVF(), c.fvf);
    EXPECT_EQ(clone->GetOptions() & D3DXMESH_32BIT, D3DXMESH_32BIT);
    const std::vector<CCorner> corners = DrawnCorners(clone, 0);
    ASSERT_EQ(corners.size(), 3u);
    // The last corner is checked for its position and the first for the rest, so a clone that
    // reordered the face would fail.
    EXPECT_EQ(corners[2].position, (CVec3{24, 21, -18}));
    EXPECT_EQ(corners[0].normal, (c.normal ? CVec3{0, 0, -1} : CVec3{0, 0, 0}));
    EXPECT_EQ(corners[0].u, c.u);
  }
  ID3DXMesh* clone = nullptr;
  // A mesh cannot be cloned to pretransformed positions, and a clone needs a device. Neither
  // refusal writes a mesh to the output.
  EXPECT_EQ(mesh->CloneMeshFVF(0, D3DFVF_XYZRHW, m_pDevice, &clone), D3DERR_INVALIDCALL);
  EXPECT_EQ(mesh->CloneMeshFVF(0, kLoadedFVF, nullptr, &clone), D3DERR_INVALIDCALL);
  EXPECT_EQ(clone, nullptr);
}

TEST_F(XMeshTest, FailedLoadsLeaveEveryOutputEmpty) {
  const std::string header = "xof 0303txt 0032\n";
  struct {
    const char* what;
    std::string file;
  } const cases[] = {
      {"no such file", ""},
      {"a brace left open", header + "Frame A {\nMesh M {\n3;\n0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;\n1;\n3;0,1,2;;\n}\n"},
      {"no mesh", header + "Material M {\n1.0;1.0;1.0;1.0;;\n0.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n}\n"},
      {"not an X file", "P6\n1 1\n255\nabc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The missing file is a path in the scratch folder that no case writes. The other cases
    // overwrite the same bad.x one after another.
    const std::string path = c.file.empty() ? m_folder.Path("missing.x") : m_folder.Write("bad.x", c.file);
    // Each output starts with a value it must not keep, so leaving one untouched fails just as
    // returning an object would.
    ID3DXBuffer* adjacency = reinterpret_cast<ID3DXBuffer*>(1);
    ID3DXBuffer* materials = reinterpret_cast<ID3DXBuffer*>(1);
    ID3DXMesh* mesh = reinterpret_cast<ID3DXMesh*>(1);
    DWORD count = 7;
    EXPECT_TRUE(FAILED(D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, m_pDevice, &adjacency, &materials,
                                          nullptr, &count, &mesh)));
    EXPECT_EQ(adjacency, nullptr);
    EXPECT_EQ(materials, nullptr);
    EXPECT_EQ(mesh, nullptr);
    EXPECT_EQ(count, 0u);
  }
  // A null device is refused even for a file that loads elsewhere, so the cause can only be the
  // device.
  ID3DXMesh* mesh = nullptr;
  EXPECT_EQ(D3DXLoadMeshFromXA(FixturePath("triangle.x").c_str(), 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                               &mesh),
            D3DERR_INVALIDCALL);
}

TEST_F(XMeshTest, BuffersHoldZeroedBytesOfTheirSize) {
  ID3DXBuffer* buffer = nullptr;
  ASSERT_EQ(D3DXCreateBuffer(24, &buffer), D3D_OK);
  Hold(buffer);
  ASSERT_EQ(buffer->GetBufferSize(), 24u);
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer->GetBufferPointer());
  // Callers may count on the zeros and fill in only the fields they need.
  EXPECT_TRUE(std::all_of(bytes, bytes + 24, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(D3DXCreateBuffer(4, nullptr), D3DERR_INVALIDCALL);
}

// Adds a flat grid of two materials, the subject of simplification. Flat faces can be removed
// without changing the shape, and the border between the halves shows whether the subsets stay
// apart.
class SPMeshTest : public XMeshTest {
 protected:
  // An even size puts the border between the two materials on a column of vertices. The grid has
  // 16 * 16 * 2 = 512 faces.
  static constexpr int kGrid = 16;
  static constexpr UINT kGridFaces = kGrid * kGrid * 2;

  ID3DXSPMesh* MakeGrid() {
    m_pGrid = Load(m_folder.Write("grid.x", GridFile(kGrid)));
    if (!m_pGrid) return nullptr;
    ID3DXSPMesh* sp = nullptr;
    // The adjacency is the one Load just stored for this very grid, so no other Load may come in
    // between. The two nulls leave out the attribute and the vertex weights.
    EXPECT_EQ(D3DXCreateSPMesh(m_pGrid, static_cast<const DWORD*>(m_pAdjacency->GetBufferPointer()), nullptr,
                               nullptr, &sp),
              D3D_OK);
    // The simplified mesh is held after the grid, and both are released in TearDown.
    return Hold(sp);
  }

  ID3DXMesh* m_pGrid = nullptr;
};

TEST_F(SPMeshTest, ReduceFacesSimplifiesEachSubsetWithinItsOwnFaces) {
  ID3DXSPMesh* sp = MakeGrid();
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->GetNumFaces(), kGridFaces);
  EXPECT_EQ(sp->GetFVF(), m_pGrid->GetFVF());
  EXPECT_EQ(sp->GetOptions(), m_pGrid->GetOptions());
  // Asking for 522 faces of a mesh with 512 is no error and changes nothing.
  ASSERT_EQ(sp->ReduceFaces(kGridFaces + 10), D3D_OK);
  EXPECT_EQ(sp->GetNumFaces(), kGridFaces);
  ASSERT_EQ(sp->ReduceFaces(100), D3D_OK);
  const DWORD faces = sp->GetNumFaces();
  // The target is an upper bound that need not be met exactly. The lower bound of 2 is one face
  // for each subset.
  EXPECT_LE(faces, 100u);
  EXPECT_GE(faces, 2u);

  // Both sizes come from the counts after the reduction, so the vectors must be made after
  // ReduceFaces: three entries for each face and one for each remaining vertex.
  std::vector<DWORD> adjacency(faces * 3), remap(sp->GetNumVertices());
  ID3DXMesh* clone = nullptr;
  // A null declaration keeps the mesh's own vertex format.
  ASSERT_EQ(sp->CloneMesh(D3DXMESH_MANAGED, nullptr, m_pDevice, adjacency.data(), remap.data(), &clone), D3D_OK);
  Hold(clone);
  EXPECT_EQ(clone->GetNumFaces(), faces);
  EXPECT_EQ(clone->GetNumVertices(), sp->GetNumVertices());
  EXPECT_LT(clone->GetNumVertices(), m_pGrid->GetNumVertices());
  // Each subset keeps faces, all on its own half of the grid.
  size_t drawn = 0;
  for (DWORD subset = 0; subset < 2; ++subset) {
    SCOPED_TRACE(subset);
    const std::vector<CCorner> corners = DrawnCorners(clone, subset);
    EXPECT_GE(corners.size(), 3u);
    drawn += corners.size();
    // Corners at x = 8 are allowed in both subsets, because the vertices on the border belong to
    // both.
    for (const CCorner& c : corners) EXPECT_TRUE(subset == 0 ? c.position.x <= kGrid / 2 : c.position.x >= kGrid / 2) << c.position;
  }
  // Three corners for each face, summed over the two subsets, prove that no face is missing or
  // drawn twice.
  EXPECT_EQ(drawn, faces * 3u);
  // Each clone vertex is the source vertex the remap names.
  void* cloned = nullptr;
  void* source = nullptr;
  ASSERT_EQ(clone->LockVertexBuffer(D3DLOCK_READONLY, &cloned), D3D_OK);
  ASSERT_EQ(m_pGrid->LockVertexBuffer(D3DLOCK_READONLY, &source), D3D_OK);
  const UINT stride = 3 * sizeof(float);  // the grid has positions only
  // remap[v] is the index in the unreduced grid. Equal bytes mean that the reduction only picks
  // from the existing vertices and makes no new positions.
  for (UINT v = 0; v < clone->GetNumVertices(); ++v)
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(cloned) + v * stride, static_cast<uint8_t*>(source) + remap[v] * stride,
                          stride),
              0);
  clone->UnlockVertexBuffer();
  m_pGrid->UnlockVertexBuffer();
  // Neighbours are numbered within the clone, so an index from the unreduced grid would show as
  // too large.
  for (DWORD a : adjacency) EXPECT_TRUE(a == kNoFace || a < faces);

  // As far as it goes: every subset keeps a face.
  ASSERT_EQ(sp->ReduceFaces(1), D3D_OK);
  // One face was asked for and the call succeeds, but each of the two subsets keeps one, so the
  // count cannot go below 2.
  EXPECT_GE(sp->GetNumFaces(), 2u);
  EXPECT_LT(sp->GetNumFaces(), faces);
}

TEST_F(SPMeshTest, RefusesWhatItCannotDo) {
  ID3DXSPMesh* sp = MakeGrid();
  ASSERT_NE(sp, nullptr);
  const float weights[1] = {1};
  ID3DXSPMesh* other = reinterpret_cast<ID3DXSPMesh*>(1);
  // The adjacency is required: without it the call fails and clears the output.
  EXPECT_EQ(D3DXCreateSPMesh(m_pGrid, nullptr, nullptr, nullptr, &other), D3DERR_INVALIDCALL);
  EXPECT_EQ(other, nullptr);
  // Here everything but the vertex weights is acceptable, so it is they that are refused.
  EXPECT_EQ(D3DXCreateSPMesh(m_pGrid, static_cast<const DWORD*>(m_pAdjacency->GetBufferPointer()), nullptr, weights,
                             &other),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateSPMesh(nullptr, static_cast<const DWORD*>(m_pAdjacency->GetBufferPointer()), nullptr, nullptr,
                             &other),
            D3DERR_INVALIDCALL);
  ID3DXMesh* clone = nullptr;
  // The array of weights is no declaration and only makes that argument something other than null.
  EXPECT_EQ(sp->CloneMesh(0, reinterpret_cast<const D3DVERTEXELEMENT9*>(weights), m_pDevice, nullptr, nullptr, &clone),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(clone, nullptr);
}

}  // namespace

// The X file reader behind D3DXLoadMeshFromXA: the three encodings give one mesh, objects it does
// not know are passed over, and a damaged file fails the load with every output empty.

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CDeviceFixture.h"
#include "CXFileEncoder.h"
#include "D3DXTestSupport.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the tests below rule out before they rely on the contents.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The text with its one occurrence of from replaced; empty when from is not there exactly once.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  // The second search starts one past the first hit, so even an overlapping repeat counts as a
  // second occurrence.
  const size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return "";
  return text.substr(0, at) + to + text.substr(at + from.size());
}

// Every template the reader knows, a material given inline and one named by reference.
const std::string kSound =
    "xof 0303txt 0032\n"
    "Material Shared { 0.0;0.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
    "Frame Root {\n"
    " FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
    " Mesh Quad {\n"
    "  4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;\n"
    "  2; 3;0,1,2;, 3;0,2,3;;\n"
    "  MeshNormals { 1; 0.0;0.0;-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }\n"
    "  MeshTextureCoords { 4; 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;; }\n"
    "  MeshMaterialList { 2; 2; 0, 1;;\n"
    "   Material { 1.0;0.0;0.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { \"red.png\"; } }\n"
    "   { Shared }\n"
    "  }\n"
    " }\n"
    "}\n";

// What a load gave: every output in bytes, so that two loads compare as a whole.
struct CLoaded {
  // Stays a failure until a load has stored its own result, so an untouched value never passes for
  // a good one.
  HRESULT hr = E_FAIL;
  DWORD fvf = 0;
  std::vector<uint8_t> vertices;
  std::vector<std::vector<uint32_t>> subsets;  // the indices each subset draws
  std::vector<DWORD> adjacency;
  std::vector<D3DMATERIAL9> materials;
  std::vector<std::string> textures;
};

// Runs loads on a device made anew for each test. Load gathers the outputs of a load for
// comparison, while FailsCleanly checks the result and outputs of a load that must fail.
class XFileTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice(true));
  }

  // Copies the vertices from the locked buffer, the indices from recorded draws, and adjacency and
  // materials from their buffers, then releases all four objects. After a failed load only hr is
  // set, so callers check it before looking at the rest.
  CLoaded Load(const std::string& path) {
    CLoaded out;
    ID3DXBuffer *adjacency = nullptr, *materials = nullptr, *effects = nullptr;
    DWORD count = 0;
    ID3DXMesh* mesh = nullptr;
    out.hr =
        D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, m_pDevice, &adjacency, &materials, &effects, &count, &mesh);
    if (FAILED(out.hr)) return out;
    out.fvf = mesh->GetFVF();
    void* bytes = nullptr;
    EXPECT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &bytes), D3D_OK);
    // Position takes three floats, a normal three more and a texture coordinate two, at 4 bytes
    // each: 12 bytes for positions alone, 32 with everything. Other vertex elements are not
    // counted.
    const size_t stride = (3 + ((out.fvf & D3DFVF_NORMAL) ? 3 : 0) + ((out.fvf & D3DFVF_TEX1) ? 2 : 0)) * 4;
    out.vertices.assign(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + mesh->GetNumVertices() * stride);
    mesh->UnlockVertexBuffer();
    // Direct3D 9 allows draws only inside a scene.
    BeginScene();
    for (DWORD subset = 0; subset < count; ++subset) {
      // Cleared before each subset, so that the recording afterwards holds the draws of this
      // subset alone.
      D3D9Testing::ClearRecording(m_pDevice);
      EXPECT_EQ(mesh->DrawSubset(subset), D3D_OK);
      out.subsets.emplace_back();
      for (const D3D9Testing::CRecordedDraw& draw : *D3D9Testing::GetRecordedDraws(m_pDevice))
        out.subsets.back().insert(out.subsets.back().end(), draw.indices.begin(), draw.indices.end());
    }
    const DWORD* faces = static_cast<const DWORD*>(adjacency->GetBufferPointer());
    // D3DX gives three DWORDs per face, one for the neighbour across each edge. The count is taken
    // from the buffer's size, so a buffer of the wrong length shows up in the comparison.
    out.adjacency.assign(faces, faces + adjacency->GetBufferSize() / sizeof(DWORD));
    const D3DXMATERIAL* records = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
    for (DWORD i = 0; i < count; ++i) {
      out.materials.push_back(records[i].MatD3D);
      // The name points into the materials buffer, so it has to be copied to a string before that
      // buffer is released below. A null name becomes a visible word, since a std::string cannot
      // be built from null.
      out.textures.push_back(records[i].pTextureFilename ? records[i].pTextureFilename : "(none)");
    }
    for (IUnknown* object : {static_cast<IUnknown*>(mesh), static_cast<IUnknown*>(adjacency),
                             static_cast<IUnknown*>(materials), static_cast<IUnknown*>(effects)})
      object->Release();
    return out;
  }

  // The file fails the load as a damaged one, and every output is left empty.
  ::testing::AssertionResult FailsCleanly(const std::string& bytes) {
    const std::string path = m_folder.Write("damaged.x", bytes);
    // The outputs start as values no failed load may leave behind, pointers of 1 and a count of 7,
    // so one the loader forgets to clear is noticed.
    ID3DXBuffer* adjacency = reinterpret_cast<ID3DXBuffer*>(1);
    ID3DXBuffer* materials = reinterpret_cast<ID3DXBuffer*>(1);
    ID3DXBuffer* effects = reinterpret_cast<ID3DXBuffer*>(1);
    ID3DXMesh* mesh = reinterpret_cast<ID3DXMesh*>(1);
    DWORD count = 7;
    const HRESULT hr =
        D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, m_pDevice, &adjacency, &materials, &effects, &count, &mesh);
    // Another error code is not enough: the result must be D3DXERR_INVALIDDATA, with four null
    // pointers and a count of 0.
    if (hr == D3DXERR_INVALIDDATA && !adjacency && !materials && !effects && !mesh && count == 0)
      return ::testing::AssertionSuccess();
    // The pointers are real objects only after a success, so only then may they be released; after
    // a failure one could still be the made-up 1.
    if (SUCCEEDED(hr)) {
      for (IUnknown* object : {static_cast<IUnknown*>(mesh), static_cast<IUnknown*>(adjacency),
                               static_cast<IUnknown*>(materials), static_cast<IUnknown*>(effects)})
        object->Release();
      return ::testing::AssertionFailure() << "the load succeeded";
    }
    return ::testing::AssertionFailure() << "result " << std::hex << hr << " or an output was set";
  }

  CScratchFolder m_folder;
};

// The assertions on the result and on the number of materials come first because they guard what
// follows: without the second, the loop could index past the end of expected. They leave this
// helper only, not the test that called it. Materials are compared as raw bytes, so even a float
// that differs in its last bit counts.
void ExpectSame(const CLoaded& actual, const CLoaded& expected) {
  ASSERT_EQ(actual.hr, D3D_OK);
  EXPECT_EQ(actual.fvf, expected.fvf);
  EXPECT_EQ(actual.vertices, expected.vertices);
  EXPECT_EQ(actual.subsets, expected.subsets);
  EXPECT_EQ(actual.adjacency, expected.adjacency);
  EXPECT_EQ(actual.textures, expected.textures);
  ASSERT_EQ(actual.materials.size(), expected.materials.size());
  for (size_t i = 0; i < actual.materials.size(); ++i)
    EXPECT_EQ(std::memcmp(&actual.materials[i], &expected.materials[i], sizeof(D3DMATERIAL9)), 0) << i;
}

// The one-triangle fixture as binary tokens grouped otherwise than the fixture generator does:
// single integers, numbers split across lists, the material declared at the top and named by
// reference, its string ended by the four-byte separator the format documents.
std::string TriangleTokens() {
  CXFileEncoder x;
  // Eleven numbers in two lists: four for the diffuse colour, whose alpha 0.5 opens the second
  // list, then the power 12, three for specular and three for emissive. A reader that expects one
  // list per field would stumble here.
  x.Open("Material", "Red").Floats({1, 0, 0}).Floats({0.5, 12, 0.2, 0.3, 0.4, 0.05, 0.06, 0.07});
  // 11 is the length of the name in bytes, with the escaped backslash counted once.
  x.Open("TextureFilename").Token(CXFileEncoder::kString).DWord(11).Bytes("tex\\red.bmp");
  x.Token(CXFileEncoder::kSemicolon).Token(0).Close().Close();
  x.Open("Frame", "Outer");
  // A matrix's last row is its translation, so Outer moves by 10 in x. Inner doubles everything
  // and moves by 5 in y. Applied from the inside out, vertex (1, 2, 3) becomes (2, 9, 6) and then
  // (12, 9, 6).
  x.Open("FrameTransformMatrix").Floats({1, 0, 0, 0, 0, 1, 0, 0}).Floats({0, 0, 1, 0, 10, 0, 0, 1}).Close();
  x.Open("Frame", "Inner");
  x.Open("FrameTransformMatrix").Floats({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 5, 0, 1}).Close();
  // The vertex count is a single integer token here, where the other counts come in lists.
  x.Open("Mesh").Token(CXFileEncoder::kInteger).DWord(3).Token(CXFileEncoder::kSemicolon);
  // Nine floats for three vertices, then a face count of 1, an empty list that must be read as
  // nothing, and a face of 3 corners with its indices 0, 1, 2.
  x.Floats({1, 2, 3, 4, 5, 6, 7, 8, -9}).Integers({1}).Integers({}).Integers({3, 0, 1, 2});
  // One normal, then in one list the face count 1, the corner count 3 and three indices that all
  // name normal 0.
  x.Open("MeshNormals").Integers({1}).Floats({0, 0, -1}).Integers({1, 3, 0, 0, 0}).Close();
  x.Open("MeshTextureCoords").Integers({3}).Floats({0.125, 0.25, 0.375, 0.5, 0.625, 0.75}).Close();
  // One material, one face entry, and material 0 for that face. The reference stands where an
  // inline material could, and names the one declared at the top.
  x.Open("MeshMaterialList").Integers({1, 1, 0}).Reference("Red").Close();
  x.Close().Close().Close();
  return x.File();
}

// The text fixture is the yardstick and the other encodings are compared with it output by output.
// Its own result and texture name are checked first, so that they are not measured against an
// empty load.
TEST_F(XFileTest, EveryEncodingGivesTheTextFilesMesh) {
  const CLoaded text = Load(FixturePath("triangle.x"));
  ASSERT_EQ(text.hr, D3D_OK);
  ASSERT_EQ(text.textures, (std::vector<std::string>{"tex\\red.bmp"}));
  struct {
    const char* what;
    std::string path;
  } const cases[] = {
      {"binary", FixturePath("triangle_bin.x")},
      {"compressed text", FixturePath("triangle_tzip.x")},
      {"compressed binary with 64-bit floats", FixturePath("triangle_bzip.x")},
      {"binary tokens grouped otherwise", m_folder.Write("tokens.x", TriangleTokens())},
      {"the same compressed in blocks of 7 bytes",
       m_folder.Write("tokens7.x", CXFileEncoder::Compress(TriangleTokens(), 7))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSame(Load(c.path), text);
  }
}

TEST_F(XFileTest, TemplatesUnknownObjectsAndReferencesArePassedOver) {
  // The quoted "} {" sits inside an unknown object, so braces within a string must not count
  // towards its end. The { Top } in the frame is a reference to a mesh already read and must not
  // add it a second time.
  const CLoaded loaded = Load(m_folder.Write(
      "other.x",
      "xof 0303txt 0032\n"
      "template Foo {\n <11111111-2222-3333-4444-555555555555>\n DWORD n;\n array FLOAT v[n];\n [...]\n}\n"
      "Header { 1; 0; 1; }\n"
      "Mesh Top { 4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }\n"
      "Frame F {\n"
      " Foo { 2; 1.0, 2.0;; Bar { \"} {\"; } }\n"
      " { Top }\n"
      " Mesh M {\n"
      "  4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;; 1; 4;0,1,2,3;;\n"
      "  MeshVertexColors { 1; 0; 1.0;0.0;0.0;1.0;;; }\n"
      "  VertexDuplicationIndices { 4; 4; 0,1,2,3;; }\n"
      " }\n"
      "}\n"
      "AnimationSet { Animation { {F} AnimationKey { 0; 1; 0; 4; 1.0,0.0,0.0,0.0;;; } } }\n"));
  // Top declares four vertices but its one face uses three, and the quad's indices go on from 3,
  // so a vertex that no face uses takes no place in the mesh. The quad becomes the triangles 3, 4,
  // 5 and 3, 5, 6. "(none)" is what Load puts for a null texture name.
  ASSERT_EQ(loaded.hr, D3D_OK);
  // The top-level mesh, then the framed quad as two faces; each without a list gets white.
  EXPECT_EQ(loaded.subsets, (std::vector<std::vector<uint32_t>>{{0, 1, 2}, {3, 4, 5, 3, 5, 6}}));
  EXPECT_EQ(loaded.textures, (std::vector<std::string>{"(none)", "(none)"}));
}

// A frame's matrix can be applied only once the whole frame has been read. Mesh A gets it
// directly, and Mesh B through Inner, which has no matrix of its own.
TEST_F(XFileTest, AFramesMatrixPlacesItsMeshesWhereverItStands) {
  // The matrix follows the mesh and the child frame it applies to.
  const CLoaded loaded =
      Load(m_folder.Write("late.x",
                          "xof 0303txt 0032\nFrame Outer {\n"
                          " Mesh A { 3; 1.0;0.0;0.0;, 0.0;1.0;0.0;, 0.0;0.0;1.0;; 1; 3;0,1,2;; }\n"
                          " Frame Inner { Mesh B { 3; 1.0;0.0;0.0;, 0.0;1.0;0.0;, 0.0;0.0;1.0;; 1; 3;0,1,2;; } }\n"
                          " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n"
                          "}\n"));
  ASSERT_EQ(loaded.hr, D3D_OK);
  // With positions alone in the format, the vertex bytes are plain x, y, z triples and can be
  // copied straight into floats.
  ASSERT_EQ(loaded.fvf, static_cast<DWORD>(D3DFVF_XYZ));
  std::vector<float> x(loaded.vertices.size() / sizeof(float));
  std::memcpy(x.data(), loaded.vertices.data(), loaded.vertices.size());
  // Both meshes move by 10 in x, so (1, 0, 0) becomes (11, 0, 0). The same three points appear
  // twice, once for each mesh.
  EXPECT_EQ(x, (std::vector<float>{11, 0, 0, 10, 1, 0, 10, 0, 1, 11, 0, 0, 10, 1, 0, 10, 0, 1}));
}

TEST_F(XFileTest, PolygonsAreFannedAndAConcaveQuadFromItsReflexCorner) {
  // Corner 1 of the first quad points inwards; fanned from corner 0 it would cover what is not
  // the quad's.
  const CLoaded loaded =
      Load(m_folder.Write("fans.x",
                          "xof 0303txt 0032\nMesh M {\n"
                          "9; 0.0;0.0;0.0;, 1.0;0.4;0.0;, 2.0;0.0;0.0;, 1.0;2.0;0.0;,\n"
                          "   5.0;0.0;0.0;, 6.0;0.0;0.0;, 7.0;1.0;0.0;, 6.0;2.0;0.0;, 5.0;2.0;0.0;;\n"
                          "2; 4;0,1,2,3;, 5;4,5,6,7,8;;\n}\n"));
  // Fanned from corner 1, the quad gives 1, 2, 3 and 1, 3, 0. The convex pentagon starts at its
  // first corner and gives three triangles, 4, 5, 6 then 4, 6, 7 then 4, 7, 8. A polygon of n
  // corners always makes n - 2 triangles.
  ASSERT_EQ(loaded.hr, D3D_OK);
  EXPECT_EQ(loaded.subsets, (std::vector<std::vector<uint32_t>>{{1, 2, 3, 1, 3, 0, 4, 5, 6, 4, 6, 7, 4, 7, 8}}));
}

// 128 frames around a mesh must load and 129 must not, which pins the limit from both sides. At
// 100000 a reader that called itself for each frame without a limit could run out of stack.
TEST_F(XFileTest, NestingIsBoundedAndWithinTheBoundReadsTheMesh) {
  auto nested = [](int frames) {
    std::string x = "xof 0303txt 0032\n";
    for (int i = 0; i < frames; ++i) x += "Frame {\n";
    x += "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }\n";
    for (int i = 0; i < frames; ++i) x += "}\n";
    return x;
  };
  EXPECT_EQ(Load(m_folder.Write("deep.x", nested(128))).hr, D3D_OK);
  EXPECT_TRUE(FailsCleanly(nested(129)));
  EXPECT_TRUE(FailsCleanly(nested(100000)));
}

TEST_F(XFileTest, DamagedTextFailsTheLoad) {
  // The unchanged text has to load first; otherwise the cases below could fail for a reason other
  // than their own damage.
  ASSERT_EQ(Load(m_folder.Write("sound.x", kSound)).hr, D3D_OK);
  // Each row makes one change to kSound. Its search text must occur there exactly once, which is
  // why some carry leading spaces or neighbouring values. The large counts probe arithmetic:
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits, and 4294967295 would overflow once 1
  // is added or it is multiplied by an element size.
  struct {
    const char* what;
    const char* from;
    const char* to;
  } const cases[] = {
      {"vertex count past the data", "  4; 0.0;0.0;0.0;,", "  5; 0.0;0.0;0.0;,"},
      {"vertex count of 2^32 - 1", "  4; 0.0;0.0;0.0;,", "  4294967295; 0.0;0.0;0.0;,"},
      {"vertex count beyond 32 bits", "  4; 0.0;0.0;0.0;,", "  4294967296; 0.0;0.0;0.0;,"},
      {"face count past the data", "  2; 3;0,1,2;,", "  3; 3;0,1,2;,"},
      {"face count of 2^32 - 1", "  2; 3;0,1,2;,", "  4294967295; 3;0,1,2;,"},
      {"corner count past the data", "3;0,2,3;;", "4000000000;0,2,3;;"},
      {"face index equal to the vertex count", "3;0,2,3;;", "3;0,2,4;;"},
      {"face index of 2^32 - 1", "3;0,2,3;;", "3;0,4294967295,3;;"},
      {"negative face index", "3;0,2,3;;", "3;0,-1,3;;"},
      {"face index written as a fraction", "3;0,2,3;;", "3;0,2.0,3;;"},
      {"normal count past the data", "MeshNormals { 1;", "MeshNormals { 2;"},
      {"normal count of 10^9", "MeshNormals { 1;", "MeshNormals { 1000000000;"},
      {"fewer normal faces than faces", "-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }", "-1.0;; 1; 3;0,0,0;; }"},
      {"more normal faces than faces", "-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }", "-1.0;; 3; 3;0,0,0;, 3;0,0,0;, 3;0,0,0;; }"},
      {"normal face with another corner count", "3;0,0,0;, 3;0,0,0;;", "3;0,0,0;, 4;0,0,0,0;;"},
      {"normal index out of range", "3;0,0,0;, 3;0,0,0;;", "3;0,0,0;, 3;0,200000,0;;"},
      {"fewer texture coordinates than vertices", "MeshTextureCoords { 4;", "MeshTextureCoords { 3;"},
      {"texture coordinate count of 2^32 - 1", "MeshTextureCoords { 4;", "MeshTextureCoords { 4294967295;"},
      {"material count of 2^32 - 1", "MeshMaterialList { 2; 2;", "MeshMaterialList { 4294967295; 2;"},
      {"more materials counted than given", "MeshMaterialList { 2; 2;", "MeshMaterialList { 3; 2;"},
      {"fewer materials counted than given", "MeshMaterialList { 2; 2; 0, 1;;", "MeshMaterialList { 1; 2; 0, 0;;"},
      {"more face materials than faces", "2; 2; 0, 1;;", "2; 3; 0, 1, 1;;"},
      {"no face material for the faces", "2; 2; 0, 1;;", "2; 0;;"},
      {"face material past the materials", "2; 2; 0, 1;;", "2; 2; 0, 2;;"},
      {"face material count of 2^32 - 1", "2; 2; 0, 1;;", "2; 4294967295; 0, 1;;"},
      {"reference to a material nowhere declared", "{ Shared }", "{ Missing }"},
      {"reference by GUID alone", "{ Shared }", "{ <11111111-2222-3333-4444-555555555555> }"},
      {"matrix short of a number", "0.0,0.0,0.0,1.0;; }", "0.0,0.0,1.0;; }"},
      {"material short of a number", "5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;;", "5.0; 0.0;0.0;0.0;; 0.0;0.0;;"},
      {"number beyond a float", "1.0;0.0;0.0;, 1.0;1.0;0.0;", "1e39;0.0;0.0;, 1.0;1.0;0.0;"},
      {"number that is not one", "1.0;0.0;0.0;, 1.0;1.0;0.0;", "1.#QNAN0;0.0;0.0;, 1.0;1.0;0.0;"},
      {"infinite number", "1.0;0.0;0.0;, 1.0;1.0;0.0;", "inf;0.0;0.0;, 1.0;1.0;0.0;"},
      {"texture name without quotes", "\"red.png\";", "red.png;"},
      {"string never closed", "\"red.png\"; } }", "\"red.png; } }"},
      {"GUID never closed", " Mesh Quad {", " Mesh Quad <1111 {"},
      {"object without its brace", " Mesh Quad {", " Mesh Quad ;"},
      {"brace closing nothing", "Frame Root {", "} Frame Root {"},
      {"word with no object after it", "}\n}\n", "}\n}\nFrame\n"},
      {"reference never closed", "{ Shared }", "{ Shared "},
      {"float size of 16 bits", "xof 0303txt 0032", "xof 0303txt 0016"},
      {"unknown format", "xof 0303txt 0032", "xof 0303abc 0032"},
      {"not an X file", "xof 0303txt 0032", "xyz 0303txt 0032"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = Replaced(kSound, c.from, c.to);
    // Replaced gives an empty string when the search text is missing or repeated, and an empty
    // file fails to load as well. Without this check, a row that no longer matched kSound would
    // pass without testing its damage.
    ASSERT_FALSE(damaged.empty()) << c.from;
    EXPECT_TRUE(FailsCleanly(damaged));
  }
  // Ten bytes, so the file ends inside the 16-byte header.
  EXPECT_TRUE(FailsCleanly("xof 0303tx"));
  EXPECT_TRUE(FailsCleanly(""));
}

TEST_F(XFileTest, DamagedBinaryFailsTheLoad) {
  // Each call starts a new file with a frame and a mesh left open. Cases that go on to close both
  // twice over are complete but for the one fault they name.
  auto mesh = [] { return CXFileEncoder().Open("Frame").Open("Mesh"); };
  // 0x40000000 floats of 4 bytes make 2^32 bytes, which is 0 in 32 bits, so a length check done in
  // that width would let the list through. In the half token case the mesh is whole and closed,
  // and a single byte of a two-byte token follows it.
  struct {
    const char* what;
    std::string file;
  } const cases[] = {
      {"list longer than the file", mesh().Token(CXFileEncoder::kIntegerList).DWord(1000).DWord(3).File()},
      {"float list longer than the file",
       mesh().Integers({1}).Token(CXFileEncoder::kFloatList).DWord(0x40000000).File()},
      {"name longer than the file", CXFileEncoder().Token(CXFileEncoder::kName).DWord(1000).Bytes("Mesh").File()},
      {"string longer than the file", mesh()
                                          .Integers({0, 0})
                                          .Open("MeshMaterialList")
                                          .Integers({1, 0})
                                          .Open("Material")
                                          .Floats({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0})
                                          .Open("TextureFilename")
                                          .Token(CXFileEncoder::kString)
                                          .DWord(0xFFFFFFFF)
                                          .Bytes("a.png")
                                          .File()},
      {"GUID cut short", CXFileEncoder()
                             .Token(CXFileEncoder::kName)
                             .DWord(4)
                             .Bytes("Mesh")
                             .Token(CXFileEncoder::kGuid)
                             .Bytes("abc")
                             .File()},
      {"token no one defines", mesh().Token(0x00FF).Close().Close().File()},
      {"token cut in half", mesh()
                                .Integers({3})
                                .Floats({0, 0, 0, 1, 0, 0, 0, 1, 0})
                                .Integers({1, 3, 0, 1, 2})
                                .Close()
                                .Close()
                                .Bytes("\x0A")
                                .File()},
      {"vertex count of 2^32 - 1", mesh().Integers({0xFFFFFFFF}).Floats({0, 0, 0}).Close().Close().File()},
      {"face index past the vertices",
       mesh().Integers({3}).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).Integers({1, 3, 0, 1, 3}).Close().Close().File()},
      {"float where a count belongs", mesh().Floats({3}).Close().Close().File()},
      {"string where a count belongs", mesh().String("3").Close().Close().File()},
      {"NaN position", mesh()
                           .Integers({3})
                           .Floats({0, 0, std::nan(""), 1, 0, 0, 0, 1, 0})
                           .Integers({1, 3, 0, 1, 2})
                           .Close()
                           .Close()
                           .File()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(FailsCleanly(c.file));
  }
}

// Damages the compressed wrapping, not the text, in every case but one: there the blocks are sound
// and the text they unpack to is not.
TEST_F(XFileTest, DamagedCompressionFailsTheLoad) {
  const std::string packed = CXFileEncoder::Compress(kSound, 64);
  ASSERT_EQ(Load(m_folder.Write("packed.x", packed)).hr, D3D_OK);
  // The first block's header follows the 16-byte header and the 4-byte size.
  constexpr size_t kBlock = 20;
  // Overwrites bytes in place and keeps the length, so the offsets of everything behind them stay
  // valid.
  auto with = [&](size_t at, const std::string& bytes) {
    return packed.substr(0, at) + bytes + packed.substr(at + bytes.size());
  };
  // Reads a 16-bit number, low byte first. The cast to uint8_t comes first because a char may be
  // signed, and a byte such as 0x90 would otherwise spread ones into the high half.
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(packed[at]) | static_cast<uint8_t>(packed[at + 1]) << 8);
  };
  auto bytesOf = [](uint32_t value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
  };
  const uint32_t total = static_cast<uint32_t>(kSound.size());
  // A block starts with its unpacked size at kBlock, its packed size at + 2 and CK at + 4, and the
  // deflate data follows at + 6. "Block larger than its data" raises the total and the first
  // block's size by one together, so the two agree and only the unpacked data gives it away. In
  // 0x07 the lowest bit marks the last deflate block and the next two, both set, are the reserved
  // type.
  struct {
    const char* what;
    std::string file;
  } const cases[] = {
      {"block past the end", with(kBlock + 2, bytesOf(word(kBlock + 2) + 1000, 2))},
      {"block of no bytes", with(kBlock + 2, bytesOf(0, 2))},
      {"last block past the end", packed.substr(0, packed.size() - 1)},
      {"no CK signature", with(kBlock + 4, "XK")},
      {"total size the blocks do not make", with(16, bytesOf(total + 1, 4))},
      {"total size of 2^32 - 1", with(16, bytesOf(0xFFFFFFFF, 4))},
      {"block larger than its data", with(16, bytesOf(total + 1, 4) + bytesOf(word(kBlock) + 1, 2))},
      {"deflate block of the reserved type", with(kBlock + 6, "\x07")},
      {"damaged text inside", CXFileEncoder::Compress(Replaced(kSound, "3;0,2,3;;", "3;0,2,4;;"), 64)},
      {"no blocks", packed.substr(0, 20)},
      {"size cut short", packed.substr(0, 18)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(FailsCleanly(c.file));
  }
}

TEST_F(XFileTest, EveryTruncationFails) {
  for (const char* name : {"triangle.x", "triangle_bin.x", "triangle_tzip.x", "triangle_bzip.x"}) {
    SCOPED_TRACE(name);
    const std::string file = ReadFixture(name);
    // Rules out a missing fixture, whose loop would otherwise have nothing to cut, and makes sure
    // the format word at offset 8 is there to compare.
    ASSERT_GT(file.size(), 16u);
    // A text file holds together up to its last brace; the others up to their last byte.
    const size_t whole = file.compare(8, 4, "txt ") == 0 ? file.rfind('}') + 1 : file.size();
    // Stops one short of whole, so for a text file the longest cut loses just the last brace. Line
    // ends after that brace can go without harm and are therefore not tried.
    for (size_t length = 0; length < whole; ++length) {
      SCOPED_TRACE(length);
      EXPECT_TRUE(FailsCleanly(file.substr(0, length)));
    }
  }
}

TEST_F(XFileTest, FilesThatBrokeTheFormerImporterFail) {
  // Meshes without faces, malformed counts, a word alone at the top level.
  for (const char* name : {"xmesh_import_crash.x", "xmesh_leak_word.x", "xmesh_rewrite_crash.x", "xmesh_zero_faces.x",
                           "xmesh_zero_faces_3verts.x"}) {
    SCOPED_TRACE(name);
    const std::string file = ReadFixture(std::string("findings/") + name);
    // An empty file fails the load too, so a missing fixture would otherwise look like a pass.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(FailsCleanly(file));
  }
}

}  // namespace

#pragma once
// The meshes of an X file (text, binary, or either compressed), as the file gives them, each with
// the transform of the frames around it. Only what a mesh needs is read: Frame,
// FrameTransformMatrix, Mesh, MeshNormals, MeshTextureCoords, MeshMaterialList, Material and
// TextureFilename; every other object, known or not, is passed over with what it holds. A count
// or an index that the file cannot back fails the read before anything is made of it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d9/Types.h"
#include "platform/d3dx9/CXFileTokenizer.h"
#include "platform/d3dx9/Math.h"

class CXFileReader {
 public:
  // Frames and objects nest no deeper than this; a deeper file fails rather than the stack.
  static constexpr int kMaxDepth = 128;

  struct CMaterial {
    D3DCOLORVALUE diffuse{};
    float power = 0.0f;
    D3DCOLORVALUE specular{};  // alpha 1: the file gives RGB
    D3DCOLORVALUE emissive{};  // alpha 1
    std::string texture;       // empty for none
  };

  struct CMesh {
    D3DXMATRIX world;                     // the mesh's frame's transform times its parents'
    std::vector<float> positions;         // three per vertex
    std::vector<uint32_t> faceSizes;      // corners per face
    std::vector<uint32_t> faceIndices;    // the corners of all faces, each below the vertex count
    std::vector<float> normals;           // three per normal; empty without MeshNormals
    std::vector<uint32_t> normalIndices;  // one per corner when there are normals
    std::vector<float> texCoords;         // two per vertex; empty without MeshTextureCoords
    bool hasMaterialList = false;
    std::vector<uint32_t> faceMaterials;  // one per face, each below the materials' count
    std::vector<CMaterial> materials;     // the list's, references resolved
  };

  // False for a file that is not an X file, is cut short or damaged, or contradicts itself.
  bool Read(const std::vector<uint8_t>& file);
  // The meshes in the order D3DX puts them together: top-level objects in file order, and in a
  // frame its own meshes before those of its child frames.
  std::vector<CMesh>& GetMeshes() { return m_aryMeshes; }

 private:
  struct CFrame {
    D3DXMATRIX matrix;
    std::vector<size_t> meshes;
    std::vector<size_t> frames;
  };
  // A material list entry: inline, or a reference resolved once the whole file is read.
  struct CSlot {
    size_t mesh;
    size_t material;
    std::string name;
  };

  // An identity frame appended to the list; its index.
  size_t NewFrame();
  bool ParseTop();
  bool ParseFrame(size_t frame, int depth);
  bool ParseMesh(size_t index);
  bool ParseNormals(CMesh* mesh);
  bool ParseTexCoords(CMesh* mesh);
  bool ParseMaterialList(size_t index);
  bool ParseMaterial(CMaterial* material);
  bool ParseMatrix(D3DXMATRIX* matrix);
  // After an object's data: its child objects up to its closing brace, all passed over.
  bool SkipChildren();
  bool ReadHeader(std::string* name);
  bool SkipBody();
  bool SkipReference(std::string* name);
  bool ReadCount(uint32_t* value);
  bool ReadFloat(float* value);
  bool ReadString(std::string* value);
  bool ReadColor(D3DCOLORVALUE* color, bool alpha);
  CXFileTokenizer::CToken NextValue();
  // Gives each mesh of the frame and of its children its world matrix, in drawing order.
  void Place(size_t frame, const D3DXMATRIX& parent);

  std::unique_ptr<CXFileTokenizer> m_pTokens;
  std::vector<CMesh> m_aryParsed;
  std::vector<CFrame> m_aryFrames;
  std::vector<size_t> m_aryTopFrames;
  std::map<std::string, CMaterial, std::less<>> m_mapNamedMaterials;  // top level; the last of a name
  std::vector<CSlot> m_aryReferences;
  std::vector<CMesh> m_aryMeshes;
};

// D3DXLoadMeshFromXA on Assimp's X importer.

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <numeric>
#include <set>
#include <string>

#include "platform/d3d9/CVertexLayout.h"
#include "platform/d3dx9/CD3DXBuffer.h"
#include "platform/d3dx9/CD3DXMesh.h"
#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/Texture.h"
#include "platform/d3dx9/XFileText.h"

namespace {

// The importer turns the file's left-handed frame, clockwise faces and top-down texture
// coordinates into its own conventions; these undo that, so that the data is the file's.
constexpr unsigned kImportSteps = aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_FlipUVs |
                                  aiProcess_PreTransformVertices | aiProcess_Triangulate |
                                  aiProcess_JoinIdenticalVertices;

// Texture file names live as long as the process, so that a byte copy of a materials buffer
// (the game duplicates meshes so) still points at them.
LPSTR InternName(const char* name) {
  static std::mutex s_mutex;
  static std::set<std::string> s_names;
  std::lock_guard<std::mutex> lock(s_mutex);
  return const_cast<LPSTR>(s_names.insert(name).first->c_str());
}

D3DCOLORVALUE ColorOf(const aiMaterial* material, const char* key, unsigned type, unsigned index,
                      D3DCOLORVALUE fallback) {
  aiColor4D color;
  if (material->Get(key, type, index, color) != AI_SUCCESS) return fallback;
  return D3DCOLORVALUE{color.r, color.g, color.b, color.a};
}

// Material ambient stays 0, as D3DX leaves it: X materials have no ambient colour.
D3DXMATERIAL MaterialOf(const aiMaterial* material, const std::vector<std::string>& textureNames) {
  D3DXMATERIAL out{};
  out.MatD3D.Diffuse = ColorOf(material, AI_MATKEY_COLOR_DIFFUSE, D3DCOLORVALUE{1, 1, 1, 1});
  out.MatD3D.Specular = ColorOf(material, AI_MATKEY_COLOR_SPECULAR, D3DCOLORVALUE{0, 0, 0, 1});
  out.MatD3D.Emissive = ColorOf(material, AI_MATKEY_COLOR_EMISSIVE, D3DCOLORVALUE{0, 0, 0, 1});
  float power = 0.0f;
  if (material->Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) out.MatD3D.Power = power;
  // The importer files a texture under a kind it guesses from the name; an X material has one.
  for (int type = aiTextureType_DIFFUSE; type <= aiTextureType_UNKNOWN; ++type) {
    aiString path;
    if (material->GetTexture(static_cast<aiTextureType>(type), 0, &path) != AI_SUCCESS) continue;
    const std::string text(path.C_Str());
    // Names of a text file come back as their numbers (XFileText.h); a binary file's as they are.
    const bool numbered = !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
    const size_t number = numbered ? std::stoul(text) : textureNames.size();
    const std::string& name = number < textureNames.size() ? textureNames[number] : text;
    if (!name.empty()) out.pTextureFilename = InternName(name.c_str());
    break;
  }
  return out;
}

// Every mesh of the scene into one, grouped by material in the scene's order.
bool BuildMeshData(const aiScene* scene, CMeshData* data) {
  bool normals = false, texCoords = false;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    normals = normals || scene->mMeshes[m]->HasNormals();
    texCoords = texCoords || scene->mMeshes[m]->HasTextureCoords(0);
  }
  data->m_dwFVF = D3DFVF_XYZ | (normals ? D3DFVF_NORMAL : 0u) | (texCoords ? D3DFVF_TEX1 : 0u);
  const CVertexLayout layout(data->m_dwFVF);
  data->m_uStride = layout.GetStride();
  std::vector<unsigned> order(scene->mNumMeshes);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
    return scene->mMeshes[a]->mMaterialIndex < scene->mMeshes[b]->mMaterialIndex;
  });
  for (unsigned m : order) {
    const aiMesh* mesh = scene->mMeshes[m];
    const uint32_t base = data->GetVertexCount();
    if (static_cast<uint64_t>(base) + mesh->mNumVertices > UINT32_MAX / data->m_uStride) return false;
    data->m_aryVertices.resize(data->m_aryVertices.size() + static_cast<size_t>(mesh->mNumVertices) * data->m_uStride);
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      uint8_t* vertex = &data->m_aryVertices[static_cast<size_t>(base + v) * data->m_uStride];
      std::memcpy(vertex, &mesh->mVertices[v], 3 * sizeof(float));
      if (mesh->HasNormals()) std::memcpy(vertex + layout.GetNormalOffset(), &mesh->mNormals[v], 3 * sizeof(float));
      if (mesh->HasTextureCoords(0))
        std::memcpy(vertex + layout.GetTexCoordOffset(0), &mesh->mTextureCoords[0][v], 2 * sizeof(float));
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices != 3) continue;  // points and lines are no faces
      for (int k = 0; k < 3; ++k) data->m_aryIndices.push_back(base + face.mIndices[k]);
      data->m_aryAttributes.push_back(mesh->mMaterialIndex);
    }
  }
  return data->GetFaceCount() > 0;
}

ID3DXBuffer* BufferOf(const void* bytes, size_t size) {
  ID3DXBuffer* buffer = nullptr;
  D3DXCreateBuffer(static_cast<DWORD>(size), &buffer);
  if (size) std::memcpy(buffer->GetBufferPointer(), bytes, size);
  return buffer;
}

}  // namespace

HRESULT D3DXLoadMeshFromXA(LPCSTR file, DWORD options, IDirect3DDevice9* device, ID3DXBuffer** adjacency,
                           ID3DXBuffer** materials, ID3DXBuffer** effectInstances, DWORD* numMaterials,
                           ID3DXMesh** mesh) {
  for (ID3DXBuffer** out : {adjacency, materials, effectInstances})
    if (out) *out = nullptr;
  if (numMaterials) *numMaterials = 0;
  if (!mesh) return D3DERR_INVALIDCALL;
  *mesh = nullptr;
  if (!file || !device) return D3DERR_INVALIDCALL;

  std::vector<uint8_t> bytes;
  if (!D3DX_ReadFileBytes(file, &bytes)) return D3DXERR_INVALIDDATA;
  std::string text;
  std::vector<std::string> textureNames;
  if (!D3DX_IsXText(bytes))
    text.assign(bytes.begin(), bytes.end());
  else if (!D3DX_RewriteXText(bytes, &text, &textureNames))
    return D3DXERR_INVALIDDATA;
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), kImportSteps, "x");
  CMeshData data;
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !BuildMeshData(scene, &data))
    return D3DXERR_INVALIDDATA;

  ID3DXMesh* created;
  HRESULT hr = CD3DXMesh::Create(device, options, data, &created);
  if (FAILED(hr)) return hr;
  *mesh = created;
  const unsigned count = scene->mNumMaterials;
  if (numMaterials) *numMaterials = count;
  if (materials) {
    std::vector<D3DXMATERIAL> records;
    for (unsigned i = 0; i < count; ++i) records.push_back(MaterialOf(scene->mMaterials[i], textureNames));
    *materials = BufferOf(records.data(), records.size() * sizeof(D3DXMATERIAL));
  }
  if (effectInstances) {
    const std::vector<D3DXEFFECTINSTANCE> records(count, D3DXEFFECTINSTANCE{});
    *effectInstances = BufferOf(records.data(), records.size() * sizeof(D3DXEFFECTINSTANCE));
  }
  if (adjacency) {
    const std::vector<DWORD> faces = data.Adjacency();
    *adjacency = BufferOf(faces.data(), faces.size() * sizeof(DWORD));
  }
  return D3D_OK;
}

// D3DXLoadMeshFromXA on our own X file reader.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/d3d9/CVertexLayout.h"
#include "platform/d3dx9/CD3DXBuffer.h"
#include "platform/d3dx9/CD3DXMesh.h"
#include "platform/d3dx9/CXFileReader.h"
#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/Texture.h"

namespace {

using CMesh = CXFileReader::CMesh;

constexpr float kPi = 3.14159265358979f;

// Texture file names live as long as the process, so that a byte copy of a materials buffer
// (the game duplicates meshes so) still points at them.
LPSTR InternName(const std::string& name) {
  static std::mutex s_mutex;
  static std::set<std::string> s_names;
  std::lock_guard<std::mutex> lock(s_mutex);
  return const_cast<LPSTR>(s_names.insert(name).first->c_str());
}

// Material ambient stays 0, as D3DX leaves it: X materials have no ambient colour.
D3DXMATERIAL MaterialOf(const CXFileReader::CMaterial& material) {
  D3DXMATERIAL out{};
  out.MatD3D.Diffuse = material.diffuse;
  out.MatD3D.Specular = material.specular;
  out.MatD3D.Emissive = material.emissive;
  out.MatD3D.Power = material.power;
  if (!material.texture.empty()) out.pTextureFilename = InternName(material.texture);
  return out;
}

// The one white material of a mesh without a material list.
D3DXMATERIAL WhiteMaterial() {
  D3DXMATERIAL out{};
  out.MatD3D.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  out.MatD3D.Specular = D3DCOLORVALUE{0, 0, 0, 1};
  out.MatD3D.Emissive = D3DCOLORVALUE{0, 0, 0, 1};
  return out;
}

bool IsIdentity(const D3DXMATRIX& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

// Positions by the whole matrix (row vectors, no divide), normals by the inverse transpose of its
// upper 3 x 3, normalised. A matrix that mirrors leaves the faces' winding as the file gives it.
void Transform(const D3DXMATRIX& m, CMesh* mesh) {
  for (size_t i = 0; i + 2 < mesh->positions.size(); i += 3) {
    const float x = mesh->positions[i], y = mesh->positions[i + 1], z = mesh->positions[i + 2];
    for (int c = 0; c < 3; ++c) mesh->positions[i + c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
  }
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
  const float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
  const float g = m.m[2][0], h = m.m[2][1], k = m.m[2][2];
  const float det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
  // Rows of the inverse transpose are the cofactors over the determinant; the scale goes with
  // the normalisation, so a singular matrix gives zero normals rather than a division by zero.
  const float n[3][3] = {{e * k - f * h, f * g - d * k, d * h - e * g},  // n[i][j]: cofactor of row i, column j
                         {c * h - b * k, a * k - c * g, b * g - a * h},
                         {b * f - c * e, c * d - a * f, a * e - b * d}};
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (size_t i = 0; i + 2 < mesh->normals.size(); i += 3) {
    const float x = mesh->normals[i], y = mesh->normals[i + 1], z = mesh->normals[i + 2];
    float out[3];
    // n' = n (M^-1)^T for a row vector: component j is the dot of n with column j of the cofactors.
    for (int j = 0; j < 3; ++j) out[j] = sign * (x * n[0][j] + y * n[1][j] + z * n[2][j]);
    const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    for (int j = 0; j < 3; ++j) mesh->normals[i + j] = length > 0 ? out[j] / length : 0.0f;
  }
}

// The corner a quad is fanned from: its one reflex corner when it has one, else the first.
uint32_t QuadStart(const CMeshData& data, const uint32_t corners[4]) {
  auto at = [&](uint32_t vertex) {
    const float* p = reinterpret_cast<const float*>(&data.m_aryVertices[static_cast<size_t>(vertex) * data.m_uStride]);
    return std::array<float, 3>{p[0], p[1], p[2]};
  };
  auto unit = [](std::array<float, 3> v, const std::array<float, 3>& from) {
    for (int i = 0; i < 3; ++i) v[i] -= from[i];
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0)
      for (float& f : v) f /= length;
    return v;
  };
  auto dot = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  for (uint32_t i = 0; i < 4; ++i) {
    const std::array<float, 3> v = at(corners[i]);
    const std::array<float, 3> left = unit(at(corners[(i + 3) % 4]), v);
    const std::array<float, 3> diagonal = unit(at(corners[(i + 2) % 4]), v);
    const std::array<float, 3> right = unit(at(corners[(i + 1) % 4]), v);
    if (std::acos(dot(left, diagonal)) + std::acos(dot(right, diagonal)) > kPi) return i;
  }
  return 0;
}

// Every mesh into one: subset by subset (a mesh's materials after those of the meshes before
// it), the faces of a subset in file order, each corner one vertex except where the subset
// already has one equal to it. Polygons become fans of triangles.
bool BuildMeshData(std::vector<CMesh>& meshes, CMeshData* data, std::vector<D3DXMATERIAL>* materials) {
  bool normals = false, texCoords = false;
  for (const CMesh& mesh : meshes) {
    normals = normals || !mesh.normals.empty();
    texCoords = texCoords || !mesh.texCoords.empty();
  }
  data->m_dwFVF = D3DFVF_XYZ | (normals ? D3DFVF_NORMAL : 0u) | (texCoords ? D3DFVF_TEX1 : 0u);
  const CVertexLayout layout(data->m_dwFVF);
  data->m_uStride = layout.GetStride();
  std::string vertex(data->m_uStride, '\0');
  std::string key(data->m_uStride, '\0');
  std::vector<uint32_t> corners;
  for (CMesh& mesh : meshes) {
    if (!IsIdentity(mesh.world)) Transform(mesh.world, &mesh);
    const DWORD first = static_cast<DWORD>(materials->size());
    if (mesh.hasMaterialList) {
      for (const CXFileReader::CMaterial& material : mesh.materials) materials->push_back(MaterialOf(material));
    } else {
      materials->push_back(WhiteMaterial());
    }
    // The faces of each subset in file order, and where each face's corners begin.
    const DWORD count = static_cast<DWORD>(materials->size()) - first;
    std::vector<size_t> cornerOf(mesh.faceSizes.size());
    std::vector<std::vector<uint32_t>> facesOf(count);
    for (size_t face = 0, corner = 0; face < mesh.faceSizes.size(); corner += mesh.faceSizes[face], ++face) {
      cornerOf[face] = corner;
      if (mesh.faceSizes[face] >= 3)
        facesOf[mesh.hasMaterialList ? mesh.faceMaterials[face] : 0].push_back(static_cast<uint32_t>(face));
    }
    for (DWORD subset = 0; subset < count; ++subset) {
      std::unordered_map<std::string, uint32_t> seen;
      for (uint32_t face : facesOf[subset]) {
        const uint32_t size = mesh.faceSizes[face];
        const size_t corner = cornerOf[face];
        corners.clear();
        for (uint32_t k = 0; k < size; ++k) {
          const uint32_t index = mesh.faceIndices[corner + k];
          std::fill(vertex.begin(), vertex.end(), '\0');
          std::memcpy(&vertex[0], &mesh.positions[static_cast<size_t>(index) * 3], 3 * sizeof(float));
          if (!mesh.normalIndices.empty())
            std::memcpy(&vertex[layout.GetNormalOffset()],
                        &mesh.normals[static_cast<size_t>(mesh.normalIndices[corner + k]) * 3], 3 * sizeof(float));
          if (!mesh.texCoords.empty())
            std::memcpy(&vertex[layout.GetTexCoordOffset(0)], &mesh.texCoords[static_cast<size_t>(index) * 2],
                        2 * sizeof(float));
          // -0 and +0 are one value for the comparison; the first vertex keeps its bytes.
          for (size_t b = 0; b < key.size(); b += sizeof(float)) {
            float f;
            std::memcpy(&f, &vertex[b], sizeof f);
            if (f == 0.0f) f = 0.0f;
            std::memcpy(&key[b], &f, sizeof f);
          }
          const auto found = seen.emplace(key, data->GetVertexCount());
          if (found.second) {
            if (data->GetVertexCount() == UINT32_MAX) return false;
            data->m_aryVertices.insert(data->m_aryVertices.end(), vertex.begin(), vertex.end());
          }
          corners.push_back(found.first->second);
        }
        const uint32_t start = size == 4 ? QuadStart(*data, corners.data()) : 0;
        for (uint32_t k = 1; k + 1 < size; ++k) {
          data->m_aryIndices.push_back(corners[start]);
          data->m_aryIndices.push_back(corners[(start + k) % size]);
          data->m_aryIndices.push_back(corners[(start + k + 1) % size]);
          data->m_aryAttributes.push_back(first + subset);
        }
      }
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
  CXFileReader reader;
  if (!reader.Read(bytes)) return D3DXERR_INVALIDDATA;
  CMeshData data;
  std::vector<D3DXMATERIAL> records;
  if (!BuildMeshData(reader.GetMeshes(), &data, &records)) return D3DXERR_INVALIDDATA;

  ID3DXMesh* created;
  HRESULT hr = CD3DXMesh::Create(device, options, data, &created);
  if (FAILED(hr)) return hr;
  *mesh = created;
  const DWORD count = static_cast<DWORD>(records.size());
  if (numMaterials) *numMaterials = count;
  if (materials) *materials = BufferOf(records.data(), records.size() * sizeof(D3DXMATERIAL));
  if (effectInstances) {
    const std::vector<D3DXEFFECTINSTANCE> effects(count, D3DXEFFECTINSTANCE{});
    *effectInstances = BufferOf(effects.data(), effects.size() * sizeof(D3DXEFFECTINSTANCE));
  }
  if (adjacency) {
    const std::vector<DWORD> faces = data.Adjacency();
    *adjacency = BufferOf(faces.data(), faces.size() * sizeof(DWORD));
  }
  return D3D_OK;
}

/*
 * Simplifies a mesh in memory and makes ordinary meshes from the result. D3DXCreateSPMesh reads a
 * CD3DXMesh into a CMeshData, ReduceFaces replaces its faces with fewer, and CloneMesh compacts
 * what is left and uploads it. Vertices stay in place through every reduction; only the count of
 * those in use changes, so it must be renewed whenever the indexes do.
 */
#include "platform/d3dx9/CD3DXSPMesh.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/d3dx9/CD3DXMesh.h"

CD3DXSPMesh::CD3DXSPMesh(IDirect3DDevice9* device, DWORD options, CMeshData data)
    : m_pDevice(device), m_dwOptions(options), m_data(std::move(data)) {
  m_pDevice->AddRef();
  CountUsedVertices();
}

CD3DXSPMesh::~CD3DXSPMesh() { m_pDevice->Release(); }

void CD3DXSPMesh::CountUsedVertices() {
  std::vector<bool> used(m_data.GetVertexCount(), false);
  for (uint32_t index : m_data.m_aryIndices) used[index] = true;
  m_uUsedVertices = static_cast<UINT>(std::count(used.begin(), used.end(), true));
}

HRESULT CD3DXSPMesh::ReduceFaces(DWORD faces) {
  const UINT total = m_data.GetFaceCount();
  // Reduction goes one way: the removed faces are not kept, so asking for more than remain changes
  // nothing.
  if (faces >= total) return D3D_OK;
  // The faces of each subset, in order; every subset gets its share of the target, at least one.
  std::map<DWORD, std::vector<uint32_t>> subsets;
  for (UINT face = 0; face < total; ++face) {
    std::vector<uint32_t>& indices = subsets[m_data.m_aryAttributes[face]];
    indices.insert(indices.end(), &m_data.m_aryIndices[face * 3], &m_data.m_aryIndices[face * 3] + 3);
  }
  // The position is at the start of each vertex, so the vertex bytes serve as positions with the
  // mesh's stride.
  const float* positions = reinterpret_cast<const float*>(m_data.m_aryVertices.data());
  std::vector<uint32_t> indices;
  std::vector<DWORD> attributes;
  for (auto& [attribute, source] : subsets) {
    const size_t sourceFaces = source.size() / 3;
    // Of 1000 faces with 250 wanted, a subset of 300 aims for 300 * 250 / 1000 = 75. A subset of 3
    // would round down to 0 and gets 1, so the total can end above the request.
    const size_t target = std::max<size_t>(1, sourceFaces * faces / total);
    // The simplifier needs room for as many indexes as it is given, not just for the target.
    std::vector<uint32_t> reduced(source.size());
    // The error bound is the whole extent of the mesh: the face count alone decides.
    size_t count = meshopt_simplify(reduced.data(), source.data(), source.size(), positions,
                                    m_data.GetVertexCount(), m_data.m_uStride, target * 3, 1.0f, 0, nullptr);
    if (count == 0) {  // the last collapse took every face of the subset: it keeps its first
      std::copy(source.begin(), source.begin() + 3, reduced.begin());
      count = 3;
    }
    reduced.resize(count);
    indices.insert(indices.end(), reduced.begin(), reduced.end());
    attributes.insert(attributes.end(), reduced.size() / 3, attribute);
  }
  // Faces now lie grouped by ascending subset id, so a clone draws each subset as a single run.
  m_data.m_aryIndices = std::move(indices);
  m_data.m_aryAttributes = std::move(attributes);
  CountUsedVertices();
  return D3D_OK;
}

HRESULT CD3DXSPMesh::CloneMesh(DWORD options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                               DWORD* adjacencyOut, DWORD* vertexRemapOut, ID3DXMesh** clone) {
  if (!clone) return D3DERR_INVALIDCALL;
  *clone = nullptr;
  if (declaration || !device) return D3DERR_INVALIDCALL;
  std::vector<DWORD> remap;
  const CMeshData compacted = m_data.Compacted(&remap);
  HRESULT hr = CD3DXMesh::Create(device, options, compacted, clone);
  if (FAILED(hr)) return hr;
  // The caller's array must hold three entries per face, and vertexRemapOut one per used vertex.
  // GetNumFaces and GetNumVertices give those counts before the call.
  if (adjacencyOut) {
    const std::vector<DWORD> adjacency = compacted.Adjacency();
    std::copy(adjacency.begin(), adjacency.end(), adjacencyOut);
  }
  if (vertexRemapOut) std::copy(remap.begin(), remap.end(), vertexRemapOut);
  return D3D_OK;
}

HRESULT D3DXCreateSPMesh(ID3DXMesh* mesh, const DWORD* adjacency, const D3DXATTRIBUTEWEIGHTS* attributeWeights,
                         const FLOAT* vertexWeights, ID3DXSPMesh** spMesh) {
  if (!spMesh) return D3DERR_INVALIDCALL;
  *spMesh = nullptr;
  // The cast gives null for a null mesh and for any other implementation of the interface, and
  // both are refused below.
  CD3DXMesh* source = dynamic_cast<CD3DXMesh*>(mesh);
  CMeshData data;
  if (!source || !adjacency || attributeWeights || vertexWeights || !source->Read(&data)) return D3DERR_INVALIDCALL;
  *spMesh = new CD3DXSPMesh(source->GetDevice(), source->GetOptions(), std::move(data));
  return D3D_OK;
}

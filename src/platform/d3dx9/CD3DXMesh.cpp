/*
 * Builds device meshes from geometry in memory, draws them by subset and reads them back. Create
 * checks the data, fills a vertex and an index buffer and hands both to the constructor, which
 * groups neighbouring faces of one subset into runs. DrawSubset issues one indexed draw per
 * matching run. Cloning goes the other way first: Read copies the buffers to memory, the data is
 * converted, and Create makes a separate mesh from it. The runs are computed once, so they rely on
 * the index buffer staying as it was filled.
 */
#include "platform/d3dx9/CD3DXMesh.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/CVertexLayout.h"

namespace {

constexpr DWORD kVertexSystemMemory = 0x010u, kVertexManaged = 0x020u;
constexpr DWORD kIndexSystemMemory = 0x100u, kIndexManaged = 0x200u;

// The managed bit wins when both are set; with neither, the buffer goes to the default pool.
D3DPOOL PoolOf(DWORD options, DWORD managed, DWORD systemMemory) {
  if (options & managed) return D3DPOOL_MANAGED;
  return options & systemMemory ? D3DPOOL_SYSTEMMEM : D3DPOOL_DEFAULT;
}

template <class Buffer>
HRESULT Fill(Buffer* buffer, const void* bytes, size_t size) {
  void* data;
  // An offset and size of 0 lock the whole buffer.
  HRESULT hr = buffer->Lock(0, 0, &data, 0);
  if (FAILED(hr)) return hr;
  std::memcpy(data, bytes, size);
  return buffer->Unlock();
}

}  // namespace

HRESULT CD3DXMesh::Create(IDirect3DDevice9* device, DWORD options, const CMeshData& data, ID3DXMesh** mesh) {
  if (!mesh) return D3DERR_INVALIDCALL;
  *mesh = nullptr;
  const CVertexLayout layout(data.m_dwFVF);
  // The stride must be the one the FVF implies, because the device reads vertices by the FVF while
  // the data is measured by its stride.
  if (!device || !layout.IsValid() || layout.GetStride() != data.m_uStride || data.GetFaceCount() == 0 ||
      data.GetVertexCount() == 0 || data.m_aryIndices.size() != static_cast<size_t>(data.GetFaceCount()) * 3)
    return D3DERR_INVALIDCALL;
  // An index past the last vertex would make draws read outside the vertex buffer.
  for (uint32_t index : data.m_aryIndices)
    if (index >= data.GetVertexCount()) return D3DERR_INVALIDCALL;
  // 65,535 vertices have 65,534 as their highest index and stay 16-bit; one vertex more switches
  // to 32-bit.
  const bool wide = (options & D3DXMESH_32BIT) || data.GetVertexCount() > 0xFFFFu;
  // The bit is written back into the options because Read later picks the index width from them.
  if (wide) options |= D3DXMESH_32BIT;

  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  HRESULT hr = device->CreateVertexBuffer(static_cast<UINT>(data.m_aryVertices.size()), 0, data.m_dwFVF,
                                          PoolOf(options, kVertexManaged, kVertexSystemMemory), &vertices, nullptr);
  if (SUCCEEDED(hr)) hr = Fill(vertices, data.m_aryVertices.data(), data.m_aryVertices.size());
  if (SUCCEEDED(hr)) {
    // Declared out here because bytes points into it until Fill has copied it.
    std::vector<uint16_t> narrow;
    const void* bytes = data.m_aryIndices.data();
    size_t size = data.m_aryIndices.size() * sizeof(uint32_t);
    if (!wide) {
      narrow.assign(data.m_aryIndices.begin(), data.m_aryIndices.end());
      bytes = narrow.data();
      size = narrow.size() * sizeof(uint16_t);
    }
    hr = device->CreateIndexBuffer(static_cast<UINT>(size), 0, wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                   PoolOf(options, kIndexManaged, kIndexSystemMemory), &indices, nullptr);
    if (SUCCEEDED(hr)) hr = Fill(indices, bytes, size);
  }
  // Either buffer may be null here, depending on which step failed. On success both references
  // pass to the mesh, whose destructor releases them.
  if (FAILED(hr)) {
    if (vertices) vertices->Release();
    if (indices) indices->Release();
    return hr;
  }
  *mesh = new CD3DXMesh(device, options, data, vertices, indices);
  return D3D_OK;
}

CD3DXMesh::CD3DXMesh(IDirect3DDevice9* device, DWORD options, const CMeshData& data,
                     IDirect3DVertexBuffer9* vertices, IDirect3DIndexBuffer9* indices)
    : m_pDevice(device),
      m_dwOptions(options),
      m_dwFVF(data.m_dwFVF),
      m_uStride(data.m_uStride),
      m_uVertices(data.GetVertexCount()),
      m_pVertices(vertices),
      m_pIndices(indices),
      m_aryAttributes(data.m_aryAttributes) {
  m_pDevice->AddRef();
  for (UINT face = 0; face < data.GetFaceCount(); ++face) {
    // A run ends where the subset id changes, so ids 0, 0, 1, 0 make three runs, and subset 0 is
    // drawn in two calls.
    if (m_aryRuns.empty() || m_aryRuns.back().attribute != m_aryAttributes[face])
      m_aryRuns.push_back(CRun{m_aryAttributes[face], face, 0, UINT32_MAX, 0});
    CRun& run = m_aryRuns.back();
    ++run.faceCount;
    // vertexCount holds the highest index until the run is complete.
    for (int k = 0; k < 3; ++k) {
      const UINT index = data.m_aryIndices[face * 3 + k];
      run.minVertex = std::min(run.minVertex, index);
      run.vertexCount = std::max(run.vertexCount, index);
    }
  }
  // Turns the highest index into a count: indexes from 4 to 9 give minVertex 4 and 9 - 4 + 1 = 6
  // vertices.
  for (CRun& run : m_aryRuns) run.vertexCount = run.vertexCount - run.minVertex + 1;
}

CD3DXMesh::~CD3DXMesh() {
  m_pVertices->Release();
  m_pIndices->Release();
  m_pDevice->Release();
}

// The buffers are bound just once, at the first matching run. An id that no face has draws
// nothing, leaves the device alone and still returns D3D_OK.
HRESULT CD3DXMesh::DrawSubset(DWORD attribId) {
  bool prepared = false;
  for (const CRun& run : m_aryRuns) {
    if (run.attribute != attribId) continue;
    if (!prepared) {
      HRESULT hr = m_pDevice->SetFVF(m_dwFVF);
      if (SUCCEEDED(hr)) hr = m_pDevice->SetStreamSource(0, m_pVertices, 0, m_uStride);
      if (SUCCEEDED(hr)) hr = m_pDevice->SetIndices(m_pIndices);
      if (FAILED(hr)) return hr;
      prepared = true;
    }
    // The start is counted in indexes, three per face: a run whose first face is 2 starts at index
    // 6.
    HRESULT hr = m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, run.minVertex, run.vertexCount,
                                                 run.firstFace * 3, run.faceCount);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

HRESULT CD3DXMesh::LockVertexBuffer(DWORD flags, LPVOID* data) {
  if (!data) return D3DERR_INVALIDCALL;
  return m_pVertices->Lock(0, 0, data, flags);
}

HRESULT CD3DXMesh::UnlockVertexBuffer() { return m_pVertices->Unlock(); }

// Both buffers are copied while locked, so the result does not depend on the mesh afterwards. When
// false is returned, data may be partly filled.
bool CD3DXMesh::Read(CMeshData* data) {
  data->m_dwFVF = m_dwFVF;
  data->m_uStride = m_uStride;
  data->m_aryAttributes = m_aryAttributes;
  void* bytes;
  if (FAILED(m_pVertices->Lock(0, 0, &bytes, D3DLOCK_READONLY))) return false;
  const uint8_t* vertices = static_cast<const uint8_t*>(bytes);
  data->m_aryVertices.assign(vertices, vertices + static_cast<size_t>(m_uVertices) * m_uStride);
  m_pVertices->Unlock();
  if (FAILED(m_pIndices->Lock(0, 0, &bytes, D3DLOCK_READONLY))) return false;
  const size_t count = m_aryAttributes.size() * 3;
  // Narrow indexes are widened on the way out, as CMeshData holds 32-bit ones.
  if (m_dwOptions & D3DXMESH_32BIT) {
    const uint32_t* indices = static_cast<const uint32_t*>(bytes);
    data->m_aryIndices.assign(indices, indices + count);
  } else {
    const uint16_t* indices = static_cast<const uint16_t*>(bytes);
    data->m_aryIndices.assign(indices, indices + count);
  }
  m_pIndices->Unlock();
  return true;
}

HRESULT CD3DXMesh::CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) {
  if (!clone) return D3DERR_INVALIDCALL;
  *clone = nullptr;
  CMeshData data, converted;
  // The target device may differ from this mesh's own, since the geometry passes through system
  // memory.
  if (!device || !Read(&data) || !data.ConvertTo(fvf, &converted)) return D3DERR_INVALIDCALL;
  return Create(device, options, converted, clone);
}

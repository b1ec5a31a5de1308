#pragma once
// A D3DX mesh: a vertex buffer and a 16- or 32-bit index buffer of its device, and a subset id per
// face. The faces of one subset that lie together are drawn with one indexed draw.

#include <vector>

#include "platform/d3dx9/CMeshData.h"
#include "platform/d3dx9/Mesh.h"

class CD3DXMesh : public CUnknownImpl<ID3DXMesh> {
 public:
  // A mesh holding the data on the device. More than 65,535 vertices get 32-bit indexes, whatever
  // the options say.
  static HRESULT Create(IDirect3DDevice9* device, DWORD options, const CMeshData& data, ID3DXMesh** mesh);

  HRESULT DrawSubset(DWORD attribId) override;
  DWORD GetNumFaces() override { return static_cast<DWORD>(m_aryAttributes.size()); }
  DWORD GetNumVertices() override { return m_uVertices; }
  DWORD GetFVF() override { return m_dwFVF; }
  DWORD GetOptions() override { return m_dwOptions; }
  HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) override;
  HRESULT LockVertexBuffer(DWORD flags, LPVOID* data) override;
  HRESULT UnlockVertexBuffer() override;

  // The geometry as it is now, vertex edits included.
  bool Read(CMeshData* data);
  IDirect3DDevice9* GetDevice() const { return m_pDevice; }

 protected:
  ~CD3DXMesh() override;

 private:
  struct CRun {
    DWORD attribute;
    UINT firstFace;
    UINT faceCount;
    UINT minVertex;
    UINT vertexCount;
  };

  CD3DXMesh(IDirect3DDevice9* device, DWORD options, const CMeshData& data, IDirect3DVertexBuffer9* vertices,
            IDirect3DIndexBuffer9* indices);

  IDirect3DDevice9* m_pDevice;
  DWORD m_dwOptions;
  DWORD m_dwFVF;
  UINT m_uStride;
  UINT m_uVertices;
  IDirect3DVertexBuffer9* m_pVertices;
  IDirect3DIndexBuffer9* m_pIndices;
  std::vector<DWORD> m_aryAttributes;
  std::vector<CRun> m_aryRuns;
};

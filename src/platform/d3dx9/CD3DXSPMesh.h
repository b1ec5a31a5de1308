#pragma once
// A progressive mesh on meshoptimizer: the source mesh's vertices, and faces that ReduceFaces
// simplifies subset by subset (each subset keeps its own vertices, so its normals and texture
// coordinates stay right). Clones hold only the vertices the remaining faces use.

#include "platform/d3dx9/CMeshData.h"
#include "platform/d3dx9/Mesh.h"

class CD3DXSPMesh : public CUnknownImpl<ID3DXSPMesh> {
 public:
  CD3DXSPMesh(IDirect3DDevice9* device, DWORD options, CMeshData data);

  DWORD GetNumFaces() override { return m_data.GetFaceCount(); }
  DWORD GetNumVertices() override { return m_uUsedVertices; }
  DWORD GetFVF() override { return m_data.m_dwFVF; }
  DWORD GetOptions() override { return m_dwOptions; }
  HRESULT CloneMesh(DWORD options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                    DWORD* adjacencyOut, DWORD* vertexRemapOut, ID3DXMesh** clone) override;
  HRESULT ReduceFaces(DWORD faces) override;

 protected:
  ~CD3DXSPMesh() override;

 private:
  void CountUsedVertices();

  IDirect3DDevice9* m_pDevice;
  DWORD m_dwOptions;
  CMeshData m_data;
  UINT m_uUsedVertices = 0;
};

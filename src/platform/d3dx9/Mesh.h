#pragma once
// D3DX meshes: an X file loaded as one indexed triangle mesh with one subset per material, its
// simplified (progressive) form, and the memory buffers their results come in. A mesh draws
// through the device it was made on, from vertex and index buffers of that device.

#include "platform/d3d9/Interfaces.h"

#define D3DXMESH_32BIT 0x001u
#define D3DXMESH_SYSTEMMEM 0x110u
#define D3DXMESH_MANAGED 0x220u

#define D3DXERR_CANNOTATTRSORT ((HRESULT)0x88760B56u)

struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  LPSTR pTextureFilename;  // null for a material without a texture
};

struct D3DXEFFECTDEFAULT;
struct D3DXEFFECTINSTANCE {
  LPSTR pEffectFilename;
  DWORD NumDefaults;
  D3DXEFFECTDEFAULT* pDefaults;
};

// Never asked for: simplification weights, and vertex declarations in place of an FVF.
struct D3DXATTRIBUTEWEIGHTS;
struct D3DVERTEXELEMENT9;

struct ID3DXBuffer : IUnknown {
  virtual LPVOID GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;
};

struct ID3DXMesh : IUnknown {
  // Sets the mesh's FVF, vertex and index buffers on its device and draws the faces of the subset.
  virtual HRESULT DrawSubset(DWORD attribId) = 0;
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetOptions() = 0;
  // The same faces with vertices in another FVF: parts that both formats have are copied, the
  // others are zero.
  virtual HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) = 0;
  virtual HRESULT LockVertexBuffer(DWORD flags, LPVOID* data) = 0;
  virtual HRESULT UnlockVertexBuffer() = 0;
};

struct ID3DXSPMesh : IUnknown {
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetOptions() = 0;
  // The mesh at its present detail. The declaration must be null: the clone keeps the FVF. The
  // optional outputs receive three adjacent faces per face and, per clone vertex, its index here.
  virtual HRESULT CloneMesh(DWORD options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                            DWORD* adjacencyOut, DWORD* vertexRemapOut, ID3DXMesh** clone) = 0;
  // Simplifies towards the face count, subset by subset, as far as each subset's shape allows.
  virtual HRESULT ReduceFaces(DWORD faces) = 0;
};

typedef ID3DXBuffer* LPD3DXBUFFER;
typedef ID3DXMesh* LPD3DXMESH;
typedef ID3DXSPMesh* LPD3DXSPMESH;

HRESULT D3DXCreateBuffer(DWORD numBytes, ID3DXBuffer** buffer);

// Reads an X file, text or binary, plain or MSZIP-compressed (Shift-JIS file name, '\' between
// folders). The frames are collapsed: every mesh of the file is placed by its frames into one mesh
// whose vertices are XYZ, plus NORMAL and TEX1 when the file has them, and whose subset i holds the
// faces of material i. A mesh without a material list gets one white material. Polygons become
// fans of triangles (a concave quad's from its reflex corner). Per face: three adjacent faces
// (0xFFFFFFFF for none, vertices at one position counting as one). Each output pointer may be
// null. A damaged file, or one whose counts or indices its data cannot back, gives
// D3DXERR_INVALIDDATA and nothing else.
HRESULT D3DXLoadMeshFromXA(LPCSTR file, DWORD options, IDirect3DDevice9* device, ID3DXBuffer** adjacency,
                           ID3DXBuffer** materials, ID3DXBuffer** effectInstances, DWORD* numMaterials,
                           ID3DXMesh** mesh);

// The adjacency is required, as by D3DX; weights are not supported and must be null.
HRESULT D3DXCreateSPMesh(ID3DXMesh* mesh, const DWORD* adjacency, const D3DXATTRIBUTEWEIGHTS* attributeWeights,
                         const FLOAT* vertexWeights, ID3DXSPMesh** spMesh);

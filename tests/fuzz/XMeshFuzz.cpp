// X mesh files, loaded the way the graphics object loads a mesh, with every buffer asked for.

#include "FuzzGraphics.h"
#include "FuzzInput.h"
#include "platform/D3DX9.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IDirect3DDevice9* pDevice = fuzz::Device();
  const std::string path = fuzz::WriteInput("mesh.x", data, size);
  ID3DXBuffer* pAdjacency = nullptr;
  ID3DXBuffer* pMaterials = nullptr;
  ID3DXBuffer* pEffects = nullptr;
  DWORD dwMaterials = 0;
  ID3DXMesh* pMesh = nullptr;
  if (SUCCEEDED(D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, pDevice, &pAdjacency, &pMaterials, &pEffects,
                                   &dwMaterials, &pMesh))) {
    pMesh->Release();
  }
  for (ID3DXBuffer* pBuffer : {pAdjacency, pMaterials, pEffects})
    if (pBuffer != nullptr) pBuffer->Release();
  return 0;
}

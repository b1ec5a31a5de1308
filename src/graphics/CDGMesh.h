#pragma once
// An X file loaded through D3DX, with its materials and one texture per material, optionally with
// a simplified copy that is drawn in its place. The textures belong to the graphics object's
// registry; the mesh only points at them.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "graphics/DeviceInfo.h"

class CDGTexture;

class CDGMesh : public CGObject {
 public:
  // Axis codes of the vertex edits.
  enum { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

  CDGMesh();
  ~CDGMesh() override;
  CDGMesh(const CDGMesh&) = delete;
  CDGMesh& operator=(const CDGMesh&) = delete;

  void Release();
  // The file's mesh with no texture bound yet; the name becomes the file.
  BOOL Load(DeviceInfo* pDeviceInfo, const char* pszFile);
  // Load, then the copy simplified as far as it goes, which is drawn instead.
  BOOL LoadSP(DeviceInfo* pDeviceInfo, const char* pszFile);
  // A new mesh on the same Direct3D meshes with copies of the buffers and textures; null on
  // failure.
  CDGMesh* Duplicate();
  // Each material with its texture, its diffuse alpha scaled by nAlpha (0 to 255) for the draw.
  BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha);

  int GetFaceCount();
  int GetMaterialCount() const { return static_cast<int>(m_dwMaterialCount); }
  // Material i's texture file name as the file gives it; null when it has none.
  const char* GetTextureFilename(int i);
  BOOL SetTexture(int i, CDGTexture* pTexture);
  // The texture is being removed: no material keeps pointing at it.
  void ForgetTexture(const CDGTexture* pTexture);

  // Vertex edits of the mesh (not of the simplified copy): a mirrored axis, two swapped axes, a
  // scaled position. Normals follow the mirror and the swap.
  BOOL AxisReverse(int nAxis);
  BOOL AxisReplace(int nAxisA, int nAxisB);
  BOOL Scaling(float fScale);

  const CGString& GetName() const { return m_strName; }
  ID3DXMesh* GetMesh() const { return m_pMesh; }
  ID3DXMesh* GetSimpleMesh() const { return m_pSimpleMesh; }
  CDGTexture* GetTexture(int i) const;

 private:
  BOOL SimplifyFaces(DeviceInfo* pDeviceInfo, DWORD dwFaces);
  // Runs edit on the position and (when the format has one) the normal of every vertex.
  template <typename Edit>
  BOOL EditVertices(const char* pszOperation, Edit edit);

  CGString m_strName;
  ID3DXMesh* m_pMesh;
  ID3DXMesh* m_pSimpleMesh;
  ID3DXSPMesh* m_pSPMesh;
  ID3DXBuffer* m_pAdjacency;
  ID3DXBuffer* m_pMaterials;
  ID3DXBuffer* m_pEffectInstances;
  DWORD m_dwMaterialCount;
  DArray<CDGTexture*> m_aryTexture;
};

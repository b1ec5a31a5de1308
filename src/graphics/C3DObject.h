#pragma once
// A named model made of primitives and meshes, drawn with a world matrix or as a billboard.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.
// Its primitives and meshes keep their positions: a removed one leaves an empty slot that the
// next addition reuses.
//
// The pose forms build a row-vector world matrix. Their uniform scale enters as 1 / scale in
// element _44, so the object grows about its own origin before it is moved.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "graphics/DeviceInfo.h"

class CDGMesh;
class CDGTexture;
class CPrimitive;

class C3DObject : public CGObject {
 public:
  C3DObject();
  ~C3DObject() override;
  C3DObject(const C3DObject&) = delete;
  C3DObject& operator=(const C3DObject&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // A new primitive in memory, or in Direct3D buffers for at most nCapacity vertices; its
  // position, or -1.
  int AddPrimitive();
  int AddBPrimitive(DeviceInfo* pDeviceInfo, int nCapacity);
  BOOL RemovePrimitive(int i);
  // The primitive at a position; null for an empty slot or, after its line, a bad position.
  CPrimitive* GetPrimitive(int i);
  // Slots, empty ones included.
  int GetPrimitiveCount() const { return m_aryPrimitives.GetCount(); }
  // A new mesh loaded from the X file, plain or with its simplified copy; its position, or -1.
  int AddMesh(DeviceInfo* pDeviceInfo, const char* pszFile);
  int AddSPMesh(DeviceInfo* pDeviceInfo, const char* pszFile);
  BOOL RemoveMesh(int i);
  // The mesh at a position; null for an empty slot or, after its line, a bad position.
  CDGMesh* GetMesh(int i);
  int GetMeshCount() const { return m_aryMeshes.GetCount(); }
  // The texture is being removed: no primitive or mesh keeps pointing at it.
  void ForgetTexture(const CDGTexture* pTexture);

  // Sets the DeviceInfo viewport and the world matrix, then draws every part; a part that fails
  // is logged and the others still draw. Alpha 0 to 255.
  BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha, const D3DXMATRIX* pWorld);
  // The orientation, then the translation.
  BOOL Draw(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, int nAlpha, const D3DXMATRIX* pOrientation);
  // Scaling, rotation by yaw fRotY, pitch fRotX and roll fRotZ, translation.
  BOOL Draw(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ, int nAlpha,
            float fScaleX, float fScaleY, float fScaleZ, float fScale);
  // The identity pose, opaque.
  BOOL Draw(DeviceInfo* pDeviceInfo);
  // Turned toward the eye: its +z about the y axis, then about the x axis.
  BOOL DrawBillBoard(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, int nAlpha, float fScaleX, float fScaleY,
                     float fScaleZ, float fScale, const D3DXVECTOR3& vecEye);
  // Turned about the z axis so that its +x points at the eye, after its own rotation.
  BOOL DrawBillBoardAxisZ(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, float fRotX, float fRotY,
                          float fRotZ, int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale,
                          const D3DXVECTOR3& vecEye);
  // Triangles of the primitives' vertices, and the meshes' faces.
  int GetPolygonCount();

  void Release();

 private:
  int StorePrimitive(CPrimitive* pPrimitive, const char* pszOperation);
  // A new mesh loaded by pfnLoad, in the lowest empty slot.
  int LoadMesh(DeviceInfo* pDeviceInfo, const char* pszFile, const char* pszOperation,
               BOOL (CDGMesh::*pfnLoad)(DeviceInfo*, const char*));

  CGString m_strName;
  DArray<CPrimitive*> m_aryPrimitives;
  DArray<CDGMesh*> m_aryMeshes;
};

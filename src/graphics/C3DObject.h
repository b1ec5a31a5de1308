#pragma once
// A named model made of primitives and meshes, drawn with a world matrix or as a billboard.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.
// Its primitives keep their positions: a removed one leaves an empty slot that the next
// addition reuses.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "graphics/DeviceInfo.h"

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
  // The texture is being removed: no primitive keeps pointing at it.
  void ForgetTexture(const CDGTexture* pTexture);

  void Release();

 private:
  int StorePrimitive(CPrimitive* pPrimitive, const char* pszOperation);

  CGString m_strName;
  DArray<CPrimitive*> m_aryPrimitives;
};

// 3D objects as containers of primitives, and the primitives addressed by the object's index and
// their position in it.

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CPrimitive.h"

namespace {

// The flat textured vertex of the plates.
struct CFlatVertex {
  // The fields stand in the order that the vertex format prescribes: position (12 bytes), diffuse
  // colour (4), one pair of texture coordinates (8), 24 bytes in all.
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kFlatFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// sizeof is passed to AddVertex as the vertex size, so padding or an added field would no longer
// agree with kFlatFVF.
static_assert(sizeof(CFlatVertex) == 24);

}  // namespace

// An index out of range is logged here, whereas an empty slot passes through to Get and comes back
// as a silent null. Callers therefore test for null and log under their own name.
C3DObject* CDGControlBody::Get3DObject(int nIndex) {
  switch (m_reg3DObjects.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::Get3DObject : 負のインデックス(%d)が指定されました。\n", nIndex);
      return nullptr;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::Get3DObject : 指定インデックスが大きすぎます。\n");
      return nullptr;
    case CDGSlot::kEmpty:
    case CDGSlot::kOccupied:
      break;
  }
  return m_reg3DObjects.Get(nIndex);
}

int CDGControlBody::Add3DObject(const char* pszName) {
  C3DObject* pObject = new (std::nothrow) C3DObject();
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::Add3DObject : ３Ｄオブジェクトを作成できませんでした。\n");
    return -1;
  }
  // The registry takes the object over when it returns an index. On a negative result the object
  // still belongs to this method, which deletes it and passes the negative value on.
  const int nIndex = m_reg3DObjects.Register(pObject, pszName);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::Add3DObject : 追加できませんでした。\n");
    delete pObject;
  }
  return nIndex;
}

BOOL CDGControlBody::Remove3DObject(int nIndex) {
  switch (m_reg3DObjects.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::Remove3DObject : 負のインデックスが指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::Remove3DObject : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      // Removing an object whose slot is already empty succeeds; an index that was never valid
      // fails.
      return TRUE;
    case CDGSlot::kOccupied:
      break;
  }
  m_reg3DObjects.Delete(nIndex);
  return TRUE;
}

// Resolves the pair of object index and position for the methods below, and logs whichever lookup
// failed under the caller's name. Callers can thus return their own failure value without another
// message.
CPrimitive* CDGControlBody::FindPrimitive(const char* pszOperation, int nObject, int nPrimitive) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::%s : ３Ｄオブジェクトを取得できませんでした。\n", pszOperation);
    return nullptr;
  }
  CPrimitive* pPrimitive = pObject->GetPrimitive(nPrimitive);
  if (pPrimitive == nullptr) WriteErrorLog("CDGControlBody::%s : プリミティブを取得できませんでした。\n", pszOperation);
  return pPrimitive;
}

// The returned position is what the other methods take as nPrimitive, together with the same
// object index.
int CDGControlBody::AddAPrimitive(int nObject) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::AddAPrimitive : ３Ｄオブジェクトを取得できませんでした。\n");
    return -1;
  }
  const int nPosition = pObject->AddPrimitive();
  if (nPosition < 0) WriteErrorLog("CDGControlBody::AddAPrimitive : プリミティブを追加できませんでした。\n");
  return nPosition;
}

// Differs from AddAPrimitive in that the device and a vertex count are handed over at creation.
// The count is not checked here.
int CDGControlBody::AddBPrimitive(int nObject, int nVertexCount) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::AddBPrimitive : ３Ｄオブジェクトを取得できませんでした。\n");
    return -1;
  }
  const int nPosition = pObject->AddBPrimitive(&m_DeviceInfo, nVertexCount);
  if (nPosition < 0) WriteErrorLog("CDGControlBody::AddBPrimitive : プリミティブを追加できませんでした。\n");
  return nPosition;
}

BOOL CDGControlBody::RemovePrimitive(int nObject, int nPrimitive) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::RemovePrimitive : ３Ｄオブジェクトの取得に失敗しました。\n");
    return FALSE;
  }
  return pObject->RemovePrimitive(nPrimitive);
}

BOOL CDGControlBody::SetPrimitiveType(int nObject, int nPrimitive, int nType) {
  CPrimitive* pPrimitive = FindPrimitive("SetPrimitiveType", nObject, nPrimitive);
  return pPrimitive != nullptr ? pPrimitive->SetPrimitiveType(nType) : FALSE;
}

BOOL CDGControlBody::SetPointSize(int nObject, int nPrimitive, float fSize) {
  CPrimitive* pPrimitive = FindPrimitive("SetPointSize", nObject, nPrimitive);
  return pPrimitive != nullptr ? pPrimitive->SetPointSize(fSize) : FALSE;
}

int CDGControlBody::AddVertex(int nObject, int nPrimitive, int nVertexSize, DWORD dwFVF, const void* pVertex) {
  // The initialiser is positional: size, format, data. Wrapping the loose arguments this way lets
  // both forms share one lookup and one failure message.
  const DGVertexDesc desc{nVertexSize, dwFVF, pVertex};
  return AddVertex(nObject, nPrimitive, &desc);
}

int CDGControlBody::AddVertex(int nObject, int nPrimitive, const DGVertexDesc* pVertex) {
  CPrimitive* pPrimitive = FindPrimitive("AddVertex", nObject, nPrimitive);
  if (pPrimitive == nullptr) return -1;
  const int nNumber = pPrimitive->AddVertex(pVertex);
  if (nNumber < 0) WriteErrorLog("CDGControlBody::AddVertex : プリミティブに頂点を追加できませんでした。\n");
  return nNumber;
}

int CDGControlBody::AddIndex(int nObject, int nPrimitive, int nVertexIndex) {
  CPrimitive* pPrimitive = FindPrimitive("AddIndex", nObject, nPrimitive);
  if (pPrimitive == nullptr) return -1;
  const int nPosition = pPrimitive->AddIndex(nVertexIndex);
  if (nPosition < 0) WriteErrorLog("CDGControlBody::AddIndex : 頂点インデックスを設定できませんでした。\n");
  return nPosition;
}

// Two triangles of the rectangle in the plane z = 0, wound for the coordinate mode.
BOOL CDGControlBody::AddNLImageVertex(int nObject, int nPrimitive, float fLeft, float fTop, float fRight,
                                      float fBottom, float fULeft, float fVTop, float fURight, float fVBottom) {
  // The corners are a top left, b bottom left, c top right and d bottom right. Left and right
  // choose u, top and bottom choose v. The diffuse colour is opaque white, so it does not tint a
  // texture it is multiplied with.
  const CFlatVertex a{fLeft, fTop, 0.0f, 0xFFFFFFFFu, fULeft, fVTop};
  const CFlatVertex b{fLeft, fBottom, 0.0f, 0xFFFFFFFFu, fULeft, fVBottom};
  const CFlatVertex c{fRight, fTop, 0.0f, 0xFFFFFFFFu, fURight, fVTop};
  const CFlatVertex d{fRight, fBottom, 0.0f, 0xFFFFFFFFu, fURight, fVBottom};
  // Both triangles share the diagonal from b to c, and the left-handed list runs each of them in
  // the opposite direction. With the top edge at the greater y, the corners run clockwise seen
  // from +z in either system, so the plate keeps the same front side.
  const CFlatVertex* const apRightHanded[6] = {&a, &c, &b, &c, &d, &b};
  const CFlatVertex* const apLeftHanded[6] = {&a, &b, &c, &c, &b, &d};
  const CFlatVertex* const* ppOrder = m_DeviceInfo.m_nCoordMode == 1 ? apLeftHanded : apRightHanded;
  for (int i = 0; i < 6; ++i) {
    // The corners b and c are added twice because no indices are used. The first failure ends the
    // loop: vertices added before it stay, and the unlock below is not reached.
    if (AddVertex(nObject, nPrimitive, sizeof(CFlatVertex), kFlatFVF, ppOrder[i]) < 0) {
      WriteErrorLog("CDGControlBody::AddNLImageVertex : 頂点の追加に失敗しました。\n");
      return FALSE;
    }
  }
  // Compared with 1 and not tested for truth, because UnLockPrimitive returns -1 for a missing
  // primitive, which would pass as true.
  if (UnLockPrimitive(nObject, nPrimitive) != 1) {
    WriteErrorLog("CDGControlBody::AddNLImageVertex : 頂点バッファのアンロックに失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::SetTexture(int nObject, int nPrimitive, int nTexture) {
  CPrimitive* pPrimitive = FindPrimitive("SetTexture", nObject, nPrimitive);
  if (pPrimitive == nullptr) return FALSE;
  CDGTexture* pTexture = nullptr;
  // A negative texture index is a valid request for no texture: null is handed to the primitive.
  // From 0 upward the texture must exist, or the primitive keeps what it had.
  if (nTexture >= 0) {
    pTexture = GetTexture(nTexture);
    if (pTexture == nullptr) {
      WriteErrorLog("CDGControlBody::SetTexture : テクスチャを取得できませんでした。\n");
      return FALSE;
    }
  }
  if (!pPrimitive->SetTexture(pTexture)) {
    WriteErrorLog("CDGControlBody::SetTexture : テクスチャを設定できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// The result has three values: 1 when unlocked, 0 when the primitive refused and -1 when there is
// no such primitive.
int CDGControlBody::UnLockPrimitive(int nObject, int nPrimitive) {
  CPrimitive* pPrimitive = FindPrimitive("UnLockPrimitive", nObject, nPrimitive);
  if (pPrimitive == nullptr) return -1;
  if (!pPrimitive->UnLock()) {
    WriteErrorLog("CDGControlBody::UnLockPrimitive : アンロックできませんでした。\n");
    return 0;
  }
  return 1;
}

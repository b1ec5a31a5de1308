#include "graphics/C3DObject.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CAPrimitive.h"
#include "graphics/CBPrimitive.h"

namespace {

constexpr int kGrowth = 10;

}  // namespace

C3DObject::C3DObject() : m_aryPrimitives(kGrowth) {}

C3DObject::~C3DObject() { Release(); }

void C3DObject::Release() {
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i) delete m_aryPrimitives.GetAt(i);
  m_aryPrimitives.RemoveAll();
  m_strName.Release();
}

int C3DObject::StorePrimitive(CPrimitive* pPrimitive, const char* pszOperation) {
  if (pPrimitive == nullptr) {
    WriteErrorLog("C3DObject::%s : オブジェクトを追加できませんでした。\n", pszOperation);
    return -1;
  }
  int nPosition = DARRAY_SEARCHINDEX(m_aryPrimitives);
  if (nPosition < 0) {
    WriteErrorLog("C3DObject::%s : 配列にオブジェクトを追加できませんでした。\n", pszOperation);
    delete pPrimitive;
    return -1;
  }
  m_aryPrimitives.SetAt(nPosition, pPrimitive);
  return nPosition;
}

int C3DObject::AddPrimitive() { return StorePrimitive(new (std::nothrow) CAPrimitive(), "AddPrimitive"); }

int C3DObject::AddBPrimitive(DeviceInfo* pDeviceInfo, int nCapacity) {
  return StorePrimitive(new (std::nothrow) CBPrimitive(pDeviceInfo, nCapacity), "AddBPrimitive");
}

BOOL C3DObject::RemovePrimitive(int i) {
  if (i < 0) {
    WriteErrorLog("C3DObject::RemovePrimitive : 負のインデックスが指定されました。\n");
    return FALSE;
  }
  if (i >= m_aryPrimitives.GetCount()) {
    WriteErrorLog("C3DObject::RemovePrimitive : 指定されたインデックス番号が大きすぎます。\n");
    return FALSE;
  }
  CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i);
  if (pPrimitive == nullptr) return TRUE;
  pPrimitive->Release();
  delete pPrimitive;
  m_aryPrimitives.SetAt(i, nullptr);
  return TRUE;
}

CPrimitive* C3DObject::GetPrimitive(int i) {
  if (i < 0) {
    WriteErrorLog("C3DObject::GetPrimitive : 負のインデックス値が指定されました。\n");
    return nullptr;
  }
  if (i >= m_aryPrimitives.GetCount()) {
    WriteErrorLog("C3DObject::GetPrimitive : 指定インデックスが大きすぎます。\n");
    return nullptr;
  }
  return m_aryPrimitives.GetAt(i);
}

void C3DObject::ForgetTexture(const CDGTexture* pTexture) {
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i) {
    CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i);
    if (pPrimitive != nullptr && pPrimitive->GetTexture() == pTexture) pPrimitive->SetTexture(nullptr);
  }
}

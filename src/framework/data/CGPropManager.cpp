/*
 * Keeps four registries, for properties, mover descriptions, drawer descriptions and time charts,
 * each a pointer array that owns its objects paired with a hash from name to array index. The
 * file-local templates do the work for the four kinds alike, and the public methods only choose
 * the array, the hash and the log texts. Objects are registered first, while their references to
 * each other are still plain names; NameResolve then runs once everything is in place and hands
 * each object the tables it needs. Initialize must have created the hashes before names can be
 * registered, which GetInstance sees to for a new instance.
 */
#include "framework/data/CGPropManager.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGDGControlLookup.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/core/CGWaveManagerLookup.h"

namespace {

// Created on the first GetInstance call and cleared by DeleteInstance, so a later GetInstance
// starts with a new, empty registry.
CGPropManager* s_pInstance = nullptr;
// The default lookups live outside the instance: the manager only points at them and never deletes
// them.
CGDGControlLookup s_graphicsLookup;
CGWaveManagerLookup s_waveManagerLookup;

// The two messages Register may write, so that the shared template still logs under the name of
// the calling method.
struct RegistryLines {
  const char* pszCreateFailed;
  const char* pszAddFailed;
};

// One overload per registered type gives Register a single call for naming; a property takes the
// raw text, the others need a CGString.
int NameObject(CGProp* pProp, const char* pszName) { return pProp->SetName(pszName); }
int NameObject(CGMoverDesc* pDesc, const char* pszName) { return pDesc->SetName(CGString(pszName)); }
int NameObject(CGDrawerDesc* pDesc, const char* pszName) { return pDesc->SetName(CGString(pszName)); }
int NameObject(CGMTCData* pChart, const char* pszName) { return pChart->SetName(CGString(pszName)); }

// Creates an object, stores it in a slot and enters its name, returning the index or -1. A null
// name skips the hash, so that object can be reached by index only.
template <typename T>
int Register(DArray<T*>& registry, CGStringHash<int>& names, const char* pszName, const RegistryLines& lines) {
  T* pObject = new (std::nothrow) T;
  if (!pObject) {
    WriteErrorLog("%s", lines.pszCreateFailed);
    return -1;
  }
  // The index is obtained before anything is stored, so on failure the new object still belongs to
  // this function and is deleted here.
  const int nIndex = DARRAY_SEARCHINDEX(registry);
  if (nIndex < 0) {
    WriteErrorLog("%s", lines.pszAddFailed);
    delete pObject;
    return -1;
  }
  registry.SetAt(nIndex, pObject);
  // The array already holds the pointer at this point. If naming or the hash entry fails, the slot
  // is set to null before the delete, so DeleteRegistry can't free the object a second time. The
  // slot itself remains, which is why loops over the registries test for null.
  if (!NameObject(pObject, pszName) || (pszName && !names.Set(pszName, nIndex))) {
    registry.SetAt(nIndex, nullptr);
    delete pObject;
    return -1;
  }
  return nIndex;
}

// Accepts any integer: -1 from a failed Add or name search gives null, so such calls can be
// chained without a check between them.
template <typename T>
T* GetByIndex(const DArray<T*>& registry, int i) {
  return i >= 0 && i < registry.GetCount() ? registry.GetAt(i) : nullptr;
}

// Looks a name up and logs the reason when nothing is found. pszAbsent is a format with one %s for
// the name, while pszEmpty is plain text for a name whose index leads to no object.
template <typename T>
T* GetByName(const DArray<T*>& registry, CGStringHash<int>& names, const char* pszName, const char* pszAbsent,
             const char* pszEmpty) {
  if (!pszName || !names.IsExist(pszName)) {
    WriteErrorLog(pszAbsent, pszName ? pszName : "");
    return nullptr;
  }
  T* pObject = GetByIndex(registry, names.Get(pszName));
  if (!pObject) WriteErrorLog("%s", pszEmpty);
  return pObject;
}

// The silent counterpart of GetByName: an unknown or null name is an ordinary -1 and writes no log
// line.
int GetIndexByName(CGStringHash<int>& names, const char* pszName) {
  return pszName && names.IsExist(pszName) ? names.Get(pszName) : -1;
}

template <typename T>
void DeleteRegistry(DArray<T*>& registry) {
  // Slots emptied by a failed registration hold null, on which delete does nothing.
  for (int i = 0; i < registry.GetCount(); i++) delete registry.GetAt(i);
  registry.RemoveAll();
}

}  // namespace

CGPropManager* CGPropManager::GetInstance() {
  if (!s_pInstance) {
    s_pInstance = new (std::nothrow) CGPropManager;
    if (!s_pInstance) {
      WriteErrorLog("CGPropManager::GetInstance : オブジェクトの作成に失敗しました。\n");
      return nullptr;
    }
    // The constructor only sizes the arrays; the name hashes are created here, before a caller can
    // register anything.
    s_pInstance->Initialize();
  }
  return s_pInstance;
}

// Deletes the registered objects along with the instance, so pointers obtained from it earlier are
// no longer valid.
int CGPropManager::DeleteInstance() {
  delete s_pInstance;
  s_pInstance = nullptr;
  return 1;
}

CGPropManager::CGPropManager()
    : m_aProps(10),
      m_aMoverDescs(10),
      m_aDrawerDescs(10),
      m_aMTCData(10),
      m_pGraphicsLookup(&s_graphicsLookup),
      m_pSoundLookup(&s_waveManagerLookup) {}

CGPropManager::~CGPropManager() { DeleteAll(); }

// Empties arrays and hashes together, since a name left in a hash would point to an index whose
// object is gone. The two lookup pointers are left alone, so a lookup set by the caller survives
// Initialize.
void CGPropManager::DeleteAll() {
  DeleteRegistry(m_aProps);
  DeleteRegistry(m_aMoverDescs);
  DeleteRegistry(m_aDrawerDescs);
  DeleteRegistry(m_aMTCData);
  m_hashPropNames.Clear();
  m_hashMoverDescNames.Clear();
  m_hashDrawerDescNames.Clear();
  m_hashMTCDataNames.Clear();
}

int CGPropManager::Initialize() {
  // Old contents go first; the hashes are then created anew for the next set of registrations.
  DeleteAll();
  if (!m_hashPropNames.Create(10) || !m_hashMoverDescNames.Create(10) || !m_hashDrawerDescNames.Create(10) ||
      !m_hashMTCDataNames.Create(10)) {
    WriteErrorLog("CGPropManager::Initialize : オブジェクトの内容の解放に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGPropManager::AddProp(const char* pszName) {
  static const RegistryLines lines = {"CGPropManager::AddProp : 特性オブジェクトの構築に失敗しました。\n",
                                      "CGPropManager::AddProp : 要素の追加に失敗しました。\n"};
  return Register(m_aProps, m_hashPropNames, pszName, lines);
}

int CGPropManager::AddMoverDesc(const char* pszName) {
  static const RegistryLines lines = {"CGPropManager::AddMoverDesc : MoverDescを新規に作成できませんでした。\n",
                                      "CGPropManager::AddMoverDesc : 要素の追加に失敗しました。\n"};
  return Register(m_aMoverDescs, m_hashMoverDescNames, pszName, lines);
}

int CGPropManager::AddDrawerDesc(const char* pszName) {
  static const RegistryLines lines = {"CGPropManager::AddDrawerDesc : DrawerDescを新規に作成できませんでした。\n",
                                      "CGPropManager::AddDrawerDesc : 要素の追加に失敗しました。\n"};
  return Register(m_aDrawerDescs, m_hashDrawerDescNames, pszName, lines);
}

int CGPropManager::AddMTCData(const char* pszName) {
  static const RegistryLines lines = {"CGPropManager::AddMTCData : MTCDataを新規に作成できませんでした。\n",
                                      "CGPropManager::AddMTCData : 要素の追加に失敗しました。\n"};
  return Register(m_aMTCData, m_hashMTCDataNames, pszName, lines);
}

// Stores only the name in the property, without checking that such a description is registered.
// Success is 1, not an index, unlike the overload that takes just a name.
int CGPropManager::AddMoverDesc(int nPropIndex, const char* pszName) {
  CGProp* pProp = GetPropByIndex(nPropIndex);
  if (!pProp) {
    WriteErrorLog("CGPropManager::AddMoverDesc : 指定されたえ Prop のインデックス値が不正です。\n");
    return -1;
  }
  if (pProp->AddMoverDesc(CGString(pszName)) < 0) {
    WriteErrorLog("CGPropManager::AddMoverDesc : MoverDesc名の追加に失敗しました。\n");
    return -1;
  }
  return 1;
}

int CGPropManager::AddDrawerDesc(int nPropIndex, const char* pszName) {
  CGProp* pProp = GetPropByIndex(nPropIndex);
  if (!pProp) {
    WriteErrorLog("CGPropManager::AddDrawerDesc : 指定されたえ Prop のインデックス値が不正です。\n");
    return -1;
  }
  if (pProp->AddDrawerDesc(CGString(pszName)) < 0) {
    WriteErrorLog("CGPropManager::AddDrawerDesc : DrawerDesc名の追加に失敗しました。\n");
    return -1;
  }
  return 1;
}

int CGPropManager::GetPropIndex(const char* pszName) { return GetIndexByName(m_hashPropNames, pszName); }

int CGPropManager::GetMoverDescIndex(const char* pszName) { return GetIndexByName(m_hashMoverDescNames, pszName); }

int CGPropManager::GetDrawerDescIndex(const char* pszName) { return GetIndexByName(m_hashDrawerDescNames, pszName); }

int CGPropManager::GetMTCDataIndex(const char* pszName) { return GetIndexByName(m_hashMTCDataNames, pszName); }

CGProp* CGPropManager::GetPropByIndex(int i) const { return GetByIndex(m_aProps, i); }

CGMoverDesc* CGPropManager::GetMoverDescByIndex(int i) const { return GetByIndex(m_aMoverDescs, i); }

CGDrawerDesc* CGPropManager::GetDrawerDescByIndex(int i) const { return GetByIndex(m_aDrawerDescs, i); }

CGMTCData* CGPropManager::GetMTCDataByIndex(int i) const { return GetByIndex(m_aMTCData, i); }

CGProp* CGPropManager::GetProp(const char* pszName) {
  return GetByName(m_aProps, m_hashPropNames, pszName, "CGPropManager::GetProp : 特性 %s は登録されていません。\n",
                   "CGPropManager::GetProp : 特性を取得できませんでした。\n");
}

CGMoverDesc* CGPropManager::GetMoverDesc(const char* pszName) {
  return GetByName(m_aMoverDescs, m_hashMoverDescNames, pszName,
                   "CGPropManager::GetMoverDesc : MoverDesc %s は登録されていません。\n",
                   "CGPropManager::GetMoverDesc : MoverDesc を取得できませんでした。\n");
}

CGDrawerDesc* CGPropManager::GetDrawerDesc(const char* pszName) {
  return GetByName(m_aDrawerDescs, m_hashDrawerDescNames, pszName,
                   "CGPropManager::GetDrawerDesc : DrawerDesc %s は登録されていません。\n",
                   "CGPropManager::GetDrawerDesc : DrawerDesc を取得できませんでした。\n");
}

CGMTCData* CGPropManager::GetMTCData(const char* pszName) {
  return GetByName(m_aMTCData, m_hashMTCDataNames, pszName,
                   "CGPropManager::GetMTCData : MTCData %s は登録されていません。\n",
                   "CGPropManager::GetMTCData : MTCData を取得できませんでした。\n");
}

// Properties refer to movers, movers to time charts and time charts back to properties, so no
// registration order could satisfy every reference at once. Resolving therefore waits until the
// registries are filled. A failure only sets the result to 0 and the loops go on, so the remaining
// objects still get their indexes resolved or their own errors reported.
int CGPropManager::NameResolve() {
  int nResult = 1;
  for (int i = 0; i < m_aProps.GetCount(); i++) {
    CGProp* pProp = m_aProps.GetAt(i);
    if (pProp && !pProp->NameResolve(m_hashMoverDescNames, m_hashDrawerDescNames)) nResult = 0;
  }
  for (int i = 0; i < m_aMoverDescs.GetCount(); i++) {
    CGMoverDesc* pDesc = m_aMoverDescs.GetAt(i);
    if (pDesc && !pDesc->NameResolve(m_hashMTCDataNames)) nResult = 0;
  }
  for (int i = 0; i < m_aDrawerDescs.GetCount(); i++) {
    CGDrawerDesc* pDesc = m_aDrawerDescs.GetAt(i);
    if (pDesc && !pDesc->NameResolve(m_pGraphicsLookup)) nResult = 0;
  }
  // Charts need two sources: the property names held here and the sound lookup, which can be
  // replaced through SetSoundLookup.
  for (int i = 0; i < m_aMTCData.GetCount(); i++) {
    CGMTCData* pChart = m_aMTCData.GetAt(i);
    if (pChart && !pChart->NameResolve(m_hashPropNames, m_pSoundLookup)) nResult = 0;
  }
  return nResult;
}

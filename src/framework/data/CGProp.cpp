/*
 * Stores a property's name, type, code, hit area models and its damage, attack, shield, power and
 * score settings, together with the names of its mover and drawer descriptions. A description name
 * has a partner at the same position in an index array, which is -1 when added and gets the
 * table's number from NameResolve. The helpers at the top serve both pairs of arrays. The hit area
 * models belong to the property, which deletes them on release and clones them on copy.
 */
#include "framework/data/CGProp.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGHitAreaModel.h"

namespace {

// Adds the name and an unresolved index as one step: if the index can't be added, the name is
// taken out again, so position i keeps meaning the same description in both arrays.
int AddDescName(DPtrArray<CGString>& names, DArray<int>& indexes, const CGString& strName) {
  const int nIndex = names.Add(strName);
  if (nIndex < 0) return -1;
  if (indexes.Add(-1) < 0) {
    names.Remove(nIndex);
    return -1;
  }
  return nIndex;
}

CGString GetDescName(const DPtrArray<CGString>& names, int i, const char* pszNegative, const char* pszTooLarge) {
  if (i < 0) {
    WriteErrorLog("%s", pszNegative);
    return CGString();
  }
  if (i >= names.GetCount()) {
    WriteErrorLog("%s", pszTooLarge);
    return CGString();
  }
  const CGString* pName = names.GetAt(i);
  return pName ? *pName : CGString();
}

// Both arrays lose the same position, and the result returned is that of the index array.
int RemoveDesc(DPtrArray<CGString>& names, DArray<int>& indexes, int i) {
  if (i < 0) return 0;
  names.Remove(i);
  return indexes.Remove(i);
}

// Rebuilds the indexes from the names, so it can be run again after the table changes. With names
// A and B and a table that holds only B as 4, the result is -1, 4; a missing name is no error.
void ResolveDescs(const DPtrArray<CGString>& names, DArray<int>& indexes, CGStringHash<int>& table) {
  indexes.RemoveAll();
  for (int i = 0; i < names.GetCount(); i++) {
    const CGString* pName = names.GetAt(i);
    indexes.Add(pName && table.IsExist(*pName) ? table.Get(*pName) : -1);
  }
}

int CopyIndexes(DArray<int>& target, const DArray<int>& source) {
  target.RemoveAll();
  for (int i = 0; i < source.GetCount(); i++) {
    if (target.Add(source.GetAt(i)) < 0) return 0;
  }
  return 1;
}

}  // namespace

CGProp::CGProp() : m_aMoverDescNames(10), m_aDrawerDescNames(10), m_aHitAreaModels(10) { Release(); }

CGProp::~CGProp() { Release(); }

void CGProp::DeleteHitAreaModels() {
  // Empty slots hold null, which delete ignores.
  for (int i = 0; i < m_aHitAreaModels.GetCount(); i++) delete m_aHitAreaModels.GetAt(i);
  m_aHitAreaModels.RemoveAll();
}

// Also sets the starting values for the constructor: no type or code, damaging and attacking
// enabled, shield and power 1, score 0.
int CGProp::Release() {
  m_strName.Release();
  m_nType = -1;
  m_nCode = -1;
  ClearMoverDescs();
  ClearDrawerDescs();
  DeleteHitAreaModels();
  m_bEnableDamaging = 1;
  m_bEnableAttacking = 1;
  m_nShield = 1;
  m_nPower = 1;
  m_nScore = 0;
  return 1;
}

int CGProp::Initialize() {
  Release();
  m_aHitAreaModels.SetGrowth(10);
  return 1;
}

// Initialize wipes the descriptions and models too, so they have to be added after this call, not
// before.
int CGProp::ConfigureProgrammed(const char* pszName, int nCode) {
  Initialize();
  m_nType = PROGRAMMED;
  if (!SetName(pszName)) {
    WriteErrorLog("CGProp::ConfigureProgrammed : 名前の設定に失敗しました。\n");
    return 0;
  }
  m_nCode = nCode;
  return 1;
}

int CGProp::ConfigureEmpty(const char* pszName) {
  Initialize();
  m_nType = SCRIPT;
  if (!SetName(pszName)) {
    WriteErrorLog("CGProp::ConfigureEmpty : 名前の設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGProp::SetType(int nType) {
  m_nType = nType;
  return 1;
}

int CGProp::GetType() const { return m_nType; }

int CGProp::SetName(const CGString& strName) {
  m_strName = strName;
  return 1;
}

int CGProp::SetName(const char* pszName) {
  if (!m_strName.SetString(pszName)) {
    WriteErrorLog("CGProp::SetName : 名前の設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

const CGString& CGProp::GetName() const { return m_strName; }

int CGProp::SetCode(int nCode) {
  m_nCode = nCode;
  return 1;
}

int CGProp::GetCode() const { return m_nCode; }

int CGProp::AddMoverDesc(const CGString& strName) { return AddDescName(m_aMoverDescNames, m_aMoverDescIndexes, strName); }

int CGProp::AddDrawerDesc(const CGString& strName) {
  return AddDescName(m_aDrawerDescNames, m_aDrawerDescIndexes, strName);
}

CGString CGProp::GetMoverDesc(int i) const {
  return GetDescName(m_aMoverDescNames, i, "CGProp::GetMoverDesc : 負のインデックス番号が指定されました。\n",
                     "CGProp::GetMoverDesc : 不正なインデックス番号が指定されました。\n");
}

CGString CGProp::GetDrawerDesc(int i) const {
  return GetDescName(m_aDrawerDescNames, i, "CGProp::GetDrawerDesc : 負のインデックス番号が指定されました。\n",
                     "CGProp::GetDrawerDesc : 不正なインデックス番号が指定されました。\n");
}

// Gives -1 both for a position out of range and for a description not yet resolved or not found,
// and unlike GetMoverDesc writes no log line.
int CGProp::GetMoverDescIndex(int i) const {
  return i >= 0 && i < m_aMoverDescIndexes.GetCount() ? m_aMoverDescIndexes.GetAt(i) : -1;
}

int CGProp::GetDrawerDescIndex(int i) const {
  return i >= 0 && i < m_aDrawerDescIndexes.GetCount() ? m_aDrawerDescIndexes.GetAt(i) : -1;
}

int CGProp::RemoveMoverDesc(int i) { return RemoveDesc(m_aMoverDescNames, m_aMoverDescIndexes, i); }

int CGProp::RemoveDrawerDesc(int i) { return RemoveDesc(m_aDrawerDescNames, m_aDrawerDescIndexes, i); }

int CGProp::ClearMoverDescs() {
  m_aMoverDescNames.Clear();
  m_aMoverDescIndexes.RemoveAll();
  return 1;
}

int CGProp::ClearDrawerDescs() {
  m_aDrawerDescNames.Clear();
  m_aDrawerDescIndexes.RemoveAll();
  return 1;
}

int CGProp::NameResolve(CGStringHash<int>& moverDescNames, CGStringHash<int>& drawerDescNames) {
  ResolveDescs(m_aMoverDescNames, m_aMoverDescIndexes, moverDescNames);
  ResolveDescs(m_aDrawerDescNames, m_aDrawerDescIndexes, drawerDescNames);
  return 1;
}

int CGProp::GetMoverDescCount() const { return m_aMoverDescNames.GetCount(); }

int CGProp::GetDrawerDescCount() const { return m_aDrawerDescNames.GetCount(); }

int CGProp::CopyMembers(const CGProp& source) {
  // Without this test, copying a property onto itself would release its content before reading it.
  if (&source == this) return 1;
  Release();
  m_strName = source.m_strName;
  m_nType = source.m_nType;
  m_nCode = source.m_nCode;
  if (!m_aMoverDescNames.Copy(source.m_aMoverDescNames) || !m_aDrawerDescNames.Copy(source.m_aDrawerDescNames) ||
      !CopyIndexes(m_aMoverDescIndexes, source.m_aMoverDescIndexes) ||
      !CopyIndexes(m_aDrawerDescIndexes, source.m_aDrawerDescIndexes)) {
    return 0;
  }
  for (int i = 0; i < source.m_aHitAreaModels.GetCount(); i++) {
    const CGHitAreaModel* pSource = source.m_aHitAreaModels.GetAt(i);
    CGHitAreaModel* pClone = pSource ? pSource->Clone() : nullptr;
    // Null slots are copied as null, so the models keep their positions; a clone that can't be
    // added is deleted here because the array doesn't hold it.
    if ((pSource && !pClone) || m_aHitAreaModels.Add(pClone) < 0) {
      delete pClone;
      return 0;
    }
  }
  m_bEnableDamaging = source.m_bEnableDamaging;
  m_bEnableAttacking = source.m_bEnableAttacking;
  m_nShield = source.m_nShield;
  m_nPower = source.m_nPower;
  m_nScore = source.m_nScore;
  return 1;
}

CGProp& CGProp::operator=(const CGProp& source) {
  if (!CopyMembers(source)) WriteErrorLog("CGProp::operator= : オブジェクトの内容の複製に失敗しました。\n");
  return *this;
}

// Puts a model in slot i and takes ownership of it; on 0 the model is still the caller's. Missing
// slots are filled with null first: with one slot present, i = 3 adds slots 1 to 3 and then sets
// the last.
int CGProp::SetHitAreaModel(int i, CGHitAreaModel* pModel) {
  if (i < 0) return 0;
  while (m_aHitAreaModels.GetCount() <= i) {
    if (m_aHitAreaModels.Add(nullptr) < 0) {
      WriteErrorLog("CGProp::SetHitAreaModel : 当たり判定モデルの配列の補間に失敗しました。\n");
      return 0;
    }
  }
  CGHitAreaModel* pOld = m_aHitAreaModels.GetAt(i);
  // Setting the pointer already stored must not delete it, or the slot would keep a dangling
  // pointer.
  if (pOld != pModel) delete pOld;
  m_aHitAreaModels.SetAt(i, pModel);
  return 1;
}

CGHitAreaModel* CGProp::GetHitAreaModel(int i) const {
  if (i < 0) {
    WriteErrorLog("CGProp::GetHitAreaModel : 負のインデックス番号が指定されました。\n");
    return nullptr;
  }
  if (i >= m_aHitAreaModels.GetCount()) {
    WriteErrorLog("CGProp::GetHitAreaModel : 指定されたインデックス番号が大きすぎます。\n");
    return nullptr;
  }
  return m_aHitAreaModels.GetAt(i);
}

int CGProp::SetEnableDamaging(int bValue) {
  m_bEnableDamaging = bValue;
  return 1;
}

int CGProp::SetEnableAttacking(int bValue) {
  m_bEnableAttacking = bValue;
  return 1;
}

int CGProp::SetShield(int nValue) {
  m_nShield = nValue;
  return 1;
}

int CGProp::SetPower(int nValue) {
  m_nPower = nValue;
  return 1;
}

int CGProp::SetScore(int nValue) {
  m_nScore = nValue;
  return 1;
}

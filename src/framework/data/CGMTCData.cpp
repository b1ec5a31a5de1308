/*
 * Stores command sets in four lists: three run by event kind and one by frame, whose entries share
 * their index with m_aFrameSpecs. The object owns the CGComSet pointers it has accepted and
 * deletes them in Release, which the destructor and CopyMembers also use. It also keeps a clip box
 * and a rotation order, both with defaults, and NameResolve passes the lookups on to the records
 * of all four lists.
 */
#include "framework/data/CGMTCData.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"

namespace {

// The array holds bare pointers, so the records must be deleted before the list drops them. Null
// entries do no harm to delete.
void DeleteComSets(DArray<CGComSet*>& list) {
  for (int i = 0; i < list.GetCount(); i++) delete list.GetAt(i);
  list.RemoveAll();
}

// Appends a copy of every record of the source list; 0 when one cannot be made or stored.
int CopyComSets(DArray<CGComSet*>& target, const DArray<CGComSet*>& source) {
  for (int i = 0; i < source.GetCount(); i++) {
    const CGComSet* pSource = source.GetAt(i);
    // A null entry is copied as null, so every later record keeps its index and the timed list
    // stays in step with its frame specs.
    CGComSet* pCopy = nullptr;
    if (pSource) {
      pCopy = new (std::nothrow) CGComSet;
      // Copies already stored remain in the target on failure; the caller's Release deletes them.
      if (!pCopy) return 0;
      if (!pCopy->CopyMembers(*pSource)) {
        delete pCopy;
        return 0;
      }
    }
    if (target.Add(pCopy) < 0) {
      delete pCopy;
      return 0;
    }
  }
  return 1;
}

}  // namespace

CGMTCData::CGMTCData()
    : m_aFrameSpecs(10), m_aInitialize(10), m_aDestruct(10), m_aDamage(10), m_aComSets(10) {
  ResetClipAndRotation();
}

CGMTCData::~CGMTCData() { Release(); }

// The default box is centred on zero and measures 800 by 600 by 200.
void CGMTCData::ResetClipAndRotation() {
  m_fClipMin[0] = -400.0f;
  m_fClipMin[1] = -300.0f;
  m_fClipMin[2] = -100.0f;
  m_fClipMax[0] = 400.0f;
  m_fClipMax[1] = 300.0f;
  m_fClipMax[2] = 100.0f;
  m_nRotSequence[0] = 1;
  m_nRotSequence[1] = 0;
  m_nRotSequence[2] = 2;
}

int CGMTCData::Release() {
  m_strName.Release();
  m_aFrameSpecs.Clear();
  DeleteComSets(m_aInitialize);
  DeleteComSets(m_aDestruct);
  DeleteComSets(m_aDamage);
  DeleteComSets(m_aComSets);
  ResetClipAndRotation();
  return 1;
}

int CGMTCData::CopyMembers(const CGMTCData& source) {
  // Without this test, Release would delete the very records that are to be copied.
  if (&source == this) return 1;
  Release();
  if (!m_strName.Assign(source.m_strName)) return 0;
  if (!CopyComSets(m_aInitialize, source.m_aInitialize) || !CopyComSets(m_aDestruct, source.m_aDestruct) ||
      !CopyComSets(m_aDamage, source.m_aDamage)) {
    WriteErrorLog("CGMTCData::CopyMembers : CopyComSets 配列の複製に失敗しました。\n");
    Release();
    return 0;
  }
  // A frame spec that cannot be copied would leave records without their specs: the copy fails
  // as a whole, like a record that cannot be copied.
  if (!m_aFrameSpecs.Copy(source.m_aFrameSpecs) || !CopyComSets(m_aComSets, source.m_aComSets)) {
    WriteErrorLog("CGMTCData::CopyMembers : ComSet 配列の複製に失敗しました。\n");
    Release();
    return 0;
  }
  // Reached only when all lists were copied; a failed copy ends with the default clip box and
  // rotation order that Release set.
  std::memcpy(m_fClipMin, source.m_fClipMin, sizeof(m_fClipMin));
  std::memcpy(m_fClipMax, source.m_fClipMax, sizeof(m_fClipMax));
  std::memcpy(m_nRotSequence, source.m_nRotSequence, sizeof(m_nRotSequence));
  return 1;
}

CGMTCData& CGMTCData::operator=(const CGMTCData& source) {
  // The result is dropped here, so a caller that must know of a failed copy has to call
  // CopyMembers.
  CopyMembers(source);
  return *this;
}

int CGMTCData::SetName(const CGString& strName) { return m_strName.Assign(strName); }

// Returns the index shared by the record and its frame spec. On success the object owns pComSet;
// on -1 it was not taken and remains the caller's.
int CGMTCData::AddComSet(CGMTCFrameSpec spec, CGComSet* pComSet) {
  if (spec.m_nStartFrame < 0) {
    WriteErrorLog("CGMTCData::AddComSet : 開始フレームに負のフレーム番号[%d]が指定されました。\n", spec.m_nStartFrame);
    return -1;
  }
  // The end frame is tested for END_RANGE alone; with another end kind its number is stored as
  // given.
  if (spec.m_nEndKind == CGMTCFrameSpec::END_RANGE && spec.m_nEndFrame < 0) {
    WriteErrorLog("CGMTCData::AddComSet : 終了フレームに負のフレーム番号[%d]が指定されました。\n", spec.m_nEndFrame);
    return -1;
  }
  const int nSpec = m_aFrameSpecs.Add(spec);
  if (nSpec < 0) {
    WriteErrorLog("CGMTCData::AddComSet : フレーム番号の登録に失敗しました。\n");
    return -1;
  }
  const int nIndex = m_aComSets.Add(pComSet);
  if (nIndex < 0) {
    // Takes the spec just added out again. Otherwise the two arrays would differ in length and
    // later records would be read with the wrong frames.
    m_aFrameSpecs.Remove(nSpec);
    WriteErrorLog("CGMTCData::AddComSet : コマンドセットの登録に失敗しました。\n");
    return -1;
  }
  return nIndex;
}

DArray<CGComSet*>* CGMTCData::GetEventList(int nEventKind) {
  switch (nEventKind) {
    case CGMTCFrameSpec::EVENT_INITIALIZE:
      return &m_aInitialize;
    case CGMTCFrameSpec::EVENT_DESTRUCT:
      return &m_aDestruct;
    case CGMTCFrameSpec::EVENT_DAMAGE:
      return &m_aDamage;
    default:
      return nullptr;
  }
}

const DArray<CGComSet*>* CGMTCData::GetEventList(int nEventKind) const {
  // Lets one switch serve both versions; the non-const one changes nothing itself.
  return const_cast<CGMTCData*>(this)->GetEventList(nEventKind);
}

// Ownership passes as in AddComSet: with -1, for an unknown kind or a failed add, the record stays
// the caller's.
int CGMTCData::AddEventComSet(int nEventKind, CGComSet* pComSet) {
  DArray<CGComSet*>* pList = GetEventList(nEventKind);
  return pList ? pList->Add(pComSet) : -1;
}

// -1 means an unknown kind, as opposed to 0 for an empty list.
int CGMTCData::GetEventComSetCount(int nEventKind) const {
  const DArray<CGComSet*>* pList = GetEventList(nEventKind);
  return pList ? pList->GetCount() : -1;
}

// An unknown kind gives null without a log line, while an index out of range is logged. The record
// returned still belongs to this object.
CGComSet* CGMTCData::GetEventComSet(int nEventKind, int i) const {
  const DArray<CGComSet*>* pList = GetEventList(nEventKind);
  if (!pList) return nullptr;
  if (i < 0) {
    WriteErrorLog("CGMTCData::GetEventComSet : インデックス番号に負の値が指定されました。\n");
    return nullptr;
  }
  if (i >= pList->GetCount()) {
    WriteErrorLog("CGMTCData::GetEventComSet : 不正なインデックス番号が指定されました。\n");
    return nullptr;
  }
  return pList->GetAt(i);
}

CGComSet* CGMTCData::GetComSet(int i) const {
  if (i < 0) {
    WriteErrorLog("CGMTCData::GetComSet : インデックス番号に負の値が指定されました。\n");
    return nullptr;
  }
  if (i >= m_aComSets.GetCount()) {
    WriteErrorLog("CGMTCData::GetComSet : 不正なインデックス番号が指定されました。\n");
    return nullptr;
  }
  return m_aComSets.GetAt(i);
}

// The three getters below pass their own messages, so the log names the method that was called.
const CGMTCFrameSpec* CGMTCData::GetFrameSpec(int i, const char* pszNegative, const char* pszTooLarge) const {
  if (i < 0) {
    WriteErrorLog("%s", pszNegative);
    return nullptr;
  }
  if (i >= m_aFrameSpecs.GetCount()) {
    WriteErrorLog("%s", pszTooLarge);
    return nullptr;
  }
  return m_aFrameSpecs.GetAt(i);
}

int CGMTCData::GetStartFrame(int i) const {
  const CGMTCFrameSpec* pSpec = GetFrameSpec(i, "CGMTCData::GetStartFrame : インデックス番号に負の値が指定されました。\n",
                                             "CGMTCData::GetStartFrame : 不正なインデックス番号が指定されました。\n");
  // -1 cannot be mistaken for a stored start, since AddComSet refuses negative ones.
  return pSpec ? pSpec->m_nStartFrame : -1;
}

int CGMTCData::GetEndFrame(int i) const {
  const CGMTCFrameSpec* pSpec = GetFrameSpec(i, "CGMTCData::GetEndFrame : インデックス番号に負の値が指定されました。\n",
                                             "CGMTCData::GetEndFrame : 不正なインデックス番号が指定されました。\n");
  return pSpec ? pSpec->m_nEndFrame : -1;
}

int CGMTCData::GetEndFrameSpec(int i) const {
  const CGMTCFrameSpec* pSpec = GetFrameSpec(i, "CGMTCData::GetEndFrameSpec : インデックス番号に負の値が指定されました。\n",
                                             "CGMTCData::GetEndFrameSpec : 不正なインデックス番号が指定されました。\n");
  return pSpec ? pSpec->m_nEndKind : -1;
}

namespace {

// Takes the two bounds in either order: 400 and -400 give minimum -400 and maximum 400.
int SetRange(float& fMin, float& fMax, float fA, float fB) {
  fMin = fA < fB ? fA : fB;
  fMax = fA < fB ? fB : fA;
  return 1;
}

}  // namespace

int CGMTCData::SetClipAreaX(float fA, float fB) { return SetRange(m_fClipMin[0], m_fClipMax[0], fA, fB); }

int CGMTCData::SetClipAreaY(float fA, float fB) { return SetRange(m_fClipMin[1], m_fClipMax[1], fA, fB); }

int CGMTCData::SetClipAreaZ(float fA, float fB) { return SetRange(m_fClipMin[2], m_fClipMax[2], fA, fB); }

// pfArea needs room for six floats: the minimum of X, Y and Z, then the maximum of X, Y and Z.
void CGMTCData::GetClipArea(float* pfArea) const {
  for (int i = 0; i < 3; i++) {
    pfArea[i] = m_fClipMin[i];
    pfArea[i + 3] = m_fClipMax[i];
  }
}

int CGMTCData::SetRotSequence(int nFirst, int nSecond, int nThird) {
  m_nRotSequence[0] = nFirst;
  m_nRotSequence[1] = nSecond;
  m_nRotSequence[2] = nThird;
  return 1;
}

// Stops at the first record that fails and logs which list it was in; records before it have
// already been resolved. Null entries are skipped.
int CGMTCData::NameResolve(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds) {
  struct List {
    const DArray<CGComSet*>* pList;
    const char* pszFailure;
  };
  const List lists[] = {
      {&m_aInitialize, "CGMTCData::NameResolve : 初期化コマンドセットの名前解決に失敗しました。\n"},
      {&m_aDestruct, "CGMTCData::NameResolve : 破壊コマンドセットの名前解決に失敗しました。\n"},
      {&m_aDamage, "CGMTCData::NameResolve : ダメージコマンドセットの名前解決に失敗しました。\n"},
      {&m_aComSets, "CGMTCData::NameResolve : タイムチャートコマンドセットの名前解決に失敗しました。\n"},
  };
  for (const List& list : lists) {
    for (int i = 0; i < list.pList->GetCount(); i++) {
      CGComSet* pComSet = list.pList->GetAt(i);
      if (pComSet && !pComSet->NameResolve(propNames, pSounds)) {
        WriteErrorLog("%s", list.pszFailure);
        return 0;
      }
    }
  }
  return 1;
}

// The match is exact, including case; null and any other word give EVENT_NONE.
int CGMTCData::GetMTCEventKind(const char* pszText) {
  if (!pszText) return CGMTCFrameSpec::EVENT_NONE;
  if (std::strcmp(pszText, "Initialize") == 0) return CGMTCFrameSpec::EVENT_INITIALIZE;
  if (std::strcmp(pszText, "Destruct") == 0) return CGMTCFrameSpec::EVENT_DESTRUCT;
  if (std::strcmp(pszText, "Damage") == 0) return CGMTCFrameSpec::EVENT_DAMAGE;
  return CGMTCFrameSpec::EVENT_NONE;
}

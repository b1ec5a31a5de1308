/*
 * Builds command records for components and later turns the names they carry into indexes. A
 * factory allocates a record, sets its kind and appends parameters in a fixed order, because
 * readers find a parameter by its position in the int, float, bool or name list. When an append
 * fails the record is deleted and the factory returns null, so a caller gets a full record or
 * nothing. NameResolve is a separate later step for replicator and PlayWav records: it reads the
 * stored names and overwrites the index parameters, so names and indexes must be appended before
 * it runs.
 */
#include "framework/core/CGComSet.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGSoundNameLookup.h"

CGComSet::CGComSet() : m_nKind(COMSET_EMPTY), m_bSound(0), m_aIntParams(10), m_aFloatParams(10), m_aBoolParams(10) {
  Initialize();
}

CGComSet::~CGComSet() { Release(); }

// Empties the four lists and resets kind and sound flag, but leaves the name and links inherited
// from CGCell as they are.
int CGComSet::Release() {
  m_aIntParams.Clear();
  m_aFloatParams.Clear();
  m_aBoolParams.Clear();
  m_Names.Clear();
  m_nKind = COMSET_EMPTY;
  m_bSound = 0;
  return 1;
}

// Starts with Release, so calling this on a filled record discards its parameters and kind.
int CGComSet::Initialize() {
  Release();
  m_aIntParams.SetGrowth(3);
  m_aFloatParams.SetGrowth(3);
  m_aBoolParams.SetGrowth(3);
  return 1;
}

// Stands in for a copy constructor, which CGCell deletes. Kind and flag are taken first and the
// lists follow one by one, so a 0 return can leave this record half copied; discard it then. The
// name and links of CGCell are not carried over.
int CGComSet::CopyMembers(const CGComSet& other) {
  // Without this test a self-copy would lose its names: m_Names.Clear() below would empty the very
  // list the loop reads.
  if (&other == this) return 1;
  m_nKind = other.m_nKind;
  m_bSound = other.m_bSound;
  if (!m_aIntParams.Copy(other.m_aIntParams) || !m_aFloatParams.Copy(other.m_aFloatParams) ||
      !m_aBoolParams.Copy(other.m_aBoolParams)) {
    return 0;
  }
  m_Names.Clear();
  for (int i = 0; i < other.m_Names.GetCount(); i++) {
    if (m_Names.Add(other.m_Names.Get(i)) < 0) return 0;
  }
  return 1;
}

int CGComSet::SetKind(int nKind) {
  m_nKind = nKind;
  return 1;
}

int CGComSet::SetSoundFlag(int bSound) {
  m_bSound = bSound;
  return 1;
}

int CGComSet::AddIntParam(const CGRandomInt& param) { return m_aIntParams.Add(param); }

// A plain value is wrapped in a random-valued parameter with zero for the other two arguments, so
// int, float and bool lists hold one element type each.
int CGComSet::AddIntParam(int nValue) { return AddIntParam(CGRandomInt(nValue, 0, 0)); }

int CGComSet::AddFloatParam(const CGRandomFloat& param) { return m_aFloatParams.Add(param); }

int CGComSet::AddFloatParam(float fValue) { return AddFloatParam(CGRandomFloat(fValue, 0.0f, 0.0f)); }

int CGComSet::AddBoolParam(const CGRandomBool& param) { return m_aBoolParams.Add(param); }

int CGComSet::AddBoolParam(int bValue) { return AddBoolParam(CGRandomBool(bValue, 0, 0)); }

int CGComSet::AddName(const char* pszName) { return m_Names.Add(pszName); }

// The pointer refers to the record's own element, the same one SetIntParam changes, so it belongs
// to the record and must not be deleted.
const CGRandomInt* CGComSet::GetIntParam(int i) const {
  return i >= 0 && i < m_aIntParams.GetCount() ? m_aIntParams.GetAt(i) : nullptr;
}

const CGRandomFloat* CGComSet::GetFloatParam(int i) const {
  return i >= 0 && i < m_aFloatParams.GetCount() ? m_aFloatParams.GetAt(i) : nullptr;
}

const CGRandomBool* CGComSet::GetBoolParam(int i) const {
  return i >= 0 && i < m_aBoolParams.GetCount() ? m_aBoolParams.GetAt(i) : nullptr;
}

const char* CGComSet::GetNameText(int i) const { return i >= 0 && i < m_Names.GetCount() ? m_Names.Get(i) : nullptr; }

// An index out of range reaches the CGString constructor as null, which is how the caller gets a
// string without text.
CGString CGComSet::GetNameParam(int i) const { return CGString(GetNameText(i)); }

// Overwrites an existing element in place and never appends. With 6 parameters, index 5 works and
// index 6 gives 0.
int CGComSet::SetIntParam(int i, const CGRandomInt& param) {
  if (i < 0 || i >= m_aIntParams.GetCount()) return 0;
  CGRandomInt* pParam = m_aIntParams.GetAt(i);
  if (!pParam) return 0;
  return pParam->Copy(param);
}

int CGComSet::SetIntParam(int i, int nValue) { return SetIntParam(i, CGRandomInt(nValue, 0, 0)); }

// Kinds without names to look up count as resolved and return 1, so a caller can run this over a
// mixed list of records.
int CGComSet::NameResolve(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds) {
  switch (m_nKind) {
    case COMSET_REPLICATORENEMY:
    case COMSET_REPLICATORENESHOT:
      return NameResolve_Replicator(propNames, pSounds);
    case COMSET_PLAYWAV:
      return NameResolve_PlayWav(pSounds);
    default:
      return 1;
  }
}

int CGComSet::NameResolve_Replicator(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds) {
  // The comparisons use the highest index needed: at least 6 ints (index 5) and 2 names (index 1)
  // must be present.
  if (m_aIntParams.GetCount() <= REPLICATOR_INT_WAVINDEX || m_Names.GetCount() <= REPLICATOR_NAME_WAV) return 0;
  const char* pszProp = GetNameText(REPLICATOR_NAME_PROP);
  // An empty property name ends the work here, so the sound index keeps the value it had. A null
  // name given to the factory is stored as "UnDefined", which is not empty and is looked up like
  // any other.
  if (!pszProp || !*pszProp) {
    SetIntParam(REPLICATOR_INT_PROPCODE, -1);
    return 1;
  }
  // -2 means "no sound"; -1 is left for a sound manager that does not exist yet, so that the
  // replicator looks the name up again when it fires.
  int nWav = -1;
  const char* pszWav = GetNameText(REPLICATOR_NAME_WAV);
  if (!pszWav || !*pszWav) {
    nWav = -2;
  } else if (pSounds) {
    // An unknown sound name becomes -2, the same as an empty one. Only a null pSounds leaves -1 in
    // place.
    nWav = pSounds->GetWavIndex(pszWav);
    if (nWav == -1) nWav = -2;
  }
  SetIntParam(REPLICATOR_INT_WAVINDEX, nWav);
  // IsExist is asked first so that a missing name gives -1 and does not depend on what Get answers
  // for it.
  SetIntParam(REPLICATOR_INT_PROPCODE, propNames.IsExist(pszProp) ? propNames.Get(pszProp) : -1);
  return 1;
}

// Failures here are logged but still return 1, and the int parameter keeps its earlier value. Only
// a successful lookup writes it, unlike the replicator case, which stores -2 for an unknown sound.
int CGComSet::NameResolve_PlayWav(CGSoundNameLookup* pSounds) {
  if (m_aIntParams.GetCount() < 1 || m_Names.GetCount() < 1) return 0;
  const char* pszWav = GetNameText(0);
  if (!pSounds) {
    WriteErrorLog("CGComSet::NameResolve_PlayWav : 初期化前に呼び出されました。\n");
    return 1;
  }
  if (!pszWav || !*pszWav) {
    WriteErrorLog("CGComSet::NameResolve_PlayWav : 名称が設定されていません。\n");
    return 1;
  }
  const int nWav = pSounds->GetWavIndex(pszWav);
  if (nWav == -1) {
    WriteErrorLog("CGComSet::NameResolve_PlayWav : 指定された名称 %s は、SoundUnitに登録されていませんでした。", pszWav);
    return 1;
  }
  SetIntParam(0, nWav);
  return 1;
}

namespace {

// The nothrow form gives null when memory runs out, which the makers test before they append
// anything.
CGComSet* NewComSet(int nKind) {
  CGComSet* pComSet = new (std::nothrow) CGComSet;
  if (pComSet) pComSet->SetKind(nKind);
  return pComSet;
}

// The record when every parameter was appended, else null.
CGComSet* Finish(CGComSet* pComSet, bool bComplete) {
  // On failure the record is gone, so a maker must return this result and not touch its own
  // pointer again.
  if (bComplete) return pComSet;
  delete pComSet;
  return nullptr;
}

CGComSet* MakeFloat(int nKind, const CGRandomFloat& value) {
  CGComSet* p = NewComSet(nKind);
  return p ? Finish(p, p->AddFloatParam(value) >= 0) : nullptr;
}

// The axis goes to int 0 and the value to float 0. The && chain stops at the first failed append,
// and Finish then deletes the record.
CGComSet* MakeAxisFloat(int nKind, int nAxis, const CGRandomFloat& value) {
  CGComSet* p = NewComSet(nKind);
  return p ? Finish(p, p->AddIntParam(nAxis) >= 0 && p->AddFloatParam(value) >= 0) : nullptr;
}

// Float 0 is the target and float 1 the step or acceleration for the callers below; swapping a and
// b would swap their meaning.
CGComSet* MakeAxisTwoFloats(int nKind, int nAxis, const CGRandomFloat& a, const CGRandomFloat& b) {
  CGComSet* p = NewComSet(nKind);
  return p ? Finish(p, p->AddIntParam(nAxis) >= 0 && p->AddFloatParam(a) >= 0 && p->AddFloatParam(b) >= 0) : nullptr;
}

CGComSet* MakeBool(int nKind, const CGRandomBool& value) {
  CGComSet* p = NewComSet(nKind);
  return p ? Finish(p, p->AddBoolParam(value) >= 0) : nullptr;
}

CGComSet* MakeInt(int nKind, const CGRandomInt& value) {
  CGComSet* p = NewComSet(nKind);
  return p ? Finish(p, p->AddIntParam(value) >= 0) : nullptr;
}

// Fills the record in the order of the REPLICATOR_ constants. It does not set the sound flag, even
// when a sound name is given.
CGComSet* MakeReplicator(int nKind, int nRepeat, int nInterval, int nUnits, int nTargetMode, int nPropCode,
                         const char* pszPropName, const float* pfValues, int bSlave, int bSlaveRelative,
                         const char* pszWavName, int nWavIndex) {
  CGComSet* p = NewComSet(nKind);
  if (!p) return nullptr;
  bool bOk = p->AddBoolParam(bSlave) >= 0 && p->AddBoolParam(bSlaveRelative) >= 0;
  // The order must match REPLICATOR_INT_REPEAT to REPLICATOR_INT_WAVINDEX, as position is the only
  // link between a value and its meaning.
  const int nInts[] = {nRepeat, nInterval, nUnits, nTargetMode, nPropCode, nWavIndex};
  for (int n : nInts) bOk = bOk && p->AddIntParam(n) >= 0;
  bOk = bOk && p->AddName(pszPropName ? pszPropName : "UnDefined") >= 0 && p->AddName(pszWavName ? pszWavName : "") >= 0;
  // Three groups of 21 make 63 floats, and value k of group g sits at 21 * g + k: value 4 of the
  // second group is float 25. A null pfValues gives 63 zeros.
  for (int i = 0; i < REPLICATOR_FLOAT_COUNT; i++) bOk = bOk && p->AddFloatParam(pfValues ? pfValues[i] : 0.0f) >= 0;
  return Finish(p, bOk);
}

const CGRandomFloat kZeroFloat;
const CGRandomBool kFalse;
const CGRandomInt kZeroInt;

}  // namespace

// The defaults fix the number and order of parameters, so SetIntParam can fill a record in
// afterwards. Kinds that need more than a plain list go through their own factory to keep one
// layout per kind.
CGComSet* CreateComSet(int nKind) {
  switch (nKind) {
    case COMSET_EMPTY:
      return NewComSet(COMSET_EMPTY);
    case COMSET_SETEXIST:
    case COMSET_ENABLEDAMAGING:
    case COMSET_ENABLEATTACKING:
      return MakeBool(nKind, kFalse);
    case COMSET_STOPMOVE:
      return CreateComSet_StopMove();
    case COMSET_SETPOS:
    case COMSET_ADDPOS:
    case COMSET_SETVEL:
    case COMSET_ADDVEL:
    case COMSET_SETACC:
    case COMSET_ADDACC:
      return MakeAxisFloat(nKind, 0, kZeroFloat);
    case COMSET_SETALPHA:
    case COMSET_ADDALPHA:
    case COMSET_ADDALPHAVEL:
    case COMSET_SETALPHAACC:
    case COMSET_ADDALPHAACC:
      return MakeFloat(nKind, kZeroFloat);
    case COMSET_SPECIFYNEXTFRAME:
    case COMSET_SETCOORDTYPE:
    case COMSET_SETSHIELD:
    case COMSET_SETPOWER:
    case COMSET_DAMAGE:
      return MakeInt(nKind, kZeroInt);
    case COMSET_REPLICATORENEMY:
    case COMSET_REPLICATORENESHOT:
      return MakeReplicator(nKind, 1, 1, 1, 0, -1, nullptr, nullptr, 0, 0, nullptr, -1);
    case COMSET_POSTO:
    case COMSET_VELTO:
      return MakeAxisTwoFloats(nKind, 0, kZeroFloat, kZeroFloat);
    case COMSET_POSTOBYACC:
      return CreateComSet_PosToByAcc(0, kZeroFloat, kZeroFloat, kFalse);
    // The braces give box a scope of its own; without them the later case labels would jump past
    // its initialization, which C++ forbids.
    case COMSET_SETHITAREA: {
      const CGRandomFloat box[6];
      return CreateComSet_SetHitArea(box);
    }
    // Goes through the factory because that also sets the sound flag, which MakeInt would not do.
    case COMSET_PLAYWAV:
      return CreateComSet_PlayWav("", -1);
    default:
      return nullptr;
  }
}

CGComSet* CreateComSet_SetExist(const CGRandomBool& exist) { return MakeBool(COMSET_SETEXIST, exist); }

CGComSet* CreateComSet_StopMove() { return NewComSet(COMSET_STOPMOVE); }

CGComSet* CreateComSet_SetPos(int nAxis, const CGRandomFloat& value) { return MakeAxisFloat(COMSET_SETPOS, nAxis, value); }

CGComSet* CreateComSet_SetAlpha(const CGRandomFloat& value) { return MakeFloat(COMSET_SETALPHA, value); }

CGComSet* CreateComSet_AddPos(int nAxis, const CGRandomFloat& delta) { return MakeAxisFloat(COMSET_ADDPOS, nAxis, delta); }

CGComSet* CreateComSet_AddAlpha(const CGRandomFloat& delta) { return MakeFloat(COMSET_ADDALPHA, delta); }

CGComSet* CreateComSet_SetVel(int nAxis, const CGRandomFloat& value) { return MakeAxisFloat(COMSET_SETVEL, nAxis, value); }

CGComSet* CreateComSet_AddVel(int nAxis, const CGRandomFloat& delta) { return MakeAxisFloat(COMSET_ADDVEL, nAxis, delta); }

CGComSet* CreateComSet_AddAlphaVel(const CGRandomFloat& delta) { return MakeFloat(COMSET_ADDALPHAVEL, delta); }

CGComSet* CreateComSet_SetAcc(int nAxis, const CGRandomFloat& value) { return MakeAxisFloat(COMSET_SETACC, nAxis, value); }

CGComSet* CreateComSet_SetAlphaAcc(const CGRandomFloat& value) { return MakeFloat(COMSET_SETALPHAACC, value); }

CGComSet* CreateComSet_AddAcc(int nAxis, const CGRandomFloat& delta) { return MakeAxisFloat(COMSET_ADDACC, nAxis, delta); }

CGComSet* CreateComSet_AddAlphaAcc(const CGRandomFloat& delta) { return MakeFloat(COMSET_ADDALPHAACC, delta); }

CGComSet* CreateComSet_SpecifyNextFrame(int nFrame) { return MakeInt(COMSET_SPECIFYNEXTFRAME, CGRandomInt(nFrame, 0, 0)); }

CGComSet* CreateComSet_SetCoordType(int nType) { return MakeInt(COMSET_SETCOORDTYPE, CGRandomInt(nType, 0, 0)); }

CGComSet* CreateComSet_ReplicatorEnemy(int nRepeat, int nInterval, int nUnits, int nTargetMode, int nPropCode,
                                       const char* pszPropName, const float* pfValues, int bSlave,
                                       int bSlaveRelative, const char* pszWavName, int nWavIndex) {
  return MakeReplicator(COMSET_REPLICATORENEMY, nRepeat, nInterval, nUnits, nTargetMode, nPropCode, pszPropName,
                        pfValues, bSlave, bSlaveRelative, pszWavName, nWavIndex);
}

// Same layout as the enemy replicator. Only the kind differs, and NameResolve treats both alike.
CGComSet* CreateComSet_ReplicatorEneShot(int nRepeat, int nInterval, int nUnits, int nTargetMode, int nPropCode,
                                         const char* pszPropName, const float* pfValues, int bSlave,
                                         int bSlaveRelative, const char* pszWavName, int nWavIndex) {
  return MakeReplicator(COMSET_REPLICATORENESHOT, nRepeat, nInterval, nUnits, nTargetMode, nPropCode, pszPropName,
                        pfValues, bSlave, bSlaveRelative, pszWavName, nWavIndex);
}

CGComSet* CreateComSet_PosTo(int nAxis, const CGRandomFloat& target, const CGRandomFloat& step) {
  return MakeAxisTwoFloats(COMSET_POSTO, nAxis, target, step);
}

// Extends a finished two-float record by bool 0. If that append fails, Finish deletes the whole
// record, axis and floats included.
CGComSet* CreateComSet_PosToByAcc(int nAxis, const CGRandomFloat& target, const CGRandomFloat& acc,
                                  const CGRandomBool& stopOnArrival) {
  CGComSet* p = MakeAxisTwoFloats(COMSET_POSTOBYACC, nAxis, target, acc);
  return p ? Finish(p, p->AddBoolParam(stopOnArrival) >= 0) : nullptr;
}

CGComSet* CreateComSet_VelTo(int nAxis, const CGRandomFloat& target, const CGRandomFloat& step) {
  return MakeAxisTwoFloats(COMSET_VELTO, nAxis, target, step);
}

// Reads six elements without a null test, so pBox must point to a full box.
CGComSet* CreateComSet_SetHitArea(const CGRandomFloat* pBox) {
  CGComSet* p = NewComSet(COMSET_SETHITAREA);
  if (!p) return nullptr;
  bool bOk = true;
  for (int i = 0; i < 6; i++) bOk = bOk && p->AddFloatParam(pBox[i]) >= 0;
  return Finish(p, bOk);
}

CGComSet* CreateComSet_EnableDamaging(const CGRandomBool& value) { return MakeBool(COMSET_ENABLEDAMAGING, value); }

CGComSet* CreateComSet_EnableAttacking(const CGRandomBool& value) { return MakeBool(COMSET_ENABLEATTACKING, value); }

CGComSet* CreateComSet_SetShield(const CGRandomInt& shield) { return MakeInt(COMSET_SETSHIELD, shield); }

CGComSet* CreateComSet_SetPower(const CGRandomInt& power) { return MakeInt(COMSET_SETPOWER, power); }

// Int 0 and name 0 are the places NameResolve_PlayWav works on. A given nWavIndex holds only until
// the name is found there, since the lookup overwrites it.
CGComSet* CreateComSet_PlayWav(const char* pszWavName, int nWavIndex) {
  CGComSet* p = NewComSet(COMSET_PLAYWAV);
  if (!p) return nullptr;
  p->SetSoundFlag(1);
  return Finish(p, p->AddIntParam(nWavIndex) >= 0 && p->AddName(pszWavName ? pszWavName : "") >= 0);
}

CGComSet* CreateComSet_Damage(int nAmount) { return MakeInt(COMSET_DAMAGE, CGRandomInt(nAmount, 0, 0)); }

// CreateComSet answers null for this kind, so a record with its amount has to be made here.
CGComSet* CreateComSet_ImaginationFlow(int nAmount) {
  return MakeInt(COMSET_IMAGINATIONFLOW, CGRandomInt(nAmount, 0, 0));
}

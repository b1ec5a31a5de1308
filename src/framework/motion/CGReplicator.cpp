/*
 * Spawns groups of units from a stored template coordinate. The setters fill the template, the two
 * step coordinates and the counts; Replicate then copies the template into a sheet, places it at
 * the owner, builds the units one after another and finally moves the template on for the next
 * firing. The frame counter ties it together: it decides which frames fire, when the run is over
 * and whether aiming applies. Replicate does not advance it, so CountFrame has to be called
 * separately, after the firing if frame 0 is to fire.
 */
#include "framework/motion/CGReplicator.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComponent.h"
#include "framework/motion/CGReplicatorSheet.h"
#include "framework/stage/CGStage.h"
#include "media/CGWaveManager.h"

namespace {

// The member pointer picks position, velocity or acceleration, so one loop serves all three;
// pfValues must hold AXIS_COUNT floats in axis order.
int SetSix(int (CGCoordinate::*pfnSet)(int, float), CGCoordinate& coord, const float* pfValues) {
  for (int i = 0; i < CGCoordinate::AXIS_COUNT; i++) (coord.*pfnSet)(i, pfValues[i]);
  return 1;
}

// Adds a step coordinate: position, velocity and acceleration of every axis, alpha (clamped),
// alpha velocity and alpha acceleration.
void AddStep(CGCoordinate& coord, const CGCoordinate& step) {
  for (int i = 0; i < CGCoordinate::AXIS_COUNT; i++) {
    coord.AddPos(i, step.GetPos(i));
    coord.AddVel(i, step.GetVel(i));
    coord.AddAcc(i, step.GetAcc(i));
  }
  coord.AddAlpha(step.GetAlpha());
  coord.AddAlphaVel(step.GetAlphaVel());
  coord.AddAlphaAcc(step.GetAlphaAcc());
}

}  // namespace

CGReplicator::CGReplicator()
    : m_nCounter(0),
      m_nRepeat(0),
      m_nInterval(0),
      m_nUnits(0),
      m_nPropCode(-1),
      m_nMoveCategory(0),
      m_nWavIndex(-1),
      m_bSlave(0),
      m_bSlaveRelative(1),
      m_nTargetMode(0) {
  CGReplicator::Release();
}

CGReplicator::~CGReplicator() = default;

// The property code, move category, wave index and wave name are left as they are, so a replicator
// that is initialized again keeps them until their setters are called.
int CGReplicator::Release() {
  m_nCounter = 0;
  m_nRepeat = 0;
  m_nInterval = 0;
  m_nUnits = 0;
  m_strPropName.Release();
  m_bSlave = 0;
  m_bSlaveRelative = 1;
  m_Base.Release();
  m_FireStep.Release();
  m_UnitStep.Release();
  m_nTargetMode = 0;
  return 1;
}

int CGReplicator::Initialize() {
  if (!Release()) return 0;
  m_Base.Initiailze();
  m_FireStep.Initiailze();
  m_UnitStep.Initiailze();
  return 1;
}

// The counter is not restarted here, so new counts apply to the frames already counted.
int CGReplicator::SetCounts(int nRepeat, int nInterval, int nUnits) {
  m_nRepeat = nRepeat;
  m_nInterval = nInterval;
  m_nUnits = nUnits;
  return 1;
}

int CGReplicator::SetTargetMode(int nMode) {
  m_nTargetMode = nMode;
  return 1;
}

int CGReplicator::SetPropCode(int nCode) {
  m_nPropCode = nCode;
  return 1;
}

int CGReplicator::SetPropName(const char* pszName) {
  m_strPropName = pszName;
  return 1;
}

int CGReplicator::SetWavIndex(int nIndex) {
  m_nWavIndex = nIndex;
  return 1;
}

// DpPlayWav looks the name up only while the index is -1. After a sound has been resolved or given
// up, a new name has no effect until SetWavIndex(-1).
int CGReplicator::SetWavName(const char* pszName) {
  m_strWavName = pszName;
  return 1;
}

int CGReplicator::SetMoveCategory(int nCategory) {
  m_nMoveCategory = nCategory;
  return 1;
}

// Each use expands to a whole setter: the six arguments are packed in axis order and passed on
// with the coordinate method named by op.
#define VORLET_SIX_SETTER(name, member, op)                                                          \
  int CGReplicator::name(float fX, float fY, float fZ, float fRx, float fRy, float fRz) {              \
    const float afValues[CGCoordinate::AXIS_COUNT] = {fX, fY, fZ, fRx, fRy, fRz};                     \
    return SetSix(&CGCoordinate::op, member, afValues);                                               \
  }
#define VORLET_ONE_SETTER(name, member, op) \
  int CGReplicator::name(float fValue) {    \
    member.op(fValue);                      \
    return 1;                               \
  }

VORLET_SIX_SETTER(SetBasePos, m_Base, SetPos)
VORLET_SIX_SETTER(SetBaseVel, m_Base, SetVel)
VORLET_SIX_SETTER(SetBaseAcc, m_Base, SetAcc)
VORLET_ONE_SETTER(SetBaseAlpha, m_Base, SetAlpha)
VORLET_ONE_SETTER(SetBaseAlphaVel, m_Base, SetAlphaVel)
VORLET_ONE_SETTER(SetBaseAlphaAcc, m_Base, SetAlphaAcc)
VORLET_SIX_SETTER(SetFireStepPos, m_FireStep, SetPos)
VORLET_SIX_SETTER(SetFireStepVel, m_FireStep, SetVel)
VORLET_SIX_SETTER(SetFireStepAcc, m_FireStep, SetAcc)
VORLET_ONE_SETTER(SetFireStepAlpha, m_FireStep, SetAlpha)
VORLET_ONE_SETTER(SetFireStepAlphaVel, m_FireStep, SetAlphaVel)
VORLET_ONE_SETTER(SetFireStepAlphaAcc, m_FireStep, SetAlphaAcc)
VORLET_SIX_SETTER(SetUnitStepPos, m_UnitStep, SetPos)
VORLET_SIX_SETTER(SetUnitStepVel, m_UnitStep, SetVel)
VORLET_SIX_SETTER(SetUnitStepAcc, m_UnitStep, SetAcc)
VORLET_ONE_SETTER(SetUnitStepAlpha, m_UnitStep, SetAlpha)
VORLET_ONE_SETTER(SetUnitStepAlphaVel, m_UnitStep, SetAlphaVel)
VORLET_ONE_SETTER(SetUnitStepAlphaAcc, m_UnitStep, SetAlphaAcc)

#undef VORLET_SIX_SETTER
#undef VORLET_ONE_SETTER

int CGReplicator::SetSlave(int bSlave) {
  m_bSlave = bSlave;
  return 1;
}

int CGReplicator::SetSlaveRelative(int bRelative) {
  m_bSlaveRelative = bRelative;
  return 1;
}

int CGReplicator::CountFrame() {
  m_nCounter++;
  return 1;
}

// With an interval of 10 and a repeat of 3, frames 0, 10 and 20 fire and the run is finished once
// the counter reaches 30. A zero interval or repeat is finished at once.
int CGReplicator::IsFinished() {
  // In 64 bits: a repeat and interval from data may overflow an int product.
  return static_cast<long long>(m_nCounter) >= static_cast<long long>(m_nInterval) * m_nRepeat ? 1 : 0;
}

// The zero test must come first, since it keeps the modulo from dividing by zero.
int CGReplicator::IsFireFrame() { return m_nInterval == 0 || m_nCounter % m_nInterval == 0 ? 1 : 0; }

// Mode 2 aims at every firing, mode 1 only while the counter is still 0, and other modes never.
// Without a component at index 0 of GetJiki there is no target, whatever the mode.
int CGReplicator::IsAiming(CGStage* pStage) {
  if (!pStage || !pStage->GetJiki(0)) return 0;
  if (m_nTargetMode == 2) return 1;
  if (m_nTargetMode == 1) return m_nCounter == 0 ? 1 : 0;
  return 0;
}

// The first call turns the name into an index and stores it, so later firings skip the lookup. A
// missing name, unknown sound or absent wave manager stores -2 instead, which makes this and later
// calls succeed silently.
int CGReplicator::DpPlayWav() {
  if (m_nWavIndex == -2) return 1;
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  if (m_nWavIndex == -1) {
    if (m_strWavName.GetLength() <= 0) {
      m_nWavIndex = -2;
      return 1;
    }
    const int nIndex = pWaves ? pWaves->GetIndex(m_strWavName.GetString()) : -1;
    if (nIndex == -1) {
      m_nWavIndex = -2;
      return 1;
    }
    m_nWavIndex = nIndex;
  }
  // Reached only with a resolved or directly set index, so a failure here is reported, unlike a
  // failed lookup.
  if (!pWaves || !pWaves->Play(m_nWavIndex, 0)) {
    WriteErrorLog("CGReplicator::DpPlayWav : 音声の再生に失敗しました。index=%d\n", m_nWavIndex);
    return 0;
  }
  return 1;
}

// A frame that is not due returns 1 with nothing changed. In a firing frame pOwner and pSheet must
// be valid, as they are used without a test. A 0 in the middle of a firing leaves the units
// already entered in place and skips both the sound and the template's step.
int CGReplicator::Replicate(CGReplicatorSheet* pSheet, BuildUnit pfnBuild, const char* pszNoPropLine,
                            CGStage* pStage, CGComponent* pOwner, int nOwnerCategory, DWORD dwElapsed, int bForce) {
  if (!IsFireFrame()) return 1;
  if (!pStage) {
    WriteErrorLog("CGEnemyReplicator : ステージにNULLが指定されました。\n");
    return 0;
  }
  pSheet->SetMoveCategory(m_nMoveCategory);
  pSheet->SetPropCode(m_nPropCode);
  if (m_nPropCode == -1) {
    // Copied only when it changed: the sheet keeps it from firing to firing.
    if (!(pSheet->GetPropName() == m_strPropName)) pSheet->SetPropName(m_strPropName.GetString());
    if (m_strPropName.GetLength() <= 0) {
      WriteErrorLog("%s", pszNoPropLine);
      return 0;
    }
  }
  // The sheet receives a working copy, so the owner's offset and the unit steps below do not build
  // up in m_Base.
  CGCoordinate* pCoord = pSheet->GetCoordinate();
  *pCoord = m_Base;
  // Axis 1 of the velocity carries an angle. Mode 2 adds the aim to the copy alone and measures it
  // afresh at each firing. Mode 1 adds it to m_Base, so later firings keep the first direction: a
  // base of 10 and an aim of 90 store 100.
  if (IsAiming(pStage)) {
    const float fAngle = pOwner->GetAngleTo(pStage->GetJiki(0));
    if (m_nTargetMode == 2) {
      pCoord->AddVel(1, fAngle);
    } else {
      m_Base.AddVel(1, fAngle);
      pCoord->SetVel(1, m_Base.GetVel(1));
    }
  }
  // A relative slave keeps its position as an offset from the owner. Free units and non-relative
  // slaves need the owner's global position added.
  if (!(m_bSlave == 1 && m_bSlaveRelative == 1)) {
    for (int i = 0; i < CGCoordinate::AXIS_COUNT; i++) pCoord->AddPos(i, pOwner->GetGlobalPos(i));
  }
  pCoord->AddAlpha(pOwner->GetAlpha());

  const int bByName = pSheet->GetPropCode() == -1 ? 1 : 0;
  // With zero units the loop is skipped, yet the sound still plays and the template still steps.
  for (int n = 0; n < m_nUnits; n++) {
    CGComponent* pUnit = pfnBuild(pStage, pSheet, bByName);
    if (!pUnit) {
      WriteErrorLog("CGEneShotReplicator::ExecReplication : コンポーネントの構築に失敗しました。\n");
      return 0;
    }
    pUnit->SetMoveCategory(pSheet->GetMoveCategory());
    int bEntered = 0;
    if (m_bSlave == 1) {
      // AddSlave reports refusal with a negative value, which is turned into the same yes or no
      // that Request gives.
      bEntered = pOwner->AddSlave(pUnit, m_bSlaveRelative) >= 0 ? 1 : 0;
    } else {
      // A refused request has unlinked the unit, so it is deleted once, here.
      bEntered = pStage->Request(pSheet->GetMoveCategory(), pUnit, nOwnerCategory, dwElapsed, bForce);
    }
    if (!bEntered) {
      WriteErrorLog("CGEneShotReplicator::ExecReplication : リクエストに失敗しました。\n");
      delete pUnit;
      return 0;
    }
    // The step follows the build, so the first unit gets the unstepped values: from x 100 with a
    // step of 5, three units get 100, 105 and 110. The builder has to read the coordinate during
    // its call, because the same sheet is changed for the next unit.
    if (m_nUnits > 1) AddStep(*pCoord, m_UnitStep);
  }
  // A sound that fails is only logged; the units are already in place, so the firing still counts
  // as done.
  if (!DpPlayWav()) WriteErrorLog("CGEneShotRepolicator::ExecReplication : 音声の再生に失敗しました。\n");
  // This changes the stored template for good, so the steps add up: a step of 10 shifts the third
  // firing by 20.
  if (m_nRepeat > 1) AddStep(m_Base, m_FireStep);
  return 1;
}

// The command handlers of CGComponent. Every random-valued parameter draws when it is read, so
// the order of the reads below is the order of the draws and part of the behaviour.

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponent.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/motion/CGEneShotReplicator.h"
#include "framework/motion/CGEnemyReplicator.h"
#include "media/CGWaveManager.h"

namespace {

// The evaluated (or, for Stored, the base) value of a parameter; 0 when the record lacks it.
int Int(const CGComSet* pComSet, int i, int* pnOut) {
  // A missing parameter leaves the output untouched, so a caller may preset a default and ignore
  // the result. ExecComSet_PlayWav relies on this with its preset of -1.
  const CGRandomInt* pParam = pComSet->GetIntParam(i);
  if (!pParam) return 0;
  *pnOut = pParam->GetValue();
  return 1;
}

int StoredInt(const CGComSet* pComSet, int i, int* pnOut) {
  // Reads the base instead of the evaluated value, which suits indexes and codes that must stay
  // exactly as stored.
  const CGRandomInt* pParam = pComSet->GetIntParam(i);
  if (!pParam) return 0;
  *pnOut = pParam->GetBase();
  return 1;
}

int Float(const CGComSet* pComSet, int i, float* pfOut) {
  // Integer, float and flag parameters are fetched by separate getters, so index 0 here is a
  // different parameter from index 0 in Int or Flag.
  const CGRandomFloat* pParam = pComSet->GetFloatParam(i);
  if (!pParam) return 0;
  *pfOut = pParam->GetValue();
  return 1;
}

int Flag(const CGComSet* pComSet, int i, int* pnOut) {
  // Evaluated on each read, so a record run twice may give different flags; StoredFlag below is
  // the fixed counterpart.
  const CGRandomBool* pParam = pComSet->GetBoolParam(i);
  if (!pParam) return 0;
  *pnOut = pParam->GetValue();
  return 1;
}

int StoredFlag(const CGComSet* pComSet, int i, int* pnOut) {
  const CGRandomBool* pParam = pComSet->GetBoolParam(i);
  if (!pParam) return 0;
  *pnOut = pParam->GetBase();
  return 1;
}

int Fail(const char* pszLine) {
  // The text goes through "%s" so that a percent sign inside it is printed and not taken as a
  // format. The constant 0 lets a handler log and fail in one return statement.
  WriteErrorLog("%s", pszLine);
  return 0;
}

// Axis and value of the axis records, the value read first.
int AxisValue(const CGComSet* pComSet, int* pnAxis, float* pfValue) {
  // The && fixes the order: float 0 is evaluated first, and integer 0 is evaluated only if that
  // float exists. Swapping the operands would swap the random draws and change the results of a
  // seeded run.
  return Float(pComSet, 0, pfValue) && Int(pComSet, 0, pnAxis);
}

}  // namespace

// Runs one record against this component and passes the handler's result back. Parameters are not
// examined here; each handler fetches its own, so the meaning of an index depends on the kind.
int CGComponent::ExecComSet(CGComSet* pComSet) {
  if (!pComSet) {
    WriteErrorLog("CGComponent::ExecComSet : ComSet に NULL が指定されました。\n");
    return 0;
  }
  // Starts as success because a kind with no case falls to the default and changes nothing. Such a
  // record returns 1 and logs nothing, so a newly added kind stays silent until it gets its case
  // here.
  int nResult = 1;
  switch (pComSet->GetKind()) {
    case COMSET_SETEXIST: nResult = ExecComSet_SetExist(pComSet); break;
    case COMSET_STOPMOVE: nResult = ExecComSet_StopMove(pComSet); break;
    case COMSET_SETPOS: nResult = ExecComSet_SetPos(pComSet); break;
    case COMSET_SETALPHA: nResult = ExecComSet_SetAlpha(pComSet); break;
    case COMSET_ADDPOS: nResult = ExecComSet_AddPos(pComSet); break;
    case COMSET_ADDALPHA: nResult = ExecComSet_AddAlpha(pComSet); break;
    case COMSET_SETVEL: nResult = ExecComSet_SetVel(pComSet); break;
    case COMSET_ADDVEL: nResult = ExecComSet_AddVel(pComSet); break;
    case COMSET_ADDALPHAVEL: nResult = ExecComSet_AddAlphaVel(pComSet); break;
    case COMSET_SETACC: nResult = ExecComSet_SetAcc(pComSet); break;
    case COMSET_SETALPHAACC: nResult = ExecComSet_SetAlphaAcc(pComSet); break;
    case COMSET_ADDACC: nResult = ExecComSet_AddAcc(pComSet); break;
    case COMSET_ADDALPHAACC: nResult = ExecComSet_AddAlphaAcc(pComSet); break;
    case COMSET_SETCOORDTYPE: nResult = ExecComSet_SetCoordType(pComSet); break;
    case COMSET_REPLICATORENEMY: nResult = ExecComSet_ReplicatorEnemy(pComSet); break;
    case COMSET_REPLICATORENESHOT: nResult = ExecComSet_ReplicatorEneShot(pComSet); break;
    case COMSET_POSTO: nResult = ExecComSet_PosTo(pComSet); break;
    case COMSET_POSTOBYACC: nResult = ExecComSet_PosToByAcc(pComSet); break;
    case COMSET_VELTO: nResult = ExecComSet_VelTo(pComSet); break;
    case COMSET_SETHITAREA: nResult = ExecComSet_SetHitArea(pComSet); break;
    case COMSET_SETHITAREAMODEL: nResult = ExecComSet_SetHitAreaModel(pComSet); break;
    case COMSET_ENABLEDAMAGING: nResult = ExecComSet_EnableDamaging(pComSet); break;
    case COMSET_ENABLEATTACKING: nResult = ExecComSet_EnableAttacking(pComSet); break;
    case COMSET_PLAYWAV: nResult = ExecComSet_PlayWav(pComSet); break;
    default: break;
  }
  return nResult;
}

int CGComponent::ExecComSet_SetExist(CGComSet* pComSet) {
  int bExist = 0;
  // The || stops at the first failure, so SetExist never runs with the placeholder 0 when the flag
  // is missing. Both failures share one log line.
  if (!Flag(pComSet, 0, &bExist) || !SetExist(bExist))
    return Fail("CGComponent::ExecComSet_SetExist : 処理に失敗しました。\n");
  return 1;
}

// The record carries nothing this command needs, so no parameter is read and no random value is
// drawn.
int CGComponent::ExecComSet_StopMove(CGComSet* /*pComSet*/) {
  if (!StopMove()) return Fail("CGComponent::ExecComSet_StopMove : StopMove() に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetPos(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  // The axis comes from the record and is passed on without a range test here; SetPos decides
  // whether it is acceptable. A record with float 0 = 12.5 and integer 0 = 1 ends in SetPos(1,
  // 12.5).
  if (!AxisValue(pComSet, &nAxis, &fValue) || !SetPos(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetAlpha(CGComSet* pComSet) {
  float fValue = 0.0f;
  if (!Float(pComSet, 0, &fValue) || !SetAlpha(fValue))
    return Fail("CGComponent::ExecComSet_SetAlpha : SetAlpha() に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddPos(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  // Same parameter layout as SetPos, but the value is a delta: with a position of 10 on the axis,
  // a value of -3 asks for 7.
  if (!AxisValue(pComSet, &nAxis, &fValue) || !AddPos(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_AddPos : AddPos に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddAlpha(CGComSet* pComSet) {
  float fValue = 0.0f;
  if (!Float(pComSet, 0, &fValue) || !AddAlpha(fValue))
    return Fail("CGComponent::ExecComSet_AddAlpha : AddAlpha に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetVel(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  if (!AxisValue(pComSet, &nAxis, &fValue) || !SetVel(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_SetVel : SetVel に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddVel(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  if (!AxisValue(pComSet, &nAxis, &fValue) || !AddVel(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_AddVel : AddVel に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddAlphaVel(CGComSet* pComSet) {
  float fValue = 0.0f;
  // Alpha has no axis, so the alpha commands read float 0 alone and make one parameter read where
  // the axis commands make two.
  if (!Float(pComSet, 0, &fValue) || !AddAlphaVel(fValue))
    return Fail("CGComponent::ExecComSet_AddAlphaVel : AddAlphaVelに失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetAcc(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  if (!AxisValue(pComSet, &nAxis, &fValue) || !SetAcc(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_SetAcc : SetAcc に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetAlphaAcc(CGComSet* pComSet) {
  float fValue = 0.0f;
  if (!Float(pComSet, 0, &fValue) || !SetAlphaAcc(fValue))
    return Fail("CGComponent::ExecComSet_SetAlphaAcc : SetAlphaAcc に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddAcc(CGComSet* pComSet) {
  int nAxis = 0;
  float fValue = 0.0f;
  if (!AxisValue(pComSet, &nAxis, &fValue) || !AddAcc(nAxis, fValue))
    return Fail("CGComponent::ExecComSet_AddAcc : AddAcc に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_AddAlphaAcc(CGComSet* pComSet) {
  float fValue = 0.0f;
  if (!Float(pComSet, 0, &fValue) || !AddAlphaAcc(fValue))
    return Fail("CGComponent::ExecComSet_AddAlphaAcc : AddAlphaAcc に失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_SetCoordType(CGComSet* pComSet) {
  int nType = 0;
  // The type is an evaluated integer, so it is read anew each time the record runs.
  if (!Int(pComSet, 0, &nType) || !SetCoordType(nType))
    return Fail("CGComponent::ExecComSet_SetCoordType : SetCoordType に失敗しました。\n");
  return 1;
}

namespace {

// Configures a new replicator from a replicator record; 0 after the handler's line when the
// record names no property. The caller still owns the replicator.
int ConfigureReplicator(CGReplicator* pReplicator, const CGComSet* pComSet, const char* pszNoProp) {
  // All parameters are read before the replicator is touched, so a record that lacks one returns 0
  // with the replicator still unconfigured. The read order is integers 0 to 4, then the stored
  // wave index and flags, then the floats. Only a missing property name is logged; a missing
  // parameter fails without a line.
  int anInts[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 5; i++)
    if (!Int(pComSet, i, &anInts[i])) return 0;
  int nWavIndex = -1;
  int bSlave = 0;
  int bSlaveRelative = 1;
  if (!StoredInt(pComSet, REPLICATOR_INT_WAVINDEX, &nWavIndex)) return 0;
  // Kept as local strings so that the pointers from GetString stay valid during the SetPropName
  // and SetWavName calls below.
  const CGString strPropName = pComSet->GetNameParam(REPLICATOR_NAME_PROP);
  const CGString strWavName = pComSet->GetNameParam(REPLICATOR_NAME_WAV);
  if (!StoredFlag(pComSet, REPLICATOR_FLAG_SLAVE, &bSlave) ||
      !StoredFlag(pComSet, REPLICATOR_FLAG_SLAVERELATIVE, &bSlaveRelative)) {
    return 0;
  }
  float afValues[REPLICATOR_FLOAT_COUNT];
  for (int i = 0; i < REPLICATOR_FLOAT_COUNT; i++)
    if (!Float(pComSet, i, &afValues[i])) return 0;

  pReplicator->SetCounts(anInts[REPLICATOR_INT_REPEAT], anInts[REPLICATOR_INT_INTERVAL],
                         anInts[REPLICATOR_INT_UNITS]);
  pReplicator->SetTargetMode(anInts[REPLICATOR_INT_TARGETMODE]);
  pReplicator->SetPropCode(anInts[REPLICATOR_INT_PROPCODE]);
  // Exactly -1 means that the property is found by name; any other code is used as it is and the
  // stored name is ignored. An empty name is refused only after other settings were made, so the
  // caller must discard the replicator on 0.
  if (anInts[REPLICATOR_INT_PROPCODE] == -1) {
    pReplicator->SetPropName(strPropName.GetString());
    if (strPropName.GetLength() <= 0) return Fail(pszNoProp);
  }
  pReplicator->SetWavIndex(nWavIndex);
  // The wave follows the same -1 rule, except that an empty name is accepted here and does not
  // fail the command.
  if (nWavIndex == -1) pReplicator->SetWavName(strWavName.GetString());

  // The floats form three equal groups with the same inner layout: base values, the step per fire
  // and the step per unit. Within a group, 0-5 are position, 6-11 velocity, 12-17 acceleration,
  // and 18, 19 and 20 alpha, its velocity and its acceleration. Unit velocity therefore starts at
  // 2 * REPLICATOR_FLOAT_GROUP + 6. The group size must stay at least 21, or neighbouring groups
  // would share values.
  const float* pfBase = afValues;
  const float* pfFire = afValues + REPLICATOR_FLOAT_GROUP;
  const float* pfUnit = afValues + 2 * REPLICATOR_FLOAT_GROUP;
  pReplicator->SetBasePos(pfBase[0], pfBase[1], pfBase[2], pfBase[3], pfBase[4], pfBase[5]);
  pReplicator->SetBaseVel(pfBase[6], pfBase[7], pfBase[8], pfBase[9], pfBase[10], pfBase[11]);
  pReplicator->SetBaseAcc(pfBase[12], pfBase[13], pfBase[14], pfBase[15], pfBase[16], pfBase[17]);
  pReplicator->SetBaseAlpha(pfBase[18]);
  pReplicator->SetBaseAlphaVel(pfBase[19]);
  pReplicator->SetBaseAlphaAcc(pfBase[20]);
  pReplicator->SetFireStepPos(pfFire[0], pfFire[1], pfFire[2], pfFire[3], pfFire[4], pfFire[5]);
  pReplicator->SetFireStepVel(pfFire[6], pfFire[7], pfFire[8], pfFire[9], pfFire[10], pfFire[11]);
  pReplicator->SetFireStepAcc(pfFire[12], pfFire[13], pfFire[14], pfFire[15], pfFire[16], pfFire[17]);
  pReplicator->SetFireStepAlpha(pfFire[18]);
  pReplicator->SetFireStepAlphaVel(pfFire[19]);
  pReplicator->SetFireStepAlphaAcc(pfFire[20]);
  pReplicator->SetUnitStepPos(pfUnit[0], pfUnit[1], pfUnit[2], pfUnit[3], pfUnit[4], pfUnit[5]);
  pReplicator->SetUnitStepVel(pfUnit[6], pfUnit[7], pfUnit[8], pfUnit[9], pfUnit[10], pfUnit[11]);
  pReplicator->SetUnitStepAcc(pfUnit[12], pfUnit[13], pfUnit[14], pfUnit[15], pfUnit[16], pfUnit[17]);
  pReplicator->SetUnitStepAlpha(pfUnit[18]);
  pReplicator->SetUnitStepAlphaVel(pfUnit[19]);
  pReplicator->SetUnitStepAlphaAcc(pfUnit[20]);
  pReplicator->SetSlave(bSlave);
  pReplicator->SetSlaveRelative(bSlaveRelative);
  return 1;
}

}  // namespace

// Builds a replicator, configures it from the record and hands it to this component. Running out
// of memory returns 0 without a log line, since nothrow new yields null instead of throwing.
int CGComponent::ExecComSet_ReplicatorEnemy(CGComSet* pComSet) {
  CGReplicator* pReplicator = new (std::nothrow) CGEnemyReplicator();
  if (!pReplicator) return 0;
  pReplicator->Initialize();
  pReplicator->SetMoveCategory(9);
  // Until AddReplicator is called the replicator belongs to this function, so a failed
  // configuration has to delete it here.
  if (!ConfigureReplicator(pReplicator, pComSet,
                           "CGComponent::ExecComSet_ReplicatorEnemy : 特性コード・特性名称が指定されていません。\n")) {
    delete pReplicator;
    return 0;
  }
  // No delete on this path: AddReplicator has already disposed of a replicator it could not store,
  // and a second delete would free it twice. Only -1 is failure; a result of 0 counts as success.
  if (AddReplicator(pReplicator) == -1)
    return Fail("CGComponent::ExecComSet_ReplicatorEnemy : AddReplicatorに失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_ReplicatorEneShot(CGComSet* pComSet) {
  CGReplicator* pReplicator = new (std::nothrow) CGEneShotReplicator();
  if (!pReplicator) return 0;
  pReplicator->Initialize();
  // Apart from the class created and the log texts, this category is the only difference from the
  // enemy handler, so a change to the ownership steps belongs in both.
  pReplicator->SetMoveCategory(10);
  if (!ConfigureReplicator(pReplicator, pComSet,
                           "CGComponent::ExecComSet_ReplicatorEneShot : 特性コード・特性名称が指定されていません。\n")) {
    delete pReplicator;
    return 0;
  }
  if (AddReplicator(pReplicator) == -1)
    return Fail("CGComponent::ExecComSet_ReplicatorEneShot : AddReplicatorに失敗しました。\n");
  return 1;
}

int CGComponent::ExecComSet_PosTo(CGComSet* pComSet) {
  int nAxis = 0;
  float fTarget = 0.0f;
  float fStep = 0.0f;
  // Here the axis is read before the floats, the reverse of AxisValue, so that helper cannot
  // replace these reads without reordering the draws. A missing parameter returns 0 and writes
  // nothing here.
  if (!Int(pComSet, 0, &nAxis) || !Float(pComSet, 0, &fTarget) || !Float(pComSet, 1, &fStep)) return 0;
  return PosTo(nAxis, fTarget, fStep, nullptr);
}

int CGComponent::ExecComSet_PosToByAcc(CGComSet* pComSet) {
  int nAxis = 0;
  float fTarget = 0.0f;
  float fAcc = 0.0f;
  int bStop = 0;
  // Flag 0 is drawn last, after the axis, target and acceleration, and is not drawn at all if one
  // of those is missing.
  if (!Int(pComSet, 0, &nAxis) || !Float(pComSet, 0, &fTarget) || !Float(pComSet, 1, &fAcc) ||
      !Flag(pComSet, 0, &bStop)) {
    return 0;
  }
  // The fixed 0 is bSetPos, which a record has no way to turn on; the null means that arrival is
  // not reported.
  return PosToByAcc(nAxis, fTarget, fAcc, bStop, 0, nullptr);
}

int CGComponent::ExecComSet_VelTo(CGComSet* pComSet) {
  int nAxis = 0;
  float fTarget = 0.0f;
  float fStep = 0.0f;
  // Same layout as PosTo: integer 0 is the axis, float 0 the target and float 1 the step.
  if (!Int(pComSet, 0, &nAxis) || !Float(pComSet, 0, &fTarget) || !Float(pComSet, 1, &fStep)) return 0;
  return VelTo(nAxis, fTarget, fStep, nullptr);
}

namespace {

// A model of the record's floats 0-5, read in order; null when the record lacks one or memory
// runs out.
CGHitAreaModel* BoxOf(const CGComSet* pComSet) {
  // The floats are collected before anything is allocated, so a short record returns null with
  // nothing to free. A returned model belongs to the caller.
  float afBox[6];
  for (int i = 0; i < 6; i++)
    if (!Float(pComSet, i, &afBox[i])) return nullptr;
  CGHitAreaModel* pModel = new (std::nothrow) CGHitAreaModel();
  if (pModel) pModel->SetBox(afBox[0], afBox[1], afBox[2], afBox[3], afBox[4], afBox[5]);
  return pModel;
}

}  // namespace

int CGComponent::ExecComSet_SetHitArea(CGComSet* pComSet) {
  CGHitAreaModel* pModel = BoxOf(pComSet);
  if (!pModel) return Fail("CGComponent::ExecComSet_SetHitArea : 当たり判定モデルを構築できませんでした。\n");
  // This command works on index 0 only. SetHitAreaModel takes the model over when it succeeds; on
  // 0 it is still ours and is deleted before the failure is logged.
  if (!SetHitAreaModel(0, pModel)) {
    delete pModel;
    return Fail("CGComponent::ExecComSet_HitArea : 当たり判定モデルを設定できませんでした。\n");
  }
  return 1;
}

int CGComponent::ExecComSet_SetHitAreaModel(CGComSet* pComSet) {
  // Integer 1 holds the model code and integer 0 the index. The result of the read is ignored on
  // purpose: with no code in the record, -1 goes through the switch and is the number shown if it
  // reaches the error line.
  int nCode = -1;
  StoredInt(pComSet, 1, &nCode);
  switch (nCode) {
    case CGHitAreaModel::NOP:
      return ExecComSet_SetHitAreaModel_Nop(pComSet);
    case CGHitAreaModel::BOUNDARYBOX:
      return ExecComSet_SetHitAreaModel_BoundaryBox(pComSet);
    default:
      WriteErrorLog("CGComponent::ExecComSet_SetHitAreaModel : 不正なコード(%d)が指定されました。\n", nCode);
      return 0;
  }
}

// Succeeds without touching the model list, so a model set earlier stays in force; this does not
// clear it.
int CGComponent::ExecComSet_SetHitAreaModel_Nop(CGComSet* /*pComSet*/) { return 1; }

int CGComponent::ExecComSet_SetHitAreaModel_BoundaryBox(CGComSet* pComSet) {
  // The index is checked by SetHitAreaModel before it reaches the list.
  int nIndex = -1;
  // The index is read before the box, so a record without one fails before any of the six floats
  // is drawn.
  if (!StoredInt(pComSet, 0, &nIndex))
    return Fail("ExecComSet_SetHitAreaModel_BoundaryBox : 当たり判定モデルを設定できませんでした。\n");
  CGHitAreaModel* pModel = BoxOf(pComSet);
  if (!pModel) return Fail("ExecComSet_SetHitAreaModel_BoundaryBox : 当たり判定モデルを作成できませんでした。\n");
  // The same ownership rule as in ExecComSet_SetHitArea, with the index taken from the record: a
  // refused index, or any other failure, leaves the model here to be deleted.
  if (!SetHitAreaModel(nIndex, pModel)) {
    delete pModel;
    return Fail("ExecComSet_SetHitAreaModel_BoundaryBox : 当たり判定モデルを設定できませんでした。\n");
  }
  return 1;
}

int CGComponent::ExecComSet_EnableDamaging(CGComSet* pComSet) {
  int bValue = 0;
  // A record without the flag returns 0 and leaves the current setting as it was.
  if (!Flag(pComSet, 0, &bValue)) return 0;
  return SetEnableDamaging(bValue);
}

int CGComponent::ExecComSet_EnableAttacking(CGComSet* pComSet) {
  int bValue = 0;
  if (!Flag(pComSet, 0, &bValue)) return 0;
  return SetEnableAttacking(bValue);
}

int CGComponent::ExecComSet_PlayWav(CGComSet* pComSet) {
  int nIndex = -1;
  // -1 stands both for a record with no index and for one that asks for a lookup by name, so the
  // result of the read need not be checked.
  StoredInt(pComSet, 0, &nIndex);
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  if (nIndex == -1) {
    WriteDebugLog("CGComponent::ExecComSet_PlayWav : 再生時に名前解決を行いました。\n");
    const CGString strName = pComSet->GetNameParam(0);
    // The index found is kept only in the local variable, so a record that names its wave repeats
    // this lookup, and the debug line above, each time it runs. If there is no manager or no name
    // string, nIndex stays -1 and the next test reports it.
    if (pWaves && strName.GetString()) nIndex = pWaves->GetIndex(strName.GetString());
    if (nIndex == -1) {
      WriteErrorLog("CGComponent::ExecComSet_PlayWav : 負のインデックスが指定されました。(%d)\n", nIndex);
      return 0;
    }
  }
  // The manager is tested again because a record with a stored index skips the lookup branch and
  // arrives here with pWaves unchecked. Only -1 was filtered out above, so another negative index,
  // such as -2, is passed to Play.
  if (!pWaves || !pWaves->Play(nIndex, 0)) {
    WriteErrorLog("CGComponent::ExecComSet_PlayWav : 音声の再生に失敗しました。\n");
    return 0;
  }
  return 1;
}

/*
 * Runs a component through its frame: slaves, movers and replicators act, then the transform is
 * rebuilt from the coordinate and the frame is counted. The component owns the objects in its five
 * lists and deletes them on Release, while the stage and the category neighbours are only pointed
 * to. Effects between components travel as command lists: DoAffect on the source hands them to
 * DoEffect on the target, which executes them and sends a reflection back to DoReflect on the
 * source. Position, movement and alpha live in m_Coordinate, and the methods for them forward to
 * it and log a failure. A 0 return means failure and usually ends the caller's step as well.
 */
#include "framework/core/CGComponent.h"

#include <cmath>
#include <cstdio>

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponentSheet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/drawers/CGDrawer.h"
#include "framework/motion/CGMover.h"
#include "framework/motion/CGReplicator.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

CGComponent::CGComponent() : m_aHitAreaModels(10), m_aSlaves(10), m_aMovers(10), m_aDrawers(10), m_aReplicators(10) {
  CGComponent::ResetMembers();
}

CGComponent::~CGComponent() { CGComponent::Release(); }

// Sets starting values without deleting what the lists point to, so a component that holds objects
// must go through DeleteOwned first. The category links are dropped on this side only: neighbours
// still point here, so unlink the component before a reset. m_Coordinate is not touched.
int CGComponent::ResetMembers() {
  m_nMoveCount = 0;
  m_bExist = 1;
  m_nFrameCount = 0;
  m_bFrameCounting = 1;
  m_pStage = nullptr;
  m_fSortKey = 0.0f;
  m_pNextInCategory = nullptr;
  m_pPrevInCategory = nullptr;
  m_nMoveCategory = -1;
  m_aHitAreaModels.RemoveAll();
  m_nHitCheckMark = 0;
  m_bEnableDamaging = 1;
  m_bEnableAttacking = 1;
  m_aSlaves.RemoveAll();
  m_bDebugInfo = 0;
  m_aMovers.RemoveAll();
  m_aDrawers.RemoveAll();
  m_aReplicators.RemoveAll();
  return 1;
}

// Each list is emptied right after its loop, so a second call, such as the one from the destructor
// after an explicit Release, finds nothing to delete. Null entries are normal: finished
// replicators and padded hit areas leave them, and delete accepts null.
void CGComponent::DeleteOwned() {
  for (int i = 0; i < m_aHitAreaModels.GetCount(); i++) delete m_aHitAreaModels.GetAt(i);
  m_aHitAreaModels.RemoveAll();
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (!pSlave) continue;
    // Called before delete so that it runs on the complete object, not on one whose destructors
    // have already started.
    pSlave->Release();
    delete pSlave;
  }
  m_aSlaves.RemoveAll();
  for (int i = 0; i < m_aMovers.GetCount(); i++) delete m_aMovers.GetAt(i);
  m_aMovers.RemoveAll();
  for (int i = 0; i < m_aDrawers.GetCount(); i++) delete m_aDrawers.GetAt(i);
  m_aDrawers.RemoveAll();
  for (int i = 0; i < m_aReplicators.GetCount(); i++) delete m_aReplicators.GetAt(i);
  m_aReplicators.RemoveAll();
}

int CGComponent::Release() {
  // The contents go first: the reset frees the lists' storage.
  DeleteOwned();
  // The class name in the call keeps it to this class's members, whatever a derived class
  // declares.
  CGComponent::ResetMembers();
  m_Coordinate.Release();
  return 1;
}

// Resets the coordinate, frame count and debug flag only. Lists, stage, category and exist flag
// keep their values, so this does not replace Release.
int CGComponent::Initialize() {
  m_Coordinate.Initiailze();
  m_nFrameCount = 0;
  m_bDebugInfo = 0;
  return 1;
}

// The order matters. Slaves run their own Move before ComposeSlaveTransforms joins them to this
// component. Movers and replicators come before PrepareLocalTransformMatrix, so the matrix
// includes what they changed in this frame. A step that returns 0 ends the frame at that point,
// and the frame count stays as it was.
int CGComponent::Move(DWORD dwElapsed, float fTimeScale) {
  if (!MoveSlaves(dwElapsed, fTimeScale)) return 0;
  if (!StepMovers(dwElapsed, fTimeScale)) return 0;
  if (!ProcessReplicators(dwElapsed, fTimeScale, 0)) return 0;
  if (!PrepareLocalTransformMatrix()) return 0;
  if (!ComposeSlaveTransforms()) return 0;
  if (!SavePrevPosition()) return 0;
  return CountFrame();
}

// The count is read again on each pass, so a slave appended meanwhile still moves in this frame. A
// slave that does not exist is skipped, but one that fails stops the loop and the owner's Move.
int CGComponent::MoveSlaves(DWORD dwElapsed, float fTimeScale) {
  // By index: a slave's Move may make its owner take in new slaves.
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (!pSlave || pSlave->IsExist() != 1) continue;
    if (!pSlave->Move(dwElapsed, fTimeScale)) return 0;
  }
  return 1;
}

// The first mover that returns 0 keeps the later ones from running in this frame.
int CGComponent::StepMovers(DWORD dwElapsed, float fTimeScale) {
  for (int i = 0; i < m_aMovers.GetCount(); i++) {
    CGMover* pMover = m_aMovers.GetAt(i);
    if (pMover && !pMover->Mover(dwElapsed, fTimeScale)) return 0;
  }
  return 1;
}

// Without a stage nothing is executed or counted, and the call still succeeds. A failing
// replicator does not fail the frame, unlike a mover: it is logged and deleted, and the loop goes
// on with the next.
int CGComponent::ProcessReplicators(DWORD dwElapsed, float fTimeScale, int bForce) {
  if (!m_pStage) return 1;
  for (int i = 0; i < m_aReplicators.GetCount(); i++) {
    CGReplicator* pReplicator = m_aReplicators.GetAt(i);
    if (!pReplicator) continue;
    if (!pReplicator->ExecReplication(m_pStage, this, m_nMoveCategory, dwElapsed, fTimeScale, bForce)) {
      WriteErrorLog("CGComponent::ProcessReplicators : レプリケーション処理中にエラーが発生しました。\n");
      WriteErrorLog("CGComponent::ProcessReplicators : レプリケータを削除します。\n");
      delete pReplicator;
      // The slot is set to null and not removed, so the indexes AddReplicator gave out for the
      // other replicators stay valid.
      m_aReplicators.SetAt(i, nullptr);
      continue;
    }
    // Counting comes before the end test, so IsFinished already takes the frame just executed into
    // account.
    pReplicator->CountFrame();
    if (pReplicator->IsFinished()) {
      delete pReplicator;
      m_aReplicators.SetAt(i, nullptr);
    }
  }
  return 1;
}

// Needs this component's local matrix for the frame, so it must follow
// PrepareLocalTransformMatrix. Existence is not tested: a relative slave that MoveSlaves skipped
// is still composed.
int CGComponent::ComposeSlaveTransforms() {
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (pSlave && pSlave->IsRelativeToParent() == 1 && !pSlave->ComposeTransformMatrix(this)) return 0;
  }
  return 1;
}

// The flag must be exactly 1. SetFrameCounting(2) stops the count just as 0 does.
int CGComponent::CountFrame() {
  if (m_bFrameCounting == 1) m_nFrameCount++;
  return 1;
}

int CGComponent::DrawByDrawers(DWORD dwElapsed, float fTimeScale, int nLayer) {
  for (int i = 0; i < m_aDrawers.GetCount(); i++) {
    CGDrawer* pDrawer = m_aDrawers.GetAt(i);
    if (pDrawer && !pDrawer->Draw(dwElapsed, fTimeScale, nLayer)) return 0;
  }
  // The hit areas come after the drawers of the same layer, and a drawer that fails returns above
  // and skips them.
  if (nLayer == 29 && g_DrawHitArea == 1) DrawHitArea();
  return 1;
}

// The result of DrawQueue is dropped, so a slave that fails does not keep the others from being
// queued.
int CGComponent::DrawQueueSlaves() {
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (pSlave && pSlave->IsExist() == 1) pSlave->DrawQueue();
  }
  return 1;
}

int CGComponent::EvaluateMoveResult() { return 1; }

// Shows each hit area as a wire box of 12 lines. The six parameters are offsets of two opposite
// corners from the global position: at x = 10, with v[0] = -1 and v[3] = 2, the box runs from x =
// 9 to x = 12. Rotation is not applied, so the boxes stay parallel to the axes.
int CGComponent::DrawHitArea() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  pDG->SetLightingState(FALSE);
  const float fX = GetGlobalPos(0);
  const float fY = GetGlobalPos(1);
  const float fZ = GetGlobalPos(2);
  const D3DCOLOR color = 0xFFFF0000;
  for (int i = 0; i < m_aHitAreaModels.GetCount(); i++) {
    const CGHitAreaModel* pModel = m_aHitAreaModels.GetAt(i);
    if (!pModel) continue;
    const float* v = pModel->GetParams();
    const float x1 = fX + v[0], y1 = fY + v[1], z1 = fZ + v[2];
    const float x2 = fX + v[3], y2 = fY + v[4], z2 = fZ + v[5];
    // Draws the front and back rectangles, 4 lines each; the 4 lines after the loop join their
    // corners.
    for (const float z : {z1, z2}) {
      pDG->DrawLine(x1, y1, z, x2, y1, z, color);
      pDG->DrawLine(x2, y1, z, x2, y2, z, color);
      pDG->DrawLine(x2, y2, z, x1, y2, z, color);
      pDG->DrawLine(x1, y2, z, x1, y1, z, color);
    }
    pDG->DrawLine(x1, y1, z1, x1, y1, z2, color);
    pDG->DrawLine(x2, y1, z1, x2, y1, z2, color);
    pDG->DrawLine(x2, y2, z1, x2, y2, z2, color);
    pDG->DrawLine(x1, y2, z1, x1, y2, z2, color);
  }
  // Lighting is turned on whatever its state was before the call.
  pDG->SetLightingState(TRUE);
  return 1;
}

// Passes the stage down through slaves of slaves, so the whole tree shares one. Null is passed
// down too and stops replication, as ProcessReplicators does nothing without a stage.
int CGComponent::SetStage(CGStage* pStage) {
  m_pStage = pStage;
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (pSlave) pSlave->SetStage(pStage);
  }
  return 1;
}

// Starts an exchange from the source's side. If either component no longer exists, the call
// succeeds with nothing done; a null target is an error. The target's DoEffect calls back into
// this component's DoReflect before it returns, so this component's state may have changed
// afterwards.
int CGComponent::DoAffect(CGComponent* pTarget) {
  if (m_bExist == 0) return 1;
  if (!pTarget) {
    WriteErrorLog("CGComponent::DoAffect : ターゲットが NULL です。\n");
    return 0;
  }
  if (pTarget->IsExist() == 0) return 1;
  CGComSetList list(10);
  if (!CreateEffectComSets(&list)) {
    WriteErrorLog("CGComponent::DoAffect : 影響内容の作成に失敗しました。\n");
    return 0;
  }
  if (!pTarget->DoEffect(this, &list)) {
    WriteErrorLog("CGComponent::DoAffect : 影響を与える処理に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Receives the effects and then answers with a reflection. If the commands clear this component's
// own exist flag, the reflection is still created and sent, because only the source is tested
// again.
int CGComponent::DoEffect(CGComponent* pSource, CGComSetList* pList) {
  if (m_bExist == 0) return 1;
  if (!pSource) {
    WriteErrorLog("CGComponent::DoEffect : 影響元コンポーネントが NULL です。\n");
    return 0;
  }
  if (!DoEffect(pList)) {
    WriteErrorLog("CGComponent::DoEffect : 影響を受ける処理でエラーが返りました。\n");
    return 0;
  }
  // Tested after the commands ran, as they may have ended the source; there is then no one to
  // reflect to.
  if (pSource->IsExist() == 0) return 1;
  CGComSetList reflect(10);
  if (!CreateReflectComSets(&reflect)) {
    WriteErrorLog("CGComponent::DoEffect : 影響反映処理のコマンドセット作成に失敗しました。\n");
    return 0;
  }
  if (!pSource->DoReflect(this, &reflect)) {
    WriteErrorLog("CGComponent::DoEffect : 影響反映処理に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Existence is tested once, before the loop, so commands that follow one clearing the flag still
// run. The first failing command stops the list, and those before it are not undone. A null list
// counts as empty.
int CGComponent::DoEffect(CGComSetList* pList) {
  if (m_bExist == 0) return 1;
  if (!pList) return 1;
  for (int i = 0; i < pList->GetCount(); i++) {
    CGComSet* pComSet = pList->GetAt(i);
    if (pComSet && !ExecComSet(pComSet)) {
      WriteErrorLog("CGComponent::DoEffect : 影響を受ける処理でエラーが発生しました。\n");
      return 0;
    }
  }
  return 1;
}

// Executes the commands but creates no reflection of its own, which is what ends the exchange
// between two components. pSource is only tested for null.
int CGComponent::DoReflect(CGComponent* pSource, CGComSetList* pList) {
  if (m_bExist == 0) return 1;
  if (!pSource) {
    WriteErrorLog("CGComponent::DoReflect : 反映元コンポーネントが NULL です。\n");
    return 0;
  }
  if (!pList) return 1;
  for (int i = 0; i < pList->GetCount(); i++) {
    CGComSet* pComSet = pList->GetAt(i);
    if (pComSet && !ExecComSet(pComSet)) {
      WriteErrorLog("CGComponent::DoReflect : 影響反映処理でエラーが発生しました。\n");
      return 0;
    }
  }
  return 1;
}

// Adds nothing, so DoAffect passes on an empty list and the exchange still runs to its end.
int CGComponent::CreateEffectComSets(CGComSetList* /*pList*/) { return 1; }

int CGComponent::CreateReflectComSets(CGComSetList* /*pList*/) { return 1; }

// Coordinate operations.

#define VORLET_FORWARD(call, line) \
  if (!m_Coordinate.call) {        \
    WriteErrorLog(line);           \
    return 0;                      \
  }                                \
  return 1

// The methods from here to SavePrevPosition share VORLET_FORWARD, which logs and returns 0 when
// the coordinate refuses, else returns 1. The macro contains the return statements and leaves the
// last semicolon to its user, so it has to be the final statement of a function.
int CGComponent::SetPos(int nAxis, float fValue) {
  VORLET_FORWARD(SetPos(nAxis, fValue), "CGComponent::SetPos : 値の設定に失敗しました。\n");
}
int CGComponent::SetPos(float fX, float fY, float fZ) {
  VORLET_FORWARD(SetPos(fX, fY, fZ), "CGComponent::SetPos : 値の設定に失敗しました。\n");
}
int CGComponent::SetPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz) {
  VORLET_FORWARD(SetPos(fX, fY, fZ, fRx, fRy, fRz), "CGComponent::SetPos : 値の設定に失敗しました。\n");
}
int CGComponent::AddPos(int nAxis, float fDelta) {
  VORLET_FORWARD(AddPos(nAxis, fDelta), "CGComponent::AddPos : 加算に失敗しました。\n");
}
int CGComponent::SetVel(int nAxis, float fValue) {
  VORLET_FORWARD(SetVel(nAxis, fValue), "CGComponent::SetVel : 速度の設定に失敗しました。\n");
}
int CGComponent::AddVel(int nAxis, float fDelta) {
  VORLET_FORWARD(AddVel(nAxis, fDelta), "CGComponent::AddVel : 速度の加算に失敗しました。\n");
}
int CGComponent::SetAcc(int nAxis, float fValue) {
  VORLET_FORWARD(SetAcc(nAxis, fValue), "CGComponent::SetAcc : 加速度の設定に失敗しました。\n");
}
int CGComponent::AddAcc(int nAxis, float fDelta) {
  VORLET_FORWARD(AddAcc(nAxis, fDelta), "CGComponent::AddAcc : 加速度の加算に失敗しました。\n");
}
int CGComponent::StopAcc() { VORLET_FORWARD(StopAcc(), "CGComponent::StopAcc : 加速度の０クリアに失敗しました。\n"); }
int CGComponent::StopMove() { VORLET_FORWARD(StopMove(), "CGComponent::StopMove : 移動停止に失敗しました。\n"); }
int CGComponent::SetAlpha(float fValue) {
  VORLET_FORWARD(SetAlpha(fValue), "CGComponent::SetAlpha : α値の設定に失敗しました。\n");
}
int CGComponent::AddAlpha(float fDelta) {
  VORLET_FORWARD(AddAlpha(fDelta), "CGComponent::AddAlpha : αの加算に失敗しました。\n");
}
int CGComponent::SetAlphaVel(float fValue) {
  VORLET_FORWARD(SetAlphaVel(fValue), "CGComponent::SetAlphaVel : αの増分指定に失敗しました。\n");
}
int CGComponent::AddAlphaVel(float fDelta) {
  VORLET_FORWARD(AddAlphaVel(fDelta), "CGComponent::AddAlphaVel : αの増分の加算に失敗しました。\n");
}
int CGComponent::SetAlphaAcc(float fValue) {
  VORLET_FORWARD(SetAlphaAcc(fValue), "CGComponent::SetAlphaAcc : αの加速度設定に失敗しました。\n");
}
int CGComponent::AddAlphaAcc(float fDelta) {
  VORLET_FORWARD(AddAlphaAcc(fDelta), "CGComponent::AddAlphaAcc : αの加速度の加算に失敗しました。\n");
}
// pnArrived goes to the coordinate as given, so the arrival result comes from there and not from
// the return value, which only tells success.
int CGComponent::PosTo(int nAxis, float fTarget, float fStep, int* pnArrived) {
  VORLET_FORWARD(PosTo(nAxis, fTarget, fStep, pnArrived), "CGComponent::PosTo : PosTo に失敗しました。\n");
}
int CGComponent::PosToByAcc(int nAxis, float fTarget, float fAcc, int bStopOnArrival, int bSetPos, int* pnArrived) {
  VORLET_FORWARD(PosToByAcc(nAxis, fTarget, fAcc, bStopOnArrival, bSetPos, pnArrived),
                 "CGComponent::PosToByAcc : 処理に失敗しました。\n");
}
int CGComponent::VelTo(int nAxis, float fTarget, float fStep, int* pnArrived) {
  VORLET_FORWARD(VelTo(nAxis, fTarget, fStep, pnArrived), "CGComponent::VelTo : 処理に失敗しました。\n");
}
int CGComponent::SetFrameInCondition(int nFrames, const float* pfStartVel, const float* pfTarget,
                                     const float* pfEndVel) {
  VORLET_FORWARD(SetFrameInCondition(nFrames, pfStartVel, pfTarget, pfEndVel),
                 "CGComponent::SetFrameInCondition : 処理に失敗しました。\n");
}
// Move does not call this directly, so stepping the coordinate is left to whoever calls here.
int CGComponent::CalculateNextState(float fTimeScale) {
  VORLET_FORWARD(CaluculateNextState(fTimeScale), "CGComponent::CalculateNextState : 処理に失敗しました。\n");
}
int CGComponent::SetRotSequence(int nAxis1, int nAxis2, int nAxis3) {
  VORLET_FORWARD(SetRotSequence(nAxis1, nAxis2, nAxis3), "CGComponent::SetRotSequence : 処理に失敗しました。\n");
}
int CGComponent::SetRotSequence(const int* pnSequence) {
  VORLET_FORWARD(SetRotSequence(pnSequence), "CGComponent::SetRotSequence : 処理に失敗しました。\n");
}
int CGComponent::PrepareLocalTransformMatrix() {
  VORLET_FORWARD(PrepareLocalTransformMatrix(),
                 "CGComponent::PrepareLocalTransformMatrix : 座標変換マトリクスの構築に失敗しました。\n");
}
// Move calls this last before counting, after the movers have changed the position and the slaves
// are composed.
int CGComponent::SavePrevPosition() {
  VORLET_FORWARD(SavePrevPosition(), "CGComponent::SavePrevPosition : 値の保存に失敗しました。\n");
}

#undef VORLET_FORWARD

int CGComponent::ComposeTransformMatrix(CGComponent* pParent) {
  const CGCoordinate* pParentCoord = pParent ? pParent->GetCoordinate() : nullptr;
  for (int i = 0; i < m_aSlaves.GetCount(); i++) {
    CGComponent* pSlave = m_aSlaves.GetAt(i);
    if (pSlave && !pSlave->GetCoordinate()->ComposeTransformMatrix(pParentCoord)) {
      WriteErrorLog("CGComponent::ComposeTransformMatrix : 処理に失敗しました。\n");
      return 0;
    }
  }
  if (!m_Coordinate.ComposeTransformMatrix(pParentCoord)) {
    WriteErrorLog("CGComponent::ComposeTransformMatrix : 処理に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Plain state.

int CGComponent::SetExist(int bExist) {
  // Stored unchecked. The effect methods test the flag against 0, while the slave loops want
  // IsExist to answer 1, so keep to these two values.
  m_bExist = bExist;
  return 1;
}

int CGComponent::SetFrameCount(int nCount) {
  m_nFrameCount = nCount;
  return 1;
}

int CGComponent::SetFrameCounting(int bCounting) {
  m_bFrameCounting = bCounting;
  return 1;
}

int CGComponent::IncrementMoveCount() {
  m_nMoveCount++;
  return 1;
}

int CGComponent::SetMoveCategory(int nCategory) {
  // Changes this component only. Slaves take the category once, in AddSlave, and do not follow a
  // later change.
  m_nMoveCategory = nCategory;
  return 1;
}

int CGComponent::SetNextInCategory(CGComponent* pNext) {
  // Sets one direction only; whoever keeps the chain must also set the previous link of the
  // neighbour.
  m_pNextInCategory = pNext;
  return 1;
}

int CGComponent::SetPrevInCategory(CGComponent* pPrev) {
  m_pPrevInCategory = pPrev;
  return 1;
}

int CGComponent::SetEnableDamaging(int bValue) {
  m_bEnableDamaging = bValue;
  return 1;
}

int CGComponent::SetEnableAttacking(int bValue) {
  m_bEnableAttacking = bValue;
  return 1;
}

int CGComponent::SetDebugInfo(int bDebugInfo) {
  m_bDebugInfo = bDebugInfo;
  return 1;
}

int CGComponent::SetHitCheckMark(int nMark) {
  m_nHitCheckMark = nMark;
  return 1;
}

// A null pOther gives 0.0, which a caller cannot tell from two components at the same place.
float CGComponent::GetDistance(const CGComponent* pOther) const {
  return pOther ? m_Coordinate.GetDistance(pOther->GetCoordinate()) : 0.0f;
}

float CGComponent::GetAngleTo(const CGComponent* pOther) const {
  return pOther ? m_Coordinate.GetAngleTo(pOther->GetCoordinate()) : 0.0f;
}

// Replaces the whole coordinate by assignment, not just the position, so any state held there is
// subject to it.
int CGComponent::TakeInCoordinate(const CGCoordinate* pCoord) {
  if (!pCoord) {
    WriteErrorLog("CGComponent::TakeInCoordinate : pCoord に NULL が指定されました。\n");
    return 0;
  }
  m_Coordinate = *pCoord;
  return 1;
}

// Takes only the position and rotation of the sheet; other members are left as they were.
int CGComponent::TakeInSheetInfo(const CGComponentSheet* pSheet) {
  if (!pSheet) {
    WriteErrorLog("CGComponent::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
    return 0;
  }
  if (!SetPos(pSheet->m_fX, pSheet->m_fY, pSheet->m_fZ, pSheet->m_fRx, pSheet->m_fRy, pSheet->m_fRz)) {
    WriteErrorLog("CGComponent::TakeInSheetInfo : 座標の設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Owned lists.

int CGComponent::AddMover(CGMover* pMover) {
  // Null is refused with -1. The back pointer is set before the append, so after a failed Add the
  // mover still points here, and it is not deleted.
  if (!pMover) return -1;
  pMover->SetComponent(this);
  return m_aMovers.Add(pMover);
}

CGMover* CGComponent::GetMover(int i) const {
  return i >= 0 && i < m_aMovers.GetCount() ? m_aMovers.GetAt(i) : nullptr;
}

// Works as AddMover does: the drawer learns its component first, and a negative result leaves it
// undeleted.
int CGComponent::AddDrawer(CGDrawer* pDrawer) {
  if (!pDrawer) return -1;
  pDrawer->SetComponent(this);
  return m_aDrawers.Add(pDrawer);
}

CGDrawer* CGComponent::GetDrawer(int i) const {
  return i >= 0 && i < m_aDrawers.GetCount() ? m_aDrawers.GetAt(i) : nullptr;
}

// Takes ownership even on failure: when no slot is found the replicator is deleted, so the caller
// must not use the pointer after -1. This differs from AddMover and AddDrawer.
int CGComponent::AddReplicator(CGReplicator* pReplicator) {
  if (!pReplicator) return -1;
  const int nIndex = DARRAY_SEARCHINDEX(m_aReplicators);
  if (nIndex < 0) {
    WriteErrorLog("CGComponent::AddReplicator : レプリケータの追加に失敗しました。\n");
    delete pReplicator;
    return -1;
  }
  // The slot comes from DARRAY_SEARCHINDEX and is filled by SetAt, not by an append as for movers
  // and drawers.
  m_aReplicators.SetAt(nIndex, pReplicator);
  return nIndex;
}

// Null can also mean a slot within range whose replicator has finished or failed.
CGReplicator* CGComponent::GetReplicator(int i) const {
  return i >= 0 && i < m_aReplicators.GetCount() ? m_aReplicators.GetAt(i) : nullptr;
}

// Gives the child this component's category and stage before it joins the list, so set both on the
// owner first. On -1 the child is not deleted and may already carry the new category and stage.
int CGComponent::AddSlave(CGComponent* pChild, int bRelative) {
  if (!pChild) return -1;
  pChild->SetMoveCategory(m_nMoveCategory);
  if (!pChild->SetStage(m_pStage)) return -1;
  const int nIndex = m_aSlaves.Add(pChild);
  if (nIndex < 0) return -1;
  // Decides whether ComposeSlaveTransforms joins the child to this component's transform; it is
  // set only once the child is in the list.
  pChild->GetCoordinate()->SetRelativeToParent(bRelative);
  return nIndex;
}

// Accepts null, unlike the other Add methods; the users of the list skip null entries.
int CGComponent::AddHitAreaModel(CGHitAreaModel* pModel) {
  const int nIndex = m_aHitAreaModels.Add(pModel);
  if (nIndex < 0) WriteErrorLog("CGComponent::AddHitAreaModel : 当たり判定モデルの追加に失敗しました。\n");
  return nIndex;
}

// Puts a model at a fixed index and deletes the one it replaces. A null pModel thus clears the
// slot. On failure pModel is not deleted.
int CGComponent::SetHitAreaModel(int nIndex, CGHitAreaModel* pModel) {
  if (nIndex < 0) {
    WriteErrorLog("CGComponent::SetHitAreaModel : 負のインデックス番号が指定されました。\n");
    return 0;
  }
  // Pads with nulls until the index exists. With 2 entries and index 4, three are added, giving 5.
  // If an append fails, the padding made so far remains.
  while (m_aHitAreaModels.GetCount() <= nIndex) {
    if (m_aHitAreaModels.Add(nullptr) < 0) {
      WriteErrorLog("CGComponent::SetHitAreaModel : 当たり判定モデルの配列の補間に失敗しました。\n");
      return 0;
    }
  }
  CGHitAreaModel* pOld = m_aHitAreaModels.GetAt(nIndex);
  // Setting the model that is already there must not delete it, or the slot would keep a dead
  // pointer.
  if (pOld && pOld != pModel) delete pOld;
  m_aHitAreaModels.SetAt(nIndex, pModel);
  return 1;
}

// A bad index is logged, but an empty slot within range gives null without a message, so callers
// must test the result in either case.
CGHitAreaModel* CGComponent::GetHitAreaModel(int nIndex) const {
  if (nIndex < 0) {
    WriteErrorLog("CGHitAreaModel::GetHitAreaModel : 負のインデックス番号が指定されました。\n");
    return nullptr;
  }
  if (nIndex >= m_aHitAreaModels.GetCount()) {
    WriteErrorLog("CGHitAreaModel::GetHitAreaModel : 指定されたインデックス番号が大きすぎます。\n");
    return nullptr;
  }
  return m_aHitAreaModels.GetAt(nIndex);
}

// Debug display.

int CGComponent::DrawDebugInfo(int nX, int nY) {
  // With the flag off, a missing stage or font is no error, because neither is looked at.
  if (m_bDebugInfo == 0) return 1;
  if (!m_pStage) {
    WriteErrorLog("CGComponent::DrawDebugInfo : ステージを取得できませんでした。\n");
    return 0;
  }
  const int nFont = m_pStage->GetDebugFont();
  if (nFont == -1) {
    WriteErrorLog("CGComponent::DrawDebugInfo : フォントのインデックス番号を取得できませんでした。\n");
    return 0;
  }
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  // Line k is drawn at nY + k * nStep. A character height of 16 gives a step of 18, so the fifth
  // line is 72 below the first.
  const int nStep = pDG->GetCharHeight(nFont) + 2;
  char szLine[256];
  const D3DCOLOR text = 0xFFFFFFFF;
  const D3DCOLOR shadow = 0xFF0000FF;
  std::snprintf(szLine, sizeof(szLine), "Count=%d", m_nFrameCount);
  pDG->DrawStringShadow(nFont, szLine, nX, nY, text, shadow);
  std::snprintf(szLine, sizeof(szLine), "GlobalPos = ( %.2f , %.2f , %.2f )", static_cast<double>(GetGlobalPos(0)),
                static_cast<double>(GetGlobalPos(1)), static_cast<double>(GetGlobalPos(2)));
  pDG->DrawStringShadow(nFont, szLine, nX, nY + nStep, text, shadow);
  std::snprintf(szLine, sizeof(szLine), "Pos = ( %.2f , %.2f , %.2f )", static_cast<double>(GetPos(0)),
                static_cast<double>(GetPos(1)), static_cast<double>(GetPos(2)));
  pDG->DrawStringShadow(nFont, szLine, nX, nY + 2 * nStep, text, shadow);
  // Axes 3 to 5 of the coordinate are the rotation, 0 to 2 the position, in the same order SetPos
  // takes its six values.
  std::snprintf(szLine, sizeof(szLine), "Rot = ( %.2f , %.2f , %.2f )", static_cast<double>(GetPos(3)),
                static_cast<double>(GetPos(4)), static_cast<double>(GetPos(5)));
  pDG->DrawStringShadow(nFont, szLine, nX, nY + 3 * nStep, text, shadow);
  std::snprintf(szLine, sizeof(szLine), "移動カテゴリ：%s", CGStage::GetMoveCategoryName(m_nMoveCategory));
  pDG->DrawStringShadow(nFont, szLine, nX, nY + 4 * nStep, text, shadow);
  return 1;
}

int CGComponent::DrawDebugInfo3D() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  // Preset so that the text has a defined place even if WorldToScreen writes nothing, as its
  // result is not looked at.
  int nX = 0;
  int nY = 0;
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  return DrawDebugInfo(nX, nY);
}

// Uses x and y directly as screen coordinates; the casts cut toward zero, so 12.9 becomes 12.
int CGComponent::DrawDebugInfo2D() { return DrawDebugInfo(static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1))); }

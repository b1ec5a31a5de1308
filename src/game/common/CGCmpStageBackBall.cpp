/*
 * Runs a background sphere as a sequence of numbered steps, with helpers for its motion, the
 * ground and the main camera. Each Move takes in the script's ticks, runs UpdateState for the
 * current step, then moves the scenery and clamps the rotation if asked. The frame counter doubles
 * as the inbox for ticks: it is set back to the step after each reading, so code here must change
 * the step through AdvanceStep and not by counting frames. Camera and player are fetched from the
 * stage at each use, and the helpers cope with their absence.
 */
#include "game/common/CGCmpStageBackBall.h"

#include <cmath>

#include "foundation/CGLogFile.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/stage/CGStage.h"
#include "graphics/CGChipMap.h"
#include "media/DICONTROL.h"

CGCmpStageBackBall::CGCmpStageBackBall() : m_bClamp(0), m_nStep(0), m_nPendingTicks(0) {}

CGCmpStageBackBall::~CGCmpStageBackBall() = default;

int CGCmpStageBackBall::ResetMembers() {
  m_bClamp = 0;
  m_nStep = 0;
  m_nPendingTicks = 0;
  m_TargetSteer.Initiailze();
  return CGCmpBackBall::ResetMembers();
}

int CGCmpStageBackBall::Release() {
  m_bClamp = 0;
  m_nStep = 0;
  m_nPendingTicks = 0;
  return CGCmpBackBall::Release();
}

int CGCmpStageBackBall::Initialize() {
  if (!CGCmpBackBall::Initialize()) return 0;
  m_bClamp = 0;
  m_nStep = 0;
  m_nPendingTicks = 0;
  // The counter has to equal the step; any surplus left here would be read as ticks by the next
  // FoldTicks.
  m_nFrameCount = 0;
  m_TargetSteer.Initiailze();
  m_aGroundMap.RemoveAll();
  m_aGroundAlpha.RemoveAll();
  m_aGroundLayer.RemoveAll();
  m_Ground.SetPos(0, 0.0f);
  return 1;
}

int CGCmpStageBackBall::Move(DWORD dwElapsed, float fTimeScale) {
  // Ticks come first, so a step released by the script is already the new one when UpdateState
  // runs in the same frame.
  TakeTicks();
  if (!UpdateState()) {
    WriteErrorLog("%s::Move : 状態更新処理に失敗しました。\n", GetClassName());
    return 0;
  }
  if (!MoveScenery(dwElapsed, fTimeScale)) return 0;
  if (m_bClamp == 1 && ClampsRotation()) ClampRotation();
  return 1;
}

int CGCmpStageBackBall::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  CGCmpBackBall::Draw(dwElapsed, fTimeScale, nLayer);
  return 1;
}

int CGCmpStageBackBall::UpdateState() { return 1; }

int CGCmpStageBackBall::SetClampFlag(int bClamp) {
  m_bClamp = bClamp;
  return 1;
}

int CGCmpStageBackBall::GetStep() {
  FoldTicks();
  return m_nStep;
}

int CGCmpStageBackBall::GetPendingTicks() {
  FoldTicks();
  return m_nPendingTicks;
}

void CGCmpStageBackBall::FoldTicks() {
  // The script ticks through the frame counter; the counter is kept equal to the step, so what
  // it has gained since is the ticks received.
  if (m_nFrameCount > m_nStep) m_nPendingTicks += m_nFrameCount - m_nStep;
  m_nFrameCount = m_nStep;
}

int CGCmpStageBackBall::TakeTicks() {
  FoldTicks();
  // At most one tick is spent per Move, so every waiting step gets at least one UpdateState even
  // when several ticks are queued.
  if (m_nPendingTicks > 0 && IsTickStep(m_nStep)) {
    m_nPendingTicks--;
    AdvanceStep();
  }
  return 1;
}

int CGCmpStageBackBall::AdvanceStep() {
  // Ticks must be folded before the counter is overwritten below, or those that came in since the
  // last reading would be lost.
  FoldTicks();
  m_nStep++;
  m_nFrameCount = m_nStep;
  return 1;
}

int CGCmpStageBackBall::NextEvent() { return m_pStage ? m_pStage->NextEventStep() : 0; }

int CGCmpStageBackBall::GetEventFrame() const { return m_pStage ? m_pStage->GetEventFrame() : 0; }

CGComponent* CGCmpStageBackBall::GetJiki() const { return m_pStage ? m_pStage->GetJiki(0) : nullptr; }

CGCmpCamera* CGCmpStageBackBall::GetMainCamera() const {
  return m_pStage ? dynamic_cast<CGCmpCamera*>(m_pStage->GetCamera(0)) : nullptr;
}

int CGCmpStageBackBall::IntegrateByHand() {
  // The velocity is updated first and the new value moves the position. From rest with an
  // acceleration of 0.1, the position is 0.1 after one call and 0.3 after two.
  m_Coordinate.SetVel(4, GetVel(4) + GetAcc(4));
  m_Coordinate.SetPos(4, GetPos(4) + GetVel(4));
  m_Ground.SetVel(0, m_Ground.GetVel(0) + m_Ground.GetAcc(0));
  m_Ground.SetPos(0, m_Ground.GetPos(0) + m_Ground.GetVel(0));
  return 1;
}

int CGCmpStageBackBall::Tilt(const TiltSpec& spec) {
  CGComponent* pJiki = GetJiki();
  if (!pJiki) return 1;
  float fRx = 0.0f;
  // Down wins over up and left over right when both are held; with no direction held, the targets
  // for rx and rz are 0, so the ball levels out.
  if (g_DIControl.IsDown()) {
    fRx = spec.fTilt;
  } else if (g_DIControl.IsUp()) {
    fRx = -spec.fTilt;
  }
  float fRz = 0.0f;
  if (g_DIControl.IsLeft()) {
    fRz = -spec.fTilt;
  } else if (g_DIControl.IsRight()) {
    fRz = spec.fTilt;
  }
  // For example, a factor of 0.001 and a base of 6 turn a player y of 100 into a target of 6.1.
  const float fRy = pJiki->GetPos(1) * spec.fRyPerJikiY + spec.fRyBase;
  return RotateTo(fRx, fRy, fRz, spec.fAcc, spec.fAcc, spec.fAcc, 1, nullptr);
}

int CGCmpStageBackBall::Settle(float fRx, int* pnArrived) {
  return RotateTo(fRx, 6.24f, 0.0f, 0.0002f, 0.0001f, 0.0001f, 1, pnArrived);
}

int CGCmpStageBackBall::GroundVelTo(float fTarget, float fStep, int* pnReached) {
  return m_Ground.VelTo(0, fTarget, fStep, pnReached);
}

int CGCmpStageBackBall::BallRyVelTo(float fTarget, float fStep, int* pnReached) {
  return m_Coordinate.VelTo(4, fTarget, fStep, pnReached);
}

int CGCmpStageBackBall::FollowCamera(float fPosBase, float fTargetBase) {
  CGComponent* pJiki = GetJiki();
  CGCmpCamera* pCamera = GetMainCamera();
  if (!pJiki || !pCamera) return 1;
  const float fJikiY = pJiki->GetPos(1);
  // The camera takes half of the player's height and its target a quarter, so the view also tilts.
  // With both bases 0, a player y of 100 gives 50 and 25.
  pCamera->PosTo(1, fJikiY * 0.5f + fPosBase, 3.0f, nullptr);
  return TargetPosTo(1, fJikiY * 0.25f + fTargetBase, 3.0f, nullptr);
}

int CGCmpStageBackBall::TargetPosTo(int nAxis, float fTarget, float fStep, int* pnArrived) {
  CGCmpCamera* pCamera = GetMainCamera();
  if (!pCamera) return 0;
  // The camera's present target is loaded before each step, so changes made to it elsewhere are
  // picked up and not overwritten by an old position.
  m_TargetSteer.SetPos(nAxis, pCamera->GetTarget(nAxis));
  if (!m_TargetSteer.PosTo(nAxis, fTarget, fStep, pnArrived)) return 0;
  return SetCameraTargetAxis(pCamera, nAxis, m_TargetSteer.GetPos(nAxis));
}

int CGCmpStageBackBall::TargetPosToByAcc(int nAxis, float fTarget, float fAcc, int* pnArrived) {
  CGCmpCamera* pCamera = GetMainCamera();
  if (!pCamera) return 0;
  // The camera never integrates its target; the steering velocity is kept here between frames.
  m_TargetSteer.SetPos(nAxis, pCamera->GetTarget(nAxis));
  if (!m_TargetSteer.PosToByAcc(nAxis, fTarget, fAcc, 1, 1, pnArrived)) return 0;
  return SetCameraTargetAxis(pCamera, nAxis, m_TargetSteer.GetPos(nAxis));
}

int CGCmpStageBackBall::SetCameraTargetAxis(CGCmpCamera* pCamera, int nAxis, float fValue) {
  // SetTarget takes all three axes at once, so the other two are read and passed back unchanged.
  float afTarget[3] = {pCamera->GetTarget(0), pCamera->GetTarget(1), pCamera->GetTarget(2)};
  if (nAxis < 0 || nAxis > 2) return 0;
  afTarget[nAxis] = fValue;
  return pCamera->SetTarget(afTarget[0], afTarget[1], afTarget[2]);
}

int CGCmpStageBackBall::GlideCamera(float fPosY, float fTargetY, float fAcc, int* pnArrived) {
  int nAll = 1;
  int nArrived = 0;
  CGCmpCamera* pCamera = GetMainCamera();
  if (pCamera) {
    pCamera->PosToByAcc(1, fPosY, fAcc, 1, 1, &nArrived);
    // One axis still on its way keeps the result at 0; all four are moved in each call regardless.
    nAll &= nArrived;
    pCamera->PosToByAcc(2, 0.0f, fAcc, 1, 1, &nArrived);
    nAll &= nArrived;
    TargetPosToByAcc(1, fTargetY, fAcc, &nArrived);
    nAll &= nArrived;
    TargetPosToByAcc(2, -200.0f, fAcc, &nArrived);
    nAll &= nArrived;
  }
  if (pnArrived) *pnArrived = nAll;
  return 1;
}

int CGCmpStageBackBall::WrapGround(float fWidth, int nMaps) {
  // A width of 0, as GetFirstChipWidth gives without a map, is refused. With a width of 64, x at
  // -65 becomes -1 while exactly -64 stays. One call adds a single width, however far x has run.
  if (!(fWidth > 0.0f) || !(m_Ground.GetPos(0) < -fWidth)) return 0;
  m_Ground.AddPos(0, fWidth);
  for (int i = 0; i < nMaps && i < m_aGroundMap.GetCount(); i++) {
    CGChipMap* pMap = m_aGroundMap.GetAt(i);
    if (pMap) pMap->MoveCursor();
  }
  return 1;
}

float CGCmpStageBackBall::GetFirstChipWidth() const {
  CGChipMap* pMap = m_aGroundMap.GetCount() > 0 ? m_aGroundMap.GetAt(0) : nullptr;
  return pMap ? pMap->GetChipWidth() : 0.0f;
}

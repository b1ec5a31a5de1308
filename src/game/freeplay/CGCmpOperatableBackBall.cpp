/*
 * Turns held keys and stick directions into changes of the scenery during play. Each Move samples
 * the keys once, handles the one-shot Return and Space actions through a latch, passes steering to
 * or from the ship, runs at most one Operate method and then lets the base class advance the ball
 * and ground. The Operate methods change positions and velocities by a fixed step per call, so
 * their effect shows in the base step of the same frame. The latch is static and therefore shared
 * by every instance, while the step sizes belong to each ball.
 */
#include "game/freeplay/CGCmpOperatableBackBall.h"

#include <cstring>

#include "foundation/CGLogFile.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/stage/CGStage.h"
#include "game/CGVorletConfig.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CGChipMap.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

namespace {

constexpr float kCameraStep = 2.0f;

// The high bit of the key state means the key is down now; masking it ignores the low bit, which
// reports presses since an earlier call.
int IsKeyDown(int nKey) { return (GetAsyncKeyState(nKey) & 0x8000) != 0 ? 1 : 0; }

}  // namespace

int CGCmpOperatableBackBall::s_bKeyLatchArmed = 1;

CGCmpOperatableBackBall::CGCmpOperatableBackBall() : m_bClamp(0), m_fRotationStep(0.02f), m_fSpeedStep(0.05f) {}

CGCmpOperatableBackBall::~CGCmpOperatableBackBall() = default;

int CGCmpOperatableBackBall::ResetMembers() {
  m_bClamp = 0;
  m_fRotationStep = 0.02f;
  m_fSpeedStep = 0.05f;
  return CGCmpBackBall::ResetMembers();
}

int CGCmpOperatableBackBall::IsKeyLatchArmed() { return s_bKeyLatchArmed; }

int CGCmpOperatableBackBall::Initialize() {
  if (!CGCmpBackBall::Initialize()) return 0;
  m_fRotationStep = 0.02f;
  m_fSpeedStep = 0.05f;
  // A key held from the screen before does not carry its latch into this one.
  s_bKeyLatchArmed = 1;
  CGVorletConfig* pConfig = CGVorletConfig::GetInstance();
  const char* pszShift = pConfig ? pConfig->GetValue("BACKBALL_SHIFTMODE") : "";
  // Only the exact, case-sensitive text TRUE turns the shift mode on; a null value gives 0.
  SetShiftMode(pszShift && std::strcmp(pszShift, "TRUE") == 0 ? 1 : 0);
  SetBallVisible(1);
  return 1;
}

// Runs on every Move, also with no key down, because that call is what returns the ship to state 1
// after the keys are let go. A stage without this kind of ship is no error and answers 1.
int CGCmpOperatableBackBall::PassShipControl(int bScenery) {
  if (!m_pStage) return 1;
  CGCmpJikiKorune* pJiki = dynamic_cast<CGCmpJikiKorune*>(m_pStage->GetJiki(0));
  if (!pJiki) return 1;
  // Only flight and the keys' own hold swap: the fly-in, the leaving turn and a loss keep their
  // state, and the weapons reset only when the state really changes.
  const int nState = pJiki->GetState();
  // With Shift pressed in state 1 the wanted state is -1 and SetState runs once; on the next frame
  // both are -1 and nothing happens until release.
  const int nWanted = bScenery ? -1 : 1;
  if ((nState == 1 || nState == -1) && nState != nWanted) pJiki->SetState(nWanted);
  return 1;
}

int CGCmpOperatableBackBall::Move(DWORD dwElapsed, float fTimeScale) {
  const int bShift = IsKeyDown(VK_SHIFT);
  const int bControl = IsKeyDown(VK_CONTROL);
  const int bReturn = IsKeyDown(VK_RETURN);
  const int bSpace = IsKeyDown(VK_SPACE);
  // One action per press: acting disarms the latch, and it arms again only once Return and Space
  // are both up. Holding Return and then tapping Space therefore does nothing. If both go down in
  // the same frame, Return wins.
  if (s_bKeyLatchArmed) {
    if (bReturn) {
      CGChipMap* pMap = m_aGroundMap.GetCount() > 0 ? m_aGroundMap.GetAt(0) : nullptr;
      if (pMap) pMap->ExitLoop(1);
      s_bKeyLatchArmed = 0;
    } else if (bSpace) {
      m_Coordinate.StopMove();
      m_Ground.StopMove();
      s_bKeyLatchArmed = 0;
    }
  } else if (!bReturn && !bSpace) {
    s_bKeyLatchArmed = 1;
  }
  PassShipControl(bShift || bControl);
  // The three tests exclude each other, so a chord of both keys moves the camera without also
  // turning or speeding up the scenery.
  if (bShift && !bControl) OperateRotation();
  if (bControl && !bShift) OperateSpeed();
  if (bShift && bControl) OperateCamera();
  if (!CGCmpBackBall::Move(dwElapsed, fTimeScale)) return 0;
  // Clamping follows the base step so that it works on the rotation this frame ends with.
  if (m_bClamp == 1) ClampRotation();
  return 1;
}

int CGCmpOperatableBackBall::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  // The debug text is tried only after the scenery has drawn; a failure of either one is logged
  // with the same line.
  if (!CGCmpBackBall::Draw(dwElapsed, fTimeScale, nLayer) || !DrawDebugText(dwElapsed, fTimeScale, nLayer)) {
    WriteErrorLog("CGCmpOperatableBackBall::Draw : 描画処理に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Opposite directions cancel to a step of 0. The ball and the ground get the same amounts, which
// keeps their rotations in step with each other.
int CGCmpOperatableBackBall::OperateRotation() {
  float fRy = 0.0f;
  if (g_DIControl.IsRight()) fRy += m_fRotationStep;
  if (g_DIControl.IsLeft()) fRy -= m_fRotationStep;
  float fRx = 0.0f;
  if (g_DIControl.IsUp()) fRx += m_fRotationStep;
  if (g_DIControl.IsDown()) fRx -= m_fRotationStep;
  AddPos(4, fRy);
  m_Ground.AddPos(4, fRy);
  AddPos(3, fRx);
  m_Ground.AddPos(3, fRx);
  return 1;
}

int CGCmpOperatableBackBall::OperateSpeed() {
  // Right lowers the ground's velocity on axis 0 and left raises it; the change stays after the
  // key is released, as nothing here takes it back.
  if (g_DIControl.IsRight()) m_Ground.AddVel(0, -m_fSpeedStep);
  if (g_DIControl.IsLeft()) m_Ground.AddVel(0, m_fSpeedStep);
  float fRz = 0.0f;
  if (g_DIControl.IsUp()) fRz += m_fRotationStep;
  if (g_DIControl.IsDown()) fRz -= m_fRotationStep;
  AddPos(5, fRz);
  m_Ground.AddPos(5, fRz);
  return 1;
}

int CGCmpOperatableBackBall::OperateCamera() {
  CGCmpCamera* pCamera = m_pStage ? dynamic_cast<CGCmpCamera*>(m_pStage->GetCamera(0)) : nullptr;
  if (!pCamera) return 1;
  // Up and down move the camera itself while left and right move only the height of its target, so
  // the two together set both the height and the pitch of the view.
  if (g_DIControl.IsUp()) pCamera->AddPos(1, kCameraStep);
  if (g_DIControl.IsDown()) pCamera->AddPos(1, -kCameraStep);
  float fTargetY = pCamera->GetTarget(1);
  if (g_DIControl.IsRight()) fTargetY += kCameraStep;
  if (g_DIControl.IsLeft()) fTargetY -= kCameraStep;
  pCamera->SetTarget(pCamera->GetTarget(0), fTargetY, pCamera->GetTarget(2));
  return 1;
}

/*
 * Drives the background ball, the ground and the camera of stage 2 through steps 0 to 10.
 * UpdateState sets the speeds and targets for the current step, and MoveScenery applies the motion
 * and wraps the ground. Steps 3, 5 and 10 wait for a tick from outside; the others advance
 * themselves when their motion or wait is done. Step 4 also calls NextEvent once the ground has
 * slowed for the mid-boss. Steps 7 to 9 move the camera and turn the ball together, and need both
 * to finish.
 */
#include "game/stage2/CGCmpSt2BackBall.h"

#include "framework/components/CGCmpCamera.h"

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kGroundWrap = 256.0f;

constexpr CGCmpStageBackBall::TiltSpec kTilt = {0.2f, 0.0016666667f, 0.0f, 0.0005f};

}  // namespace

int CGCmpSt2BackBall::s_nStartCounter = 0;

CGCmpSt2BackBall::CGCmpSt2BackBall() = default;

CGCmpSt2BackBall::~CGCmpSt2BackBall() = default;

int CGCmpSt2BackBall::GetStartCounter() { return s_nStartCounter; }

int CGCmpSt2BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, -0.4f, 4.0f, -0.5f);
  m_Coordinate.SetVel(4, 0.002f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, -0.4f, 4.0f, -0.5f);
  // The ground starts fast at -24, and steps 0 to 2 all aim for -5, so the slowing carries on
  // across those step changes.
  m_Ground.SetVel(0, -24.0f);
  SetShiftMode(1);
  // Every play of the stage opens with the same wait.
  s_nStartCounter = 0;
  return 1;
}

int CGCmpSt2BackBall::IsTickStep(int nStep) const { return nStep == 3 || nStep == 5 || nStep >= 10; }

int CGCmpSt2BackBall::UpdateState() {
  int nArrived = 0;
  int nReached = 0;
  CGCmpCamera* pCamera = GetMainCamera();
  if (m_nStep == 0) {
    m_bClamp = 0;
    GroundVelTo(-5.0f, 0.05f, nullptr);
    s_nStartCounter++;
    // The counter is raised before the test, so the step ends on its 60th call.
    if (s_nStartCounter > 59) {
      m_Coordinate.StopAcc();
      m_Ground.StopAcc();
      AdvanceStep();
    }
  }
  if (m_nStep == 1) {
    m_bClamp = 0;
    GroundVelTo(-5.0f, 0.05f, nullptr);
    RotateTo(0.4f, 1.6f, 1.2f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived) {
      // Axis 4 is left out because step 2 goes on turning it; that step stops it when it arrives.
      for (int nAxis : {3, 5}) {
        m_Coordinate.SetVel(nAxis, 0.0f);
        m_Coordinate.SetAcc(nAxis, 0.0f);
        m_Ground.SetVel(nAxis, 0.0f);
        m_Ground.SetAcc(nAxis, 0.0f);
      }
      AdvanceStep();
    }
  }
  if (m_nStep == 2) {
    m_bClamp = 0;
    GroundVelTo(-5.0f, 0.05f, nullptr);
    RotateTo(0.0f, 0.0f, 0.0f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived) {
      m_Coordinate.SetVel(4, 0.0f);
      m_Coordinate.SetAcc(4, 0.0f);
      m_Ground.SetVel(4, 0.0f);
      m_Ground.SetAcc(4, 0.0f);
      AdvanceStep();
    }
  }
  if (m_nStep == 3) {
    m_bClamp = 1;
    Tilt(kTilt);
    m_Coordinate.SetVel(4, 0.001f);
    GroundVelTo(-4.0f, 0.01f, nullptr);
  }
  if (m_nStep == 4) {
    m_bClamp = 1;
    Tilt(kTilt);
    m_Coordinate.SetVel(4, 0.001f);
    GroundVelTo(-1.0f, 0.01f, &nReached);
    if (nReached) {
      NextEvent();
      AdvanceStep();
    }
  }
  if (m_nStep == 5) {
    m_bClamp = 1;
    Tilt(kTilt);
    m_Coordinate.SetVel(4, 0.001f);
    GroundVelTo(-1.0f, 0.01f, nullptr);
  }
  if (m_nStep == 6) {
    m_bClamp = 1;
    Tilt(kTilt);
    m_Coordinate.SetVel(4, 0.001f);
    GroundVelTo(-4.0f, 0.01f, &nReached);
    if (nReached) AdvanceStep();
  }
  if (m_nStep == 7) {
    m_bClamp = 0;
    // Starting at 1 lets the step finish on the rotation alone when there is no main camera.
    int nCamera = 1;
    if (pCamera) pCamera->PosTo(1, 1150.0f, 4.0f, &nCamera);
    m_Coordinate.SetVel(4, 0.001f);
    RotateTo(0.0f, kPi + 1.4f, 0.0f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived && nCamera) {
      m_Coordinate.StopMove();
      m_Ground.StopMove();
      AdvanceStep();
    }
  }
  if (m_nStep == 8) {
    m_bClamp = 0;
    float fTargetY = 1250.0f;
    if (pCamera) {
      fTargetY = pCamera->GetTarget(1);
      // The limit is tested before 7 is added, so the target may overshoot for one call and is
      // then set to exactly 1250: 1247 becomes 1254, then 1250. The equality test below relies on
      // that, and without a camera the starting value already satisfies it.
      fTargetY = fTargetY >= 1250.0f ? 1250.0f : fTargetY + 7.0f;
      pCamera->SetTarget(pCamera->GetTarget(0), fTargetY, pCamera->GetTarget(2));
    }
    m_Coordinate.SetVel(4, 0.001f);
    RotateTo(0.0f, kPi + 1.4f, 0.0f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived && fTargetY == 1250.0f) {
      m_Coordinate.StopMove();
      m_Ground.StopMove();
      // The ground is hidden as the camera's climb ends, and no later step here shows it again.
      SetGroundVisible(0);
      AdvanceStep();
    }
  }
  if (m_nStep == 9) {
    m_bClamp = 0;
    float fTargetY = 170.0f;
    if (pCamera) {
      fTargetY = pCamera->GetTarget(1);
      // This mirrors the climb, going down by 4 and ending on exactly 170. From 1250 that takes
      // 270 calls (1080 / 4).
      fTargetY = fTargetY > 170.0f ? fTargetY - 4.0f : 170.0f;
      pCamera->SetTarget(pCamera->GetTarget(0), fTargetY, pCamera->GetTarget(2));
      pCamera->PosTo(1, 200.0f, 4.0f, nullptr);
    }
    m_Coordinate.SetVel(4, 0.001f);
    RotateTo(0.0f, 0.0f, 0.0f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived && fTargetY == 170.0f) AdvanceStep();
  }
  if (m_nStep == 10) {
    m_bClamp = 1;
    Tilt(kTilt);
    m_Coordinate.SetVel(4, 0.0005f);
    GroundVelTo(-4.0f, 0.01f, nullptr);
  }
  return 1;
}

// Unlike in stage 1, the wrap result is not needed, because no step here depends on distance
// travelled.
int CGCmpSt2BackBall::MoveScenery(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  IntegrateByHand();
  WrapGround(kGroundWrap, 1);
  return 1;
}

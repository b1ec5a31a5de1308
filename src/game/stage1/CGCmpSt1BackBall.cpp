/*
 * Drives the background ball and the scrolling ground of stage 1 through a numbered sequence of
 * steps. UpdateState sets the angles and speeds that the current step aims for, while MoveScenery
 * applies the motion, wraps the ground and measures the distance that steps 4 and 6 test. A step
 * either ends itself through AdvanceStep or waits for a tick from outside, as IsTickStep tells.
 * When the ground has been halted in steps 4 and 7, NextEvent lets the stage script go on.
 */
#include "game/stage1/CGCmpSt1BackBall.h"

#include <cmath>

#include "framework/components/CGCmpCamera.h"
#include "graphics/CDGControl.h"
#include "graphics/CGChipMap.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kGroundWrap = 256.0f;

constexpr CGCmpStageBackBall::TiltSpec kStrongTilt = {0.2f, 0.0016666667f, 6.24f, 0.0005f};
// Apart from the equal third value, these are a third of the strong tilt's, for example 0.2 / 3 =
// 0.0666667.
constexpr CGCmpStageBackBall::TiltSpec kWeakTilt = {0.06666667f, 0.00055555557f, 6.24f, 0.00016666668f};

}  // namespace

float CGCmpSt1BackBall::s_fRollAngle = 0.0f;

CGCmpSt1BackBall::CGCmpSt1BackBall() : m_fDistance(0.0f), m_nSchoolObject(-1) {}

CGCmpSt1BackBall::~CGCmpSt1BackBall() = default;

int CGCmpSt1BackBall::ResetMembers() {
  m_fDistance = 0.0f;
  m_nSchoolObject = -1;
  return CGCmpStageBackBall::ResetMembers();
}

float CGCmpSt1BackBall::GetRollAngle() { return s_fRollAngle; }

int CGCmpSt1BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, 0.75f, 0.0f, -0.6f);
  m_Coordinate.SetVel(4, 0.002f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, 0.75f, 1.56f, -0.6f);
  m_Ground.SetVel(0, -4.0f);
  m_fDistance = 0.0f;
  // A second play of the stage rolls the camera again.
  s_fRollAngle = 0.0f;
  CDGControl* pDG = CDGControl::GetInstance();
  m_nSchoolObject = pDG ? pDG->Get3DObjectIndex("FieldSchool") : -1;
  return 1;
}

// The steps listed here end themselves in UpdateState, so a new step that calls AdvanceStep
// belongs in the list. Step 11 has no block there and just waits for its tick.
int CGCmpSt1BackBall::IsTickStep(int nStep) const {
  switch (nStep) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 7:
    case 10:
      return 0;
    default:
      return 1;
  }
}

int CGCmpSt1BackBall::UpdateState() {
  int nArrived = 0;
  if (m_nStep == 0) {
    m_bClamp = 0;
    RotateTo(-0.14f, 2.0f, 0.3f, 0.0001f, 0.0001f, 0.0001f, 0, &nArrived);
    if (nArrived) AdvanceStep();
  }
  if (m_nStep == 1) {
    m_bClamp = 0;
    Settle(0.0f, &nArrived);
    if (nArrived) AdvanceStep();
  }
  if (m_nStep == 2) {
    m_bClamp = 1;
    Tilt(kStrongTilt);
    GroundVelTo(-4.0f, 0.01f, nullptr);
  }
  if (m_nStep == 3) {
    m_bClamp = 1;
    if (m_Ground.GetVel(0) == -4.0f) AdvanceStep();
  }
  if (m_nStep == 4) {
    m_bClamp = 1;
    Settle(-0.2f, nullptr);
    BallRyVelTo(0.0f, 0.000005f, nullptr);
    GroundVelTo(0.0f, 0.003f, nullptr);
    // Whichever comes first ends the step: 1152 is 4.5 ground wraps of 256, and the speed test
    // also ends it when there is no school object and the distance stays 0.
    if (m_fDistance > 1152.0f || m_Ground.GetVel(0) == 0.0f) {
      m_Ground.SetVel(0, 0.0f);
      m_Ground.SetAcc(0, 0.0f);
      NextEvent();
      AdvanceStep();
    }
  }
  if (m_nStep == 5) {
    m_bClamp = 1;
    Settle(-0.2f, nullptr);
  }
  if (m_nStep == 6) {
    m_bClamp = 1;
    Tilt(kWeakTilt);
    BallRyVelTo(0.002f, 0.0001f, nullptr);
    if (m_fDistance >= 1792.0f) {
      GroundVelTo(-0.65f, 0.01f, nullptr);
    } else {
      GroundVelTo(-3.0f, 0.05f, nullptr);
    }
  }
  if (m_nStep == 7) {
    m_bClamp = 1;
    Tilt(kWeakTilt);
    BallRyVelTo(0.0f, 0.03f, nullptr);
    GroundVelTo(0.0f, 0.003f, nullptr);
    if (m_Ground.GetVel(0) == 0.0f) {
      NextEvent();
      AdvanceStep();
    }
  }
  if (m_nStep == 8) {
    m_bClamp = 1;
    Tilt(kWeakTilt);
  }
  if (m_nStep == 9) {
    m_bClamp = 1;
    GroundVelTo(-10.0f, 0.03f, nullptr);
    Tilt(kWeakTilt);
  }
  if (m_nStep == 10) {
    m_bClamp = 1;
    CGChipMap* pMap = m_aGroundMap.GetCount() > 0 ? m_aGroundMap.GetAt(0) : nullptr;
    if (pMap) pMap->ExitLoop(1);
    AdvanceStep();
  }
  if (m_nStep == 12) {
    m_bClamp = 0;
    GroundVelTo(-10.0f, 0.05f, nullptr);
    RotateTo(0.1f, 7.75f, 0.0f, 0.0002f, 0.0002f, 0.0001f, 1, nullptr);
    s_fRollAngle += 0.015f;
    // At 0.015 a call the full turn takes 419 calls (419 * 0.015 = 6.285, cut to 2 pi), and the up
    // vector comes back to (0, 1, 0) within rounding.
    if (s_fRollAngle > kTwoPi) s_fRollAngle = kTwoPi;
    CGCmpCamera* pCamera = GetMainCamera();
    if (pCamera) pCamera->SetUp(std::sin(s_fRollAngle), std::cos(s_fRollAngle), 0.0f);
  }
  return 1;
}

int CGCmpSt1BackBall::MoveScenery(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  IntegrateByHand();
  const int bWrapped = WrapGround(kGroundWrap, 1);
  const float fSpeed = std::fabs(m_Ground.GetVel(0));
  // A distance of 0 means the school has not appeared yet. Counting starts on a wrap whose last
  // map line holds the object; later calls add the speed without looking again. At a steady speed
  // of 4, the 289th addition is the first to pass 1152.
  if (m_fDistance != 0.0f) {
    m_fDistance += fSpeed;
  } else if (bWrapped && m_nSchoolObject >= 0 && m_aGroundMap.GetCount() > 0 && m_aGroundMap.GetAt(0)) {
    CGChipMap* pMap = m_aGroundMap.GetAt(0);
    if (pMap->FindDispData(pMap->GetDispLineCount() - 1, m_nSchoolObject)) m_fDistance += fSpeed;
  }
  return 1;
}

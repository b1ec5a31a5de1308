/*
 * Drives a scrolling background through four steps held in m_nStep. Steps 0 and 2 glide the camera
 * and end themselves through Glide, while steps 1 and 3 tilt the view and wait to be advanced from
 * outside.
 */
#include "game/stage3/CGCmpSt3BackBall.h"

namespace {

constexpr CGCmpStageBackBall::TiltSpec kStrongTilt = {0.05f, 0.0f, 0.0f, 0.0005f};
constexpr CGCmpStageBackBall::TiltSpec kWeakTilt = {0.02f, 0.0f, 0.0f, 0.0005f};

}  // namespace

CGCmpSt3BackBall::CGCmpSt3BackBall() = default;

CGCmpSt3BackBall::~CGCmpSt3BackBall() = default;

int CGCmpSt3BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  m_Ground.SetVel(0, -16.0f);
  SetShiftMode(1);
  return 1;
}

// Accepts just the steps that UpdateState does not leave by itself.
int CGCmpSt3BackBall::IsTickStep(int nStep) const { return nStep == 1 || nStep >= 3; }

int CGCmpSt3BackBall::UpdateState() {
  if (m_nStep == 0) Glide(170.0f);
  if (m_nStep == 1) {
    m_bClamp = 1;
    Tilt(kStrongTilt);
    FollowCamera(200.0f, 170.0f);
  }
  if (m_nStep == 2) Glide(70.0f);
  if (m_nStep == 3) {
    m_bClamp = 1;
    GroundVelTo(-1.0f, 0.03f, nullptr);
    Tilt(kWeakTilt);
  }
  return 1;
}

int CGCmpSt3BackBall::Glide(float fTargetY) {
  m_bClamp = 0;
  int nCamera = 0;
  int nGround = 0;
  GlideCamera(200.0f, fTargetY, 0.001f, &nCamera);
  GroundVelTo(-5.0f, 0.03f, &nGround);
  // Both flags start at 0 in each call, so camera and ground must report arrival in the same call.
  // The ground goes from -16 to -5 in step 0.
  if (nCamera && nGround) {
    m_Coordinate.StopAcc();
    m_Ground.StopAcc();
    AdvanceStep();
  }
  return 1;
}

int CGCmpSt3BackBall::MoveScenery(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  IntegrateByHand();
  WrapGround(GetFirstChipWidth(), 1);
  return 1;
}

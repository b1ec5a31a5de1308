/*
 * Turns stage 5's back ball and its ground together and moves the main camera with them, through
 * steps 0 to 8 held in m_nStep. UpdateState sets targets and speeds for the current step, while
 * MoveScenery integrates them and wraps the ground. Steps 0 and 1 bring the view to the field and
 * step 2 follows the player until the stage ticks the ball. Step 3 then jumps to the castle view,
 * steps 4 to 7 glide from pose to pose, and step 8 keeps turning.
 */
#include "game/stage5/CGCmpSt5BackBall.h"

#include "framework/components/CGCmpCamera.h"

namespace {

constexpr CGCmpStageBackBall::TiltSpec kTilt = {0.05f, 0.0f, 0.0f, 0.0005f};
constexpr float kLowestCamera = 20.0f;

}  // namespace

CGCmpSt5BackBall::CGCmpSt5BackBall() = default;

CGCmpSt5BackBall::~CGCmpSt5BackBall() = default;

int CGCmpSt5BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, -0.98f, -0.4f, 0.0f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, -0.98f, -0.4f, 0.0f);
  m_Ground.SetVel(0, -24.0f);
  SetShiftMode(0);
  return 1;
}

// Steps 2 and 8 have no AdvanceStep in UpdateState, so they end only by a tick from outside; the
// others move on by themselves.
int CGCmpSt5BackBall::IsTickStep(int nStep) const { return nStep == 2 || nStep >= 8; }

int CGCmpSt5BackBall::PoseTo(float fRx, float fRxStep, float fRy, float fRyStep, float fRz, float fRzStep) {
  const float afTarget[3] = {fRx, fRy, fRz};
  const float afStep[3] = {fRxStep, fRyStep, fRzStep};
  // Every axis is moved on every call, even when an earlier one has not arrived; a single late
  // axis keeps the result at 0.
  int nAll = 1;
  for (int k = 0; k < 3; k++) {
    int nArrived = 0;
    m_Coordinate.PosTo(3 + k, afTarget[k], afStep[k], &nArrived);
    nAll &= nArrived;
    m_Ground.PosTo(3 + k, afTarget[k], afStep[k], &nArrived);
    nAll &= nArrived;
  }
  return nAll;
}

int CGCmpSt5BackBall::UpdateState() {
  CGCmpCamera* pCamera = GetMainCamera();
  if (m_nStep == 0) {
    m_bClamp = 0;
    int nCamera = 0;
    int nGround = 0;
    GlideCamera(76.0f, 50.0f, 0.003f, &nCamera);
    // From the -24 set in Initialize to -12 at 0.03 a call is 400 calls; the step ends only when
    // the camera has arrived too.
    GroundVelTo(-12.0f, 0.03f, &nGround);
    if (nCamera && nGround) {
      m_Coordinate.StopAcc();
      m_Ground.StopAcc();
      AdvanceStep();
    }
  }
  if (m_nStep == 1) {
    m_bClamp = 0;
    const float afTarget[3] = {-0.2f, 0.0f, 0.0f};
    int nAll = 1;
    for (int k = 0; k < 3; k++) {
      int nArrived = 0;
      m_Coordinate.PosToByAcc(3 + k, afTarget[k], 0.0001f, 1, 1, &nArrived);
      // Only the ground's arrival counts.
      m_Ground.PosToByAcc(3 + k, afTarget[k], 0.0001f, 1, 1, &nArrived);
      nAll &= nArrived;
    }
    if (nAll) {
      m_Coordinate.StopAcc();
      m_Ground.StopAcc();
      AdvanceStep();
    }
  }
  if (m_nStep == 2) {
    m_bClamp = 1;
    Tilt(kTilt);
    FollowCamera(76.0f, 50.0f);
    if (pCamera && pCamera->GetPos(1) < kLowestCamera) pCamera->SetPos(1, kLowestCamera);
  }
  if (m_nStep == 3) {
    m_bClamp = 0;
    m_Coordinate.SetPos(3, -0.08f);
    m_Coordinate.SetPos(4, 0.6f);
    m_Coordinate.SetPos(5, 0.0f);
    m_Ground.SetPos(0.0f, 0.0f, 0.0f, -0.08f, 0.6f, 0.0f);
    // A cut, not a glide: step 4 starts from here, and its camera drop from 1190 to 536 at 0.4 a
    // call takes about 1635 calls.
    if (pCamera) pCamera->SetPos(0.0f, 1190.0f, 0.0f);
    m_Coordinate.StopMove();
    m_Ground.StopMove();
    AdvanceStep();
  }
  struct Pose {
    float afRot[3];
    float afStep[3];
    float fCameraY;
    float fCameraStep;
    float fTargetDrift;  // added to the camera target y each frame, up to or down to fTargetEnd
    float fTargetEnd;
  };
  static const Pose kPoses[4] = {
      {{-0.54f, 0.6f, 0.0f}, {0.0003f, 0.0002f, 0.0002f}, 536.0f, 0.4f, 0.0f, 0.0f},
      {{-1.36f, -0.68f, 0.0f}, {0.0005f, 0.0007f, 0.0007f}, 374.0f, 0.4f, 0.01f, 64.0f},
      {{-1.56f, 0.9f, 0.0f}, {0.00075f, 0.00105f, 0.00105f}, 410.0f, 0.6f, -0.01f, 58.0f},
      {{-0.58f, 0.9f, 0.0f}, {0.00075f, 0.00105f, 0.00105f}, 1008.0f, 0.6f, 0.0f, 0.0f},
  };
  for (int nPose = 4; nPose <= 7; nPose++) {
    if (m_nStep != nPose) continue;
    const Pose& pose = kPoses[nPose - 4];
    m_bClamp = 0;
    int nAll = PoseTo(pose.afRot[0], pose.afStep[0], pose.afRot[1], pose.afStep[1], pose.afRot[2], pose.afStep[2]);
    if (pCamera) {
      int nCamera = 0;
      pCamera->PosTo(1, pose.fCameraY, pose.fCameraStep, &nCamera);
      nAll &= nCamera;
      if (pose.fTargetDrift != 0.0f) {
        float fTargetY = pCamera->GetTarget(1) + pose.fTargetDrift;
        // The sign of the drift picks the side to clamp on: going up to 64, 63.995 + 0.01 passes
        // the end and is set to 64. The target has no part in nAll, so a step can end before it
        // gets there.
        if (pose.fTargetDrift > 0.0f ? fTargetY > pose.fTargetEnd : fTargetY < pose.fTargetEnd) {
          fTargetY = pose.fTargetEnd;
        }
        pCamera->SetTarget(pCamera->GetTarget(0), fTargetY, pCamera->GetTarget(2));
      }
    }
    if (nAll) {
      m_Coordinate.StopMove();
      m_Ground.StopMove();
      AdvanceStep();
    }
  }
  if (m_nStep == 8) {
    m_bClamp = 0;
    m_Coordinate.SetVel(4, 0.00105f);
    m_Ground.SetVel(4, 0.00105f);
    m_Ground.CaluculateNextState(1.0f);
  }
  return 1;
}

int CGCmpSt5BackBall::MoveScenery(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  IntegrateByHand();
  WrapGround(GetFirstChipWidth(), GetGroundCount() - 1);
  return 1;
}

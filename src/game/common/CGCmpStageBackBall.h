#pragma once
// The base of the stage back balls: a background sphere whose Move runs a small scripted sequence
// of steps before its motion. The step is the component frame counter. The ball advances it
// itself when a step is done; the stage script ticks it with CountFrame when a step holds. A tick
// that arrives while the ball is still in a step that does not wait for one is kept and spent as
// soon as the ball reaches a step that waits, so the script can never wait forever for the ball.

#include "framework/components/CGCmpBackBall.h"

class CGCmpCamera;

class CGCmpStageBackBall : public CGCmpBackBall {
 public:
  // How the ball tilts with the player's stick.
  struct TiltSpec {
    float fTilt;         // rx and rz target while a direction is held
    float fRyPerJikiY;   // ry target = player y * this + fRyBase
    float fRyBase;
    float fAcc;          // acceleration on the three axes
  };

  CGCmpStageBackBall();
  ~CGCmpStageBackBall() override;

  int ResetMembers() override;
  int Release() override;
  // The background sphere's Initialize, then step 0 with no tick pending, clamp flag 0, no ground
  // parts and ground x 0; the class sets its start values after it.
  int Initialize() override;
  // UpdateState (its failure writes "<class>::Move : 状態更新処理に失敗しました。"), the class's
  // motion, then ClampRotation when the clamp flag is 1.
  int Move(DWORD dwElapsed, float fTimeScale) override;
  // The background sphere's Draw; its result is not passed on.
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;

  // Runs the steps; 0 makes Move fail.
  virtual int UpdateState();

  int GetClampFlag() const { return m_bClamp; }
  int SetClampFlag(int bClamp);
  // The current step, with the ticks the script sent taken in.
  int GetStep();
  // Ticks received and not yet spent.
  int GetPendingTicks();

 protected:
  // The class's name as it begins its Move lines ("CGCmpSt1BackBall").
  virtual const char* GetClassName() const = 0;
  // Whether the step holds until the script ticks it. Steps past the table hold with nothing.
  virtual int IsTickStep(int nStep) const = 0;
  // The motion after UpdateState.
  virtual int MoveScenery(DWORD dwElapsed, float fTimeScale) = 0;

  // Takes the script's CountFrame calls into the queue and spends one when the step waits.
  int TakeTicks();
  // The ball's own advance to the next step.
  int AdvanceStep();
  // The stage's NextEventStep.
  int NextEvent();
  int GetEventFrame() const;
  CGComponent* GetJiki() const;
  CGCmpCamera* GetMainCamera() const;

  // Stages 1 to 5: the ball's ry and the ground's x integrated by hand, without the time scale.
  int IntegrateByHand();
  // The ball and ground tilt toward the stick; nothing without a player ship.
  int Tilt(const TiltSpec& spec);
  // RotateTo (rx, 6.24, 0) with accelerations 0.0002, 0.0001, 0.0001 and stop 1.
  int Settle(float fRx, int* pnArrived);
  // The ground x velocity toward fTarget by fStep.
  int GroundVelTo(float fTarget, float fStep, int* pnReached);
  // The ball's ry velocity toward fTarget by fStep.
  int BallRyVelTo(float fTarget, float fStep, int* pnReached);
  // The main camera's y and target y follow the player (stages 3 and 5).
  int FollowCamera(float fPosBase, float fTargetBase);
  // PosTo and PosToByAcc (stop 1, immediate update 1) on an axis of the main camera's target.
  int TargetPosTo(int nAxis, float fTarget, float fStep, int* pnArrived);
  int TargetPosToByAcc(int nAxis, float fTarget, float fAcc, int* pnArrived);
  // The main camera's y to fPosY and z to 0, its target y to fTargetY and z to -200, by
  // acceleration; 1 in *pnArrived when all four are there (also without a camera).
  int GlideCamera(float fPosY, float fTargetY, float fAcc, int* pnArrived);
  // Ground x below -fWidth: fWidth added and the cursor of the first nMaps maps moved; 1 then.
  int WrapGround(float fWidth, int nMaps);
  float GetFirstChipWidth() const;
  // Whether a clamp flag of 1 clamps the rotation at the end of Move.
  virtual int ClampsRotation() const { return 1; }

  int m_bClamp;
  int m_nStep;
  int m_nPendingTicks;
  // The steering state of the main camera's target, which the camera itself never integrates.
  CGCoordinate m_TargetSteer;

 private:
  void FoldTicks();
  static int SetCameraTargetAxis(CGCmpCamera* pCamera, int nAxis, float fValue);
};

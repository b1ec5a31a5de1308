#pragma once
// Stage 5's field, road and castle: the camera comes down to the field, the view follows the
// player, and at the castle the ball and camera take a long tour of poses.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt5BackBall : public CGCmpStageBackBall {
 public:
  CGCmpSt5BackBall();
  ~CGCmpSt5BackBall() override;

  int Initialize() override;
  int UpdateState() override;

 protected:
  const char* GetClassName() const override { return "CGCmpSt5BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;
  // Ball and ground rotation axes PosTo the same targets; 1 when all have arrived.
  int PoseTo(float fRx, float fRxStep, float fRy, float fRyStep, float fRz, float fRzStep);
};

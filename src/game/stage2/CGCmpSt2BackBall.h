#pragma once
// Stage 2's sky and sea: a slow start, a turn to the flight attitude, the mid-boss pause, and the
// camera's climb over the lighthouse before the boss.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt2BackBall : public CGCmpStageBackBall {
 public:
  CGCmpSt2BackBall();
  ~CGCmpSt2BackBall() override;

  int Initialize() override;
  int UpdateState() override;

  // Frames of the opening wait; it starts at 0 whenever a stage-2 ball initialises.
  static int GetStartCounter();

 protected:
  const char* GetClassName() const override { return "CGCmpSt2BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;

  static int s_nStartCounter;
};

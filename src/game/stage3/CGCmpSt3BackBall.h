#pragma once
// Stage 3's town: the camera glides to its flight height, the view follows the player, and for
// the boss the camera looks lower while the ground slows.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt3BackBall : public CGCmpStageBackBall {
 public:
  CGCmpSt3BackBall();
  ~CGCmpSt3BackBall() override;

  int Initialize() override;
  int UpdateState() override;

 protected:
  const char* GetClassName() const override { return "CGCmpSt3BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;
  // The camera glides to its height looking at fTargetY while the ground speeds to cruising.
  int Glide(float fTargetY);
};

#pragma once
// Stage 6's circuit ground, tilted by the stick, with a movie plate thrown toward the camera
// every 32 event frames.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt6BackBall : public CGCmpStageBackBall {
 public:
  enum { MOVIE_INTERVAL = 32 };

  CGCmpSt6BackBall();
  ~CGCmpSt6BackBall() override;

  int Initialize() override;
  int UpdateState() override;

 protected:
  const char* GetClassName() const override { return "CGCmpSt6BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;
  // The tilted ground is not held within the clamp's range.
  int ClampsRotation() const override { return 0; }
  // A new movie plate at z -2000 and a random x and y within 192; nothing when it cannot be made.
  int ThrowMovie();
};

#pragma once
// Stage 1's sky and fields: the ball swings round to the flight attitude, tilts with the stick,
// brings the flight to a halt beside the school for the mid-boss, runs on for the boss and rolls
// the camera as the ship leaves.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt1BackBall : public CGCmpStageBackBall {
 public:
  CGCmpSt1BackBall();
  ~CGCmpSt1BackBall() override;

  int ResetMembers() override;
  int Initialize() override;
  int UpdateState() override;

  // Ground travelled since the school came into view.
  float GetDistance() const { return m_fDistance; }
  // The camera roll of the leaving scene; it starts at 0 whenever a stage-1 ball initialises.
  static float GetRollAngle();

 protected:
  const char* GetClassName() const override { return "CGCmpSt1BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;

  float m_fDistance;
  // The 3D object the stage registers as "FieldSchool"; -1 when it has none.
  int m_nSchoolObject;

  static float s_fRollAngle;
};

#pragma once
// The free-play scenery: Shift turns the ball and ground with the stick, Control changes the
// ground speed and roll, both together move the camera; Return leaves the ground's loop and
// Space stops the scenery. The coordinates show on the debug layer.

#include "framework/components/CGCmpBackBall.h"

class CGCmpOperatableBackBall : public CGCmpBackBall {
 public:
  CGCmpOperatableBackBall();
  ~CGCmpOperatableBackBall() override;

  int ResetMembers() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;

  virtual int OperateRotation();
  virtual int OperateSpeed();
  virtual int OperateCamera();

  int GetClampFlag() const { return m_bClamp; }
  float GetRotationStep() const { return m_fRotationStep; }
  float GetSpeedStep() const { return m_fSpeedStep; }
  // Whether Return or Space will act at its next press; armed whenever a free-play ball
  // initialises.
  static int IsKeyLatchArmed();

 protected:
  // The ship steers only while neither Shift nor Control is down.
  int PassShipControl(int bScenery);

  int m_bClamp;
  float m_fRotationStep;
  float m_fSpeedStep;

  static int s_bKeyLatchArmed;
};

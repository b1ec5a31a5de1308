#pragma once
// The view of a stage as a component: its position is the eye, with a target point, an up vector
// and the projection. Its drawer applies them on the camera's draw layer.

#include "framework/core/CGComponent.h"
#include "framework/core/CGCoordinate.h"

class CGCmpCamera : public CGComponent {
 public:
  enum { LAYER = 0 };

  CGCmpCamera();
  ~CGCmpCamera() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int SetCameraPos(float fX, float fY, float fZ);
  virtual int SetTarget(float fX, float fY, float fZ);
  virtual int SetUp(float fX, float fY, float fZ);
  // Field of view in degrees, aspect ratio, near and far clip distances.
  virtual int SetPers(float fFov, float fAspect, float fNear, float fFar);
  virtual float GetTarget(int nAxis);
  virtual float GetUp(int nAxis);

  // 0 field of view, 1 aspect, 2 near, 3 far; 0.0 outside.
  float GetPers(int i) const { return i >= 0 && i < 4 ? m_fPers[i] : 0.0f; }

 protected:
  CGCoordinate m_Target;
  CGCoordinate m_Up;
  float m_fPers[4];
};

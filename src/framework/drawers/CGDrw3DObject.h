#pragma once
// Draws a run of 3D objects of the graphics object, one after another every few draws, at the
// component's transform, or at forced coordinates on the axes whose switch is on.

#include "framework/drawers/CGDrawer.h"

class CGDrw3DObject : public CGDrawer {
 public:
  enum { AXIS_COUNT = 6 };

  CGDrw3DObject();
  ~CGDrw3DObject() override;

  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;

  // Pattern count and interval back to 1, the frame counter to 0.
  int Configure(int nPattern, float fScaleX, float fScaleY, float fScaleZ, float fScale);
  int SetScale(float fScaleX, float fScaleY, float fScaleZ, float fScale);
  int SetPatternAnimation(int nCount, int nInterval);
  // Six switches and six values, per axis x, y, z, rx, ry, rz.
  int SetForceCoord(const int* pnSwitches, const float* pfValues);
  int DrawByTransformMatrix(DWORD dwElapsed, float fTimeScale, int nLayer);
  int DrawByCoordinate(DWORD dwElapsed, float fTimeScale, int nLayer);

  int GetPattern() const { return m_nPattern; }
  int GetFrameCount() const { return m_nFrameCount; }
  // The 3D object the next draw shows.
  int GetCurrentPattern() const;

 protected:
  int m_nPattern;
  float m_fScale[4];
  int m_nFrameCount;
  int m_nPatternCount;
  int m_nPatternInterval;
  int m_bForce[AXIS_COUNT];
  float m_fForce[AXIS_COUNT];
};

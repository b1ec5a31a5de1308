#pragma once
// Draws an animated sprite at the component's local position, as screen pixels or projected from
// 3D, stepped by the component's move count; ends the component when its lifetime is reached.
// The local position is meant: a slave sprite is placed by its own position, not its parent's.

#include "framework/drawers/CGDrawer.h"

class CGDrw2DAnim : public CGDrawer {
 public:
  CGDrw2DAnim();
  ~CGDrw2DAnim() override;

  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  // Frames 0 lives for ever; project 1 takes the position as a 3D position.
  virtual int Configure(int nPattern, float fScaleX, float fScaleY, int nFrames, int nPatternCount,
                        int nPatternInterval, int bProject);

  int GetPattern() const { return m_nPattern; }
  int GetFrames() const { return m_nFrames; }
  int GetProject() const { return m_bProject; }
  // The sprite shown at the component's current move count.
  int GetCurrentPattern() const;

 protected:
  int m_nPattern;
  float m_fScaleX;
  float m_fScaleY;
  int m_bProject;
  int m_nFrames;
  int m_nPatternCount;
  int m_nPatternInterval;
};

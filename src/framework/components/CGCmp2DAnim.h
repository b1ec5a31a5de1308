#pragma once
// An animated sprite with a lifetime: consecutive sprite patterns stepped every few frames and
// wrapping around, at its 2D position or the screen projection of its 3D position, rotated by
// its rz, faded by its alpha. Its motion ignores the stage's time scale.

#include "framework/core/CGComponent.h"

class CGCmp2DAnim : public CGComponent {
 public:
  CGCmp2DAnim();
  ~CGCmp2DAnim() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // Lifetime 0 lives for ever; bProjected 1 takes the position as a 3D field position.
  virtual int Configure(int nFirstPattern, float fScaleX, float fScaleY, int nLayer, int nLifetime,
                        int nPatternCount, int nFramesPerPattern, int bProjected);

  int GetCurrentPattern() const { return m_nCurrentPattern; }
  int GetLayer() const { return m_nLayer; }
  int IsProjected() const { return m_bProjected; }

 protected:
  void ResetAnimMembers();

  int m_nFirstPattern;
  float m_fScaleX;
  float m_fScaleY;
  int m_nLayer;
  int m_bProjected;
  int m_nLifetime;
  int m_nPatternCount;
  int m_nFramesPerPattern;
  int m_nCurrentPattern;
};

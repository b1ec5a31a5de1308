#pragma once
// The flow break's caption: it slides in from the left, holds, then swells and fades.

#include "framework/components/CGCmpScript.h"

class CGCmpFlowBreakCaption : public CGCmpScript {
 public:
  enum {
    LAYER_CAPTION = 11,
    ENTER_FRAMES = 30,
    HOLD_FRAMES = 40,
  };

  CGCmpFlowBreakCaption();
  ~CGCmpFlowBreakCaption() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // Slides in to (x, y) in screen pixels over 30 frames.
  virtual int Enter(float fX, float fY);
  virtual int EnterSlow(float fX, float fY);

  float GetScale() const { return m_fScale; }
  int GetHoldCount() const { return m_nHoldCount; }

 private:
  int EnterFrom(float fStartVelocity, float fX, float fY);

  float m_fScale;
  int m_nHoldCount;
};

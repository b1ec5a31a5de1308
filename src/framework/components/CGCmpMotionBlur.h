#pragma once
// A motion trail over the play picture: while active, layers 1 to 24 are drawn into one of two
// render targets, alternating every frame; on layer 24 the previous frame's picture is blended
// over the current one with the strength and the result copied to the back buffer.

#include "framework/core/CGComponent.h"

class CGCmpMotionBlur : public CGComponent {
 public:
  enum {
    LAYER_PRE = 1,
    LAYER_AFTER = 24,
  };

  CGCmpMotionBlur();
  ~CGCmpMotionBlur() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int SetRenderTargets(int nTargetA, int nTargetB);
  // Fails with its line, and stays off, without two distinct targets.
  virtual int Start(int nStrength);
  virtual int Stop();
  // A glide of the strength toward nTarget by |nStep| per frame; bStopAtZero switches the blur
  // off when the strength reaches 0.
  virtual int SetTargetStrength(int nTarget, int nStep, int bStopAtZero);
  virtual int GetStrength();

  int IsActive() const { return m_bActive; }
  int GetCurrentTarget() const { return m_nCurrent; }

 protected:
  void ResetBlurMembers();

  int m_bActive;
  int m_nTarget[2];
  int m_nStrength;
  int m_nCurrent;
  int m_nTargetStrength;
  int m_nStep;
  int m_bStopAtZero;
};

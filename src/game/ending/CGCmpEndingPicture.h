#pragma once
// The ending's opening: the night picture fades in slowly, the dawn fades in over it, stays, and
// fades out; then the component removes itself, which lets the pages begin.

#include "framework/core/CGComponent.h"

class CGCmpEndingPicture : public CGComponent {
 public:
  enum { LAYER = 18 };

  CGCmpEndingPicture();
  ~CGCmpEndingPicture() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  int GetPhase() const { return m_nPhase; }
  int GetFirstAlpha() const { return m_nAlpha1; }
  int GetSecondAlpha() const { return m_nAlpha2; }

 private:
  int m_nPhase;
  int m_nAlpha1;
  int m_nAlpha2;
};

#pragma once
// The title's logo words, the heroine, her ship and the team mark, at fixed points of the view.

#include "framework/core/CGComponent.h"

class CGCmpTitleLogo : public CGComponent {
 public:
  enum { LAYER = 16 };

  CGCmpTitleLogo();
  ~CGCmpTitleLogo() override;

  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
};

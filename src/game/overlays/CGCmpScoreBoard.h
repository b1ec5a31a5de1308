#pragma once
// Lives and score along the top of the play screen, read from the player status every frame.

#include "framework/core/CGComponent.h"

class CGCmpScoreBoard : public CGComponent {
 public:
  enum { DRAW_LAYER = 27 };

  CGCmpScoreBoard();
  ~CGCmpScoreBoard() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
};

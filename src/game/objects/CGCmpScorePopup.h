#pragma once
// The score of a kill in digits over the place of the kill, rising and fading.

#include "framework/components/CGCmpScript.h"

class CGCmpScorePopup : public CGCmpScript {
 public:
  enum {
    LAYER_POPUP = 18,
    DIGIT_STEP = 12,
    DIGIT_COUNT = 5,
  };

  CGCmpScorePopup();
  ~CGCmpScorePopup() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
};

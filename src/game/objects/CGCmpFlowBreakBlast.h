#pragma once
// The flow break: an invisible attacker over the whole field for 32 frames that damages every
// enemy and enemy shot each frame, with its rings and its caption.

#include "framework/components/CGCmpScript.h"

class CGCmpFlowBreakBlast : public CGCmpScript {
 public:
  enum {
    BLAST_POWER = 100,
    LAST_FRAME = 31,
    RING_INTERVAL = 10,
  };

  CGCmpFlowBreakBlast();
  ~CGCmpFlowBreakBlast() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
};

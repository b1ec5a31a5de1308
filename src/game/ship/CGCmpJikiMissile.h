#pragma once
// A player missile: starts backward, boosts forward at its 25th drawn frame and trails smoke.

#include "framework/components/CGCmpScript.h"

class CGCmpJikiMissile : public CGCmpScript {
 public:
  CGCmpJikiMissile();
  ~CGCmpJikiMissile() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  int GetPower() override;

 protected:
  int m_nPower;
};

#pragma once
// A player shot: flies straight, flashes at the muzzle in its first frame, and leaves once it is
// well outside the view.

#include "framework/components/CGCmpScript.h"

class CGCmpShot : public CGCmpScript {
 public:
  CGCmpShot();
  ~CGCmpShot() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  int GetPower() override;

  virtual int RequestMuzzleFlash();

 protected:
  int m_nPower;
};

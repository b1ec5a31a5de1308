#pragma once
// One puff of a missile's trail: drifts to the left and fades through the smoke patterns.

#include "framework/components/CGCmpScript.h"

class CGCmpMissileSmoke : public CGCmpScript {
 public:
  CGCmpMissileSmoke();
  ~CGCmpMissileSmoke() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  float GetScale() const { return m_fScale; }

 protected:
  float m_fScale;
};

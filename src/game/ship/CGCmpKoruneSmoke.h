#pragma once
// One puff of the grey smoke that the overheated ship trails.

#include "framework/components/CGCmpScript.h"

class CGCmpKoruneSmoke : public CGCmpScript {
 public:
  CGCmpKoruneSmoke();
  ~CGCmpKoruneSmoke() override;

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

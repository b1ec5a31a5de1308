#pragma once
// The title's scenery: the sky ball turning slowly about the zenith, and a 5 x 5 field of ground
// tiles drifting under white fog.

#include "framework/core/CGComponent.h"

class CGCmpTitleObject : public CGComponent {
 public:
  enum {
    LAYER = 4,
    TILE = 256,
  };

  CGCmpTitleObject();
  ~CGCmpTitleObject() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  float GetPhase() const { return m_fPhase; }

 private:
  float m_fPhase;
};

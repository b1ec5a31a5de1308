/*
 * Declares a short-lived smoke sprite whose speed, heading and size are drawn at random when it is
 * initialized.
 */
#pragma once
// A grey puff of smoke drifting out of an explosion.

#include "framework/components/CGCmpScript.h"

class CGCmpSmoke : public CGCmpScript {
 public:
  // LIFETIME has to match FRAMES_PER_PATTERN times the eight pictures: 8 * 8 = 64.
  enum {
    LAYER_SMOKE = 16,
    LIFETIME = 64,
    FRAMES_PER_PATTERN = 8,
  };

  CGCmpSmoke();
  ~CGCmpSmoke() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  float GetScale() const { return m_fScale; }

 private:
  float m_fScale;
};

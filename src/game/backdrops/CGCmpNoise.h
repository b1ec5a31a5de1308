#pragma once
// A full-view flicker of noise with its sound, covering a change of scenery. A fading noise
// thins out and goes within 43 frames; one switched to not fading before its first frame stays
// at full strength with its sound looping. Its sound stops when the component goes.

#include "framework/components/CGCmpScript.h"

class CGCmpNoise : public CGCmpScript {
 public:
  enum {
    LAYER = 9,
    FADE_STEP = 6,
    PICTURE_COUNT = 4,
  };

  CGCmpNoise();
  ~CGCmpNoise() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int SetFading(int bFading);

  int GetNoiseAlpha() const { return m_nAlpha; }
  int GetFading() const { return m_bFading; }
  // Whether this noise's sound is playing (looping or not).
  int IsSounding() const { return m_bSounding; }

 protected:
  int StopSound();

  int m_nAlpha;
  int m_bFading;
  int m_nSound;
  int m_bSounding;
  int m_bLooping;
  int m_anSprite[PICTURE_COUNT];
};

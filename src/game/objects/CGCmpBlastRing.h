#pragma once
// An expanding ring: a flat sprite over the screen (2D) or a ring model in the field (3D).

#include "framework/components/CGCmpScript.h"

class CGCmpBlastRing : public CGCmpScript {
 public:
  enum {
    MODE_NONE = -1,
    MODE_2D = 0,
    MODE_3D = 1,
    LAYER_RING = 10,
  };

  CGCmpBlastRing();
  ~CGCmpBlastRing() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // Modes 0 and 1 only; another leaves the mode as it was and answers 0.
  virtual int SetMode(int nMode);
  virtual int Move2D();
  virtual int Draw2D();
  virtual int Move3D();
  virtual int Draw3D();

  int GetMode() const { return m_nMode; }
  float GetScale() const { return m_fScale; }

 private:
  int m_nMode;
  float m_fScale;
};

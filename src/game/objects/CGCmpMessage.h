#pragma once
// A banner of the flow gauge chosen by a code: it slides in from the right to the middle, holds,
// then swells and fades.

#include "framework/components/CGCmpScript.h"

class CGCmpMessage : public CGCmpScript {
 public:
  enum {
    CODE_NONE = -1,
    CODE_FLOW_BREAK_READY = 0,
    CODE_POWER_UP = 1,
    CODE_MAX_POWER = 2,
    LAYER_BANNER = 12,
    HOLD_FRAMES = 40,
  };

  CGCmpMessage();
  ~CGCmpMessage() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // Codes 0 to 2 only; another is refused with 0.
  virtual int SetCode(int nCode);
  virtual int MoveBanner();
  virtual int DrawBanner();

  int GetCode() const { return m_nCode; }
  float GetScale() const { return m_fScale; }
  int GetHoldCount() const { return m_nHoldCount; }

 private:
  int m_nCode;
  float m_fScale;
  int m_nHoldCount;
};

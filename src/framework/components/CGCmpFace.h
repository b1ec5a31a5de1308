#pragma once
// A character's face in a talk scene: slides in from a side over 30 frames, stays, and slides out
// while fading until it removes itself. Its position is in viewport pixels.

#include <memory>

#include "framework/core/CGComponent.h"

class CGCmpFace : public CGComponent {
 public:
  enum {
    MODE_NONE = -1,
    MODE_ENTERING = 0,
    MODE_SHOWN = 1,
    MODE_LEAVING = 2,
  };
  enum {
    LAYER = 20,
    ENTER_FRAMES = 30,
  };

  CGCmpFace();
  ~CGCmpFace() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int GetMode();
  virtual int SetPattern(int nIndex);
  // -1.0 mirrors the face.
  virtual int SetScaleX(float fValue);
  virtual int EnterFromLeft(float fX, float fY);
  virtual int EnterFromRight(float fX, float fY);
  virtual int LeaveToLeft();
  virtual int LeaveToRight();

  int GetPattern() const { return m_nPattern; }
  float GetScaleX() const { return m_fScaleX; }
  // Expires when the face is deleted; what handles watch.
  std::weak_ptr<const char> GetLifeToken() const { return m_spLife; }

 protected:
  int Enter(float fStartVelX, float fX, float fY);
  int Leave(float fAccX);

  int m_nMode;
  int m_nPattern;
  float m_fScaleX;
  float m_fScaleY;
  std::shared_ptr<const char> m_spLife;
};

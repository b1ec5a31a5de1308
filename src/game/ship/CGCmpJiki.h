#pragma once
// The abstract player ship: a five-state machine, invincibility frames and the miss. The ship of
// a character derives from it and supplies the state moves and the explosion.

#include "framework/components/CGCmpScript.h"

enum CGJikiState {
  JIKISTATE_NONE = -1,
  JIKISTATE_APPEAR = 0,
  JIKISTATE_NORMAL = 1,
  JIKISTATE_CLEARTURN = 2,
  JIKISTATE_CLEARLEAVE = 3,
  JIKISTATE_LOST = 4,
};

class CGCmpJiki : public CGCmpScript {
 public:
  enum { INVINCIBLE_FRAMES = 180 };

  CGCmpJiki();
  ~CGCmpJiki() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;

  virtual int SetState(int nState);
  virtual int MoveAppear(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int MoveNormal(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int MoveClearTurn(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int MoveClearLeave(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int MoveLost(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int MoveCommon(DWORD dwElapsed, float fTimeScale) = 0;
  virtual int GetState();
  virtual int Miss();
  virtual int Explode() = 0;

  int GetFramesInState() const { return m_nFramesInState; }
  int GetInvincibility() const { return m_nInvincibility; }

 protected:
  void ResetJikiMembers();

  int m_nFramesInState;
  int m_nState;
  int m_nInvincibility;
};

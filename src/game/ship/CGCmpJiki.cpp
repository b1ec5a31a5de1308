/*
 * Runs the frame of a player ship: invincibility first, then the move of the current state, then
 * the common move and the counters. Derived ships change state through SetState, which restarts
 * the state's frame count. Miss is the way into the lost state.
 */
#include "game/ship/CGCmpJiki.h"

#include "framework/stage/CGStage.h"
#include "game/common/CGStageCommon.h"

CGCmpJiki::CGCmpJiki() { ResetJikiMembers(); }

CGCmpJiki::~CGCmpJiki() = default;

void CGCmpJiki::ResetJikiMembers() {
  m_nFramesInState = 0;
  m_nState = JIKISTATE_NONE;
  m_nInvincibility = INVINCIBLE_FRAMES;
}

int CGCmpJiki::ResetMembers() {
  CGCmpScript::ResetMembers();
  ResetJikiMembers();
  return 1;
}

int CGCmpJiki::Release() {
  ResetJikiMembers();
  return CGCmpScript::Release();
}

int CGCmpJiki::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  // The invincibility keeps its value: a new ship starts with its invincible frames.
  m_nFramesInState = 0;
  return 1;
}

int CGCmpJiki::Move(DWORD dwElapsed, float fTimeScale) {
  if (m_nInvincibility > 0) m_nInvincibility--;
  // The flags are raised again on each frame before the state's move, so a state that must not be
  // hit has to clear them in its own move. The lost state is left out, which keeps Miss's zeros in
  // force.
  if (m_nState != JIKISTATE_LOST && m_nInvincibility <= 0) {
    SetEnableAttacking(1);
    SetEnableDamaging(1);
  }
  int nResult = 1;
  switch (m_nState) {
    case JIKISTATE_APPEAR:
      nResult = MoveAppear(dwElapsed, fTimeScale);
      break;
    case JIKISTATE_NORMAL:
      nResult = MoveNormal(dwElapsed, fTimeScale);
      break;
    case JIKISTATE_CLEARTURN:
      nResult = MoveClearTurn(dwElapsed, fTimeScale);
      break;
    case JIKISTATE_CLEARLEAVE:
      nResult = MoveClearLeave(dwElapsed, fTimeScale);
      break;
    case JIKISTATE_LOST:
      nResult = MoveLost(dwElapsed, fTimeScale);
      break;
    default:
      break;
  }
  MoveCommon(dwElapsed, fTimeScale);
  CountFrame();
  // A state entered during this move therefore ends the frame with a count of 1.
  m_nFramesInState++;
  return nResult;
}

int CGCmpJiki::SetState(int nState) {
  m_nFramesInState = 0;
  m_nState = nState;
  return 1;
}

int CGCmpJiki::GetState() { return m_nState; }

int CGCmpJiki::Miss() {
  SetEnableAttacking(0);
  SetEnableDamaging(0);
  SetState(JIKISTATE_LOST);
  Explode();
  if (CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage)) pStage->SetNoMiss(0);
  return 1;
}

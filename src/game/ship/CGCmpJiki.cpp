#include "game/ship/CGCmpJiki.h"

CGCmpJiki::CGCmpJiki() { ResetJikiMembers(); }

CGCmpJiki::~CGCmpJiki() = default;

void CGCmpJiki::ResetJikiMembers() {
  m_nFramesInState = 0;
  m_nState = JIKISTATE_NONE;
  m_nInvincibility = INVINCIBLE_FRAMES;
}

int CGCmpJiki::ResetMembers() { return 0; }
int CGCmpJiki::Release() { return 0; }
int CGCmpJiki::Initialize() { return 0; }
int CGCmpJiki::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJiki::SetState(int /*nState*/) { return 0; }
int CGCmpJiki::GetState() { return m_nState; }
int CGCmpJiki::Miss() { return 0; }

#include "game/objects/CGCmpFlowBreakCaption.h"

CGCmpFlowBreakCaption::CGCmpFlowBreakCaption() : m_fScale(1.0f), m_nHoldCount(0) {}

CGCmpFlowBreakCaption::~CGCmpFlowBreakCaption() = default;

int CGCmpFlowBreakCaption::ResetMembers() { return 0; }

int CGCmpFlowBreakCaption::Release() { return 0; }

int CGCmpFlowBreakCaption::Initialize() { return 0; }

int CGCmpFlowBreakCaption::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpFlowBreakCaption::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpFlowBreakCaption::DrawQueue() { return 0; }

int CGCmpFlowBreakCaption::Enter(float /*fX*/, float /*fY*/) { return 0; }

int CGCmpFlowBreakCaption::EnterSlow(float /*fX*/, float /*fY*/) { return 0; }

int CGCmpFlowBreakCaption::EnterFrom(float /*fStartVelocity*/, float /*fX*/, float /*fY*/) { return 0; }

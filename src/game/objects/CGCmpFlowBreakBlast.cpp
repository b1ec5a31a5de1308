#include "game/objects/CGCmpFlowBreakBlast.h"

CGCmpFlowBreakBlast::CGCmpFlowBreakBlast() {}

CGCmpFlowBreakBlast::~CGCmpFlowBreakBlast() = default;

int CGCmpFlowBreakBlast::ResetMembers() { return 0; }

int CGCmpFlowBreakBlast::Release() { return 0; }

int CGCmpFlowBreakBlast::Initialize() { return 0; }

int CGCmpFlowBreakBlast::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpFlowBreakBlast::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpFlowBreakBlast::DrawQueue() { return 0; }

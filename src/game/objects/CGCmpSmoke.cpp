#include "game/objects/CGCmpSmoke.h"

CGCmpSmoke::CGCmpSmoke() : m_fScale(1.0f) {}

CGCmpSmoke::~CGCmpSmoke() = default;

int CGCmpSmoke::ResetMembers() { return 0; }

int CGCmpSmoke::Release() { return 0; }

int CGCmpSmoke::Initialize() { return 0; }

int CGCmpSmoke::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpSmoke::DrawQueue() { return 0; }

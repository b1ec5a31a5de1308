#include "game/ship/CGCmpMissileSmoke.h"

CGCmpMissileSmoke::CGCmpMissileSmoke() : m_fScale(1.0f) {}

CGCmpMissileSmoke::~CGCmpMissileSmoke() = default;

int CGCmpMissileSmoke::ResetMembers() { return 0; }
int CGCmpMissileSmoke::Release() { return 0; }
int CGCmpMissileSmoke::Initialize() { return 0; }
int CGCmpMissileSmoke::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpMissileSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }
int CGCmpMissileSmoke::DrawQueue() { return 0; }

#include "game/ship/CGCmpJikiMissile.h"

CGCmpJikiMissile::CGCmpJikiMissile() : m_nPower(0) {}

CGCmpJikiMissile::~CGCmpJikiMissile() = default;

int CGCmpJikiMissile::ResetMembers() { return 0; }
int CGCmpJikiMissile::Release() { return 0; }
int CGCmpJikiMissile::Initialize() { return 0; }
int CGCmpJikiMissile::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiMissile::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }
int CGCmpJikiMissile::DrawQueue() { return 0; }
int CGCmpJikiMissile::GetPower() { return 0; }

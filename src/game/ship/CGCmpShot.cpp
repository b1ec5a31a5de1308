#include "game/ship/CGCmpShot.h"

CGCmpShot::CGCmpShot() : m_nPower(0) {}

CGCmpShot::~CGCmpShot() = default;

int CGCmpShot::ResetMembers() { return 0; }
int CGCmpShot::Release() { return 0; }
int CGCmpShot::Initialize() { return 0; }
int CGCmpShot::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpShot::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }
int CGCmpShot::DrawQueue() { return 0; }
int CGCmpShot::GetPower() { return 0; }
int CGCmpShot::RequestMuzzleFlash() { return 0; }

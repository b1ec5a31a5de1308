#include "game/ship/CGCmpKoruneSmoke.h"

CGCmpKoruneSmoke::CGCmpKoruneSmoke() : m_fScale(1.0f) {}

CGCmpKoruneSmoke::~CGCmpKoruneSmoke() = default;

int CGCmpKoruneSmoke::ResetMembers() { return 0; }
int CGCmpKoruneSmoke::Release() { return 0; }
int CGCmpKoruneSmoke::Initialize() { return 0; }
int CGCmpKoruneSmoke::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpKoruneSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }
int CGCmpKoruneSmoke::DrawQueue() { return 0; }

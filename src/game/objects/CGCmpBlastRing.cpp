#include "game/objects/CGCmpBlastRing.h"

CGCmpBlastRing::CGCmpBlastRing() : m_nMode(MODE_NONE), m_fScale(1.0f) {}

CGCmpBlastRing::~CGCmpBlastRing() = default;

int CGCmpBlastRing::ResetMembers() { return 0; }

int CGCmpBlastRing::Release() { return 0; }

int CGCmpBlastRing::Initialize() { return 0; }

int CGCmpBlastRing::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpBlastRing::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpBlastRing::DrawQueue() { return 0; }

int CGCmpBlastRing::SetMode(int /*nMode*/) { return 0; }

int CGCmpBlastRing::Move2D() { return 0; }

int CGCmpBlastRing::Draw2D() { return 0; }

int CGCmpBlastRing::Move3D() { return 0; }

int CGCmpBlastRing::Draw3D() { return 0; }

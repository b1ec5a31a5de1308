#include "game/backdrops/CGCmpNoise.h"

CGCmpNoise::CGCmpNoise() : m_nAlpha(255), m_bFading(1), m_nSound(-1), m_bSounding(0) {}
CGCmpNoise::~CGCmpNoise() = default;
int CGCmpNoise::ResetMembers() { return 0; }
int CGCmpNoise::Release() { return 0; }
int CGCmpNoise::Initialize() { return 0; }
int CGCmpNoise::Move(DWORD, float) { return 0; }
int CGCmpNoise::Draw(DWORD, float, int) { return 0; }
int CGCmpNoise::DrawQueue() { return 0; }
int CGCmpNoise::SetFading(int) { return 0; }
int CGCmpNoise::StopSound() { return 0; }

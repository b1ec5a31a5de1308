#include "game/backdrops/CGCmpStar2.h"

CGCmpStar2::CGCmpStar2() = default;
CGCmpStar2::~CGCmpStar2() = default;
int CGCmpStar2::ResetMembers() { return 0; }
int CGCmpStar2::Release() { return 0; }
int CGCmpStar2::Initialize() { return 0; }
int CGCmpStar2::Move(DWORD, float) { return 0; }
int CGCmpStar2::Draw(DWORD, float, int) { return 0; }
int CGCmpStar2::DrawQueue() { return 0; }
int CGCmpStar2::MovePlanet(DWORD, float) { return 0; }
int CGCmpStar2::DrawGlobe(DWORD, float, int) { return 0; }

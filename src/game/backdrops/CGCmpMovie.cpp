#include "game/backdrops/CGCmpMovie.h"

CGCmpMovie::CGCmpMovie() : m_nPlate(0) {}
CGCmpMovie::~CGCmpMovie() = default;
int CGCmpMovie::ResetMembers() { return 0; }
int CGCmpMovie::Release() { return 0; }
int CGCmpMovie::Initialize() { return 0; }
int CGCmpMovie::Move(DWORD, float) { return 0; }
int CGCmpMovie::Draw(DWORD, float, int) { return 0; }
int CGCmpMovie::DrawQueue() { return 0; }

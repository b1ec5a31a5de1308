#include "game/stage2/CGCmpSt2BackBall.h"

CGCmpSt2BackBall::CGCmpSt2BackBall() = default;
CGCmpSt2BackBall::~CGCmpSt2BackBall() = default;
int CGCmpSt2BackBall::Initialize() { return 0; }
int CGCmpSt2BackBall::UpdateState() { return 0; }
int CGCmpSt2BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt2BackBall::MoveScenery(DWORD, float) { return 0; }
int CGCmpSt2BackBall::s_nStartCounter = 0;
int CGCmpSt2BackBall::GetStartCounter() { return s_nStartCounter; }

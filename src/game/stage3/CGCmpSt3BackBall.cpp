#include "game/stage3/CGCmpSt3BackBall.h"

CGCmpSt3BackBall::CGCmpSt3BackBall() = default;
CGCmpSt3BackBall::~CGCmpSt3BackBall() = default;
int CGCmpSt3BackBall::Initialize() { return 0; }
int CGCmpSt3BackBall::UpdateState() { return 0; }
int CGCmpSt3BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt3BackBall::MoveScenery(DWORD, float) { return 0; }

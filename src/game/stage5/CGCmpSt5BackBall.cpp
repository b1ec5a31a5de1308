#include "game/stage5/CGCmpSt5BackBall.h"

CGCmpSt5BackBall::CGCmpSt5BackBall() = default;
CGCmpSt5BackBall::~CGCmpSt5BackBall() = default;
int CGCmpSt5BackBall::Initialize() { return 0; }
int CGCmpSt5BackBall::UpdateState() { return 0; }
int CGCmpSt5BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt5BackBall::MoveScenery(DWORD, float) { return 0; }
int CGCmpSt5BackBall::PoseTo(float, float, float, float, float, float) { return 0; }

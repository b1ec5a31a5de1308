#include "game/stage6/CGCmpSt6BackBall.h"

CGCmpSt6BackBall::CGCmpSt6BackBall() = default;
CGCmpSt6BackBall::~CGCmpSt6BackBall() = default;
int CGCmpSt6BackBall::Initialize() { return 0; }
int CGCmpSt6BackBall::UpdateState() { return 0; }
int CGCmpSt6BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt6BackBall::MoveScenery(DWORD, float) { return 0; }
int CGCmpSt6BackBall::ThrowMovie() { return 0; }

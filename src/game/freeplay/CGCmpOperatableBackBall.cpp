#include "game/freeplay/CGCmpOperatableBackBall.h"

int CGCmpOperatableBackBall::s_bKeyLatchArmed = 1;

CGCmpOperatableBackBall::CGCmpOperatableBackBall() : m_bClamp(0), m_fRotationStep(0.02f), m_fSpeedStep(0.05f) {}
CGCmpOperatableBackBall::~CGCmpOperatableBackBall() = default;
int CGCmpOperatableBackBall::ResetMembers() { return 0; }
int CGCmpOperatableBackBall::Initialize() { return 0; }
int CGCmpOperatableBackBall::Move(DWORD, float) { return 0; }
int CGCmpOperatableBackBall::Draw(DWORD, float, int) { return 0; }
int CGCmpOperatableBackBall::OperateRotation() { return 0; }
int CGCmpOperatableBackBall::OperateSpeed() { return 0; }
int CGCmpOperatableBackBall::OperateCamera() { return 0; }
int CGCmpOperatableBackBall::IsKeyLatchArmed() { return s_bKeyLatchArmed; }
int CGCmpOperatableBackBall::PassShipControl(int) { return 0; }

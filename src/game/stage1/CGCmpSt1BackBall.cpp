#include "game/stage1/CGCmpSt1BackBall.h"

CGCmpSt1BackBall::CGCmpSt1BackBall() : m_fDistance(0.0f), m_nSchoolObject(-1) {}
CGCmpSt1BackBall::~CGCmpSt1BackBall() = default;
int CGCmpSt1BackBall::Initialize() { return 0; }
int CGCmpSt1BackBall::UpdateState() { return 0; }
int CGCmpSt1BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt1BackBall::MoveScenery(DWORD, float) { return 0; }
float CGCmpSt1BackBall::s_fRollAngle = 0.0f;
int CGCmpSt1BackBall::ResetMembers() { return 0; }
float CGCmpSt1BackBall::GetRollAngle() { return s_fRollAngle; }

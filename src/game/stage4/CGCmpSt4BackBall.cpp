#include "game/stage4/CGCmpSt4BackBall.h"

CGCmpSt4BackBall::CGCmpSt4BackBall() : m_nRed(255), m_nGreen(255), m_nBlue(255), m_nMBossCount(0) {}
CGCmpSt4BackBall::~CGCmpSt4BackBall() = default;
int CGCmpSt4BackBall::Initialize() { return 0; }
int CGCmpSt4BackBall::UpdateState() { return 0; }
int CGCmpSt4BackBall::IsTickStep(int) const { return 0; }
int CGCmpSt4BackBall::MoveScenery(DWORD, float) { return 0; }
int CGCmpSt4BackBall::s_nMode = 0;
int CGCmpSt4BackBall::ResetMembers() { return 0; }
int CGCmpSt4BackBall::DrawQueue() { return 0; }
int CGCmpSt4BackBall::NotifyMBoss() { return 0; }
int CGCmpSt4BackBall::GetFogChannel(int) const { return 0; }
int CGCmpSt4BackBall::GetMode() { return s_nMode; }
int CGCmpSt4BackBall::Fade(int) { return 0; }
int CGCmpSt4BackBall::ApplyFog() { return 0; }

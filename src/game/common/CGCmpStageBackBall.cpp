#include "game/common/CGCmpStageBackBall.h"

CGCmpStageBackBall::CGCmpStageBackBall() : m_bClamp(0), m_nStep(0), m_nPendingTicks(0) {}
CGCmpStageBackBall::~CGCmpStageBackBall() = default;
int CGCmpStageBackBall::ResetMembers() { return 0; }
int CGCmpStageBackBall::Release() { return 0; }
int CGCmpStageBackBall::Initialize() { return 0; }
int CGCmpStageBackBall::Move(DWORD, float) { return 0; }
int CGCmpStageBackBall::Draw(DWORD, float, int) { return 0; }
int CGCmpStageBackBall::UpdateState() { return 0; }
int CGCmpStageBackBall::SetClampFlag(int) { return 0; }
int CGCmpStageBackBall::GetStep() { return 0; }
int CGCmpStageBackBall::GetPendingTicks() { return 0; }
int CGCmpStageBackBall::TakeTicks() { return 0; }
int CGCmpStageBackBall::AdvanceStep() { return 0; }
int CGCmpStageBackBall::NextEvent() { return 0; }
int CGCmpStageBackBall::GetEventFrame() const { return 0; }
CGComponent* CGCmpStageBackBall::GetJiki() const { return nullptr; }
CGCmpCamera* CGCmpStageBackBall::GetMainCamera() const { return nullptr; }
int CGCmpStageBackBall::IntegrateByHand() { return 0; }
int CGCmpStageBackBall::Tilt(const TiltSpec&) { return 0; }
int CGCmpStageBackBall::Settle(float, int*) { return 0; }
int CGCmpStageBackBall::GroundVelTo(float, float, int*) { return 0; }
int CGCmpStageBackBall::BallRyVelTo(float, float, int*) { return 0; }
int CGCmpStageBackBall::FollowCamera(float, float) { return 0; }

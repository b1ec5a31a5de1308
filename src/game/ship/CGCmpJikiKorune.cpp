#include "game/ship/CGCmpJikiKorune.h"

CGCmpJikiKorune::CGCmpJikiKorune() { ResetKoruneMembers(); }

CGCmpJikiKorune::~CGCmpJikiKorune() = default;

void CGCmpJikiKorune::ResetKoruneMembers() {
  m_nHoldFireCount = 0;
  m_nShotCooldown = 0;
  m_nMissileCooldown = 0;
  m_nBladeSwing = -1;
  m_nBladeEnergy = 0;
  m_bOverheat = 0;
  m_bBladeCharge = 0;
  m_bLaserActive = 0;
  m_nLaserJitterX = 0;
  m_nLaserJitterY = 0;
  m_fLaserWidth = 0.0f;
  m_fFieldAngleA = 0.0f;
  m_fFieldAngleB = 0.0f;
  m_fFieldAngleC = 0.0f;
  m_nFieldAlpha = 0;
  m_nFieldAlphaStep = 0;
  m_fFieldScale = 1.0f;
  m_nFacing = 1;
  m_bTurning = 0;
}

int CGCmpJikiKorune::ResetMembers() { return 0; }
int CGCmpJikiKorune::Release() { return 0; }
int CGCmpJikiKorune::Initialize() { return 0; }
int CGCmpJikiKorune::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }
int CGCmpJikiKorune::DrawQueue() { return 0; }
int CGCmpJikiKorune::ExecComSet(CGComSet* /*pComSet*/) { return 0; }
int CGCmpJikiKorune::ExecComSet_Damage(CGComSet* /*pComSet*/) { return 0; }
int CGCmpJikiKorune::SetState(int /*nState*/) { return 0; }
int CGCmpJikiKorune::MoveAppear(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveNormal(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveClearTurn(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveClearLeave(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveLost(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveCommon(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::Miss() { return 0; }
int CGCmpJikiKorune::Explode() { return 0; }
int CGCmpJikiKorune::DrawBody() { return 0; }
int CGCmpJikiKorune::DrawBlade() { return 0; }
int CGCmpJikiKorune::DrawLaser() { return 0; }
int CGCmpJikiKorune::DrawInvincibleField() { return 0; }
int CGCmpJikiKorune::DrawExhaust() { return 0; }
int CGCmpJikiKorune::DrawFlowBreakReady() { return 0; }
int CGCmpJikiKorune::ExecComSet_RequestSendEValueA(CGComSet* /*pComSet*/) { return 0; }
int CGCmpJikiKorune::MoveWeapons(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveBlade(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::MoveLaser(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::FireShot(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::FireHoldShot(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::FireMissile(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }
int CGCmpJikiKorune::FlowOverflow() { return 0; }
int CGCmpJikiKorune::CheckDebugKeys() { return 0; }
int CGCmpJikiKorune::IsHoldFire() const { return 0; }
int CGCmpJikiKorune::IsBladeSwinging() const { return 0; }
int CGCmpJikiKorune::IsBladeStrokeOver() const { return 0; }
int CGCmpJikiKorune::CanFlowBreak() const { return 0; }
int CGCmpJikiKorune::IsLaserActive() const { return 0; }
CGHitAreaModel* CGCmpJikiKorune::GetBladeHitArea() { return nullptr; }
CGHitAreaModel* CGCmpJikiKorune::GetLaserHitArea() { return nullptr; }
int CGCmpJikiKorune::GetBladeEnergy() const { return 0; }
int CGCmpJikiKorune::SetBladeEnergy(int /*nEnergy*/) { return 0; }
int CGCmpJikiKorune::GetBladeCost() { return 0; }
int CGCmpJikiKorune::GetLaserEnergy() { return 0; }

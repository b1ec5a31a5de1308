/*
 * Flies one missile and leaves smoke at its tail as it moves. Initialize gives it a hit box and
 * its power; Move then applies the boost, advances the position, requests a puff and drops the
 * missile once it is far out. Draw advances the frame count that Move reads for the boost, so the
 * two methods depend on each other.
 */
#include "game/ship/CGCmpJikiMissile.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/stage/CGStage.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/ship/CGCmpMissileSmoke.h"
#include "graphics/CDGControl.h"

CGCmpJikiMissile::CGCmpJikiMissile() : m_nPower(MISSILE_POWER) {}

CGCmpJikiMissile::~CGCmpJikiMissile() = default;

int CGCmpJikiMissile::ResetMembers() {
  CGCmpScript::ResetMembers();
  m_nPower = MISSILE_POWER;
  return 1;
}

int CGCmpJikiMissile::Release() {
  CGComponent::Release();
  m_nPower = MISSILE_POWER;
  return 1;
}

int CGCmpJikiMissile::Initialize() {
  CGHitAreaModel* pBox = new (std::nothrow) CGHitAreaModel;
  if (!pBox) return 0;
  pBox->SetBox(-36.0f, -36.0f, -36.0f, 36.0f, 36.0f, 36.0f);
  // The box is deleted here only when it was not accepted.
  if (!SetHitAreaModel(0, pBox)) {
    delete pBox;
    return 0;
  }
  m_nPower = MISSILE_POWER;
  return 1;
}

int CGCmpJikiMissile::GetPower() { return m_nPower; }

// At the boost an x velocity of 3 becomes 15 and -3 becomes -15; exactly 0 takes the negative
// branch and becomes -12.
int CGCmpJikiMissile::Move(DWORD dwElapsed, float fTimeScale) {
  // The boost comes in the 25th drawn frame, in the direction the missile then flies.
  if (m_nFrameCount == 25) AddVel(0, GetVel(0) > 0.0f ? 12.0f : -12.0f);
  if (!CalculateNextState(fTimeScale)) return 0;
  if (m_pStage) {
    CGCmpMissileSmoke* pSmoke = new (std::nothrow) CGCmpMissileSmoke;
    // The acceleration picks the tail, not the velocity, because the two can point opposite ways
    // while the missile still drifts backward.
    const float fX = GetPos(0) + (GetAcc(0) >= 0.0f ? -24.0f : 24.0f);
    if (!pSmoke || !pSmoke->Initialize() || !pSmoke->SetPos(fX, GetPos(1), GetPos(2)) ||
        !m_pStage->Request(CGStage::CATEGORY_EFFECT, pSmoke, m_nMoveCategory, dwElapsed, 0)) {
      delete pSmoke;
      WriteErrorLog("CGCmpJikiMissile::MoveNormal : ロックＥＳＰの出現に失敗しました。\n");
    }
  }
  // Fixed bounds, whatever the view's size.
  const float fX = GetPos(0);
  const float fY = GetPos(1);
  if (fX > 480.0f || fX < -480.0f || fY > 280.0f || fY < -280.0f) SetExist(0);
  return 1;
}

int CGCmpJikiMissile::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(13, this);
  return 1;
}

int CGCmpJikiMissile::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteErrorLog("CGCmpMissile::Draw : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  // A failed draw returns before the count, so the boost waits for a frame that succeeds.
  if (!pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_MISSILE), GetPos(0), GetPos(1), GetPos(2),
                         GetPos(3), GetPos(4), GetPos(5), GetAlphaByte(), 1.0f, 1.0f, 1.0f, 1.0f)) {
    WriteErrorLog("CGDrwMissile::Draw : 描画に失敗しました。\n");
    return 0;
  }
  // Counted here, not in Move: the boost follows the frames drawn.
  CountFrame();
  return 1;
}

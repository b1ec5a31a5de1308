/*
 * Moves and draws one short-lived puff whose age, counted in Move, selects the smoke pattern in
 * Draw. Initialize must come first, since it switches to the polar coordinates in which Move reads
 * axis 0 as speed.
 */
#include "game/ship/CGCmpMissileSmoke.h"

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

CGCmpMissileSmoke::CGCmpMissileSmoke() : m_fScale(1.0f) {}

CGCmpMissileSmoke::~CGCmpMissileSmoke() = default;

int CGCmpMissileSmoke::ResetMembers() { return 1; }

int CGCmpMissileSmoke::Release() { return CGCmpScript::Release(); }

int CGCmpMissileSmoke::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  if (!SetCoordType(CGCoordinate::XYPOLAR)) {
    WriteErrorLog("CGCmpMissileSmoke : 座標系設定に失敗しました。\n");
    return 0;
  }
  // Speed on velocity axis 0, heading on axis 1: it drifts toward -x.
  SetVel(1, kPi);
  // The zero lasts only until the first Move, where 0 - 0.05 falls below the floor and is raised
  // to 0.5; from then on the speed stays at 0.5.
  SetVel(0, 0.0f);
  m_fScale = 1.0f + 0.2f * static_cast<float>(DrawUnit());
  SetAlpha(0.2f);
  return 1;
}

int CGCmpMissileSmoke::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  float fSpeed = GetVel(0) - 0.05f;
  if (fSpeed < 0.5f) fSpeed = 0.5f;
  SetVel(0, fSpeed);
  // A failed step is only logged, so the puff still ages and expires.
  if (!CalculateNextState(fTimeScale)) WriteErrorLog("CGCmpMissileSmoke::Move : 移動に失敗しました。\n");
  CountFrame();
  // Draw shows each pattern for two counts, so counts 0 to 15 use offsets 0 to 7 and the puff ends
  // before offset 8.
  if (m_nFrameCount > 15) SetExist(0);
  return 1;
}

int CGCmpMissileSmoke::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(12, this);
  return 1;
}

int CGCmpMissileSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != 12) return 1;
  int nX = 0;
  int nY = 0;
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
  pDG->DrawSprite(CGCommonResource::Get(CGCommonResource::SPR_SMOKE_M0) + m_nFrameCount / 2, nX, nY, 0.0f, m_fScale,
                  m_fScale, color, 0.0f);
  return 1;
}

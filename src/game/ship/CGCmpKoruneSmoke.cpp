/*
 * Moves and draws one puff in polar velocity, with speed on axis 0 and heading on axis 1.
 * Initialize picks a random heading, speed and size; Move slows the puff and counts its age, and
 * Draw turns that age into a smoke pattern.
 */
#include "game/ship/CGCmpKoruneSmoke.h"

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kLifetime = 64;

float U() { return static_cast<float>(DrawUnit()); }

}  // namespace

CGCmpKoruneSmoke::CGCmpKoruneSmoke() : m_fScale(1.0f) {}

CGCmpKoruneSmoke::~CGCmpKoruneSmoke() = default;

int CGCmpKoruneSmoke::ResetMembers() { return 1; }

int CGCmpKoruneSmoke::Release() { return CGCmpScript::Release(); }

int CGCmpKoruneSmoke::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  if (!SetCoordType(CGCoordinate::XYPOLAR)) {
    WriteErrorLog("CGCmpKoruneSmoke : 座標系設定に失敗しました。\n");
    return 0;
  }
  // Toward -x within half a radian, whichever way the ship faces.
  const float fHeading = kPi - 0.5f + U();
  SetVel(1, fHeading);
  const float fSpeed = 3.0f + 3.0f * U();
  SetVel(0, fSpeed);
  m_fScale = 0.5f + 1.5f * U();
  SetAlpha(0.6f);
  return 1;
}

int CGCmpKoruneSmoke::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  // The loss is per call and ignores the time scale: a puff starting at 3.0 reaches the 0.5 floor
  // after about 50 moves, while one starting at 6.0 is still near 2.8 at the end.
  float fSpeed = GetVel(0) - 0.05f;
  if (fSpeed < 0.5f) fSpeed = 0.5f;
  SetVel(0, fSpeed);
  if (!CalculateNextState(fTimeScale)) WriteErrorLog("CGCmpKoruneSmoke::Move : 移動に失敗しました。\n");
  CountFrame();
  // Tied to the division by 8 in Draw: counts 0 to 63 give pattern offsets 0 to 7, and 64 would
  // give 8.
  if (m_nFrameCount >= kLifetime) SetExist(0);
  return 1;
}

int CGCmpKoruneSmoke::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(12, this);
  return 1;
}

int CGCmpKoruneSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != 12) return 1;
  int nX = 0;
  int nY = 0;
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xB0B0B0u;
  pDG->DrawSprite(CGCommonResource::Get(CGCommonResource::SPR_SMOKE_M0) + m_nFrameCount / 8, nX, nY, 0.0f, m_fScale,
                  m_fScale, color, 0.0f);
  return 1;
}

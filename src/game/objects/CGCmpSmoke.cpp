/*
 * Moves a puff of smoke along a random heading while its sprite runs through a fixed set of
 * pictures. Initialize switches to polar motion and draws heading, speed and scale; Move slows the
 * puff and ends it by age alone. Draw takes the picture from the same frame count, so lifetime and
 * animation end together.
 */
#include "game/objects/CGCmpSmoke.h"

#include "foundation/CGLogFile.h"
#include "foundation/Numeric.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

// The puff's run of sprites.
constexpr int kPatterns = 8;

}  // namespace

CGCmpSmoke::CGCmpSmoke() : m_fScale(1.0f) {}

CGCmpSmoke::~CGCmpSmoke() { CGCmpSmoke::Release(); }

int CGCmpSmoke::ResetMembers() { return 1; }

int CGCmpSmoke::Release() { return CGCmpScript::Release(); }

int CGCmpSmoke::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  if (!SetCoordType(CGCoordinate::XYPOLAR)) {
    WriteErrorLog("CGCmpSmoke : 座標系設定に失敗しました。\n");
    return 0;
  }
  SetVel(1, static_cast<float>(2.0 * GetPI() * DrawUnit()));
  SetVel(0, static_cast<float>(1.0 + 3.0 * DrawUnit()));
  m_fScale = static_cast<float>(0.5 + 1.5 * DrawUnit());
  SetAlpha(0.6f);
  return 1;
}

int CGCmpSmoke::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  float fSpeed = GetVel(0) - 0.05f;
  // The floor keeps the puff drifting. One that starts at speed 1 reaches 0.5 after 10 frames,
  // while one that starts at 4 is still at about 0.8 when its 64 frames are over.
  if (fSpeed < 0.5f) fSpeed = 0.5f;
  SetVel(0, fSpeed);
  if (!CalculateNextState(fTimeScale)) WriteErrorLog("CGCmpSmoke::Move : 移動に失敗しました。\n");
  CountFrame();
  if (GetFrameCount() >= LIFETIME) SetExist(0);
  return 1;
}

int CGCmpSmoke::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_SMOKE, this)) {
    WriteErrorLog("CGCmpSmoke::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpSmoke::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != LAYER_SMOKE) return 1;
  int nX = 0;
  int nY = 0;
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  // Frames 0 to 7 show picture 0 and frames 56 to 63 picture 7; frame 64 would give 8.
  int nPattern = GetFrameCount() / FRAMES_PER_PATTERN;
  // A puff drawn after its last frame keeps the last picture instead of the sprite behind the run.
  if (nPattern >= kPatterns) nPattern = kPatterns - 1;
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0x707070u;
  // The pattern is added to the sprite index that Get returns, so the pictures must have been
  // loaded one after another.
  pDG->DrawSprite(CGCommonResource::Get(CGCommonResource::SPR_SMOKE_M0) + nPattern, nX, nY, 0.0f, m_fScale, m_fScale,
                  color, 0.0f);
  return 1;
}

/*
 * Floats a score number upward from a point in the world and fades it out. Move changes the
 * position and alpha directly, without the time scale, and Draw projects the point to the screen,
 * so the digits follow the view but keep their size.
 */
#include "game/objects/CGCmpScorePopup.h"

#include <cstdint>

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

CGCmpScorePopup::CGCmpScorePopup() = default;

CGCmpScorePopup::~CGCmpScorePopup() = default;

int CGCmpScorePopup::ResetMembers() { return 1; }

int CGCmpScorePopup::Release() { return CGComponent::Release(); }

int CGCmpScorePopup::Initialize() { return 1; }

int CGCmpScorePopup::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  AddPos(1, 1.0f);
  // From alpha 1 the popup lasts 34 calls, since 33 steps of 0.03 still leave about 0.01, and it
  // rises 34 units in that time.
  AddAlpha(-0.03f);
  if (GetAlpha() <= 0.0f) SetExist(0);
  return 1;
}

int CGCmpScorePopup::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_POPUP, this)) {
    WriteErrorLog("CGCmpScorePopup::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpScorePopup::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != LAYER_POPUP) return 1;
  int nX = 0;
  int nY = 0;
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
  // Five places only: a score of 100000 or more loses its leading digits.
  pDG->DrawSpriteNumber(CGCommonResource::Get(CGCommonResource::SPR_ESPSCORE_0), nX, nY, DIGIT_STEP,
                        static_cast<int64_t>(GetScore()), DIGIT_COUNT, FALSE, color, 0.0f);
  return 1;
}

/*
 * Draws through the stage's queue: DrawQueue signs the component up for one layer, and Draw
 * answers calls for that layer and returns success for others. Nothing is cached between frames,
 * so a change in the player status shows at the next draw. Without a graphics object or a player
 * status the board stays blank, which also counts as success.
 */
#include "game/overlays/CGCmpScoreBoard.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/overlays/COverlayDraw.h"

CGCmpScoreBoard::CGCmpScoreBoard() = default;

CGCmpScoreBoard::~CGCmpScoreBoard() { CGCmpScoreBoard::Release(); }

int CGCmpScoreBoard::ResetMembers() { return 1; }

int CGCmpScoreBoard::Release() { return CGComponent::Release(); }

int CGCmpScoreBoard::Initialize() { return CGComponent::Initialize() ? 1 : 0; }

int CGCmpScoreBoard::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  CountFrame();
  return 1;
}

int CGCmpScoreBoard::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pDG || !pStatus) return 1;
  const int nW = COverlayDraw::ViewWidth();
  const D3DCOLOR white = 0xFFFFFFFF;
  pDG->DrawSprite(pDG->GetSpriteIndex("F_LEFT"), 5, 7, 0.0f, 1.0f, 1.0f, white, 0.0f);
  const int nLife = pDG->GetSpriteIndex("F_LEFT_OBJECT");
  for (int i = 0; i < pStatus->GetJikiLeft(); i++)
    pDG->DrawSprite(nLife, 51 + 18 * i, 6, 0.0f, 1.0f, 1.0f, white, 0.0f);
  // The score hangs from the right edge of the view: at a width of 640 the label stands at x 390
  // and the number at x 465.
  pDG->DrawSprite(pDG->GetSpriteIndex("F_SCORE"), nW - 250, 9, 0.0f, 1.0f, 1.0f, white, 0.0f);
  pDG->DrawSpriteNumber(pDG->GetSpriteIndex("SCORE_0"), nW - 175, 9, 12, pStatus->GetScore(), 12, TRUE, white, 0.0f);
  return 1;
}

int CGCmpScoreBoard::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(DRAW_LAYER, this)) {
    WriteErrorLog("CGCmpScoreBoard::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

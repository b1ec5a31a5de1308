/*
 * Darkens the screen for fades, stage results, the continue question and the pause menu. Two
 * alphas run side by side: the mask lies under the text of the current mode, the cover lies over
 * everything. Move steps both fades and hands input to a menu only while neither is moving; a menu
 * answers by starting a new fade. When the mask has faded to nothing, Move switches the mode off.
 * The results shown come from globals that StoreStageResult must fill beforehand.
 */
#include "game/overlays/CGCmpBlackMask.h"

#include <cstdlib>

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/COverlayDraw.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"

// Slots 0 to 3 hold the clear, flow level, no-miss and item bonuses. Slots 4 and 5 hold the low
// and high 32 bits of the score: 5000000000 is stored as 705032704 and 1.
int g_anStageResult[6] = {};
int g_nCreditLast = 0;

int ResetResults() {
  for (int& nValue : g_anStageResult) nValue = 0;
  g_nCreditLast = DEFAULT_CREDIT_LAST;
  return 1;
}

int64_t GetStageResultScore() {
  // Both halves pass through uint32_t first. A low half of 3000000000 is a negative int, and
  // widening it directly would fill the upper 32 bits with ones.
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(g_anStageResult[5])) << 32) |
                              static_cast<uint32_t>(g_anStageResult[4]));
}

namespace {

void PlayWav(const char* pszName) {
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  if (pManager) pManager->Play(pManager->GetIndex(pszName), 0);
}

// One fade step; a sum past either end stops the fade there.
void StepFade(int* pnAlpha, int* pnStep) {
  // A sum that lands exactly on 0 or 255 keeps its step, and the fade stops one call later. Going
  // from 255 in steps of -6, the alpha is 3 after 42 calls and the 43rd sets it to 0 and clears
  // the step.
  if (*pnStep == 0) return;
  const int nSum = *pnAlpha + *pnStep;
  if (nSum < 0) {
    *pnAlpha = 0;
    *pnStep = 0;
  } else if (nSum >= 256) {
    *pnAlpha = 255;
    *pnStep = 0;
  } else {
    *pnAlpha = nSum;
  }
}

}  // namespace

CGCmpBlackMask::CGCmpBlackMask() { ResetMaskMembers(); }

CGCmpBlackMask::~CGCmpBlackMask() { CGCmpBlackMask::Release(); }

void CGCmpBlackMask::ResetMaskMembers() {
  m_nMode = MODE_OFF;
  m_nMaskAlpha = 0;
  m_nMaskStep = 0;
  m_nCoverAlpha = 0;
  m_nCoverStep = 0;
  m_nContinueCursor = 1;
  m_nPauseCursor = 0;
}

int CGCmpBlackMask::ResetMembers() {
  CGCmpScript::ResetMembers();
  ResetMaskMembers();
  return 1;
}

int CGCmpBlackMask::Release() {
  ResetMaskMembers();
  return CGCmpScript::Release();
}

int CGCmpBlackMask::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  ResetMaskMembers();
  return 1;
}

int CGCmpBlackMask::Move(DWORD dwElapsed, float fTimeScale) {
  if (m_nMaskStep == 0 && m_nCoverStep == 0) {
    // An invisible mask at rest ends its mode, so whoever sets a mode must also set an alpha or
    // start a fade before the next Move. The cover is left as it is.
    if (m_nMaskAlpha == 0) {
      SetMode(MODE_OFF);
      return 1;
    }
    if (m_nMode == MODE_CONTINUE && !ControlContinue(dwElapsed, fTimeScale)) {
      WriteErrorLog("CGCmpBlackMask::Move : ゲームオーバーの制御に失敗しました。\n");
      return 0;
    }
    if (m_nMode == MODE_PAUSE && !ControlPause(dwElapsed, fTimeScale)) {
      WriteErrorLog("CGCmpBlackMask::Move : ポーズの制御に失敗しました。\n");
      return 0;
    }
  }
  // The fades step after the menus, so a fade started by a choice already moves in the same frame.
  StepFade(&m_nMaskAlpha, &m_nMaskStep);
  StepFade(&m_nCoverAlpha, &m_nCoverStep);
  CountFrame();
  return 1;
}

int CGCmpBlackMask::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const int nW = COverlayDraw::ViewWidth();
  const int nH = COverlayDraw::ViewHeight();
  const int nZMode = pDG->GetZBufferMode();
  pDG->SetZBufferMode(0);
  // Behind the two menus the mask reaches only 180 instead of 255, which keeps the game visible;
  // the logo, character and text still use the full alpha.
  const int nVeil = m_nMode == MODE_CONTINUE || m_nMode == MODE_PAUSE ? m_nMaskAlpha * 180 / 255 : m_nMaskAlpha;
  pDG->DrawSprite(pDG->GetSpriteIndex("BlackMask"), 0, 0, 0.0f, static_cast<float>(nW / 8),
                  static_cast<float>(nH / 8), COverlayDraw::WhiteUnder(nVeil), 0.0f);
  pDG->DrawSprite(pDG->GetSpriteIndex("MaskLogo"), 20, 20, 0.0f, 1.0f, 1.0f, COverlayDraw::WhiteUnder(m_nMaskAlpha), 0.0f);
  pDG->DrawSprite(pDG->GetSpriteIndex("MaskCharacter"), nW - 20, nH - 20, 0.0f, 1.0f, 1.0f,
                  COverlayDraw::WhiteUnder(m_nMaskAlpha), 0.0f);
  pDG->SetZBufferMode(nZMode);
  switch (m_nMode) {
    case MODE_FADE: DrawFade(dwElapsed, fTimeScale, nLayer); break;
    case MODE_RESULT: DrawResult(dwElapsed, fTimeScale, nLayer); break;
    case MODE_CONTINUE: DrawContinue(dwElapsed, fTimeScale, nLayer); break;
    case MODE_PAUSE: DrawPause(dwElapsed, fTimeScale, nLayer); break;
    default: break;
  }
  // The cover comes last so that it also hides the menu text. The depth mode is set again because
  // it was restored before the mode's own drawing.
  pDG->SetZBufferMode(0);
  pDG->DrawSprite(pDG->GetSpriteIndex("BlackMask"), 0, 0, 0.0f, static_cast<float>(nW / 8),
                  static_cast<float>(nH / 8), COverlayDraw::WhiteUnder(m_nCoverAlpha), 0.0f);
  pDG->SetZBufferMode(nZMode);
  return 1;
}

int CGCmpBlackMask::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(DRAW_LAYER, this)) {
    WriteErrorLog("CGCmpBlackMask::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

// Takes a copy of the figures, so later changes to the player status do not alter the result
// screen. Without a player status it returns 0 and the previous results stay.
int CGCmpBlackMask::StoreStageResult(int nNoMiss, int nItemCount) {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStatus) return 0;
  g_anStageResult[0] = pStatus->GetClearBonus();
  g_anStageResult[1] = pStatus->GetFlowLevelBonus();
  g_anStageResult[2] = pStatus->GetNoMissBonus(nNoMiss);
  g_anStageResult[3] = pStatus->GetItemBonus(nItemCount);
  const uint64_t u64Score = static_cast<uint64_t>(pStatus->GetScore());
  g_anStageResult[4] = static_cast<int>(static_cast<uint32_t>(u64Score));
  g_anStageResult[5] = static_cast<int>(static_cast<uint32_t>(u64Score >> 32));
  return 1;
}

int CGCmpBlackMask::SetMode(int nMode) {
  // The continue question stays until it is answered: a pause asked for in the frame it opens
  // would otherwise replace it and skip the continue.
  if (m_nMode == MODE_CONTINUE && nMode == MODE_PAUSE) return 1;
  // Each accepted call puts the cursors back to Yes and to returning to the game, even when the
  // mode does not change. Calling it every frame would therefore undo the player's selection.
  m_nMode = nMode;
  m_nContinueCursor = 1;
  m_nPauseCursor = 0;
  return 1;
}

int CGCmpBlackMask::GetMode() { return m_nMode; }

int CGCmpBlackMask::SetAlpha(int nAlpha) {
  m_nMaskAlpha = nAlpha;
  return 1;
}

int CGCmpBlackMask::GetAlpha() { return m_nMaskAlpha; }

int CGCmpBlackMask::SetCoverAlpha(int nAlpha) {
  m_nCoverAlpha = nAlpha;
  return 1;
}

int CGCmpBlackMask::GetCoverAlpha() { return m_nCoverAlpha; }

int CGCmpBlackMask::FadeIn(int nStep) {
  m_nMaskStep = nStep;
  return 1;
}

int CGCmpBlackMask::FadeOut(int nStep) {
  // Accepts a step of either sign and always lowers the alpha, whereas FadeIn uses the sign as
  // given.
  m_nMaskStep = -std::abs(nStep);
  return 1;
}

int CGCmpBlackMask::SetCoverFade(int nStep) {
  m_nCoverStep = nStep;
  return 1;
}

int CGCmpBlackMask::CoverFadeOut(int nStep) {
  m_nCoverStep = -std::abs(nStep);
  return 1;
}

// Looks at the mask alone, and is also 1 when no fade was ever started.
int CGCmpBlackMask::IsFadeDone() { return m_nMaskStep == 0 ? 1 : 0; }

int CGCmpBlackMask::IsCovered() { return m_nCoverAlpha == 255 ? 1 : 0; }

// The full cover counts as locked because its step is already 0 by then; without that test a menu
// could be answered again behind the black screen.
int CGCmpBlackMask::IsMenuLocked() const {
  return m_nMaskStep != 0 || m_nCoverStep != 0 || m_nCoverAlpha == 255 || m_nMaskAlpha == 0;
}

// Cursor 1 is Yes on the left and 0 is No on the right. No closes the cover; Yes refills the
// ships, fades the mask out and spends one credit. With no credit left, Yes only plays the sound
// and the question stays open. The running fade locks the menu, so one answer cannot spend two
// credits.
int CGCmpBlackMask::ControlContinue(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (IsMenuLocked()) return 1;
  const int nCursor = m_nContinueCursor;
  if (g_DIControl.IsRight())
    m_nContinueCursor = 0;
  else if (g_DIControl.IsLeft())
    m_nContinueCursor = 1;
  if (m_nContinueCursor != nCursor) PlayWav("Cursor");
  if (g_DIControl.IsTrigger(0)) {
    PlayWav("CursorDecide");
    if (m_nContinueCursor == 0) {
      SetCoverFade(6);
    } else if (g_nCreditLast > 0) {
      if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->SetJikiLeft(DEFAULT_JIKI_LEFT);
      FadeOut(6);
      g_nCreditLast--;
    }
  }
  return 1;
}

// Cursor 0 returns to the game by fading the mask out, after which Move ends the mode. Cursor 1
// gives up by closing the cover, and IsCovered reports 1 once it is full.
int CGCmpBlackMask::ControlPause(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (IsMenuLocked()) return 1;
  const int nCursor = m_nPauseCursor;
  if (g_DIControl.IsUp())
    m_nPauseCursor = 0;
  else if (g_DIControl.IsDown())
    m_nPauseCursor = 1;
  if (m_nPauseCursor != nCursor) PlayWav("Cursor");
  if (g_DIControl.IsTrigger(0)) {
    if (m_nPauseCursor == 1) {
      PlayWav("CursorDecide");
      SetCoverFade(6);
    } else {
      FadeOut(6);
    }
  }
  return 1;
}

int CGCmpBlackMask::DrawFade(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  COverlayDraw draw;
  if (!draw.Get()) return 1;
  draw.Sprite("MaskMessage", COverlayDraw::ViewWidth() / 2, COverlayDraw::ViewHeight() / 2, COverlayDraw::WhiteUnder(m_nMaskAlpha));
  return 1;
}

int CGCmpBlackMask::DrawResult(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  COverlayDraw draw;
  CDGControl* pDG = draw.Get();
  if (!pDG) return 1;
  const int nX = COverlayDraw::ViewWidth() / 2;
  const int nY = COverlayDraw::ViewHeight() / 2;
  const D3DCOLOR color = COverlayDraw::WhiteUnder(m_nMaskAlpha);
  draw.Sprite("StageClear", nX, nY, color);
  const int nDigit = pDG->GetSpriteIndex("Clear_0");
  // One value per line of the panel, 16 pixels apart from nY - 24 to nY + 40. The order must match
  // the captions in the StageClear picture.
  const int64_t an64Values[5] = {g_anStageResult[0], g_anStageResult[1], g_anStageResult[2], g_anStageResult[3],
                                 GetStageResultScore()};
  for (int i = 0; i < 5; i++)
    pDG->DrawSpriteNumber(nDigit, nX + 8, nY - 24 + 16 * i, 10, an64Values[i], 12, FALSE, color, 0.0f);
  draw.Sprite("ClickToNext", nX + 120, nY + 70, (static_cast<D3DCOLOR>(m_nMaskAlpha & 0xFF) << 24) | 0xFFD0D0);
  return 1;
}

int CGCmpBlackMask::DrawContinue(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  COverlayDraw draw;
  CDGControl* pDG = draw.Get();
  if (!pDG) return 1;
  const int nX = COverlayDraw::ViewWidth() / 2;
  const int nY = COverlayDraw::ViewHeight() / 2;
  const D3DCOLOR color = COverlayDraw::WhiteUnder(m_nMaskAlpha);
  draw.Sprite("GameOver", nX, nY, color);
  // A game set up with fewer than no continues has none to show.
  const int nCredits = g_nCreditLast > 0 ? g_nCreditLast : 0;
  pDG->DrawSpriteNumber(pDG->GetSpriteIndex("Clear_0"), nX + 42, nY + 37, 9, nCredits, 2, FALSE, color, 0.0f);
  if (m_nContinueCursor == 1)
    draw.Sprite("GO_Yes", nX - 41, nY + 6, color);
  else
    draw.Sprite("GO_No", nX + 10, nY + 6, color);
  return 1;
}

int CGCmpBlackMask::DrawPause(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  COverlayDraw draw;
  if (!draw.Get()) return 1;
  const int nX = COverlayDraw::ViewWidth() / 2;
  const int nY = COverlayDraw::ViewHeight() / 2;
  // The alpha is shared by the three lines, and only the colour below it changes: red marks the
  // line under the cursor.
  const D3DCOLOR alpha = static_cast<D3DCOLOR>(m_nMaskAlpha & 0xFF) << 24;
  draw.Sprite("Pause", nX, nY - 32, alpha | 0xFFFFFF);
  draw.Sprite("RetToGame", nX, nY, alpha | (m_nPauseCursor == 0 ? 0xFF0000 : 0xFFFFFF));
  draw.Sprite("GiveUpGame", nX, nY + 32, alpha | (m_nPauseCursor == 1 ? 0xFF0000 : 0xFFFFFF));
  return 1;
}

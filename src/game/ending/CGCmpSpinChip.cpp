/*
 * Animates a single sprite through arrival, stay and fade-out. SetInitialCondition gives it a
 * flight with start speed, target and end speed, and must follow Initialize, which puts the
 * defaults back. Move then drives position, height and alpha from the frame count, and Draw
 * combines them. The chip ends itself through SetExist(0).
 */
#include "game/ending/CGCmpSpinChip.h"

#include <cmath>

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/overlays/COverlayDraw.h"
#include "graphics/CDGControl.h"

CGCmpSpinChip::CGCmpSpinChip() { ResetChipMembers(); }

CGCmpSpinChip::~CGCmpSpinChip() { CGCmpSpinChip::Release(); }

void CGCmpSpinChip::ResetChipMembers() {
  m_nLayer = 0;
  m_nSprite = -1;
  m_fGrowth = 0.1f;
  m_fScaleX = 1.0f;
  m_fScaleY = 1.0f;
  m_nLife = 250;
  m_fFadeStep = 0.01f;
}

int CGCmpSpinChip::ResetMembers() {
  CGComponent::ResetMembers();
  ResetChipMembers();
  return 1;
}

int CGCmpSpinChip::Release() { return CGComponent::Release(); }

int CGCmpSpinChip::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  ResetChipMembers();
  return 1;
}

int CGCmpSpinChip::SetInitialCondition(int nSprite, int nLayer, float fX, float fY, float fEndVelX, float fEndVelY,
                                       float fScaleX, float fScaleY, int nLife, float fFadeStep) {
  m_nSprite = nSprite;
  m_nLayer = nLayer;
  // A chip right of the middle comes from its left, one left of it from its right.
  const float afStart[6] = {fX > 400.0f ? 40.0f : -40.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.8f};
  const float afTarget[6] = {fX, fY, 0.0f, 0.0f, 0.0f, 0.0f};
  const float afEnd[6] = {fEndVelX, fEndVelY, 0.0f, 0.0f, 0.0f, 0.0f};
  if (!SetFrameInCondition(ARRIVAL_FRAME, afStart, afTarget, afEnd)) {
    WriteErrorLog("CGCmpSpinChip::SetInitialCondition : フレームイン条件の設定に失敗しました。\n");
    return 0;
  }
  m_fScaleX = fScaleX;
  m_fScaleY = fScaleY;
  m_nLife = nLife;
  m_fFadeStep = fFadeStep;
  return 1;
}

int CGCmpSpinChip::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  // Taken before CountFrame, so the tests below all see the same frame number.
  const int nFrame = GetFrameCount();
  CalculateNextState(fTimeScale);
  // The flight's last step lands the chip upright: from the arrival on it only drifts.
  if (nFrame == ARRIVAL_FRAME - 1) {
    StopAcc();
    SetVel(5, 0.0f);
    SetPos(5, 0.0f);
  }
  // Height starts at 0.1 and gains 0.1 per frame from frame 41, so it is full at about frame 49,
  // before the landing.
  if (nFrame > 40) {
    m_fGrowth += 0.1f;
    if (m_fGrowth > 1.0f) m_fGrowth = 1.0f;
    if (m_fGrowth < 0.0f) m_fGrowth = 0.0f;
  }
  if (nFrame == 0) SetAlpha(0.0f);
  // The step is 1/60: frames 0 to 59 bring alpha from 0 to 1 just as the flight ends.
  if (nFrame < ARRIVAL_FRAME) AddAlpha(0.016666668f);
  if (nFrame > m_nLife) {
    // The absolute value makes the chip fade whichever sign the step was given; a step of 0 would
    // keep it forever.
    AddAlpha(-std::fabs(m_fFadeStep));
    if (GetAlphaByte() <= 0) SetExist(0);
  }
  return CountFrame();
}

int CGCmpSpinChip::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer == LAYER_DEBUG) return DrawDebugInfo(static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1)));
  if (nLayer != m_nLayer || m_nSprite < 0) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  pDG->DrawSprite(m_nSprite, static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1)), GetPos(5), m_fScaleX,
                  m_fScaleY * m_fGrowth, COverlayDraw::WhiteUnder(GetAlphaByte()), 0.0f);
  return 1;
}

int CGCmpSpinChip::DrawQueue() {
  if (m_pStage) {
    m_pStage->RegistDrawQueue(m_nLayer, this);
    m_pStage->RegistDrawQueue(LAYER_DEBUG, this);
  }
  return 1;
}

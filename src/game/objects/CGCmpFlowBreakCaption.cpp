/*
 * Slides a caption sprite into place, holds it, then swells and fades it, with an optional motion
 * blur on the stage. Enter or EnterSlow loads the slide into the inherited motion state, and Move
 * steps that state each frame. The x velocity falling to zero is the only sign of arrival that
 * Move looks at. Draw puts the sprite out on the one layer that DrawQueue registers.
 */
#include "game/objects/CGCmpFlowBreakCaption.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/common/CGStageCommon.h"
#include "graphics/CDGControl.h"

namespace {

constexpr int kBlurStrength = 200;

}  // namespace

CGCmpFlowBreakCaption::CGCmpFlowBreakCaption() : m_fScale(1.0f), m_nHoldCount(0) {}

CGCmpFlowBreakCaption::~CGCmpFlowBreakCaption() { CGCmpFlowBreakCaption::Release(); }

int CGCmpFlowBreakCaption::ResetMembers() {
  m_fScale = 1.0f;
  m_nHoldCount = 0;
  return 1;
}

int CGCmpFlowBreakCaption::Release() {
  CGCmpFlowBreakCaption::ResetMembers();
  return CGCmpScript::Release();
}

int CGCmpFlowBreakCaption::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  m_fScale = 1.0f;
  m_nHoldCount = 0;
  return 1;
}

int CGCmpFlowBreakCaption::EnterFrom(float fStartVelocity, float fX, float fY) {
  const float afStartVel[6] = {fStartVelocity, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  const float afTarget[6] = {fX, fY, 0.0f, 0.0f, 0.0f, 0.0f};
  const float afEndVel[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  return SetFrameInCondition(ENTER_FRAMES, afStartVel, afTarget, afEndVel);
}

int CGCmpFlowBreakCaption::Enter(float fX, float fY) { return EnterFrom(80.0f, fX, fY); }

int CGCmpFlowBreakCaption::EnterSlow(float fX, float fY) { return EnterFrom(4.0f, fX, fY); }

int CGCmpFlowBreakCaption::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage);
  // The count is still 0 only in the first Move, because CountFrame runs at the end, so the blur
  // starts once.
  if (GetFrameCount() == 0 && FLOW_BREAK_MOTION_BLUR == 1 && pStage) pStage->StartMotionBlur(kBlurStrength);
  CalculateNextState(fTimeScale);
  // The slide runs toward positive x, so a velocity at or below zero means arrival. Clearing the
  // acceleration too keeps leftover braking from pulling the caption back to the left.
  if (GetVel(0) <= 0.0f) {
    SetVel(0, 0.0f);
    SetAcc(0, 0.0f);
    m_nHoldCount++;
  }
  // The 41st held frame starts the fade. From alpha 1 it lasts about 20 frames, while the scale
  // grows to about 3.
  if (m_nHoldCount > HOLD_FRAMES) {
    m_fScale += 0.1f;
    AddAlpha(-0.05f);
    if (GetAlpha() <= 0.0f) {
      if (pStage) pStage->SetMotionBlur(0, 8, 1);
      SetExist(0);
    }
  }
  CountFrame();
  return 1;
}

int CGCmpFlowBreakCaption::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_CAPTION, this)) {
    WriteErrorLog("CGCmpFlowBreakCaption::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpFlowBreakCaption::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != LAYER_CAPTION) return 1;
  const int nZ = pDG->GetZBufferMode();
  pDG->SetZBufferMode(0);
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
  pDG->DrawSprite(CGCommonResource::Get(CGCommonResource::SPR_KORUNE_BOMB_CUT), static_cast<int>(GetPos(0)),
                  static_cast<int>(GetPos(1)), 0.0f, m_fScale, m_fScale, color, 0.0f);
  pDG->SetZBufferMode(nZ);
  return 1;
}

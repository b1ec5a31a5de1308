/*
 * Shows one of three banners, picked by a code that also indexes the sprite table. Initialize
 * clears the code, so SetCode must come after it; SetCode also puts the banner at its starting
 * point. Move then slides, holds, swells and fades it, and removes a component that has no valid
 * code. The time scale is ignored, so the banner keeps its pace when the game slows.
 */
#include "game/objects/CGCmpMessage.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

// The banner enters at the right and stops in the middle of the view, in screen pixels.
constexpr float kStartX = 600.0f;
constexpr float kStartY = 180.0f;
constexpr float kRestX = 320.0f;
constexpr float kSlideStep = 16.0f;

// The codes must stay consecutive, since this range check also guards the index into DrawBanner's
// table.
bool IsCode(int nCode) { return nCode >= CGCmpMessage::CODE_FLOW_BREAK_READY && nCode <= CGCmpMessage::CODE_MAX_POWER; }

}  // namespace

CGCmpMessage::CGCmpMessage() : m_nCode(CODE_NONE), m_fScale(1.0f), m_nHoldCount(0) {}

CGCmpMessage::~CGCmpMessage() { CGCmpMessage::Release(); }

int CGCmpMessage::ResetMembers() {
  m_nCode = CODE_NONE;
  m_fScale = 1.0f;
  m_nHoldCount = 0;
  return 1;
}

int CGCmpMessage::Release() {
  CGCmpMessage::ResetMembers();
  return CGCmpScript::Release();
}

int CGCmpMessage::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  m_nCode = CODE_NONE;
  m_fScale = 1.0f;
  m_nHoldCount = 0;
  return 1;
}

int CGCmpMessage::SetCode(int nCode) {
  if (!IsCode(nCode)) return 0;
  m_nCode = nCode;
  return SetPos(kStartX, kStartY, 0.0f);
}

int CGCmpMessage::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (IsCode(m_nCode)) {
    MoveBanner();
  } else {
    SetExist(0);
  }
  CountFrame();
  return 1;
}

int CGCmpMessage::MoveBanner() {
  PosTo(0, kRestX, kSlideStep, nullptr);
  // The exact comparison needs PosTo to land on the target itself. The way is 280 pixels in steps
  // of 16, or 17.5 steps, so the 18th has to be a short one.
  if (GetPos(0) == kRestX) m_nHoldCount++;
  // The fade begins with the 41st frame at rest; from alpha 1 it takes about 20 frames and swells
  // the banner to about 5 times its size.
  if (m_nHoldCount > HOLD_FRAMES) {
    m_fScale += 0.2f;
    AddAlpha(-0.05f);
    if (GetAlpha() <= 0.0f) SetExist(0);
  }
  return 1;
}

int CGCmpMessage::DrawQueue() {
  if (!IsCode(m_nCode)) return 1;
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_BANNER, this)) {
    WriteErrorLog("CGCmpMessage::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpMessage::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (!IsCode(m_nCode)) {
    SetExist(0);
    return 1;
  }
  return nLayer == LAYER_BANNER ? DrawBanner() : 1;
}

// Needs a valid m_nCode, which Draw checks before calling. The table below must keep the order of
// the codes.
int CGCmpMessage::DrawBanner() {
  static const int s_anSprites[3] = {CGCommonResource::SPR_FLOW_BREAK_READY, CGCommonResource::SPR_POWER_UP,
                                     CGCommonResource::SPR_MAX_POWER};
  CDGControl* pDG = CDGControl::GetInstance();
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
  if (!pDG || !pDG->DrawSprite(CGCommonResource::Get(s_anSprites[m_nCode]), static_cast<int>(GetPos(0)),
                               static_cast<int>(GetPos(1)), 0.0f, m_fScale, m_fScale, color, 0.0f)) {
    WriteErrorLog("CGCmpMessage::Draw : 描画に失敗しました\n");
    return 0;
  }
  return 1;
}

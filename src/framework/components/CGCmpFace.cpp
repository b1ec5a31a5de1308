/*
 * Runs a face through entering, shown and leaving, with Move doing the work of the current mode
 * once per call. Enter and Leave set the mode, restart the frame counter and give the base
 * component its motion; Move then changes position and alpha together. Draw turns the resulting
 * position and alpha into one sprite. The last fading step clears the exist flag, after which
 * handles to the face answer null.
 */
#include "framework/components/CGCmpFace.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

namespace {

// A full fade takes about 60 moves, but entering lasts 30 frames: alpha is near one half when the
// slide ends, and MODE_SHOWN then sets it straight to 1.0.
constexpr float kAlphaStep = 1.0f / 60.0f;

}  // namespace

CGCmpFace::CGCmpFace() : m_spLife(std::make_shared<const char>('\0')) { CGCmpFace::ResetMembers(); }

CGCmpFace::~CGCmpFace() { CGCmpFace::Release(); }

int CGCmpFace::ResetMembers() {
  m_nMode = MODE_NONE;
  m_nPattern = -1;
  m_fScaleX = 1.0f;
  m_fScaleY = 1.0f;
  return 1;
}

int CGCmpFace::Release() {
  CGCmpFace::ResetMembers();
  return CGComponent::Release();
}

int CGCmpFace::Initialize() {
  m_nPattern = -1;
  m_fScaleX = 1.0f;
  m_fScaleY = 1.0f;
  return CGComponent::Initialize();
}

int CGCmpFace::GetMode() { return m_nMode; }

int CGCmpFace::SetPattern(int nIndex) {
  m_nPattern = nIndex;
  return 1;
}

int CGCmpFace::SetScaleX(float fValue) {
  m_fScaleX = fValue;
  return 1;
}

int CGCmpFace::Enter(float fStartVelX, float fX, float fY) {
  m_nMode = MODE_ENTERING;
  // Move ends the slide when the counter equals ENTER_FRAMES, so it has to start from 0 here.
  SetFrameCount(0);
  const float afStart[6] = {fStartVelX, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  const float afTarget[6] = {fX, fY, 0.0f, 0.0f, 0.0f, 0.0f};
  const float afEnd[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  if (!SetFrameInCondition(ENTER_FRAMES, afStart, afTarget, afEnd)) return 0;
  return SetAlpha(0.0f);
}

// The start velocity points into the scene: a positive x velocity carries the face rightwards,
// from the left side.
int CGCmpFace::EnterFromLeft(float fX, float fY) { return Enter(80.0f, fX, fY); }

int CGCmpFace::EnterFromRight(float fX, float fY) { return Enter(-80.0f, fX, fY); }

int CGCmpFace::Leave(float fAccX) {
  m_nMode = MODE_LEAVING;
  SetFrameCount(0);
  // Leaving sets an acceleration on x and no velocity, so the sign alone picks the side.
  return SetAcc(0, fAccX);
}

int CGCmpFace::LeaveToLeft() { return Leave(-0.1f); }

int CGCmpFace::LeaveToRight() { return Leave(0.1f); }

int CGCmpFace::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  switch (m_nMode) {
    case MODE_ENTERING:
      if (m_nFrameCount == ENTER_FRAMES) {
        StopMove();
        m_nMode = MODE_SHOWN;
      }
      CalculateNextState(fTimeScale);
      AddAlpha(kAlphaStep);
      break;
    case MODE_SHOWN:
      SetAlpha(1.0f);
      break;
    case MODE_LEAVING:
      CalculateNextState(fTimeScale);
      AddAlpha(-kAlphaStep);
      if (GetAlphaByte() <= 0) SetExist(0);
      break;
    default:
      break;
  }
  CountFrame();
  return 1;
}

int CGCmpFace::DrawQueue() {
  if (!m_pStage) return 1;
  m_pStage->RegistDrawQueue(LAYER, this);
  m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this);
  return 1;
}

int CGCmpFace::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer == CGStage::LAYER_DEBUG) return DrawDebugInfo2D();
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  const BOOL bCull = pDG->GetCullMode();
  // Mirroring with a scale of -1.0 reverses the winding of the sprite, which culling would
  // discard. The earlier mode is put back after drawing.
  if (!pDG->SetCullMode(0)) {
    WriteErrorLog("CGCmpFace::Draw : CullingMode取得に失敗しました。\n");
    return 0;
  }
  if (m_nPattern >= 0) {
    // Alpha fills the top byte over white, so the texture keeps its colours: an alpha byte of 128
    // gives 0x80FFFFFF.
    const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
    pDG->DrawSprite(m_nPattern, static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1)), GetPos(5), m_fScaleX,
                    m_fScaleY, color, 0.0f);
  }
  if (!pDG->SetCullMode(bCull ? 1 : 0)) {
    WriteErrorLog("CGCmpFace::Draw : CullingMode設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

/*
 * Steps a sprite through a run of consecutive patterns. Configure has to follow Initialize, which
 * resets the settings, and Move fails until the pattern count and the frames per pattern are
 * positive. Move picks the pattern, advances the motion, then counts the frame and ends the
 * component once its lifetime is reached. DrawQueue registers it with the stage, and Draw paints
 * the state that Move left.
 */
#include "framework/components/CGCmp2DAnim.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

CGCmp2DAnim::CGCmp2DAnim() { ResetAnimMembers(); }

CGCmp2DAnim::~CGCmp2DAnim() { CGCmp2DAnim::Release(); }

void CGCmp2DAnim::ResetAnimMembers() {
  m_nFirstPattern = -1;
  m_fScaleX = 1.0f;
  m_fScaleY = 1.0f;
  m_nLayer = -1;
  // Not left from an earlier life: a reused component would project screen pixels.
  m_bProjected = 0;
  m_nLifetime = 0;
  m_nPatternCount = 0;
  m_nFramesPerPattern = 0;
  m_nCurrentPattern = -1;
}

int CGCmp2DAnim::ResetMembers() {
  ResetAnimMembers();
  return 1;
}

int CGCmp2DAnim::Release() {
  ResetAnimMembers();
  return CGComponent::Release();
}

int CGCmp2DAnim::Initialize() {
  ResetAnimMembers();
  return CGComponent::Initialize();
}

int CGCmp2DAnim::Configure(int nFirstPattern, float fScaleX, float fScaleY, int nLayer, int nLifetime,
                           int nPatternCount, int nFramesPerPattern, int bProjected) {
  m_nFirstPattern = nFirstPattern;
  m_fScaleX = fScaleX;
  m_fScaleY = fScaleY;
  m_nLayer = nLayer;
  m_nLifetime = nLifetime;
  m_nPatternCount = nPatternCount;
  m_nFramesPerPattern = nFramesPerPattern;
  m_bProjected = bProjected;
  m_nCurrentPattern = nFirstPattern;
  return 1;
}

int CGCmp2DAnim::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (m_nFramesPerPattern <= 0) {
    WriteErrorLog("CGCmp2DAnim : アニメーション切り替えステップ数が０になっています。\n");
    return 0;
  }
  if (m_nPatternCount <= 0) {
    WriteErrorLog("CGCmp2DAnim : 描画できるスプライトのパターン数が０になっています。\n");
    return 0;
  }
  // Frame 0 keeps the first pattern. With first pattern 20, 3 patterns and 4 frames each, 21 comes
  // at frame 4, 22 at frame 8 and 20 again at frame 12.
  if (m_nFrameCount != 0 && m_nFrameCount % m_nFramesPerPattern == 0) {
    m_nCurrentPattern++;
    if (m_nCurrentPattern > m_nFirstPattern + m_nPatternCount - 1) m_nCurrentPattern = m_nFirstPattern;
  }
  if (!CalculateNextState(1.0f)) return 0;
  CountFrame();
  if (m_nLifetime > 0 && m_nFrameCount >= m_nLifetime) SetExist(0);
  return 1;
}

int CGCmp2DAnim::DrawQueue() {
  if (!m_pStage) return 1;
  // A negative layer leaves only the debug entry in the queue.
  if (m_nLayer >= 0) m_pStage->RegistDrawQueue(m_nLayer, this);
  m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this);
  return 1;
}

int CGCmp2DAnim::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  int nX = static_cast<int>(GetPos(0));
  int nY = static_cast<int>(GetPos(1));
  if (m_bProjected == 1) pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  // The coordinate mode decides the sense of rotation: mode 0 takes the angle with its sign
  // reversed.
  const float fAngle = pDG->GetCoordMode() != 0 ? GetPos(5) : -GetPos(5);
  if (nLayer == m_nLayer) {
    // White leaves the sprite's colours as they are; an alpha byte of 128 gives 0x80FFFFFF.
    const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
    pDG->DrawSprite(m_nCurrentPattern, nX, nY, fAngle, m_fScaleX, m_fScaleY, color, 0.0f);
  }
  if (nLayer == CGStage::LAYER_DEBUG) DrawDebugInfo2D();
  return 1;
}

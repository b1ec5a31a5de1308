/*
 * Shows two full pictures one over the other, steered by a phase number from 0 to 5. Move advances
 * the phases and sets the two alphas, and Draw merely reads them. The phase tests are separate ifs
 * in rising order, so a phase that ends hands over within the same call. The frame count is set
 * back to 0 where a timed wait begins.
 */
#include "game/ending/CGCmpEndingPicture.h"

#include "framework/stage/CGStage.h"
#include "game/ending/CGEndingResource.h"
#include "game/overlays/COverlayDraw.h"
#include "graphics/CDGControl.h"

CGCmpEndingPicture::CGCmpEndingPicture() : m_nPhase(0), m_nAlpha1(0), m_nAlpha2(0) {}

CGCmpEndingPicture::~CGCmpEndingPicture() { CGCmpEndingPicture::Release(); }

int CGCmpEndingPicture::ResetMembers() {
  CGComponent::ResetMembers();
  m_nPhase = 0;
  m_nAlpha1 = 0;
  m_nAlpha2 = 0;
  return 1;
}

int CGCmpEndingPicture::Release() { return CGComponent::Release(); }

int CGCmpEndingPicture::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  m_nPhase = 0;
  m_nAlpha1 = 0;
  m_nAlpha2 = 0;
  return 1;
}

int CGCmpEndingPicture::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (m_nPhase == 0) {
    // One step of alpha on each fourth frame: 255 steps take a little over 1000 frames.
    if (GetFrameCount() % 4 == 0 && m_nAlpha1 < 255) ++m_nAlpha1;
    if (m_nAlpha1 >= 255) m_nPhase = 1;
  }
  if (m_nPhase == 1) {
    // Steps of 2 reach 254 after 127 frames, and the 128th gives 256, which is cut to 255.
    m_nAlpha2 += 2;
    if (m_nAlpha2 >= 255) {
      m_nAlpha2 = 255;
      m_nPhase = 2;
      SetFrameCount(0);
    }
  }
  if (m_nPhase == 2 && GetFrameCount() > 200) m_nPhase = 3;
  if (m_nPhase == 3) {
    // The first picture is dropped while the second still covers it at 255; otherwise it would
    // show through as the second fades.
    m_nAlpha1 = 0;
    if (GetFrameCount() % 2 == 0 && m_nAlpha2 > 0) --m_nAlpha2;
    if (m_nAlpha2 <= 0) {
      m_nPhase = 4;
      SetFrameCount(0);
    }
  }
  if (m_nPhase == 4 && GetFrameCount() > 100) m_nPhase = 5;
  if (m_nPhase == 5) SetExist(0);
  return CountFrame();
}

int CGCmpEndingPicture::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const CGEndingResource& res = CGEndingResource::Get();
  pDG->DrawSprite(res.nSleep1, 0, 0, 0.0f, 1.0f, 1.0f, COverlayDraw::WhiteUnder(m_nAlpha1), 0.0f);
  pDG->DrawSprite(res.nSleep2, 0, 0, 0.0f, 1.0f, 1.0f, COverlayDraw::WhiteUnder(m_nAlpha2), 0.0f);
  return 1;
}

int CGCmpEndingPicture::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

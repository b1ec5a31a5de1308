/*
 * Draws one sprite per call, with the pattern and the end of life both worked out from the
 * component's move count, so the drawer keeps no counter of its own.
 */
#include "framework/drawers/CGDrw2DAnim.h"

#include "framework/core/CGComponent.h"
#include "graphics/CDGControl.h"

CGDrw2DAnim::CGDrw2DAnim()
    : m_nPattern(-1),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_bProject(0),
      m_nFrames(0),
      m_nPatternCount(1),
      m_nPatternInterval(1) {}

CGDrw2DAnim::~CGDrw2DAnim() = default;

int CGDrw2DAnim::Configure(int nPattern, float fScaleX, float fScaleY, int nFrames, int nPatternCount,
                           int nPatternInterval, int bProject) {
  m_nPattern = nPattern;
  m_fScaleX = fScaleX;
  m_fScaleY = fScaleY;
  m_nFrames = nFrames;
  m_nPatternCount = nPatternCount;
  m_nPatternInterval = nPatternInterval;
  m_bProject = bProject;
  return 1;
}

int CGDrw2DAnim::GetCurrentPattern() const {
  if (m_nPatternCount < 2 || !m_pComponent) return m_nPattern;
  // The first move shows the first pattern: with pattern 20, count 3 and interval 4, move counts 1
  // to 4 show 20, 5 to 8 show 21, and 13 wraps back to 20.
  int n = m_pComponent->GetMoveCount() - 1;
  if (n < 0) n = 0;
  const int nInterval = m_nPatternInterval < 1 ? 1 : m_nPatternInterval;
  return m_nPattern + (n / nInterval) % m_nPatternCount;
}

int CGDrw2DAnim::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (IsOffLayer(nLayer)) return 1;
  if (!m_pComponent) return 1;
  const int nPattern = GetCurrentPattern();
  int nX = static_cast<int>(m_pComponent->GetPos(0));
  int nY = static_cast<int>(m_pComponent->GetPos(1));
  CDGControl* pDG = CDGControl::GetInstance();
  if (pDG) {
    if (m_bProject == 1)
      pDG->WorldToScreen(m_pComponent->GetPos(0), m_pComponent->GetPos(1), m_pComponent->GetPos(2), &nX, &nY);
    // Alpha goes into the top byte over white, so only transparency changes: alpha 128 gives
    // 0x80FFFFFF.
    const D3DCOLOR color = (static_cast<D3DCOLOR>(m_pComponent->GetAlphaByte()) << 24) | 0xFFFFFFu;
    pDG->DrawSprite(nPattern, nX, nY, m_pComponent->GetPos(5), m_fScaleX, m_fScaleY, color, 0.0f);
  }
  // Tested after drawing, so the sprite is still drawn on its last count, but not on a call for
  // another layer, which returned earlier.
  if (m_nFrames > 0 && m_pComponent->GetMoveCount() >= m_nFrames) m_pComponent->SetExist(0);
  return 1;
}

/*
 * Saves the Z-buffer mode on construction and puts it back on destruction, so the object must live
 * until its panel's last sprite is drawn. The static helpers need no instance, and the view sizes
 * are 0 without a screen mode.
 */
#include "game/overlays/COverlayDraw.h"

#include "foundation/CGScreenMode.h"

COverlayDraw::COverlayDraw() : m_pDG(CDGControl::GetInstance()), m_nZMode(0) {
  if (!m_pDG) return;
  m_nZMode = m_pDG->GetZBufferMode();
  m_pDG->SetZBufferMode(0);
}

COverlayDraw::~COverlayDraw() {
  if (m_pDG) m_pDG->SetZBufferMode(m_nZMode);
}

void COverlayDraw::Sprite(const char* pszName, int nX, int nY, D3DCOLOR color) const {
  if (m_pDG) m_pDG->DrawSprite(m_pDG->GetSpriteIndex(pszName), nX, nY, 0.0f, 1.0f, 1.0f, color, 0.0f);
}

int COverlayDraw::ViewWidth() {
  CGScreenMode* pMode = CGScreenMode::GetInstance();
  return pMode ? pMode->GetViewRect()->right - pMode->GetViewRect()->left : 0;
}

int COverlayDraw::ViewHeight() {
  CGScreenMode* pMode = CGScreenMode::GetInstance();
  return pMode ? pMode->GetViewRect()->bottom - pMode->GetViewRect()->top : 0;
}

// 300 gives 0xFFFFFFFF and -5 gives 0x00FFFFFF.
D3DCOLOR COverlayDraw::WhiteUnder(int nAlpha) {
  const int nByte = nAlpha < 0 ? 0 : nAlpha > 255 ? 255 : nAlpha;
  return (static_cast<D3DCOLOR>(nByte) << 24) | 0xFFFFFF;
}

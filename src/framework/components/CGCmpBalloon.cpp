/*
 * Shows a speech balloon that grows open, stays and shrinks shut, with lines of text over its
 * sprite. Open and Close only set the mode and the starting values; Move, called once a frame,
 * changes the vertical scale, copies it to the alpha while opening or closing, and ends the
 * component when the closing alpha reaches 0. Draw paints the sprite from those values and adds
 * the text only in the shown mode.
 */
#include "framework/components/CGCmpBalloon.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

CGCmpBalloon::CGCmpBalloon() : m_aLines(10), m_spLife(std::make_shared<const char>('\0')) { ResetBalloonMembers(); }

CGCmpBalloon::~CGCmpBalloon() { CGCmpBalloon::Release(); }

void CGCmpBalloon::ResetBalloonMembers() {
  m_nMode = MODE_NONE;
  m_bFlipVertical = 0;
  m_bFlipHorizontal = 0;
  m_nPattern = -1;
  m_fScaleX = 1.0f;
  m_fScaleY = 1.0f;
  m_nTextWindow = -1;
  m_TextColor = 0xFFD07070;
  m_ShadowColor = 0xFF000000;
  m_nTextOffsetX = -128;
  m_aLines.Clear();
}

int CGCmpBalloon::ResetMembers() {
  ResetBalloonMembers();
  return 1;
}

int CGCmpBalloon::Release() {
  ResetBalloonMembers();
  return CGComponent::Release();
}

int CGCmpBalloon::Initialize() {
  ResetBalloonMembers();
  return CGComponent::Initialize();
}

int CGCmpBalloon::GetMode() { return m_nMode; }

int CGCmpBalloon::SetPattern(int nIndex) {
  m_nPattern = nIndex;
  return 1;
}

int CGCmpBalloon::SetTextWindow(int nIndex) {
  m_nTextWindow = nIndex;
  return 1;
}

int CGCmpBalloon::SetTextColor(D3DCOLOR color) {
  m_TextColor = color;
  return 1;
}

int CGCmpBalloon::SetShadowColor(D3DCOLOR color) {
  m_ShadowColor = color;
  return 1;
}

int CGCmpBalloon::SetTextOffsetX(int nOffset) {
  m_nTextOffsetX = nOffset;
  return 1;
}

int CGCmpBalloon::FlipVertical() {
  m_bFlipVertical = m_bFlipVertical == 0 ? 1 : 0;
  return 1;
}

int CGCmpBalloon::FlipHorizontal() {
  m_bFlipHorizontal = m_bFlipHorizontal == 0 ? 1 : 0;
  return 1;
}

// The texts are copied, so the caller keeps its list; null entries are dropped and a null list
// just clears. A failed copy returns 0 with the earlier lines kept.
int CGCmpBalloon::SetLines(const DPtrArray<CGString>* pLines) {
  m_aLines.Clear();
  if (!pLines) return 1;
  for (int i = 0; i < pLines->GetCount(); i++) {
    const CGString* pText = pLines->GetAt(i);
    if (pText && m_aLines.Add(*pText) < 0) return 0;
  }
  return 1;
}

int CGCmpBalloon::ClearLines() {
  m_aLines.Clear();
  return 1;
}

int CGCmpBalloon::AddLine(const char* pszText) { return m_aLines.Add(CGString(pszText)) < 0 ? 0 : 1; }

// The frame count has to restart here, because Move measures the opening by it.
int CGCmpBalloon::Open(float fX, float fY) {
  m_nMode = MODE_OPENING;
  SetFrameCount(0);
  SetPos(fX, fY, 0.0f);
  m_fScaleY = 0.0f;
  return SetAlpha(0.0f);
}

// The scale is left alone, so a balloon closed half open shrinks from where it stands.
int CGCmpBalloon::Close() {
  m_nMode = MODE_CLOSING;
  SetFrameCount(0);
  return 1;
}

int CGCmpBalloon::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  switch (m_nMode) {
    case MODE_OPENING:
      if (m_nFrameCount == 0) m_fScaleY = 0.0f;
      if (m_nFrameCount < OPEN_FRAMES) {
        m_fScaleY += 0.1f;
      } else {
        // Repeated float steps of 0.1 need not sum to exactly 1, so the full scale is set
        // outright.
        m_fScaleY = 1.0f;
        m_nMode = MODE_SHOWN;
      }
      CalculateNextState(fTimeScale);
      SetAlpha(m_fScaleY);
      break;
    case MODE_SHOWN:
      m_fScaleY = 1.0f;
      CalculateNextState(fTimeScale);
      break;
    case MODE_CLOSING:
      m_fScaleY -= 0.1f;
      if (m_fScaleY < 0.0f) m_fScaleY = 0.0f;
      CalculateNextState(fTimeScale);
      SetAlpha(m_fScaleY);
      // Ten steps of 0.1 leave a float residue above 0 that no pixel shows.
      if (GetAlphaByte() <= 0) SetExist(0);
      break;
    // Before Open the balloon neither moves nor fades, though its frames are still counted.
    default:
      break;
  }
  CountFrame();
  return 1;
}

int CGCmpBalloon::DrawQueue() {
  if (!m_pStage) return 1;
  m_pStage->RegistDrawQueue(LAYER, this);
  m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this);
  return 1;
}

int CGCmpBalloon::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer == CGStage::LAYER_DEBUG) return DrawDebugInfo2D();
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  const BOOL bCull = pDG->GetCullMode();
  // A negative scale mirrors the sprite and reverses its winding, which culling could discard, so
  // culling is off for this draw and then put back.
  pDG->SetCullMode(0);
  if (m_nPattern >= 0) {
    const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
    pDG->DrawSprite(m_nPattern, static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1)), GetPos(5),
                    m_bFlipHorizontal == 1 ? -m_fScaleX : m_fScaleX, m_bFlipVertical == 1 ? -m_fScaleY : m_fScaleY,
                    color, 0.0f);
  }
  pDG->SetCullMode(bCull ? 1 : 0);
  if (m_nMode == MODE_SHOWN) DrawLines(pDG);
  return 1;
}

void CGCmpBalloon::DrawLines(CDGControl* pDG) {
  const int nCount = m_aLines.GetCount();
  const int nHeight = m_nTextWindow >= 0 ? pDG->GetCharHeight(m_nTextWindow) : -1;
  if (nCount == 0 || nHeight < 0) return;
  // Gaps lie between lines only, so the last is taken off: 3 lines of height 16 with a gap of 4
  // would make 56, and the text would start 28 above the balloon's y.
  const int nBlock = nCount * (nHeight + LINE_GAP) - LINE_GAP;
  const int nX = static_cast<int>(GetPos(0)) + m_nTextOffsetX;
  int nY = static_cast<int>(GetPos(1)) - nBlock / 2;
  for (int i = 0; i < nCount; i++) {
    const CGString* pText = m_aLines.GetAt(i);
    if (pText && pText->GetString())
      pDG->DrawStringShadow(m_nTextWindow, pText->GetString(), nX, nY, m_TextColor, m_ShadowColor);
    // A line without text still takes its height, so the lines below keep their places.
    nY += nHeight + LINE_GAP;
  }
}

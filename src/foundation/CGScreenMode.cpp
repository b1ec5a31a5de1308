/*
 * Holds one shared set of display settings; nothing here touches the display itself. The first
 * GetInstance creates it windowed at 640 x 480 and 60 Hz, with a view of the same size. The
 * setters store what they get unchecked, and GetViewAspect works from the edges that SetViewRect
 * stored.
 */
#include "foundation/CGScreenMode.h"

#include <new>

#include "foundation/Numeric.h"

namespace {
CGScreenMode* s_pScreenMode = nullptr;
}  // namespace

CGScreenMode* CGScreenMode::GetInstance() {
  if (!s_pScreenMode) {
    s_pScreenMode = new (std::nothrow) CGScreenMode;
    if (s_pScreenMode) s_pScreenMode->Initialize();
  }
  return s_pScreenMode;
}

int CGScreenMode::ReleaseInstance() {
  // Deleting null does nothing, so a second call does no harm; pointers handed out earlier are
  // dead afterwards.
  delete s_pScreenMode;
  s_pScreenMode = nullptr;
  return 1;
}

CGScreenMode::CGScreenMode() { Release(); }

CGScreenMode::~CGScreenMode() { Release(); }

int CGScreenMode::Initialize() {
  Release();
  m_nWidth = 640;
  m_nHeight = 480;
  m_nRefreshRate = 60;
  SetViewRect(0, 0, 640, 480);
  return 1;
}

int CGScreenMode::Release() {
  m_nFullScreen = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nRefreshRate = 0;
  m_rcView = RECT{0, 0, 0, 0};
  m_nViewWidth = 0;
  m_nViewHeight = 0;
  return 1;
}

int CGScreenMode::SetFullScreen(int nFullScreen) {
  m_nFullScreen = nFullScreen;
  return 1;
}

int CGScreenMode::SetWidth(int nWidth) {
  m_nWidth = nWidth;
  return 1;
}

int CGScreenMode::SetHeight(int nHeight) {
  m_nHeight = nHeight;
  return 1;
}

int CGScreenMode::SetRefreshRate(int nRefreshRate) {
  m_nRefreshRate = nRefreshRate;
  return 1;
}

int CGScreenMode::SetViewRect(int nX, int nY, int nWidth, int nHeight) {
  m_rcView.left = nX;
  m_rcView.top = nY;
  // Right and bottom lie one past the view: x 10 and width 300 give right 310. The 64-bit sum
  // keeps the addition from overflowing.
  m_rcView.right = WrapToInt(int64_t{nX} + nWidth);
  m_rcView.bottom = WrapToInt(int64_t{nY} + nHeight);
  m_nViewWidth = nWidth;
  m_nViewHeight = nHeight;
  return 1;
}

float CGScreenMode::GetViewAspect() const {
  const int nHeight = WrapToInt(int64_t{m_rcView.bottom} - m_rcView.top);
  // Avoids a division by zero.
  if (nHeight == 0) return 1.0f;
  return static_cast<float>(WrapToInt(int64_t{m_rcView.right} - m_rcView.left)) / static_cast<float>(nHeight);
}

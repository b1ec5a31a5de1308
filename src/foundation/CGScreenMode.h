#pragma once
// The display mode in use: full screen or windowed, back-buffer size, full-screen refresh rate
// and the view rectangle where the game is drawn. One instance, filled by the shell before the
// window exists.

#include "foundation/CGObject.h"
#include "platform/win32/Types.h"

class CGScreenMode : public CGObject {
 public:
  // Created on first use with the defaults of Initialize; null when it cannot be allocated.
  static CGScreenMode* GetInstance();
  static int ReleaseInstance();

  CGScreenMode();
  ~CGScreenMode() override;

  int Initialize();
  int Release();

  int GetFullScreen() const { return m_nFullScreen; }
  int SetFullScreen(int nFullScreen);
  int GetWidth() const { return m_nWidth; }
  int SetWidth(int nWidth);
  int GetHeight() const { return m_nHeight; }
  int SetHeight(int nHeight);
  int GetRefreshRate() const { return m_nRefreshRate; }
  int SetRefreshRate(int nRefreshRate);

  RECT* GetViewRect() { return &m_rcView; }
  int SetViewRect(int nX, int nY, int nWidth, int nHeight);
  // Width over height of the view rectangle; 1 for a rectangle without height.
  float GetViewAspect() const;

 private:
  int m_nFullScreen;
  int m_nWidth;
  int m_nHeight;
  int m_nRefreshRate;
  RECT m_rcView;
  int m_nViewWidth;
  int m_nViewHeight;
};

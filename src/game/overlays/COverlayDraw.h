#pragma once
// The overlays' drawing: the view size of the screen mode, white under an alpha, and a scope that
// switches the Z test off for 2D panels and restores it.

#include "graphics/CDGControl.h"

class COverlayDraw {
 public:
  COverlayDraw();
  ~COverlayDraw();
  COverlayDraw(const COverlayDraw&) = delete;
  COverlayDraw& operator=(const COverlayDraw&) = delete;

  // Null without a graphics object.
  CDGControl* Get() const { return m_pDG; }
  // A sprite by name at scale 1, angle 0, z 0.
  void Sprite(const char* pszName, int nX, int nY, D3DCOLOR color) const;

  static int ViewWidth();
  static int ViewHeight();
  // White under the alpha byte, alpha clamped to 0..255.
  static D3DCOLOR WhiteUnder(int nAlpha);

 private:
  CDGControl* m_pDG;
  int m_nZMode;
};

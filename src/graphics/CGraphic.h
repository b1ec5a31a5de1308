#pragma once
// A named screen window that shows a scrolled texture, optionally tiling it along each axis:
// backdrops and scrolling panels. Its rectangle is in screen pixels.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGString.h"
#include "graphics/C2DObject.h"

class CGraphic : public C2DObject {
 public:
  CGraphic();
  ~CGraphic() override;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }
  BOOL SetWrap(BOOL bWrapX, BOOL bWrapY);
  BOOL GetWrapX() const { return m_bWrapX; }
  BOOL GetWrapY() const { return m_bWrapY; }

  // Fills the rectangle with the texture, texel (scrollX, scrollY) at its top-left corner; with
  // wrap the texture repeats along that axis, without it one tile is drawn. A texture without
  // size draws nothing.
  BOOL Draw(DeviceInfo* pDeviceInfo, int nScrollX, int nScrollY, D3DCOLOR color, float fZ);
  // The same with every texel magnified to scaleX x scaleY pixels; scales below 1 draw nothing.
  BOOL DrawMagnified(DeviceInfo* pDeviceInfo, int nScrollX, int nScrollY, float fScaleX, float fScaleY,
                     D3DCOLOR color, float fZ);

  void Release();

 private:
  CGString m_strName;
  BOOL m_bWrapX;
  BOOL m_bWrapY;
};

#pragma once
// A named rectangle cut from a sprite sheet, drawn around its centre.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGString.h"
#include "graphics/C2DObject.h"

class CSprite : public C2DObject {
 public:
  CSprite();
  ~CSprite() override;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // The four draws of C2DObject with the sprite's rectangle.
  BOOL Draw(DeviceInfo* pDeviceInfo, int nX, int nY, D3DCOLOR color, float fZ);
  BOOL Draw(DeviceInfo* pDeviceInfo, int nX, int nY, float fAngle, float fScaleX, float fScaleY, D3DCOLOR color,
            float fZ);
  BOOL Draw(DeviceInfo* pDeviceInfo, int nX, int nY, int nWidth, int nHeight, float fAngle, float fScaleX,
            float fScaleY, D3DCOLOR color, float fZ);
  BOOL DrawStretch(DeviceInfo* pDeviceInfo, int nX1, int nY1, int nX2, int nY2, float fAngle, D3DCOLOR color,
                   float fZ);

 private:
  static BOOL Drawn(BOOL bDrawn);

  CGString m_strName;
};

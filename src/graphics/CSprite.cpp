/*
 * Forwards each draw to the C2DObject draw with the same placement arguments, adding the sprite's
 * own rectangle, and passes the result through one helper that logs failures. The base calls are
 * qualified because the Draw and DrawStretch declared here hide those of C2DObject.
 */
#include "graphics/CSprite.h"

#include "foundation/CGLogFile.h"

CSprite::CSprite() = default;

CSprite::~CSprite() = default;

BOOL CSprite::Drawn(BOOL bDrawn) {
  // The result goes back unchanged, so a caller can still react after the log line is written.
  if (!bDrawn) WriteErrorLog("CSprite::Draw : 描画に失敗しました。\n");
  return bDrawn;
}

BOOL CSprite::Draw(DeviceInfo* pDeviceInfo, int nX, int nY, D3DCOLOR color, float fZ) {
  return Drawn(C2DObject::Draw(pDeviceInfo, GetRect(), nX, nY, color, fZ));
}

BOOL CSprite::Draw(DeviceInfo* pDeviceInfo, int nX, int nY, float fAngle, float fScaleX, float fScaleY,
                   D3DCOLOR color, float fZ) {
  return Drawn(C2DObject::Draw(pDeviceInfo, GetRect(), nX, nY, fAngle, fScaleX, fScaleY, color, fZ));
}

BOOL CSprite::Draw(DeviceInfo* pDeviceInfo, int nX, int nY, int nWidth, int nHeight, float fAngle, float fScaleX,
                   float fScaleY, D3DCOLOR color, float fZ) {
  return Drawn(C2DObject::Draw(pDeviceInfo, GetRect(), nX, nY, nWidth, nHeight, fAngle, fScaleX, fScaleY, color, fZ));
}

BOOL CSprite::DrawStretch(DeviceInfo* pDeviceInfo, int nX1, int nY1, int nX2, int nY2, float fAngle, D3DCOLOR color,
                          float fZ) {
  return Drawn(C2DObject::DrawStretch(pDeviceInfo, GetRect(), nX1, nY1, nX2, nY2, fAngle, color, fZ));
}

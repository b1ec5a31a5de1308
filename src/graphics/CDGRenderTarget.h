#pragma once
// An off-screen target the stage can draw into: a plain surface, or a texture that can be drawn
// back onto the screen as a quad (the motion blur does). Its region, the part shown when it is
// drawn, starts as the whole screen of the screen mode.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "graphics/DeviceInfo.h"

class C2DObject;
class CDGTexture;

class CDGRenderTarget : public CGObject {
 public:
  enum { kSurface = 0, kTexture = 1 };

  CDGRenderTarget();
  ~CDGRenderTarget() override;
  CDGRenderTarget(const CDGRenderTarget&) = delete;
  CDGRenderTarget& operator=(const CDGRenderTarget&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  BOOL CreateBySurface(DeviceInfo* pDeviceInfo, int nWidth, int nHeight);
  BOOL CreateByTexture(DeviceInfo* pDeviceInfo, int nWidth, int nHeight);
  // A texture target that already holds the new region keeps its texture.
  BOOL ReSize(DeviceInfo* pDeviceInfo, int nWidth, int nHeight);
  // Draws go into the target from now on, through a viewport of the whole screen.
  BOOL SetAsRenderTarget(DeviceInfo* pDeviceInfo);
  // A texture target's region as a quad at the viewport's origin; 0 for a surface target.
  BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha);
  void Release();

  int GetKind() const { return m_nKind; }
  int GetRegionX() const { return m_nRegionX; }
  int GetRegionY() const { return m_nRegionY; }
  int GetRegionWidth() const { return m_nRegionWidth; }
  int GetRegionHeight() const { return m_nRegionHeight; }
  IDirect3DSurface9* GetSurface() const { return m_pSurface; }
  CDGTexture* GetTexture() const { return m_pTexture; }
  // The size of the surface drawn into; 0, 0 without one.
  void GetSurfaceSize(int* pnWidth, int* pnHeight) const;

 private:
  // The checks every creation starts with; false after its line.
  static bool CheckDevice(DeviceInfo* pDeviceInfo, const char* pszOperation, const char* pszNoDevice);
  BOOL PreparePrimitive(DeviceInfo* pDeviceInfo);
  void ReleaseContents();
  void SetScreenRegion();

  CGString m_strName;
  int m_nKind;
  int m_nRegionX;
  int m_nRegionY;
  int m_nRegionWidth;
  int m_nRegionHeight;
  DeviceInfo* m_pDeviceInfo;
  IDirect3DSurface9* m_pSurface;
  CDGTexture* m_pTexture;
  C2DObject* m_pQuad;
};

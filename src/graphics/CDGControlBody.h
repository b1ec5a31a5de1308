#pragma once
// The graphics object: a Direct3D 9 device on the game window, its render states and camera, and
// the nine registries of the graphics resources it owns.
//
// Its operations are spread over sources by concern: CDGControlBody.cpp (device and frame),
// CDGControlBodyStates.cpp (render states, camera and immediate draws), CDGControlBodyRegistry.cpp
// (registries, lookups, map data and para worlds).

#include "graphics/C3DObject.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGLight.h"
#include "graphics/CDGRegistry.h"
#include "graphics/CDGRenderTarget.h"
#include "graphics/CDGTexture.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"
#include "graphics/CGraphic.h"
#include "graphics/CSprite.h"
#include "graphics/CTextWindow.h"

class CDGControlBody : public CDGControl {
 public:
  CDGControlBody();
  ~CDGControlBody() override;

  BOOL Initialize(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
                  BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, const RECT* pViewport) override;
  BOOL Initialize(HWND hWnd, int nWidth, int nHeight, int nCoordMode, BOOL bGDIText, BOOL bDepth16bit,
                  const RECT* pViewport) override;
  BOOL ReSizeWindow(int nWidth, int nHeight) override;
  DeviceInfo* GetDeviceInfo() override { return &m_DeviceInfo; }
  int GetBackBufferWidth() override { return static_cast<int>(m_DeviceInfo.m_PresentParameters.BackBufferWidth); }
  int GetBackBufferHeight() override { return static_cast<int>(m_DeviceInfo.m_PresentParameters.BackBufferHeight); }

  BOOL SetCullMode(int nMode) override;
  BOOL SetReverseCullMode(int nMode) override;
  BOOL GetCullMode() override;
  BOOL SetZBufferMode(int nMode) override;
  int GetZBufferMode() override { return m_DeviceInfo.m_nZBufferMode; }
  BOOL SetCoordMode(int nMode) override;
  int GetCoordMode() override { return m_DeviceInfo.m_nCoordMode; }

  BOOL ReleaseAllObjects() override;
  void ReleaseAllRenderTargets() override;
  BOOL Release() override;

  int Get3DObjectIndex(const char* pszName) override { return m_reg3DObjects.GetIndex(pszName); }
  int GetTextureIndex(const char* pszName) override { return m_regTextures.GetIndex(pszName); }
  int GetSpriteIndex(const char* pszName) override { return m_regSprites.GetIndex(pszName); }
  int GetGraphicIndex(const char* pszName) override { return m_regGraphics.GetIndex(pszName); }
  int GetTWIndex(const char* pszName) override { return m_regTextWindows.GetIndex(pszName); }
  int GetLightIndex(const char* pszName) override { return m_regLights.GetIndex(pszName); }
  int GetRenderTargetIndex(const char* pszName) override { return m_regRenderTargets.GetIndex(pszName); }
  int GetMapDataIndex(const char* pszName) override { return m_regMapData.GetIndex(pszName); }
  int GetParaWorldIndex(const char* pszName) override { return m_regParaWorlds.GetIndex(pszName); }

  BOOL SetRenderTargetAsBackBuffer() override;

  BOOL ResetMatrices() override;
  BOOL SetView(const D3DXMATRIX* pView) override;
  BOOL SetView(float fEyeX, float fEyeY, float fEyeZ, float fAtX, float fAtY, float fAtZ, float fUpX, float fUpY,
               float fUpZ) override;
  BOOL SetPers(float fFovDegrees, float fAspect, float fNear, float fFar) override;
  BOOL SetPers(float fFovDegrees, int nWidth, int nHeight, float fNear, float fFar) override;
  BOOL WorldToScreen(float fX, float fY, float fZ, int* pnX, int* pnY) override;
  const D3DXMATRIX* GetViewMatrix() override { return &m_DeviceInfo.m_matView; }

  int AddMapData(const char* pszName, CGMapData* pMap) override;
  BOOL RemoveMapData(int nIndex) override;
  int AddParaWorld(const char* pszName, CGParaWorld* pWorld) override;
  BOOL RemoveParaWorld(int nIndex) override;
  CGMapData* GetMapData(int nIndex) override { return m_regMapData.Get(nIndex); }
  CGParaWorld* GetParaWorld(int nIndex) override { return m_regParaWorlds.Get(nIndex); }

  BOOL SetAlphaMode(int nMode) override;
  int GetAlphaMode() override { return m_DeviceInfo.m_nAlphaMode; }
  BOOL StartFogExp(float fDensity, D3DCOLOR color) override;
  BOOL StartFogExp2(float fDensity, D3DCOLOR color) override;
  BOOL StartFogLiner(float fStart, float fEnd, D3DCOLOR color) override;
  BOOL StopFog() override;

  BOOL StartToDraw() override;
  BOOL DrawLine(float fX1, float fY1, float fZ1, float fX2, float fY2, float fZ2, D3DCOLOR color) override;
  BOOL DrawLine2D(int nX1, int nY1, int nX2, int nY2, D3DCOLOR color) override;
  BOOL DrawTriangle(const float afPoints[3][3], D3DCOLOR color1, D3DCOLOR color2, D3DCOLOR color3) override;
  BOOL EndToDraw() override;
  BOOL Clear() override;
  BOOL ClearZBuffer() override;
  BOOL Flip() override;

 protected:
  // In the kinds' order; each registry owns its objects.
  CDGRegistry<C3DObject> m_reg3DObjects;
  CDGRegistry<CDGTexture> m_regTextures;
  CDGRegistry<CSprite> m_regSprites;
  CDGRegistry<CGraphic> m_regGraphics;
  CDGRegistry<CTextWindow> m_regTextWindows;
  CDGRegistry<CDGLight> m_regLights;
  CDGRegistry<CDGRenderTarget> m_regRenderTargets;
  CDGRegistry<CGMapData> m_regMapData;
  CDGRegistry<CGParaWorld> m_regParaWorlds;

 private:
  void ResetMembers();
  BOOL SetUp(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
             BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, BOOL bResizable, const RECT* pViewport);
  BOOL SearchFullScreenMode(int nWidth, int nHeight, int nRefreshRate, BOOL bForce16bit, D3DDISPLAYMODE* pMode);
  BOOL CreateDevice();
  BOOL InitializeRenderState();
  void ReleaseDirect3D();
  BOOL StartFog(const char* pszOperation, D3DFOGMODE mode, const float* pfDensity, const float* pfStart,
                const float* pfEnd, D3DCOLOR color);

  HWND m_hWnd;
  int m_nWidth;
  int m_nHeight;
  BOOL m_bResizable;
  DeviceInfo m_DeviceInfo;
  BOOL m_bLightingState;
  int m_nCurrentRenderTarget;
};

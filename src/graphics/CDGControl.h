#pragma once
// The one door to graphics. Every drawing, resource load and graphics query of the shell, the
// framework and the game goes through these operations; callers hold integer indexes of the
// resources, never the objects. CDGControlBody is the only implementation, and there is one
// instance, made on first use.
//
// The operations stand in the interface's order. Groups of resource operations (textures,
// sprites and graphics, primitives, meshes, text windows, lights, render targets, map data
// drawing) join them in their places as they are built.

#include "graphics/DeviceInfo.h"

class CGMapData;
class CGParaWorld;

class CDGControl {
 public:
  // The instance, made on first use; null when it cannot be allocated (the next call tries
  // again).
  static CDGControl* GetInstance();
  // Deletes the instance with its device and resources; the next GetInstance makes a fresh one.
  static void DeleteInstance();

  CDGControl() = default;
  virtual ~CDGControl();
  CDGControl(const CDGControl&) = delete;
  CDGControl& operator=(const CDGControl&) = delete;

  // Device and frame.
  virtual BOOL Initialize(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
                          BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, const RECT* pViewport) = 0;
  // A windowed start that allows ReSizeWindow.
  virtual BOOL Initialize(HWND hWnd, int nWidth, int nHeight, int nCoordMode, BOOL bGDIText, BOOL bDepth16bit,
                          const RECT* pViewport) = 0;
  virtual BOOL ReSizeWindow(int nWidth, int nHeight) = 0;
  virtual DeviceInfo* GetDeviceInfo() = 0;
  virtual int GetBackBufferWidth() = 0;
  virtual int GetBackBufferHeight() = 0;

  // Render states. Mode 1 culls counter-clockwise triangles (the reverse form clockwise ones);
  // any other mode culls nothing.
  virtual BOOL SetCullMode(int nMode) = 0;
  virtual BOOL SetReverseCullMode(int nMode) = 0;
  virtual BOOL GetCullMode() = 0;
  virtual BOOL SetZBufferMode(int nMode) = 0;
  virtual int GetZBufferMode() = 0;
  // 0 right-handed, 1 left-handed.
  virtual BOOL SetCoordMode(int nMode) = 0;
  virtual int GetCoordMode() = 0;

  // Resources. ReleaseAllObjects deletes every resource but the render targets.
  virtual BOOL ReleaseAllObjects() = 0;
  virtual void ReleaseAllRenderTargets() = 0;
  virtual BOOL Release() = 0;

  // Name lookups: the index registered under the name, -1 when none is.
  virtual int Get3DObjectIndex(const char* pszName) = 0;
  virtual int GetTextureIndex(const char* pszName) = 0;
  virtual int GetSpriteIndex(const char* pszName) = 0;
  virtual int GetGraphicIndex(const char* pszName) = 0;
  virtual int GetTWIndex(const char* pszName) = 0;
  virtual int GetLightIndex(const char* pszName) = 0;
  virtual int GetRenderTargetIndex(const char* pszName) = 0;
  virtual int GetMapDataIndex(const char* pszName) = 0;
  virtual int GetParaWorldIndex(const char* pszName) = 0;

  virtual BOOL SetRenderTargetAsBackBuffer() = 0;

  // Camera. Angles in radians except the field of view, in degrees.
  virtual BOOL ResetMatrices() = 0;
  virtual BOOL SetView(const D3DXMATRIX* pView) = 0;
  virtual BOOL SetView(float fEyeX, float fEyeY, float fEyeZ, float fAtX, float fAtY, float fAtZ, float fUpX,
                       float fUpY, float fUpZ) = 0;
  virtual BOOL SetPers(float fFovDegrees, float fAspect, float fNear, float fFar) = 0;
  virtual BOOL SetPers(float fFovDegrees, int nWidth, int nHeight, float fNear, float fFar) = 0;
  virtual BOOL WorldToScreen(float fX, float fY, float fZ, int* pnX, int* pnY) = 0;
  virtual const D3DXMATRIX* GetViewMatrix() = 0;

  // Map data and para worlds made by the caller; the registry owns them from the call on, also
  // when the registration fails.
  virtual int AddMapData(const char* pszName, CGMapData* pMap) = 0;
  virtual BOOL RemoveMapData(int nIndex) = 0;
  virtual int AddParaWorld(const char* pszName, CGParaWorld* pWorld) = 0;
  virtual BOOL RemoveParaWorld(int nIndex) = 0;
  virtual CGMapData* GetMapData(int nIndex) = 0;
  virtual CGParaWorld* GetParaWorld(int nIndex) = 0;

  // Blending: 1 normal, 2 additive.
  virtual BOOL SetAlphaMode(int nMode) = 0;
  virtual int GetAlphaMode() = 0;
  virtual BOOL StartFogExp(float fDensity, D3DCOLOR color) = 0;
  virtual BOOL StartFogExp2(float fDensity, D3DCOLOR color) = 0;
  virtual BOOL StartFogLiner(float fStart, float fEnd, D3DCOLOR color) = 0;
  virtual BOOL StopFog() = 0;

  // The frame and the immediate draws.
  virtual BOOL StartToDraw() = 0;
  virtual BOOL DrawLine(float fX1, float fY1, float fZ1, float fX2, float fY2, float fZ2, D3DCOLOR color) = 0;
  // Back-buffer pixels: the viewport origin is not added.
  virtual BOOL DrawLine2D(int nX1, int nY1, int nX2, int nY2, D3DCOLOR color) = 0;
  virtual BOOL DrawTriangle(const float afPoints[3][3], D3DCOLOR color1, D3DCOLOR color2, D3DCOLOR color3) = 0;
  virtual BOOL EndToDraw() = 0;
  // Clears the current viewport to opaque black, and its depth while the depth test is on.
  virtual BOOL Clear() = 0;
  virtual BOOL ClearZBuffer() = 0;
  // Presents the back buffer and clears the next one.
  virtual BOOL Flip() = 0;
};

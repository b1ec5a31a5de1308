/*
 * Turns calls that name resources by integer index into Direct3D 9 work. Initialize fills
 * m_DeviceInfo with the device and its states; the Add operations then put objects into a registry
 * and hand back the index by which later calls find them. A frame runs from StartToDraw through
 * the draws to EndToDraw and Flip. The private helpers look an index up and give null when there
 * is nothing, so callers must test the result. Drawing, states and camera share m_DeviceInfo,
 * while the textures are also reached from a movie's streaming thread and have a mutex. Release
 * gives back the resources and the device.
 */
#pragma once
// The graphics object: a Direct3D 9 device on the game window, its render states and camera, and
// the nine registries of the graphics resources it owns.
//
// Its operations are spread over sources by concern: CDGControlBody.cpp (device and frame),
// CDGControlBodyStates.cpp (render states, camera and immediate draws), CDGControlBodyRegistry.cpp
// (registries, lookups, map data and para worlds), CDGControlBodyTextures.cpp (textures and
// render targets), CDGControlBody2D.cpp (sprites, graphics and the 2D draws) and
// CDGControlBodyPrimitives.cpp (3D objects' primitives), CDGControlBody3D.cpp (meshes and the 3D
// object draws), CDGControlBodyLights.cpp (lights) and CDGControlBodyText.cpp (text windows).

#include <mutex>

#include "graphics/C3DObject.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGLight.h"
#include "graphics/CDGMesh.h"
#include "graphics/CDGRegistry.h"
#include "graphics/CDGRenderTarget.h"
#include "graphics/CDGTexture.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"
#include "graphics/CGraphic.h"
#include "graphics/CPrimitive.h"
#include "graphics/CSprite.h"
#include "graphics/CTextWindow.h"

// The base class deletes copying, so this object cannot be copied either; a copy would hold the
// same device pointers and release them twice.
class CDGControlBody : public CDGControl {
 public:
  // Makes no device. Until an Initialize succeeds in creating one, StartToDraw, EndToDraw, Clear
  // and Flip log a line and return FALSE.
  CDGControlBody();
  ~CDGControlBody() override;

  // The rate and bForce16bit matter only in full screen. bGDIText is taken as TRUE on Windows 9x
  // whatever is passed, and a null pViewport means the whole back buffer. If only the render
  // states fail, the result is FALSE but the device remains until Release.
  BOOL Initialize(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
                  BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, const RECT* pViewport) override;
  // The only start after which ReSizeWindow works; it uses the copy swap effect instead of the
  // flip one.
  BOOL Initialize(HWND hWnd, int nWidth, int nHeight, int nCoordMode, BOOL bGDIText, BOOL bDepth16bit,
                  const RECT* pViewport) override;
  // Returns FALSE when there is no device, when Reset fails, or after the other Initialize.
  BOOL ReSizeWindow(int nWidth, int nHeight) override;
  // Hands out the live structure, not a copy. Writing through it bypasses the setters, and a mode
  // changed that way no longer matches the device.
  DeviceInfo* GetDeviceInfo() override { return &m_DeviceInfo; }
  // Both sizes come from the present parameters, which SetUp and ReSizeWindow fill before they
  // call Direct3D, and not from m_nWidth and m_nHeight, which are stored only after success.
  int GetBackBufferWidth() override { return static_cast<int>(m_DeviceInfo.m_PresentParameters.BackBufferWidth); }
  int GetBackBufferHeight() override { return static_cast<int>(m_DeviceInfo.m_PresentParameters.BackBufferHeight); }

  BOOL SetCullMode(int nMode) override;
  BOOL SetReverseCullMode(int nMode) override;
  BOOL GetCullMode() override;
  // Mode 1 is also the value that Clear tests before it clears depth, so the mode affects more
  // than the depth test.
  BOOL SetZBufferMode(int nMode) override;
  int GetZBufferMode() override { return m_DeviceInfo.m_nZBufferMode; }
  // SetUp calls this before Direct3D exists, so it has to work without a device. A FALSE from it
  // makes Initialize fail.
  BOOL SetCoordMode(int nMode) override;
  int GetCoordMode() override { return m_DeviceInfo.m_nCoordMode; }

  // Release calls this after it has set the device pointer to null and returns its result as its
  // own.
  BOOL ReleaseAllObjects() override;
  // Kept apart from ReleaseAllObjects because Release needs the targets gone before it lets go of
  // the device.
  void ReleaseAllRenderTargets() override;
  // May be called repeatedly, and the destructor calls it as well. It clears m_bResizable, so a
  // resize is refused until a new windowed start.
  BOOL Release() override;

  // Each lookup searches the registry of its own kind only, so an index means something only
  // together with its kind: 3 as a sprite and 3 as a texture are unrelated.
  int Get3DObjectIndex(const char* pszName) override { return m_reg3DObjects.GetIndex(pszName); }
  // Also called from a movie's streaming thread.
  int GetTextureIndex(const char* pszName) override;
  int GetSpriteIndex(const char* pszName) override { return m_regSprites.GetIndex(pszName); }
  int GetGraphicIndex(const char* pszName) override { return m_regGraphics.GetIndex(pszName); }
  int GetTWIndex(const char* pszName) override { return m_regTextWindows.GetIndex(pszName); }
  int GetLightIndex(const char* pszName) override { return m_regLights.GetIndex(pszName); }
  int GetRenderTargetIndex(const char* pszName) override { return m_regRenderTargets.GetIndex(pszName); }
  int GetMapDataIndex(const char* pszName) override { return m_regMapData.GetIndex(pszName); }
  int GetParaWorldIndex(const char* pszName) override { return m_regParaWorlds.GetIndex(pszName); }

  int AddRenderTargetSurface(const char* pszName, int nWidth, int nHeight) override;
  int AddRenderTargetTexture(const char* pszName, int nWidth, int nHeight) override;
  BOOL SetRenderTarget(int nIndex) override;
  BOOL SetRenderTargetAsBackBuffer() override;
  BOOL RemoveRenderTarget(int nIndex) override;
  BOOL ReSizeRenderTarget(int nIndex, int nWidth, int nHeight) override;
  // Reads the stored index and does not ask the device, so a target set directly on the device
  // goes unnoticed here.
  int GetCurrentRenderTarget() override { return m_nCurrentRenderTarget; }

  int Add3DObject(const char* pszName) override;
  BOOL Remove3DObject(int nIndex) override;
  BOOL Get3DObjectNameList(DPtrArray<CGString>* pNames) override;
  int AddAPrimitive(int nObject) override;
  int AddBPrimitive(int nObject, int nVertexCount) override;
  BOOL RemovePrimitive(int nObject, int nPrimitive) override;
  BOOL SetPrimitiveType(int nObject, int nPrimitive, int nType) override;
  BOOL SetPointSize(int nObject, int nPrimitive, float fSize) override;
  // nVertexSize must agree with the layout that dwFVF describes. For D3DFVF_XYZ | D3DFVF_DIFFUSE
  // it is three floats and one colour, 12 + 4 = 16 bytes.
  int AddVertex(int nObject, int nPrimitive, int nVertexSize, DWORD dwFVF, const void* pVertex) override;
  int AddVertex(int nObject, int nPrimitive, const DGVertexDesc* pVertex) override;
  int AddIndex(int nObject, int nPrimitive, int nVertexIndex) override;
  BOOL AddNLImageVertex(int nObject, int nPrimitive, float fLeft, float fTop, float fRight, float fBottom,
                        float fULeft, float fVTop, float fURight, float fVBottom) override;
  BOOL SetTexture(int nObject, int nPrimitive, int nTexture) override;
  // Compare the result with 1: the -1 for a primitive that was not found counts as true in a plain
  // test.
  int UnLockPrimitive(int nObject, int nPrimitive) override;

  int AddMesh(int nObject, const char* pszXFile, float fScale) override;
  int AddSPMesh(int nObject, const char* pszXFile, float fScale) override;
  // With a scale of 2, a vertex (1, 2, 3) in the file turns into (-3, 1, 2) and ends as (-6, 2,
  // 4).
  int AddL2ExportedMeshRH(int nObject, const char* pszXFile, float fScale) override;
  BOOL RemoveMesh(int nObject, int nMesh) override;
  BOOL MeshAxisReverse(int nObject, int nMesh, int nAxis) override;
  BOOL MeshAxisReplace(int nObject, int nMesh, int nAxisA, int nAxisB) override;
  BOOL MeshScaling(int nObject, int nMesh, float fScale) override;

  // The constructor reaches this through ResetMembers, so it has to work without a device.
  BOOL ResetMatrices() override;
  BOOL SetView(const D3DXMATRIX* pView) override;
  BOOL SetView(float fEyeX, float fEyeY, float fEyeZ, float fAtX, float fAtY, float fAtZ, float fUpX, float fUpY,
               float fUpZ) override;
  BOOL SetPers(float fFovDegrees, float fAspect, float fNear, float fFar) override;
  BOOL SetPers(float fFovDegrees, int nWidth, int nHeight, float fNear, float fFar) override;
  BOOL WorldToScreen(float fX, float fY, float fZ, int* pnX, int* pnY) override;
  // Points at the member itself, so a caller that wants to keep the present view across a later
  // SetView must copy the matrix.
  const D3DXMATRIX* GetViewMatrix() override { return &m_DeviceInfo.m_matView; }

  int AddTexture(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) override;
  int AddTextureForSprite(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) override;
  int AddTextureForGraphic(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) override;
  int AddTextureForMovie(const char* pszName, int nWidth, int nHeight) override;
  BOOL RemoveTexture(int nIndex) override;
  // Reads the registry without taking m_mtxTextures, so call it from the thread that adds and
  // removes textures.
  int GetTextureCount() override { return m_regTextures.GetCount(); }
  // These five are also called from a movie's streaming thread.
  int GetTextureWidth(int nIndex) override;
  int GetTextureHeight(int nIndex) override;
  D3DFORMAT GetTextureFormat(int nIndex) override;
  // Direct3D wants a locked texture unlocked before it is drawn, so every successful lock needs
  // its UnlockTextureRect, on failure paths too.
  BOOL LockTextureRect(int nIndex, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags) override;
  BOOL UnlockTextureRect(int nIndex) override;

  int AddSprite(const char* pszName, int nTexture, int* pnOrdinal) override;
  BOOL RemoveSprite(int nTexture, int nOrdinal) override;
  BOOL RemoveSprite(int nIndex) override;
  // Both edges belong to the sprite: (0, 0)-(31, 31) is 32 x 32 texels, and passing 32 would take
  // in a column and a row of the neighbour.
  BOOL SetSpriteRect(int nIndex, int nLeft, int nTop, int nRight, int nBottom) override;
  // The RECT has inclusive edges here, unlike the viewport's RECT in Initialize, where right -
  // left is already the width.
  BOOL SetSpriteRect(int nIndex, const RECT* pRect) override;
  BOOL SetSpriteCenter(int nIndex, int nCenterX, int nCenterY) override;
  int GetSpriteCount(int nTexture) override;
  BOOL GetSpriteNameList(DPtrArray<CGString>* pNames) override;
  CGString GetSpriteName(int nIndex) override;
  int AddGraphic(const char* pszName, int nTexture, int* pnOrdinal) override;
  BOOL RemoveGraphic(int nTexture, int nOrdinal) override;
  BOOL RemoveGraphic(int nIndex) override;
  // Inclusive edges again: covering a 640 x 480 screen takes (0, 0)-(639, 479).
  BOOL SetGraphicRect(int nIndex, const RECT* pRect) override;
  BOOL SetGraphicWrap(int nIndex, BOOL bWrapX, BOOL bWrapY) override;
  int GetGraphicCount(int nTexture) override;

  int AddMapData(const char* pszName, CGMapData* pMap) override;
  BOOL RemoveMapData(int nIndex) override;
  int AddParaWorld(const char* pszName, CGParaWorld* pWorld) override;
  BOOL RemoveParaWorld(int nIndex) override;
  // The registry keeps ownership of what this and GetParaWorld return. Do not delete it, and do
  // not keep the pointer past the object's removal or ReleaseAllObjects.
  CGMapData* GetMapData(int nIndex) override { return m_regMapData.Get(nIndex); }
  CGParaWorld* GetParaWorld(int nIndex) override { return m_regParaWorlds.Get(nIndex); }

  int AddTW(const char* pszName) override;
  BOOL RemoveTW(int nIndex) override;
  // The line size counts bytes with the terminator: 64 leaves 63 bytes of text, which is 31
  // double-byte Shift-JIS characters.
  BOOL InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, int nFontWidth, int nFontHeight, BOOL bBold,
                    BOOL bItalic, const char* pszFaceName) override;
  BOOL InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, const D3DXFONT_DESCA* pFont) override;
  // The 3 and 4 count the hidden this pointer as the first argument, so 3 is pszFormat and 4 the
  // first value. Text that may contain a percent sign has to be passed as a value for "%s", not as
  // the format.
  VORLET_PRINTF(3, 4) BOOL AddTWString(int nIndex, const char* pszFormat, ...) override;
  VORLET_PRINTF(3, 4) BOOL CatTWString(int nIndex, const char* pszFormat, ...) override;
  int GetCharHeight(int nIndex) override;

  BOOL SetAmbient(D3DCOLOR color) override;
  int AddLight(const char* pszName) override;
  BOOL RemoveLight(int nIndex) override;
  BOOL SetDirectionalLight(int nIndex, float fDiffuseR, float fDiffuseG, float fDiffuseB, float fSpecularR,
                           float fSpecularG, float fSpecularB, float fAmbientR, float fAmbientG, float fAmbientB,
                           float fDirectionX, float fDirectionY, float fDirectionZ) override;
  int GetLightCount() override { return m_regLights.GetCount(); }
  BOOL ApplyLight(int nIndex) override;
  BOOL EnableLight(int nIndex, BOOL bOn) override;
  BOOL SetLightingState(BOOL bOn) override;
  // Both switches go through SetLightingState, so that there is one place to keep m_bLightingState
  // and the device in step.
  BOOL LightingOn() override { return SetLightingState(TRUE); }
  BOOL LightingOff() override { return SetLightingState(FALSE); }
  // Returns the stored state without asking the device.
  BOOL GetLightingState() override { return m_bLightingState; }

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
  BOOL Draw3DObject(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) override;
  BOOL Draw3DObject(int nIndex, float fX, float fY, float fZ, int nAlpha, const D3DXMATRIX* pOrientation) override;
  BOOL Draw3DObject(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ, int nAlpha,
                    float fScaleX, float fScaleY, float fScaleZ, float fScale) override;
  BOOL Draw3DObject(int nIndex) override;
  BOOL DrawBillBoard(int nIndex, float fX, float fY, float fZ, int nAlpha, float fScaleX, float fScaleY,
                     float fScaleZ, float fScale) override;
  BOOL DrawBillBoardAxisZ(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ,
                          int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale) override;
  // The DrawSprite overloads take 5, 6, 8, 9 or 10 arguments, and int, float and D3DCOLOR convert
  // into each other silently. Leaving out or adding one argument can therefore compile as another
  // overload, with a texture read as a sprite index, so count the arguments when changing a call.
  BOOL DrawSprite(int nTexture, int nOrdinal, int nX, int nY, float fAngle, float fScaleX, float fScaleY,
                  D3DCOLOR color, float fZ) override;
  BOOL DrawSprite(int nIndex, int nX, int nY, float fAngle, float fScaleX, float fScaleY, D3DCOLOR color,
                  float fZ) override;
  BOOL DrawSprite(int nTexture, int nOrdinal, int nX, int nY, D3DCOLOR color, float fZ) override;
  BOOL DrawSprite(int nIndex, int nX, int nY, D3DCOLOR color, float fZ) override;
  BOOL DrawSprite(int nIndex, int nX, int nY, int nWidth, int nHeight, float fAngle, float fScaleX, float fScaleY,
                  D3DCOLOR color, float fZ) override;
  // The digit sprites must lie at ten consecutive indexes. With nDigits 3, the value 1234 shows
  // 234, from the sprites nBaseSprite + 2, + 3 and + 4.
  BOOL DrawSpriteNumber(int nBaseSprite, int nX, int nY, int nStepX, int64_t n64Value, int nDigits, BOOL bZeroFill,
                        D3DCOLOR color, float fZ) override;
  // Inclusive corners make (0, 0)-(63, 31) an area of 64 x 32 pixels.
  BOOL DrawStretchSprite(int nTexture, int nOrdinal, int nX1, int nY1, int nX2, int nY2, float fAngle,
                         D3DCOLOR color, float fZ) override;
  BOOL DrawStretchSprite(int nIndex, int nX1, int nY1, int nX2, int nY2, float fAngle, D3DCOLOR color,
                         float fZ) override;
  BOOL DrawGraphic(int nTexture, int nOrdinal, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) override;
  BOOL DrawGraphic(int nIndex, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) override;
  BOOL DrawGraphicStretch(int nIndex, int nScrollX, int nScrollY, float fScaleX, float fScaleY, D3DCOLOR color,
                          float fZ) override;
  BOOL DrawTW(int nIndex) override;
  BOOL DrawString(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color) override;
  BOOL DrawStringShadow(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color,
                        D3DCOLOR shadowColor) override;
  BOOL DrawRenderTargetTexture(int nIndex, int nAlpha) override;
  BOOL DrawMapData(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) override;
  BOOL DrawMapData(int nIndex) override;
  BOOL EndToDraw() override;
  BOOL Clear() override;
  BOOL ClearZBuffer() override;
  BOOL Flip() override;
  // The qualification is needed: the GetDC declared in this class hides the base's static one, so
  // an unqualified call with an argument would not compile. ReleaseDC below is the same case.
  HDC GetDC() override { return CDGControl::GetDC(&m_DeviceInfo); }
  BOOL ReleaseDC(HDC hDC) override { return CDGControl::ReleaseDC(&m_DeviceInfo, hDC); }

 protected:
  // In the kinds' order; each registry owns its objects.
  CDGRegistry<C3DObject> m_reg3DObjects;
  // Shared with the streaming thread, unlike the other registries, so new code that touches it has
  // to take m_mtxTextures.
  CDGRegistry<CDGTexture> m_regTextures;
  CDGRegistry<CSprite> m_regSprites;
  CDGRegistry<CGraphic> m_regGraphics;
  CDGRegistry<CTextWindow> m_regTextWindows;
  CDGRegistry<CDGLight> m_regLights;
  // Emptied by ReleaseAllRenderTargets and not by ReleaseAllObjects.
  CDGRegistry<CDGRenderTarget> m_regRenderTargets;
  CDGRegistry<CGMapData> m_regMapData;
  CDGRegistry<CGParaWorld> m_regParaWorlds;

 private:
  void ResetMembers();
  // bResizable only chooses the swap effect here; the Initialize forms set m_bResizable themselves
  // before the call.
  BOOL SetUp(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
             BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, BOOL bResizable, const RECT* pViewport);
  // Needs m_pD3D and the settled m_bGDIText. *pMode is written only when the result is TRUE.
  BOOL SearchFullScreenMode(int nWidth, int nHeight, int nRefreshRate, BOOL bForce16bit, D3DDISPLAYMODE* pMode);
  // Takes its input from m_PresentParameters and leaves m_pD3DDevice null when every attempt
  // fails.
  BOOL CreateDevice();
  BOOL InitializeRenderState();
  // Gives back only the Direct3D interface; Release lets go of the device before calling it.
  void ReleaseDirect3D();
  // The exponential modes use a density and the linear one a start and an end, so no single mode
  // needs all three values.
  BOOL StartFog(const char* pszOperation, D3DFOGMODE mode, const float* pfDensity, const float* pfStart,
                const float* pfEnd, D3DCOLOR color);

  // Lookups by index: null for an empty slot, and after their line for an index outside.
  CDGTexture* GetTexture(int nIndex);
  CSprite* GetSprite(int nIndex);
  // An ordinal counts within one texture, so it must not be passed where the global index is
  // expected.
  CSprite* GetSprite(int nTexture, int nOrdinal);
  CGraphic* GetGraphic(int nIndex);
  CGraphic* GetGraphic(int nTexture, int nOrdinal);
  C3DObject* Get3DObject(int nIndex);
  // The mesh at a position of an object; null when either is missing.
  CDGMesh* FindMesh(int nObject, int nMesh);
  // Points each material of the mesh at its registered texture, or at none.
  BOOL BindMeshTextures(int nObject, int nMesh);
  // A mesh loaded by the object's loader, scaled and bound; shared by AddMesh and AddSPMesh.
  int AddLoadedMesh(const char* pszOperation, int nObject, const char* pszXFile, float fScale, bool bSimplified);
  // The window, or null after the operation's line.
  CTextWindow* TextWindowFor(const char* pszOperation, int nIndex);
  // AddTWString and CatTWString, with the window's print.
  BOOL PrintTW(const char* pszOperation, int nIndex, BOOL (CTextWindow::*pfnPrint)(const char*, va_list),
               const char* pszFormat, va_list args);
  // The light's device light off, so that no later screen inherits it.
  void TurnOffDeviceLight(const CDGLight* pLight);
  // The primitive, or null after the operation's line.
  CPrimitive* FindPrimitive(const char* pszOperation, int nObject, int nPrimitive);
  // What a draw draws, or null after the draw's line.
  CSprite* SpriteToDraw(const char* pszOperation, int nIndex);
  CSprite* SpriteToDraw(const char* pszOperation, int nTexture, int nOrdinal);
  CGraphic* GraphicToDraw(const char* pszOperation, int nIndex);

  // pszOperation names the public operation, so that the log shows which call failed and not just
  // the shared helper.
  int LoadTexture(const char* pszOperation, const char* pszName, const char* pszFile, D3DCOLOR colorKey,
                  BOOL bPreLoad, bool bInitializationHints);
  int RegisterTexture(const char* pszOperation, CDGTexture* pTexture, const char* pszName);
  int AddRenderTarget(const char* pszOperation, int nKind, const char* pszName, int nWidth, int nHeight);
  // Sprites and graphics share their registration on a texture.
  template <typename T>
  int AddCut(CDGRegistry<T>& registry, const char* pszOperation, const char* pszName, int nTexture, int* pnOrdinal);
  // Only declared here: a template's body must be visible where it is instantiated, so a call from
  // a source without the definitions would fail to link.
  template <typename T>
  BOOL RemoveCut(CDGRegistry<T>& registry, const char* pszOperation, int nIndex);
  template <typename T>
  BOOL RemoveCut(CDGRegistry<T>& registry, const char* pszOperation, int nTexture, int nOrdinal);
  template <typename T>
  int GetCutCount(CDGRegistry<T>& registry, const char* pszOperation, int nTexture);

  // Belongs to the caller: Release forgets the handle and does not destroy the window.
  HWND m_hWnd;
  int m_nWidth;
  int m_nHeight;
  // Set before SetUp runs, so it already holds the new value when the start fails.
  BOOL m_bResizable;
  // ResetMembers zeroes the part before m_matView as raw bytes. A member added there must be plain
  // data for which zero is a valid start; one with a constructor of its own has to go after
  // m_matView.
  DeviceInfo m_DeviceInfo;
  // Mirrors the device's lighting state. InitializeRenderState turns lighting off on the device
  // directly and then sets this itself.
  BOOL m_bLightingState;
  // An index into m_regRenderTargets, or -1 for the back buffer. SetUp and Release put it back to
  // -1, because an index from an earlier device must not outlive it.
  int m_nCurrentRenderTarget;
  // Guards the texture registry against the movie's streaming thread (CDGControlBodyTextures.cpp).
  std::recursive_mutex m_mtxTextures;
  // Carries its own initializer because ResetMembers does not set it.
  int m_nTextureLocks = 0;
};

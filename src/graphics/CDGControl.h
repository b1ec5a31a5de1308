#pragma once
// The one door to graphics. Every drawing, resource load and graphics query of the shell, the
// framework and the game goes through these operations; callers hold integer indexes of the
// resources, never the objects. CDGControlBody is the only implementation, and there is one
// instance, made on first use.
//
// The operations stand in the interface's order.

#include <cstdint>

#include "foundation/CGLogFile.h"
#include "foundation/CGString.h"
#include "foundation/DPtrArray.h"
#include "graphics/DGVertexDesc.h"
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
  // The GDI device context of render target 0, null after its line. The back buffer lends one
  // only when it was made for GDI text.
  static HDC GetDC(DeviceInfo* pDeviceInfo);
  // Gives a context from GetDC back; a null one needs nothing.
  static BOOL ReleaseDC(DeviceInfo* pDeviceInfo, HDC hDC);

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

  // Render targets. A name and size already registered give the registered target.
  virtual int AddRenderTargetSurface(const char* pszName, int nWidth, int nHeight) = 0;
  // One that can be drawn back as a quad.
  virtual int AddRenderTargetTexture(const char* pszName, int nWidth, int nHeight) = 0;
  virtual BOOL SetRenderTarget(int nIndex) = 0;
  virtual BOOL SetRenderTargetAsBackBuffer() = 0;
  virtual BOOL RemoveRenderTarget(int nIndex) = 0;
  virtual BOOL ReSizeRenderTarget(int nIndex, int nWidth, int nHeight) = 0;
  // -1 while the back buffer is the target.
  virtual int GetCurrentRenderTarget() = 0;

  // 3D objects, and the primitives in them addressed by the object and their position. Types:
  // 1 points, 2 line list, 3 line strip, 4 triangle list.
  virtual int Add3DObject(const char* pszName) = 0;
  virtual BOOL Remove3DObject(int nIndex) = 0;
  // Fills the list with the name of every 3D object, in index order.
  virtual BOOL Get3DObjectNameList(DPtrArray<CGString>* pNames) = 0;
  virtual int AddAPrimitive(int nObject) = 0;
  // Vertices in Direct3D buffers, for at most nVertexCount of them.
  virtual int AddBPrimitive(int nObject, int nVertexCount) = 0;
  virtual BOOL RemovePrimitive(int nObject, int nPrimitive) = 0;
  virtual BOOL SetPrimitiveType(int nObject, int nPrimitive, int nType) = 0;
  virtual BOOL SetPointSize(int nObject, int nPrimitive, float fSize) = 0;
  virtual int AddVertex(int nObject, int nPrimitive, int nVertexSize, DWORD dwFVF, const void* pVertex) = 0;
  virtual int AddVertex(int nObject, int nPrimitive, const DGVertexDesc* pVertex) = 0;
  virtual int AddIndex(int nObject, int nPrimitive, int nVertexIndex) = 0;
  // Six vertices of a textured rectangle in the plane z = 0.
  virtual BOOL AddNLImageVertex(int nObject, int nPrimitive, float fLeft, float fTop, float fRight, float fBottom,
                                float fULeft, float fVTop, float fURight, float fVBottom) = 0;
  // A negative texture index sets none.
  virtual BOOL SetTexture(int nObject, int nPrimitive, int nTexture) = 0;
  // 1, 0 on failure, -1 when the primitive is not found.
  virtual int UnLockPrimitive(int nObject, int nPrimitive) = 0;

  // X meshes in a 3D object, addressed by the object and their position; each material gets the
  // registered texture whose file ends with the material's texture name. The result is the
  // mesh's position, or -1; a mesh added before a later step failed stays in the object.
  virtual int AddMesh(int nObject, const char* pszXFile, float fScale) = 0;
  // With a simplified copy that is drawn in its place.
  virtual int AddSPMesh(int nObject, const char* pszXFile, float fScale) = 0;
  // A mesh exported by the DoGA tool, turned right-handed: the file's (x, y, z) becomes
  // (-z, x, y), then scaled.
  virtual int AddL2ExportedMeshRH(int nObject, const char* pszXFile, float fScale) = 0;
  virtual BOOL RemoveMesh(int nObject, int nMesh) = 0;
  // Axes 0 X, 1 Y, 2 Z.
  virtual BOOL MeshAxisReverse(int nObject, int nMesh, int nAxis) = 0;
  virtual BOOL MeshAxisReplace(int nObject, int nMesh, int nAxisA, int nAxisB) = 0;
  virtual BOOL MeshScaling(int nObject, int nMesh, float fScale) = 0;

  // Camera. Angles in radians except the field of view, in degrees.
  virtual BOOL ResetMatrices() = 0;
  virtual BOOL SetView(const D3DXMATRIX* pView) = 0;
  virtual BOOL SetView(float fEyeX, float fEyeY, float fEyeZ, float fAtX, float fAtY, float fAtZ, float fUpX,
                       float fUpY, float fUpZ) = 0;
  virtual BOOL SetPers(float fFovDegrees, float fAspect, float fNear, float fFar) = 0;
  virtual BOOL SetPers(float fFovDegrees, int nWidth, int nHeight, float fNear, float fFar) = 0;
  virtual BOOL WorldToScreen(float fX, float fY, float fZ, int* pnX, int* pnY) = 0;
  virtual const D3DXMATRIX* GetViewMatrix() = 0;

  // Textures. Sizes are the image file's, or the size asked for.
  virtual int AddTexture(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) = 0;
  virtual int AddTextureForSprite(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) = 0;
  virtual int AddTextureForGraphic(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) = 0;
  // An empty texture that movie frames are written into.
  virtual int AddTextureForMovie(const char* pszName, int nWidth, int nHeight) = 0;
  virtual BOOL RemoveTexture(int nIndex) = 0;
  virtual int GetTextureCount() = 0;
  virtual int GetTextureWidth(int nIndex) = 0;
  virtual int GetTextureHeight(int nIndex) = 0;
  virtual D3DFORMAT GetTextureFormat(int nIndex) = 0;
  // Movie textures only; safe from the movie's streaming thread.
  virtual BOOL LockTextureRect(int nIndex, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags) = 0;
  virtual BOOL UnlockTextureRect(int nIndex) = 0;

  // Sprites and graphics cut from a texture: a global index, and an ordinal within the texture.
  virtual int AddSprite(const char* pszName, int nTexture, int* pnOrdinal) = 0;
  virtual BOOL RemoveSprite(int nTexture, int nOrdinal) = 0;
  virtual BOOL RemoveSprite(int nIndex) = 0;
  // Source texels, edges inclusive.
  virtual BOOL SetSpriteRect(int nIndex, int nLeft, int nTop, int nRight, int nBottom) = 0;
  virtual BOOL SetSpriteRect(int nIndex, const RECT* pRect) = 0;
  // The drawing origin inside the rectangle.
  virtual BOOL SetSpriteCenter(int nIndex, int nCenterX, int nCenterY) = 0;
  // The texture's sprites, or every sprite slot for -1.
  virtual int GetSpriteCount(int nTexture) = 0;
  // Fills the list with the name of every sprite, in index order.
  virtual BOOL GetSpriteNameList(DPtrArray<CGString>* pNames) = 0;
  // "" when the index names no sprite.
  virtual CGString GetSpriteName(int nIndex) = 0;
  virtual int AddGraphic(const char* pszName, int nTexture, int* pnOrdinal) = 0;
  virtual BOOL RemoveGraphic(int nTexture, int nOrdinal) = 0;
  virtual BOOL RemoveGraphic(int nIndex) = 0;
  // Screen pixels, edges inclusive.
  virtual BOOL SetGraphicRect(int nIndex, const RECT* pRect) = 0;
  virtual BOOL SetGraphicWrap(int nIndex, BOOL bWrapX, BOOL bWrapY) = 0;
  virtual int GetGraphicCount(int nTexture) = 0;

  // Map data and para worlds made by the caller; the registry owns them from the call on, also
  // when the registration fails.
  virtual int AddMapData(const char* pszName, CGMapData* pMap) = 0;
  virtual BOOL RemoveMapData(int nIndex) = 0;
  virtual int AddParaWorld(const char* pszName, CGParaWorld* pWorld) = 0;
  virtual BOOL RemoveParaWorld(int nIndex) = 0;
  virtual CGMapData* GetMapData(int nIndex) = 0;
  virtual CGParaWorld* GetParaWorld(int nIndex) = 0;

  // Text windows: a font, a rectangle and lines of lineBufferSize bytes (the terminator
  // included) that scroll up as lines are added. Text is Shift-JIS.
  virtual int AddTW(const char* pszName) = 0;
  virtual BOOL RemoveTW(int nIndex) = 0;
  virtual BOOL InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, int nFontWidth, int nFontHeight,
                            BOOL bBold, BOOL bItalic, const char* pszFaceName) = 0;
  virtual BOOL InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, const D3DXFONT_DESCA* pFont) = 0;
  // Scrolls up one line and prints into the bottom one.
  VORLET_PRINTF(3, 4) virtual BOOL AddTWString(int nIndex, const char* pszFormat, ...) = 0;
  // Appends to the bottom line.
  VORLET_PRINTF(3, 4) virtual BOOL CatTWString(int nIndex, const char* pszFormat, ...) = 0;
  // The font's height, -1 when the window is not found.
  virtual int GetCharHeight(int nIndex) = 0;

  // Fixed-function lighting. A light reaches the device only when it is applied; the first light
  // added since the lights were last emptied turns lighting on. Removing a light turns its
  // device light off.
  virtual BOOL SetAmbient(D3DCOLOR color) = 0;
  virtual int AddLight(const char* pszName) = 0;
  virtual BOOL RemoveLight(int nIndex) = 0;
  // Describes the light without touching the device.
  virtual BOOL SetDirectionalLight(int nIndex, float fDiffuseR, float fDiffuseG, float fDiffuseB, float fSpecularR,
                                   float fSpecularG, float fSpecularB, float fAmbientR, float fAmbientG,
                                   float fAmbientB, float fDirectionX, float fDirectionY, float fDirectionZ) = 0;
  // Light slots, empty ones included.
  virtual int GetLightCount() = 0;
  virtual BOOL ApplyLight(int nIndex) = 0;
  // Reaches the device with the next ApplyLight.
  virtual BOOL EnableLight(int nIndex, BOOL bOn) = 0;
  virtual BOOL SetLightingState(BOOL bOn) = 0;
  virtual BOOL LightingOn() = 0;
  virtual BOOL LightingOff() = 0;
  // The state last set through these operations.
  virtual BOOL GetLightingState() = 0;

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
  // 3D objects in the world; alpha 0 to 255. The pose forms scale first (the uniform scale
  // about the object's origin), then rotate by yaw rotY, pitch rotX and roll rotZ, then move.
  virtual BOOL Draw3DObject(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) = 0;
  virtual BOOL Draw3DObject(int nIndex, float fX, float fY, float fZ, int nAlpha,
                            const D3DXMATRIX* pOrientation) = 0;
  virtual BOOL Draw3DObject(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ,
                            int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale) = 0;
  virtual BOOL Draw3DObject(int nIndex) = 0;
  // Turned toward the camera's eye.
  virtual BOOL DrawBillBoard(int nIndex, float fX, float fY, float fZ, int nAlpha, float fScaleX, float fScaleY,
                             float fScaleZ, float fScale) = 0;
  // Turned toward the eye about the z axis only.
  virtual BOOL DrawBillBoardAxisZ(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ,
                                  int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale) = 0;
  // 2D draws, in pixels from the viewport's top-left corner. A sprite's centre lands on (x, y);
  // the colour modulates the texture and its alpha is the opacity.
  virtual BOOL DrawSprite(int nTexture, int nOrdinal, int nX, int nY, float fAngle, float fScaleX, float fScaleY,
                          D3DCOLOR color, float fZ) = 0;
  virtual BOOL DrawSprite(int nIndex, int nX, int nY, float fAngle, float fScaleX, float fScaleY, D3DCOLOR color,
                          float fZ) = 0;
  virtual BOOL DrawSprite(int nTexture, int nOrdinal, int nX, int nY, D3DCOLOR color, float fZ) = 0;
  virtual BOOL DrawSprite(int nIndex, int nX, int nY, D3DCOLOR color, float fZ) = 0;
  // A width x height window from the top-left of the sprite's rectangle.
  virtual BOOL DrawSprite(int nIndex, int nX, int nY, int nWidth, int nHeight, float fAngle, float fScaleX,
                          float fScaleY, D3DCOLOR color, float fZ) = 0;
  // The value's last nDigits decimal digits with the sprites nBaseSprite + digit, stepX apart.
  virtual BOOL DrawSpriteNumber(int nBaseSprite, int nX, int nY, int nStepX, int64_t n64Value, int nDigits,
                                BOOL bZeroFill, D3DCOLOR color, float fZ) = 0;
  // Stretched over the rectangle (x1, y1)-(x2, y2), edges inclusive.
  virtual BOOL DrawStretchSprite(int nTexture, int nOrdinal, int nX1, int nY1, int nX2, int nY2, float fAngle,
                                 D3DCOLOR color, float fZ) = 0;
  virtual BOOL DrawStretchSprite(int nIndex, int nX1, int nY1, int nX2, int nY2, float fAngle, D3DCOLOR color,
                                 float fZ) = 0;
  // The graphic's rectangle filled with its texture from texel (scrollX, scrollY) on.
  virtual BOOL DrawGraphic(int nTexture, int nOrdinal, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) = 0;
  virtual BOOL DrawGraphic(int nIndex, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) = 0;
  virtual BOOL DrawGraphicStretch(int nIndex, int nScrollX, int nScrollY, float fScaleX, float fScaleY,
                                  D3DCOLOR color, float fZ) = 0;
  // A text window's lines in its rectangle; none in GDI-text mode.
  virtual BOOL DrawTW(int nIndex) = 0;
  // One string in a window's font, its top-left at (x, y) of the viewport; in GDI-text mode the
  // colour's alpha is not drawn.
  virtual BOOL DrawString(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color) = 0;
  // Four copies in the shadow colour one pixel left, right, up and down, then the string.
  virtual BOOL DrawStringShadow(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color,
                                D3DCOLOR shadowColor) = 0;
  // A texture render target's picture at the viewport's origin; alpha 0 to 255.
  virtual BOOL DrawRenderTargetTexture(int nIndex, int nAlpha) = 0;
  // A registered map data, every part under the world matrix after its own; alpha 0 to 255.
  virtual BOOL DrawMapData(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) = 0;
  // The same with the identity matrix, opaque.
  virtual BOOL DrawMapData(int nIndex) = 0;
  virtual BOOL EndToDraw() = 0;
  // Clears the current viewport to opaque black, and its depth while the depth test is on.
  virtual BOOL Clear() = 0;
  virtual BOOL ClearZBuffer() = 0;
  // Presents the back buffer and clears the next one.
  virtual BOOL Flip() = 0;
  // GetDC and ReleaseDC on this object's device.
  virtual HDC GetDC() = 0;
  virtual BOOL ReleaseDC(HDC hDC) = 0;
};

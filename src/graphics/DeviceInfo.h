#pragma once
// The device context block of the graphics object. Every graphics class gets a pointer to it;
// other subsystems read its device, its GDI-text flag and its viewport.

#include "platform/D3D9.h"
#include "platform/D3DX9.h"
#include "platform/Win32.h"

struct DeviceInfo {
  OSVERSIONINFOA m_VersionInfo;
  IDirect3D9* m_pD3D;
  // Null until Initialize succeeds: every "not initialised" failure means this pointer is null.
  IDirect3DDevice9* m_pD3DDevice;
  int m_nZBufferMode;
  D3DPRESENT_PARAMETERS m_PresentParameters;
  int m_nCoordMode;
  D3DDISPLAYMODE m_DisplayMode;
  // The texture the primitive and mesh draws last bound to stage 0, so they can skip binding it
  // again; whoever binds or unbinds stage 0 elsewhere keeps it true.
  IDirect3DBaseTexture9* m_pCurrentTexture;
  BOOL m_bGDIText;
  int m_nAlphaMode;
  // 2D draws add its X and Y; layers set it on the device before they draw.
  D3DVIEWPORT9 m_Viewport;
  D3DXMATRIX m_matView;
  // The billboard draws read the eye right after the view matrix.
  D3DXVECTOR3 m_vecEye;
  D3DXVECTOR3 m_vecLookAt;
  D3DXVECTOR3 m_vecUp;
  D3DXMATRIX m_matProjection;
  float m_fFov;
  float m_fAspect;
  float m_fNear;
  float m_fFar;
};

#pragma once
// A surface: level 0 of a texture (it lives and dies with its texture, as Direct3D's do), or a
// render target of its own (the back buffer, CreateRenderTarget).

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/d3d9/Interfaces.h"

class CTexture9;

// GL objects behind a surface that can be drawn into; filled by the GL device.
struct CGLTarget {
  unsigned framebuffer = 0;
  unsigned color = 0;  // the colour texture; a texture level's is its container's
  uint64_t generation = 0;
};

class CSurface9 : public IDirect3DSurface9 {
 public:
  // A render target with its own storage, one reference held by the caller. A lockable one maps
  // its pixels into memory on the drawing thread (the back buffer that GDI text draws on).
  static CSurface9* CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, bool lockable);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;
  HRESULT GetDC(HDC* dc) override;
  HRESULT ReleaseDC(HDC dc) override;

  UINT GetWidth() const { return m_uWidth; }
  UINT GetHeight() const { return m_uHeight; }
  D3DFORMAT GetFormat() const { return m_format; }
  CTexture9* GetContainer() const { return m_pContainer; }
  CGLTarget& GetGLTarget() { return m_glTarget; }

  // The CPU copy of a lockable render target's pixels, kept across locks until the GPU draws
  // into the target again: a run of locks (GDI text) reads back once and writes back once.
  const std::vector<uint8_t>& GetShadow() const { return m_aryPixels; }
  bool IsShadowAhead() const { return m_bShadowAhead; }
  void MarkShadowWritten() { m_bShadowAhead = false; }
  // The GPU drew into the target; only after the copy was written back.
  void InvalidateShadow() {
    if (!m_bShadowAhead) m_bShadowCurrent = false;
  }

 private:
  friend class CTexture9;
  CSurface9(CTexture9* container, UINT width, UINT height, D3DFORMAT format);
  ~CSurface9() override;

  CTexture9* m_pContainer;
  UINT m_uWidth;
  UINT m_uHeight;
  D3DFORMAT m_format;
  std::atomic<ULONG> m_refs{1};
  CGLTarget m_glTarget;
  bool m_bLockable = false;
  bool m_bLocked = false;
  bool m_bReadOnlyLock = false;
  // The pixels while locked; a surface without GL objects (a recording device's) keeps them here.
  std::vector<uint8_t> m_aryPixels;
  bool m_bShadowCurrent = false;  // m_aryPixels holds the target's pixels, or newer ones
  bool m_bShadowAhead = false;    // newer ones, still to be written back
  HDC m_hDC = nullptr;  // the device context drawing into the locked pixels
};

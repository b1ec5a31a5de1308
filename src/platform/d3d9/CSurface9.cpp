/*
 * Gives a texture level and a standalone render target the same surface interface. A level
 * forwards reference counting, description and locking to its texture. A render target keeps a
 * copy of its pixels in memory, steered by two flags: m_bShadowCurrent lets a lock skip the read
 * from the GPU, and m_bShadowAhead says a write back is already queued. GetDC and ReleaseDC are a
 * lock and an unlock with a device context in between.
 */
#include "platform/d3d9/CSurface9.h"

#include "platform/d3d9/CGLResidency.h"
#include "platform/d3d9/CTexture9.h"
#include "platform/d3d9/Formats.h"
#include "platform/gdi/CDeviceContext.h"

CSurface9* CSurface9::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, bool lockable) {
  CSurface9* surface = new CSurface9(nullptr, width, height, format);
  surface->m_bLockable = lockable;
  return surface;
}

CSurface9::CSurface9(CTexture9* container, UINT width, UINT height, D3DFORMAT format)
    : m_pContainer(container), m_uWidth(width), m_uHeight(height), m_format(format) {}

CSurface9::~CSurface9() {
  CDeviceContext::Destroy(m_hDC);
  CGLResidency& residency = CGLResidency::GetInstance();
  // The framebuffer is the surface's own even for a texture level, but the colour texture then
  // belongs to the container and must not be released twice.
  residency.ReleaseFramebuffer(m_glTarget.generation, m_glTarget.framebuffer);
  if (!m_pContainer) residency.ReleaseTexture(m_glTarget.generation, m_glTarget.color);
}

HRESULT CSurface9::QueryInterface(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOINTERFACE;
}

// A texture level shares its texture's count, so holding the surface keeps the texture.
ULONG CSurface9::AddRef() { return m_pContainer ? m_pContainer->AddRef() : ++m_refs; }

ULONG CSurface9::Release() {
  // The texture deletes its surface in its own destructor, so m_refs plays no part for a level.
  if (m_pContainer) return m_pContainer->Release();
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT CSurface9::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  if (m_pContainer) return m_pContainer->GetLevelDesc(0, desc);
  *desc = D3DSURFACE_DESC{m_format, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                          D3DMULTISAMPLE_NONE, 0, m_uWidth, m_uHeight};
  return D3D_OK;
}

// A render target's pixels live on the GPU: a lock reads them into memory unless the copy there
// is still current, and an unlock has the device write them back before the GPU next uses
// them; both on the drawing thread.
HRESULT CSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (m_pContainer) return m_pContainer->LockRect(0, locked, rect, flags);
  if (!locked || !m_bLockable || m_bLocked) return D3DERR_INVALIDCALL;
  size_t offset;
  if (!D3D9_LockOffset(rect, m_uWidth, m_uHeight, m_format, &offset)) return D3DERR_INVALIDCALL;
  const UINT pitch = m_uWidth * D3D9_BytesPerPixel(m_format);
  // At 4 bytes per pixel, a 256 x 64 target has a pitch of 1024 and takes 65536 bytes. The size is
  // the same at each lock, so the resize leaves a current copy untouched.
  m_aryPixels.resize(static_cast<size_t>(pitch) * m_uHeight);
  if (m_glTarget.framebuffer) {
    CGLResidency& residency = CGLResidency::GetInstance();
    IGLResidencyOwner* owner = residency.GetOwnerOnDrawingThread();
    // GL objects of an earlier context can't be read, and neither can those of the current one
    // from another thread.
    if (!owner || m_glTarget.generation != residency.GetGeneration()) return D3DERR_INVALIDCALL;
    if (!m_bShadowCurrent) {
      if (!owner->ReadSurface(this, &m_aryPixels)) return D3DERR_INVALIDCALL;
      m_bShadowCurrent = true;
    }
  }
  m_bLocked = true;
  // Kept because UnlockRect gets no flags and must know whether the pixels may have changed.
  m_bReadOnlyLock = (flags & D3DLOCK_READONLY) != 0;
  locked->Pitch = static_cast<INT>(pitch);
  locked->pBits = m_aryPixels.data() + offset;
  return D3D_OK;
}

HRESULT CSurface9::UnlockRect() {
  if (m_pContainer) return m_pContainer->UnlockRect(0);
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  if (m_glTarget.framebuffer && !m_bReadOnlyLock) {
    IGLResidencyOwner* owner = CGLResidency::GetInstance().GetOwnerOnDrawingThread();
    if (!owner) return D3DERR_INVALIDCALL;
    // Three lock and unlock pairs in a row queue one write; the flag stays set until
    // MarkShadowWritten.
    if (!m_bShadowAhead) {
      m_bShadowAhead = true;
      owner->DeferWrite(this);
    }
  }
  return D3D_OK;
}

HRESULT CSurface9::GetDC(HDC* dc) {
  if (!dc) return D3DERR_INVALIDCALL;
  *dc = nullptr;
  // One device context at a time: a second GetDC fails until ReleaseDC has cleared m_hDC.
  if (m_hDC || !CDeviceContext::CanDrawOn(m_format)) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked;
  // The whole surface is locked and stays so until ReleaseDC, so other locks fail meanwhile. With
  // no rectangle, pBits is the first pixel, where the context's bitmap starts.
  HRESULT hr = LockRect(&locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  m_hDC = CDeviceContext::Create(static_cast<uint8_t*>(locked.pBits), locked.Pitch, m_uWidth, m_uHeight, m_format);
  *dc = m_hDC;
  return D3D_OK;
}

HRESULT CSurface9::ReleaseDC(HDC dc) {
  if (!dc || dc != m_hDC) return D3DERR_INVALIDCALL;
  CDeviceContext::Destroy(m_hDC);
  m_hDC = nullptr;
  // The lock was not read-only, so this marks the pixels as changed even if nothing was drawn.
  return UnlockRect();
}

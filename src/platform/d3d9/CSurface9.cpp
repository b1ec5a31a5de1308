#include "platform/d3d9/CSurface9.h"

#include "platform/d3d9/CGLResidency.h"
#include "platform/d3d9/CTexture9.h"

CSurface9* CSurface9::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format) {
  return new CSurface9(nullptr, width, height, format);
}

CSurface9::CSurface9(CTexture9* container, UINT width, UINT height, D3DFORMAT format)
    : m_pContainer(container), m_uWidth(width), m_uHeight(height), m_format(format) {}

CSurface9::~CSurface9() {
  CGLResidency& residency = CGLResidency::GetInstance();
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

// Render targets live on the GPU only; their pixels are not mapped into memory.
HRESULT CSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (!m_pContainer) return D3DERR_INVALIDCALL;
  return m_pContainer->LockRect(0, locked, rect, flags);
}

HRESULT CSurface9::UnlockRect() {
  if (!m_pContainer) return D3DERR_INVALIDCALL;
  return m_pContainer->UnlockRect(0);
}

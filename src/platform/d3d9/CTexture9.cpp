/*
 * Keeps the texels of a one-level texture in memory and flags them as changed for a later upload
 * to GL. LockRect takes m_mutex and UnlockRect lets it go, so the mutex is held between two calls,
 * which must come from the same thread. A render target has no texels here and refuses to be
 * locked.
 */
#include "platform/d3d9/CTexture9.h"

#include "platform/d3d9/CGLResidency.h"
#include "platform/d3d9/Formats.h"

CTexture9::CTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : m_uWidth(width),
      m_uHeight(height),
      m_dwUsage(usage),
      m_format(format),
      m_pool(pool),
      m_uPitch(width * D3D9_BytesPerPixel(format)),
      m_pSurface(new CSurface9(this, width, height, format)) {
  // A render target's texels are drawn on the GPU; it has no shadow.
  if (!IsRenderTarget()) m_aryTexels.assign(static_cast<size_t>(m_uPitch) * height, 0);
}

CTexture9::~CTexture9() {
  delete m_pSurface;
  CGLResidency::GetInstance().ReleaseTexture(m_glState.generation, m_glState.name);
}

void CTexture9::PreLoad() {
  // Counted on every thread, though the upload happens only on the drawing thread.
  ++m_nPreLoads;
  if (IGLResidencyOwner* owner = CGLResidency::GetInstance().GetOwnerOnDrawingThread())
    owner->UploadTexture(this);
}

HRESULT CTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level != 0 || !desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{m_format, D3DRTYPE_SURFACE, m_dwUsage, m_pool, D3DMULTISAMPLE_NONE, 0,
                          m_uWidth, m_uHeight};
  return D3D_OK;
}

HRESULT CTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (level != 0) return D3DERR_INVALIDCALL;
  // The surface shares the texture's count, so this reference is the one the caller gives back
  // through the surface's Release.
  AddRef();
  *surface = m_pSurface;
  return D3D_OK;
}

HRESULT CTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level != 0 || !locked || IsRenderTarget()) return D3DERR_INVALIDCALL;
  size_t offset;
  if (!D3D9_LockOffset(rect, m_uWidth, m_uHeight, m_format, &offset)) return D3DERR_INVALIDCALL;
  // Locking a std::mutex twice on one thread is undefined, so that is refused here; another thread
  // waits at m_mutex.lock() instead.
  if (m_lockOwner.load() == std::this_thread::get_id()) return D3DERR_INVALIDCALL;  // locked twice
  // Draws batched on the drawing thread must still see the old texels.
  if (!(flags & D3DLOCK_READONLY))
    if (IGLResidencyOwner* owner = CGLResidency::GetInstance().GetOwnerOnDrawingThread()) owner->FlushBatch();
  m_mutex.lock();
  m_lockOwner.store(std::this_thread::get_id());
  m_bReadOnlyLock = (flags & D3DLOCK_READONLY) != 0;
  // The lock holds a reference, so the texture and its mutex can't be destroyed before UnlockRect.
  AddRef();
  locked->Pitch = static_cast<INT>(m_uPitch);
  locked->pBits = m_aryTexels.data() + offset;
  return D3D_OK;
}

HRESULT CTexture9::UnlockRect(UINT level) {
  if (level != 0 || m_lockOwner.load() != std::this_thread::get_id()) return D3DERR_INVALIDCALL;
  if (!m_bReadOnlyLock) m_bChanged = true;
  // Cleared while the mutex is still held; afterwards it could wipe out the id of the next thread
  // to lock.
  m_lockOwner.store(std::thread::id());
  m_mutex.unlock();
  // Comes last because it may drop the final reference and delete this object.
  Release();
  return D3D_OK;
}

void CTexture9::MarkChanged() {
  // Waits for another thread's lock to end; a thread holding its own LockRect must not call this,
  // as it would wait for itself.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bChanged = true;
}

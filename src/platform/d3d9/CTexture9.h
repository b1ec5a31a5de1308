#pragma once
// A texture of one level. Its texels live in memory (the shadow) under a per-texture mutex, so a
// lock from any thread writes memory only; the drawing thread copies a changed shadow to GL before
// it draws with it. A lock holds a reference, so the texture outlives every lock.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/d3d9/CSurface9.h"
#include "platform/d3d9/Interfaces.h"

// GL state of a texture, owned by the GL device.
struct CGLTextureState {
  unsigned name = 0;
  uint64_t generation = 0;
  DWORD addressU = 0;  // sampler settings last given to the GL object; 0 = not yet
  DWORD addressV = 0;
  DWORD minFilter = 0;
  DWORD magFilter = 0;
  D3DCOLOR border = 0;
};

class CTexture9 : public CUnknownImpl<IDirect3DTexture9> {
 public:
  CTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool);

  DWORD GetLevelCount() override { return 1; }
  void PreLoad() override;
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;

  UINT GetWidth() const { return m_uWidth; }
  UINT GetHeight() const { return m_uHeight; }
  D3DFORMAT GetFormat() const { return m_format; }
  UINT GetPitch() const { return m_uPitch; }
  bool IsRenderTarget() const { return (m_dwUsage & D3DUSAGE_RENDERTARGET) != 0; }
  CSurface9* GetSurface() const { return m_pSurface; }
  CGLTextureState& GetGLState() { return m_glState; }
  int GetPreLoadCount() const { return m_nPreLoads.load(); }

  // Calls upload(texels, pitch) when the shadow changed since the last call, and returns whether
  // it did. Skipped while the calling thread itself holds a lock.
  template <class F>
  bool TakeChangedTexels(F&& upload) {
    if (m_lockOwner.load() == std::this_thread::get_id()) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bChanged) return false;
    upload(m_aryTexels.data(), m_uPitch);
    m_bChanged = false;
    return true;
  }
  // Marks the shadow as the GL copy's source again (a new GL object needs all texels).
  void MarkChanged();

 protected:
  ~CTexture9() override;

 private:
  UINT m_uWidth;
  UINT m_uHeight;
  DWORD m_dwUsage;
  D3DFORMAT m_format;
  D3DPOOL m_pool;
  UINT m_uPitch;
  std::vector<uint8_t> m_aryTexels;
  std::mutex m_mutex;
  std::atomic<std::thread::id> m_lockOwner{};
  bool m_bReadOnlyLock = false;
  bool m_bChanged = true;
  std::atomic<int> m_nPreLoads{0};
  CSurface9* m_pSurface;
  CGLTextureState m_glState;
};

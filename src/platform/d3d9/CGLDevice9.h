#pragma once
// The Direct3D 9 device on OpenGL 2.1 (compatibility profile) on an SDL window. The back buffer
// and every render target are framebuffer objects sharing one depth buffer, with row 0 at the top;
// Present blits the back buffer into the window upside down, then the present overlays of the
// window (CPresentOverlays) over it. Consecutive list draws from memory under one state are batched into one GL draw.

#include <vector>

#include "platform/d3d9/CDevice9.h"
#include "platform/d3d9/CGLFixedFunction.h"
#include "platform/d3d9/CGLResidency.h"
#include "platform/d3d9/Testing.h"

struct SDL_Window;
struct CPresentOverlayFrame;

class CGLDevice9 : public CDevice9, public IGLResidencyOwner {
 public:
  static HRESULT Create(HWND hWnd, SDL_Window* window, const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags,
                        IDirect3DDevice9** device);

  // The current render target's pixels.
  bool ReadRenderTarget(D3D9Testing::CImage* image);
  // Benchmark references: one glDrawArrays of a triangle list under the current state; glFinish.
  bool DrawInOneCall(UINT triangleCount, const void* vertices, UINT stride);
  void Finish();

  void FlushBatch() override;
  void UploadTexture(CTexture9* texture) override;
  void ForgetBindings() override;
  bool ReadSurface(CSurface9* surface, std::vector<uint8_t>* pixels) override;
  void DeferWrite(CSurface9* surface) override;

 protected:
  ~CGLDevice9() override;

  void OnStateChange(DWORD dirty) override;
  HRESULT OnDraw(const CDrawCall& call) override;
  HRESULT OnClear(const RECT& area, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT OnPresent() override;
  bool OnReset(const D3DPRESENT_PARAMETERS& params) override;
  bool OnCreateTarget(CSurface9* surface) override;

 private:
  // An overlay shown in the window: its latest picture in a GL texture, read through a framebuffer.
  struct COverlayTexture {
    const void* key;
    unsigned serial;
    int width;
    int height;
    unsigned texture;
    unsigned framebuffer;
    bool shown;
  };

  CGLDevice9(HWND hWnd, SDL_Window* window, void* context, const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags);
  bool CreateBackBuffer(const D3DPRESENT_PARAMETERS& params);
  bool WriteSurface(CSurface9* surface, const std::vector<uint8_t>& pixels);
  // Writes back the CPU copies that locks changed; before the GPU uses any render target.
  void WriteShadows();
  void Prepare(const CVertexLayout& layout);
  void BindTarget();
  void SetClientArrays(const uint8_t* vertices, const CVertexLayout& layout, UINT stride);
  void Submit(D3DPRIMITIVETYPE type, UINT vertexCount, const void* indices, D3DFORMAT indexFormat);
  CGLFixedFunction::CState StateView() const;
  // Draws the window's overlays over what the window shows, stretched from client to drawable
  // pixels; forgets the overlays that are gone.
  void DrawOverlays(int drawableWidth, int drawableHeight);
  void DrawOverlay(const CPresentOverlayFrame& frame, int drawableWidth, int drawableHeight);
  static void DeleteOverlayTexture(const COverlayTexture& overlay);

  HWND m_hWnd;
  SDL_Window* m_pWindow;
  void* m_pContext;
  uint64_t m_u64Generation = 0;
  unsigned m_uDepth = 0;
  bool m_bDepthStencil = false;
  bool m_bTargetDirty = true;
  CGLFixedFunction m_fixedFunction;
  std::vector<COverlayTexture> m_aryOverlays;
  std::vector<CSurface9*> m_aryShadowWrites;  // each with a reference

  // The open batch: vertices of list draws that share type, format, stride and state.
  std::vector<uint8_t> m_aryBatch;
  bool m_bBatchOpen = false;
  D3DPRIMITIVETYPE m_batchType = D3DPT_TRIANGLELIST;
  DWORD m_dwBatchFVF = 0;
  UINT m_uBatchStride = 0;
  UINT m_uBatchVertices = 0;
  CVertexLayout m_batchLayout;

  // Client array switches as last set.
  bool m_bNormalArray = false;
  bool m_bColorArray = false;
  bool m_bSecondaryArray = false;
  bool m_abTexCoordArray[CDevice9::kStages] = {};
};

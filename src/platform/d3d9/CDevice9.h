#pragma once
// What every device shares: Direct3D's state with its defaults, argument checks, resource
// creation and the resolution of a draw into vertex memory. Subclasses draw (CGLDevice9) or record
// (CRecordingDevice9); they learn of each state change before it happens, so that work batched
// under the old state can be finished first.

#include <cstdint>
#include <map>
#include <string>

#include "platform/d3d9/CBuffer9.h"
#include "platform/d3d9/CSurface9.h"
#include "platform/d3d9/CTexture9.h"
#include "platform/d3d9/CVertexLayout.h"
#include "platform/d3d9/Interfaces.h"

// One draw, resolved to memory.
struct CDrawCall {
  D3DPRIMITIVETYPE type;
  UINT primitiveCount;
  UINT vertexCount;        // vertices drawn without indexes; indexes drawn with them
  const uint8_t* vertices;  // vertex 0 of the draw (indexes count from it)
  UINT stride;
  UINT vertexRange;  // vertices readable from vertices
  const void* indices;  // null without indexes
  D3DFORMAT indexFormat;
  const CVertexLayout* layout;
};

class CDevice9 : public CUnknownImpl<IDirect3DDevice9> {
 public:
  static constexpr DWORD kStages = 8;
  // No surface of the device, back buffer included, is larger on a side.
  static constexpr UINT kMaxSurfaceExtent = 8192;
  // What a state change touches; a device learns of it before the state is written.
  enum : DWORD {
    kDirtyRender = 1u << 0,
    kDirtyStages = 1u << 1,
    kDirtySamplers = 1u << 2,
    kDirtyWorld = 1u << 3,
    kDirtyView = 1u << 4,
    kDirtyProjection = 1u << 5,
    kDirtyMaterial = 1u << 6,
    kDirtyLights = 1u << 7,
    kDirtyViewport = 1u << 8,
    kDirtyTextures = 1u << 9,
    kDirtyTarget = 1u << 10,
    kDirtyAll = 0x7FFu,
  };
  struct CLightSlot {
    D3DLIGHT9 light;
    BOOL enabled;
  };

  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD rectCount, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;

  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT GetFVF(DWORD* fvf) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT GetMaterial(D3DMATERIAL9* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;

  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT vertexCount, UINT primitiveCount,
                                 const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                 UINT stride) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                             HANDLE* shared) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer9** buffer, HANDLE* shared) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex, UINT vertexCount,
                               UINT startIndex, UINT primitiveCount) override;

  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, HANDLE* shared) override;
  HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                             DWORD multiSampleQuality, BOOL lockable, IDirect3DSurface9** surface,
                             HANDLE* shared) override;
  HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
  HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
  HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;

  const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_params; }
  DWORD GetBehaviorFlags() const { return m_dwBehavior; }

  // The vertices a primitive count needs; 0 for an unknown type.
  static UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount);

 protected:
  CDevice9(const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags);
  ~CDevice9() override;

  // Called by the subclass's constructor once its back buffer exists.
  void AttachBackBuffer(CSurface9* backBuffer);
  void ResetState();

  // Hooks. A state change is announced before the state is written.
  virtual void OnStateChange(DWORD dirty) = 0;
  virtual HRESULT OnDraw(const CDrawCall& call) = 0;
  virtual HRESULT OnClear(const RECT& area, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
  virtual HRESULT OnPresent() = 0;
  // Makes the back buffer the new size; false on failure.
  virtual bool OnReset(const D3DPRESENT_PARAMETERS& params) = 0;
  // GL objects of a new render-target texture or surface.
  virtual bool OnCreateTarget(CSurface9* surface) = 0;
  virtual void OnCall(const char* method, const std::string& arguments);

  // Logs calls for the recording device only; costs nothing otherwise.
  bool m_bRecordCalls = false;

  D3DPRESENT_PARAMETERS m_params;
  DWORD m_dwBehavior;
  bool m_bInScene = false;
  DWORD m_adwRenderStates[VORLET_D3DRS_COUNT];
  DWORD m_adwStageStates[kStages][VORLET_D3DTSS_COUNT];
  DWORD m_adwSamplerStates[kStages][VORLET_D3DSAMP_COUNT];
  D3DMATRIX m_world;
  D3DMATRIX m_view;
  D3DMATRIX m_projection;
  DWORD m_dwFVF = 0;
  CVertexLayout m_layout;
  IDirect3DBaseTexture9* m_apTextures[kStages] = {};
  D3DMATERIAL9 m_material;
  std::map<DWORD, CLightSlot> m_mapLights;
  D3DVIEWPORT9 m_viewport;
  CVertexBuffer9* m_pStream = nullptr;
  UINT m_uStreamOffset = 0;
  UINT m_uStreamStride = 0;
  CIndexBuffer9* m_pIndices = nullptr;
  CSurface9* m_pBackBuffer = nullptr;
  CSurface9* m_pRenderTarget = nullptr;

 private:
  template <class... Args>
  void Record(const char* method, Args... args);
  HRESULT Draw(const CDrawCall& call);
  HRESULT ResolveLayout(UINT stride, const CVertexLayout** layout);
  void ReleaseBindings();
};

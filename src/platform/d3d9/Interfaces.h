/*
 * Declares the abstract calls through which drawing code reaches a back end, so that a drawing
 * device and a recording one can stand behind the same pointers. Direct3DCreate9 gives the adapter
 * object, its CreateDevice gives the device, and the device creates textures, surfaces and
 * buffers. Resources are filled under a lock and bound to the device, whose current state then
 * governs the draws that follow until Present shows the result.
 */
#pragma once
// The Direct3D 9 interfaces, reduced to the methods the game calls. Objects are reference counted
// (platform/com/Unknown.h); every method returns D3D_OK or a D3DERR_ code as Direct3D does.

#include "platform/com/Unknown.h"
#include "platform/d3d9/Types.h"

// Needed ahead of their definitions because GetSurfaceLevel and CreateDevice name them in their
// parameters.
struct IDirect3DDevice9;
struct IDirect3DSurface9;

struct IDirect3DBaseTexture9 : IUnknown {
  virtual DWORD GetLevelCount() = 0;
  // Managed textures are uploaded before their first draw; this does it now.
  virtual void PreLoad() = 0;
};

// CTexture9 reports one level, so a loop over GetLevelCount visits level 0 alone.
struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
  virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
  // Safe from any thread: the texels live in memory and reach the GPU on the drawing thread.
  virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  // Call it on the thread that took the lock: CTexture9 guards its texels with a std::mutex and
  // records the locking thread. Until then another thread that comes to take changed texels waits.
  virtual HRESULT UnlockRect(UINT level) = 0;
};

// One interface for a texture's level, a separate render target and the back buffer, so
// SetRenderTarget can accept any of them.
struct IDirect3DSurface9 : IUnknown {
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect() = 0;
  // A GDI device context (platform/GDI.h) drawing into the pixels, which stay locked until
  // ReleaseDC. For lockable surfaces of D3DFMT_X8R8G8B8, D3DFMT_R5G6B5 or D3DFMT_X1R5G5B5.
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
};

// Lock counts in bytes, not vertices: with a stride of 32, vertex 10 starts at offset 320.
struct IDirect3DVertexBuffer9 : IUnknown {
  virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

struct IDirect3DIndexBuffer9 : IUnknown {
  virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

struct IDirect3D9 : IUnknown {
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
  virtual UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) = 0;
  // The index runs from 0 to GetAdapterModeCount - 1 for the same adapter and format. A format can
  // have no modes at all, so a count of 0 must be expected.
  virtual HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* mode) = 0;
  // Can fail for one device type or set of flags and succeed for another, so check the result
  // before using the device. The parameters are not const because Direct3D writes the values it
  // chose back into them.
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) = 0;
};

struct IDirect3DDevice9 : IUnknown {
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT Clear(DWORD rectCount, const RECT* rects, DWORD flags, D3DCOLOR color, float z,
                        DWORD stencil) = 0;
  // Never reports a lost device: there is none on this back end.
  virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                          const void* dirtyRegion) = 0;
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;

  virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
  // Direct3D keeps filtering and addressing per sampler, while OpenGL texture parameters belong to
  // the texture object. CGLTextureState therefore remembers which settings the GL object was last
  // given.
  virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
  virtual HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  // The code must describe the vertices of the draws that follow; CVertexLayout derives the
  // offsets and stride from it.
  virtual HRESULT SetFVF(DWORD fvf) = 0;
  virtual HRESULT GetFVF(DWORD* fvf) = 0;
  virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
  // As with the other getters that hand out an object, the caller receives a reference of its own
  // and must release it.
  virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
  virtual HRESULT SetLight(DWORD index, const D3DLIGHT9* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT9* light) = 0;
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enable) = 0;

  // Counts primitives, not vertices: 2 triangles read 6 vertices as a list but 4 as a strip.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                  UINT stride) = 0;
  // The indices count from the start of the vertices, not from minVertexIndex. With a minimum of 4
  // and a count of 4 they lie between 4 and 7.
  virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT vertexCount,
                                         UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                         const void* vertices, UINT stride) = 0;
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer, HANDLE* shared) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, HANDLE* shared) = 0;
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) = 0;
  virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
  // The base is added to each index, so index 3 with base 100 reads vertex 103. startIndex counts
  // indices, not bytes.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                       UINT vertexCount, UINT startIndex, UINT primitiveCount) = 0;

  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared) = 0;
  virtual HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multiSample, DWORD multiSampleQuality,
                                     BOOL lockable, IDirect3DSurface9** surface, HANDLE* shared) = 0;
  virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
  virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
  virtual HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type,
                                IDirect3DSurface9** surface) = 0;
};

typedef IDirect3D9* LPDIRECT3D9;
typedef IDirect3DDevice9* LPDIRECT3DDEVICE9;
typedef IDirect3DTexture9* LPDIRECT3DTEXTURE9;
typedef IDirect3DSurface9* LPDIRECT3DSURFACE9;
typedef IDirect3DVertexBuffer9* LPDIRECT3DVERTEXBUFFER9;
typedef IDirect3DIndexBuffer9* LPDIRECT3DINDEXBUFFER9;

// Returns the object itself rather than an HRESULT, so failure shows as null.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

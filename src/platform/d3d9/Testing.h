#pragma once
// Test seams of the Direct3D 9 stand-in: a recording device that draws nothing, refused device
// creations, a fake adapter, and read-backs of what the real device drew.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/Interfaces.h"

namespace D3D9Testing {

// One draw as the recording device saw it, with the state it would have drawn under.
struct CRecordedDraw {
  D3DPRIMITIVETYPE type;
  UINT primitiveCount;
  DWORD fvf;
  UINT stride;
  std::vector<uint8_t> vertices;  // from the draw's vertex 0: its vertices, or all its indexes reach
  std::vector<uint32_t> indices;  // empty for a draw without indexes
  IDirect3DBaseTexture9* texture;  // stage 0; an identity, not a reference
  DWORD renderStates[VORLET_D3DRS_COUNT];
  DWORD stageStates[VORLET_D3DTSS_COUNT];  // stage 0
  D3DMATRIX world;
  D3DMATRIX view;
  D3DMATRIX projection;
  D3DVIEWPORT9 viewport;
  D3DMATERIAL9 material;
  IDirect3DSurface9* renderTarget;  // an identity, not a reference
};

// A read-back: A8R8G8B8 pixels, row 0 at the top.
struct CImage {
  UINT width = 0;
  UINT height = 0;
  std::vector<DWORD> pixels;
  DWORD At(UINT x, UINT y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Every seam off, every fake and recording cleared.
void Reset();

// Devices created from now on record instead of drawing.
void UseRecordingDevice(bool on);
// The next count CreateDevice calls fail with D3DERR_NOTAVAILABLE.
void RefuseDeviceCreations(int count);
// Device type and behaviour flags of every CreateDevice call since the last Reset.
const std::vector<std::pair<D3DDEVTYPE, DWORD>>& GetCreationTrials();

// A fake adapter: once any list is set, formats without one have no modes.
void SetAdapterModes(D3DFORMAT format, const std::vector<D3DDISPLAYMODE>& modes);
void SetDesktopMode(const D3DDISPLAYMODE& mode);
// EnumAdapterModes fails while on.
void FailModeEnumeration(bool on);

// Recording device only; null for any other device.
const std::vector<CRecordedDraw>* GetRecordedDraws(IDirect3DDevice9* device);
// "Method(arguments)" for every device call, in order.
const std::vector<std::string>* GetRecordedCalls(IDirect3DDevice9* device);
void ClearRecording(IDirect3DDevice9* device);

// How often PreLoad was called on a texture of the stand-in; -1 for anything else.
int GetPreLoadCount(IDirect3DBaseTexture9* texture);

// The next count Present calls fail with the given result, as a lost or broken device would.
void FailPresents(HRESULT result, int count);

// Devices created from now on see at most this OpenGL version (major x 10 + minor, 0 for the
// context's own) and none of the extensions named, as an older driver would offer.
void LimitGL(int versionCap, const std::vector<std::string>& hiddenExtensions);

// How often the pixels of lockable render targets were read back from the GPU and written back
// to it since the last Reset.
void GetTargetTransfers(int* reads, int* writes);

// While on, every Present keeps a copy of the image it put in the window.
void CapturePresents(bool on);
bool GetPresentedImage(CImage* image);
// The current render target of a drawing device, as it is now.
bool ReadRenderTarget(IDirect3DDevice9* device, CImage* image);

// Benchmarks: draws a triangle list of the current vertex format under the current state with a
// single GL call, past the device's own draw path; and waits until the GPU has drawn everything.
bool DrawInOneGLCall(IDirect3DDevice9* device, UINT triangleCount, const void* vertices, UINT stride);
void FinishDrawing(IDirect3DDevice9* device);

}  // namespace D3D9Testing

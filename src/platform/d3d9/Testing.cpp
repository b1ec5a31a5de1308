/*
 * Lets tests steer and inspect the Direct3D back end in two ways. Settings and counters live in
 * the one CD3D9Seams instance and are shared by all devices; recordings and read-backs belong to a
 * device, which is found by dynamic_cast. A null or differently typed object makes the cast null,
 * and the function then answers null, false or -1, or does nothing.
 */
#include "platform/d3d9/Testing.h"

#include "platform/d3d9/CD3D9Seams.h"
#include "platform/d3d9/CGLDevice9.h"
#include "platform/d3d9/CRecordingDevice9.h"
#include "platform/d3d9/CTexture9.h"

namespace D3D9Testing {

void Reset() { CD3D9Seams::GetInstance().Reset(); }

void UseRecordingDevice(bool on) { CD3D9Seams::GetInstance().m_bRecording = on; }

void RefuseDeviceCreations(int count) { CD3D9Seams::GetInstance().m_nRefusals = count; }

const std::vector<std::pair<D3DDEVTYPE, DWORD>>& GetCreationTrials() { return CD3D9Seams::GetInstance().m_aryTrials; }

void SetAdapterModes(D3DFORMAT format, const std::vector<D3DDISPLAYMODE>& modes) {
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  // Created only when absent, because a second emplace would discard the lists already set for
  // other formats.
  if (!seams.m_adapterModes) seams.m_adapterModes.emplace();
  (*seams.m_adapterModes)[format] = modes;
}

void SetDesktopMode(const D3DDISPLAYMODE& mode) { CD3D9Seams::GetInstance().m_desktopMode = mode; }

void FailModeEnumeration(bool on) { CD3D9Seams::GetInstance().m_bFailEnumeration = on; }

// The vector belongs to the device, so the pointer must not be used after the device is gone.
const std::vector<CRecordedDraw>* GetRecordedDraws(IDirect3DDevice9* device) {
  auto* recording = dynamic_cast<CRecordingDevice9*>(device);
  return recording ? &recording->GetDraws() : nullptr;
}

const std::vector<std::string>* GetRecordedCalls(IDirect3DDevice9* device) {
  auto* recording = dynamic_cast<CRecordingDevice9*>(device);
  return recording ? &recording->GetCalls() : nullptr;
}

void ClearRecording(IDirect3DDevice9* device) {
  if (auto* recording = dynamic_cast<CRecordingDevice9*>(device)) recording->ClearRecording();
}

int GetPreLoadCount(IDirect3DBaseTexture9* texture) {
  auto* ours = dynamic_cast<CTexture9*>(texture);
  return ours ? ours->GetPreLoadCount() : -1;
}

void FailPresents(HRESULT result, int count) {
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  seams.m_hrPresentFailure = result;
  seams.m_nFailedPresents = count;
}

// Each call replaces the whole set of hidden names. A cap of 21 means OpenGL 2.1.
void LimitGL(int versionCap, const std::vector<std::string>& hiddenExtensions) {
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  seams.m_nGLVersionCap = versionCap;
  seams.m_setHiddenGLExtensions = std::set<std::string>(hiddenExtensions.begin(), hiddenExtensions.end());
}

void GetTargetTransfers(int* reads, int* writes) {
  const CD3D9Seams& seams = CD3D9Seams::GetInstance();
  *reads = seams.m_nTargetReads;
  *writes = seams.m_nTargetWrites;
}

void CapturePresents(bool on) {
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  seams.m_bCapturePresents = on;
  // Dropped when switching on as well as off, so a picture from an earlier capture can't pass for
  // a new one.
  seams.m_presented.reset();
}

bool GetPresentedImage(CImage* image) {
  const CD3D9Seams& seams = CD3D9Seams::GetInstance();
  // With nothing captured, the caller's image stays as it was.
  if (!image || !seams.m_presented) return false;
  *image = *seams.m_presented;
  return true;
}

bool ReadRenderTarget(IDirect3DDevice9* device, CImage* image) {
  auto* gl = dynamic_cast<CGLDevice9*>(device);
  // The order matters: both pointers are tested before the device is called.
  return gl && image && gl->ReadRenderTarget(image);
}

bool DrawInOneGLCall(IDirect3DDevice9* device, UINT triangleCount, const void* vertices, UINT stride) {
  auto* gl = dynamic_cast<CGLDevice9*>(device);
  return gl && gl->DrawInOneCall(triangleCount, vertices, stride);
}

void FinishDrawing(IDirect3DDevice9* device) {
  if (auto* gl = dynamic_cast<CGLDevice9*>(device)) gl->Finish();
}

}  // namespace D3D9Testing

/*
 * Keeps one shared control object, made at the first GetInstance, and lends out a GDI device
 * context for the device's current render target. GetDC and ReleaseDC each look the target up
 * afresh, so the same target must be set when the context is given back.
 */
#include "graphics/CDGControl.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

namespace {

CDGControl* s_pInstance = nullptr;

// Render target 0, held for the caller; null after the operation's line.
IDirect3DSurface9* RenderTarget(const DeviceInfo& info, const char* pszOperation) {
  if (info.m_pD3DDevice == nullptr) {
    WriteErrorLog("CDGControl::%s : 初期化前に呼び出されました。\n", pszOperation);
    return nullptr;
  }
  IDirect3DSurface9* pTarget = nullptr;
  // GetRenderTarget adds a reference to the surface, so each caller has to release it.
  if (FAILED(info.m_pD3DDevice->GetRenderTarget(0, &pTarget)) || pTarget == nullptr) {
    WriteErrorLog("CDGControl::%s : バックバッファを取得できませんでした。\n", pszOperation);
    return nullptr;
  }
  return pTarget;
}

}  // namespace

CDGControl* CDGControl::GetInstance() {
  // If memory runs out the result is null, and the next call tries again.
  if (s_pInstance == nullptr) s_pInstance = new (std::nothrow) CDGControlBody();
  return s_pInstance;
}

void CDGControl::DeleteInstance() {
  delete s_pInstance;
  // Cleared so that a later GetInstance makes a new object.
  s_pInstance = nullptr;
}

// The surface is held only while the context is asked for or given back.
HDC CDGControl::GetDC(DeviceInfo* pDeviceInfo) {
  if (pDeviceInfo == nullptr) {
    WriteErrorLog("CDGControl::GetDC : pDeviceInfo に NULL が指定されました。\n");
    return nullptr;
  }
  IDirect3DSurface9* pTarget = RenderTarget(*pDeviceInfo, "GetDC");
  if (pTarget == nullptr) return nullptr;
  HDC hDC = nullptr;
  const HRESULT hr = pTarget->GetDC(&hDC);
  pTarget->Release();
  if (FAILED(hr) || hDC == nullptr) {
    WriteErrorLog("CDGControl::GetDC : HDCを取得できませんでした。\n");
    return nullptr;
  }
  return hDC;
}

BOOL CDGControl::ReleaseDC(DeviceInfo* pDeviceInfo, HDC hDC) {
  if (pDeviceInfo == nullptr) {
    WriteErrorLog("CDGControl::ReleaseDC : pDeviceInfo に NULL が指定されました。\n");
    return FALSE;
  }
  // Lets a caller pass on the null of a failed GetDC without a check.
  if (hDC == nullptr) return TRUE;
  IDirect3DSurface9* pTarget = RenderTarget(*pDeviceInfo, "ReleaseDC");
  if (pTarget == nullptr) return FALSE;
  pTarget->ReleaseDC(hDC);
  pTarget->Release();
  return TRUE;
}

CDGControl::~CDGControl() = default;

#include "graphics/CDGControl.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

namespace {

CDGControl* s_pInstance = nullptr;

}  // namespace

CDGControl* CDGControl::GetInstance() {
  if (s_pInstance == nullptr) s_pInstance = new (std::nothrow) CDGControlBody();
  return s_pInstance;
}

void CDGControl::DeleteInstance() {
  delete s_pInstance;
  s_pInstance = nullptr;
}

// The surface is held only while the context is asked for or given back.
HDC CDGControl::GetDC(DeviceInfo* pDeviceInfo) {
  if (pDeviceInfo == nullptr) {
    WriteErrorLog("CDGControl::GetDC : pDeviceInfo に NULL が指定されました。\n");
    return nullptr;
  }
  IDirect3DDevice9* pDevice = pDeviceInfo->m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControl::GetDC : 初期化前に呼び出されました。\n");
    return nullptr;
  }
  IDirect3DSurface9* pTarget = nullptr;
  if (FAILED(pDevice->GetRenderTarget(0, &pTarget)) || pTarget == nullptr) {
    WriteErrorLog("CDGControl::GetDC : バックバッファを取得できませんでした。\n");
    return nullptr;
  }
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
  if (hDC == nullptr) return TRUE;
  IDirect3DDevice9* pDevice = pDeviceInfo->m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControl::ReleaseDC : 初期化前に呼び出されました。\n");
    return FALSE;
  }
  IDirect3DSurface9* pTarget = nullptr;
  if (FAILED(pDevice->GetRenderTarget(0, &pTarget)) || pTarget == nullptr) {
    WriteErrorLog("CDGControl::ReleaseDC : バックバッファを取得できませんでした。\n");
    return FALSE;
  }
  pTarget->ReleaseDC(hDC);
  pTarget->Release();
  return TRUE;
}

CDGControl::~CDGControl() = default;

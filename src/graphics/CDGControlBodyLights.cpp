// Fixed-function lighting: the ambient colour, the registered lights and the lighting switch.
//
// A light's Direct3D light index is its registry index. Removing a light turns its device light
// off, so that a screen never shines with the lights of the one before.

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

// The ambient colour is a render state of the device and is not kept here, so there is nothing to
// apply later when the call comes before the device exists.
BOOL CDGControlBody::SetAmbient(D3DCOLOR color) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::SetAmbient : 初期化前に呼ばれました。\n");
    return FALSE;
  }
  if (FAILED(pDevice->SetRenderState(D3DRS_AMBIENT, color))) {
    WriteErrorLog("CDGControlBody::SetAmbient : 環境光の設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// The first light since the registry was emptied switches lighting on; when that fails the light
// stays registered, without its name.
int CDGControlBody::AddLight(const char* pszName) {
  // The nothrow form gives null when memory runs out, which is what makes the test below
  // meaningful.
  CDGLight* pLight = new (std::nothrow) CDGLight();
  if (pLight == nullptr) {
    WriteErrorLog("CDGControlBody::AddLight : 光源を追加できませんでした。\n");
    return -1;
  }
  // From a successful Store on, the registry owns the light. A negative result means it was not
  // taken, so it is deleted here.
  const int nIndex = m_regLights.Store(pLight);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::AddLight : 光源を配列に追加できませんでした。\n");
    delete pLight;
    return -1;
  }
  // Has to happen before the light is used on the device: TurnOffDeviceLight reads this number
  // back to find the device light.
  pLight->SetIndex(nIndex);
  // With a count of one, the new light sits at index 0, so the 0 returned on failure is its index
  // and not an error code.
  if (m_regLights.GetCount() == 1 && !LightingOn()) {
    WriteErrorLog("CDGControlBody::AddLight : ライティングを開始できませんでした。\n");
    return 0;
  }
  m_regLights.Name(nIndex, pszName);
  return nIndex;
}

// Null is accepted because ReleaseAllObjects passes the content of each slot, empty ones included.
// The test for a negative index matters because LightEnable takes an unsigned number: -1 would
// become 4294967295.
void CDGControlBody::TurnOffDeviceLight(const CDGLight* pLight) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice != nullptr && pLight != nullptr && pLight->GetIndex() >= 0)
    pDevice->LightEnable(static_cast<DWORD>(pLight->GetIndex()), FALSE);
}

BOOL CDGControlBody::RemoveLight(int nIndex) {
  switch (m_regLights.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveLight : 負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveLight : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      // An emptied slot counts as success, so removing the same light twice gives TRUE both times.
      return TRUE;
    case CDGSlot::kOccupied:
      break;
  }
  // Comes before Delete because the device index is read from the light object itself.
  TurnOffDeviceLight(m_regLights.Get(nIndex));
  m_regLights.Delete(nIndex);
  return TRUE;
}

// The values go to the light object without the device; ApplyLight is the call that hands the
// device to the light.
BOOL CDGControlBody::SetDirectionalLight(int nIndex, float fDiffuseR, float fDiffuseG, float fDiffuseB,
                                         float fSpecularR, float fSpecularG, float fSpecularB, float fAmbientR,
                                         float fAmbientG, float fAmbientB, float fDirectionX, float fDirectionY,
                                         float fDirectionZ) {
  switch (m_regLights.Check(nIndex)) {
    case CDGSlot::kNegative:
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::SetDirectionalLight : 指定されたインデックス番号が不正です。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog(
          "CDGControlBody::SetDirectionalLight : ロジックエラー。CDGLightオブジェクトへのポインタが NULL です。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  // Get is dereferenced without a null test because the switch lets just an occupied slot reach
  // this line.
  if (!m_regLights.Get(nIndex)->SetDirectionalLight(fDiffuseR, fDiffuseG, fDiffuseB, fSpecularR, fSpecularG,
                                                    fSpecularB, fAmbientR, fAmbientG, fAmbientB, fDirectionX,
                                                    fDirectionY, fDirectionZ)) {
    WriteErrorLog("CDGControlBody::SetDirectionalLight : ディレクショナルライトとしての設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::ApplyLight(int nIndex) {
  CDGLight* pLight = m_regLights.Get(nIndex);
  if (pLight == nullptr || !pLight->Apply(&m_DeviceInfo)) {
    WriteErrorLog("CDGControlBody::ApplyLight : 光源の設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// A missing light gives FALSE without a log line, unlike in ApplyLight.
BOOL CDGControlBody::EnableLight(int nIndex, BOOL bOn) {
  CDGLight* pLight = m_regLights.Get(nIndex);
  if (pLight == nullptr) return FALSE;
  if (!pLight->SetEnable(bOn)) {
    WriteErrorLog("CDGControlBody::EnableLight : 光源の ON/OFF に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::SetLightingState(BOOL bOn) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr || FAILED(pDevice->SetRenderState(D3DRS_LIGHTING, bOn))) {
    WriteErrorLog("CDGControlBody::SetLightingState : ライティングのステートを設定できませんでした。\n");
    return FALSE;
  }
  // Recorded after the device has accepted the state, so a failed call leaves the last accepted
  // value here.
  m_bLightingState = bOn;
  return TRUE;
}

/*
 * Holds one light as a D3DLIGHT9 record with an index and a flag, and sends them to the device on
 * request. The setters change only the members, so Apply has to run again after a change before it
 * shows. SetIndex must come before the first Apply, because a new light has the index -1.
 */
#include "graphics/CDGLight.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"

CDGLight::CDGLight() { Initialize(); }

CDGLight::~CDGLight() = default;

void CDGLight::Initialize() {
  m_strName.Release();
  m_nIndex = -1;
  m_bEnabled = TRUE;
  std::memset(&m_Light, 0, sizeof m_Light);
}

CDGLight* CDGLight::Duplicate() {
  CDGLight* pCopy = new (std::nothrow) CDGLight();
  if (pCopy == nullptr) {
    WriteErrorLog("CDGLight::Duplicate : 新規にオブジェクトを作成できませんでした。\n");
    return nullptr;
  }
  // The name is the one member whose copying can fail, so it goes first and a failure discards the
  // unfinished copy.
  if (!pCopy->m_strName.Assign(m_strName)) {
    WriteErrorLog("CDGLight::Duplicate : オブジェクトの内容を複製できませんでした。\n");
    delete pCopy;
    return nullptr;
  }
  // The copy keeps the light index, so applying both lights writes to the same device light until
  // SetIndex separates them.
  pCopy->m_nIndex = m_nIndex;
  pCopy->m_bEnabled = m_bEnabled;
  pCopy->m_Light = m_Light;
  return pCopy;
}

BOOL CDGLight::SetIndex(int nIndex) {
  m_nIndex = nIndex;
  return TRUE;
}

BOOL CDGLight::SetEnable(BOOL bOn) {
  m_bEnabled = bOn;
  return TRUE;
}

BOOL CDGLight::SetDirectionalLight(float fDiffuseR, float fDiffuseG, float fDiffuseB, float fSpecularR,
                                   float fSpecularG, float fSpecularB, float fAmbientR, float fAmbientG,
                                   float fAmbientB, float fDirectionX, float fDirectionY, float fDirectionZ) {
  std::memset(&m_Light, 0, sizeof m_Light);
  m_Light.Type = D3DLIGHT_DIRECTIONAL;
  m_Light.Diffuse = D3DCOLORVALUE{fDiffuseR, fDiffuseG, fDiffuseB, 1.0f};
  m_Light.Specular = D3DCOLORVALUE{fSpecularR, fSpecularG, fSpecularB, 1.0f};
  m_Light.Ambient = D3DCOLORVALUE{fAmbientR, fAmbientG, fAmbientB, 1.0f};
  m_Light.Direction = D3DVECTOR{fDirectionX, fDirectionY, fDirectionZ};
  return TRUE;
}

BOOL CDGLight::Apply(DeviceInfo* pDeviceInfo) {
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGLight::Apply : 初期化前に呼ばれました。\n");
    return FALSE;
  }
  // The record goes first: enabling an index that has no record makes Direct3D create a default
  // light there.
  if (FAILED(pDevice->SetLight(static_cast<DWORD>(m_nIndex), &m_Light))) {
    WriteErrorLog("CDGLight::Apply : 光源設定に失敗しました。\n");
    return FALSE;
  }
  if (FAILED(pDevice->LightEnable(static_cast<DWORD>(m_nIndex), m_bEnabled))) {
    WriteErrorLog("CDGLight::Apply : ON/OFF を設定できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

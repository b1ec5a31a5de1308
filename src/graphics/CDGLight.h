#pragma once
// One fixed-function light with the Direct3D light index it occupies and its on/off flag. The
// record and the flag reach the device only when the light is applied.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "graphics/DeviceInfo.h"

class CDGLight : public CGObject {
 public:
  CDGLight();
  ~CDGLight() override;
  CDGLight(const CDGLight&) = delete;
  CDGLight& operator=(const CDGLight&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // No name, no light index, on, and a zeroed record.
  void Initialize();
  // A new light with copies of everything; null on failure.
  CDGLight* Duplicate();
  BOOL SetIndex(int nIndex);
  int GetIndex() const { return m_nIndex; }
  BOOL SetEnable(BOOL bOn);
  BOOL IsEnabled() const { return m_bEnabled; }
  // A directional light: diffuse, specular and ambient colours (alpha 1) and a direction; the rest
  // of the record zero.
  BOOL SetDirectionalLight(float fDiffuseR, float fDiffuseG, float fDiffuseB, float fSpecularR, float fSpecularG,
                           float fSpecularB, float fAmbientR, float fAmbientG, float fAmbientB, float fDirectionX,
                           float fDirectionY, float fDirectionZ);
  // The record and the flag to the device's light of the light index.
  BOOL Apply(DeviceInfo* pDeviceInfo);
  const D3DLIGHT9& GetLight() const { return m_Light; }

 private:
  CGString m_strName;
  int m_nIndex;
  BOOL m_bEnabled;
  D3DLIGHT9 m_Light;
};

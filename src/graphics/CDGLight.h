#pragma once
// One fixed-function light with the Direct3D light index it occupies and its on/off flag.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CDGLight : public CGObject {
 public:
  CDGLight();
  ~CDGLight() override;
  CDGLight(const CDGLight&) = delete;
  CDGLight& operator=(const CDGLight&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

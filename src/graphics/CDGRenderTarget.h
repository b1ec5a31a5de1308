#pragma once
// An off-screen target the stage can draw into and, on a texture, draw back as a quad.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CDGRenderTarget : public CGObject {
 public:
  CDGRenderTarget();
  ~CDGRenderTarget() override;
  CDGRenderTarget(const CDGRenderTarget&) = delete;
  CDGRenderTarget& operator=(const CDGRenderTarget&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

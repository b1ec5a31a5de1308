#pragma once
// One Direct3D texture (an image file, a render target or a movie frame) with the lists of
// the sprites and graphics cut from it.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CDGTexture : public CGObject {
 public:
  CDGTexture();
  ~CDGTexture() override;
  CDGTexture(const CDGTexture&) = delete;
  CDGTexture& operator=(const CDGTexture&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

#pragma once
// A named rectangle cut from a sprite sheet, drawn around its centre.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CSprite : public CGObject {
 public:
  CSprite();
  ~CSprite() override;
  CSprite(const CSprite&) = delete;
  CSprite& operator=(const CSprite&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

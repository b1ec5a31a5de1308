#pragma once
// A named screen window showing a scrolled, optionally tiling texture.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CGraphic : public CGObject {
 public:
  CGraphic();
  ~CGraphic() override;
  CGraphic(const CGraphic&) = delete;
  CGraphic& operator=(const CGraphic&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

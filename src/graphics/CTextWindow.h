#pragma once
// A font, a rectangle and fixed-size text lines that scroll up like a console.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CTextWindow : public CGObject {
 public:
  CTextWindow();
  ~CTextWindow() override;
  CTextWindow(const CTextWindow&) = delete;
  CTextWindow& operator=(const CTextWindow&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};

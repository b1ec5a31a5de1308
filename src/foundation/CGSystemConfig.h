#pragma once
// The system settings of "Vorlet.cfg": the DoGA parts folder and four display switches.
// One instance, read first thing at start-up and released last.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class CGSystemConfig : public CGObject {
 public:
  // Created on first use with empty settings; null when it cannot be allocated.
  static CGSystemConfig* GetInstance();
  static int ReleaseInstance();

  CGSystemConfig();
  ~CGSystemConfig() override;

  // Reads the blocks DoGA_LSeries_Settings and ScreenSettings; values read before a failure
  // stay set.
  int LoadConfig(const char* pszFileName);

  int SetPath(const char* pszPath);
  CGString GetPath() const { return m_strPath; }
  int GetForce16bit() const { return m_nForce16bit; }
  int SetForce16bit(int nFlag);
  int GetGDIText() const { return m_nGDIText; }
  int SetGDIText(int nFlag);
  int GetFullScreen() const { return m_nFullScreen; }
  int SetFullScreen(int nFlag);
  int GetStencilDepth16bit() const { return m_nStencilDepth16bit; }
  int SetStencilDepth16bit(int nFlag);

 private:
  int ReadConfig(const char* pszFileName);

  CGString m_strPath;
  int m_nForce16bit;
  int m_nGDIText;
  int m_nFullScreen;
  int m_nStencilDepth16bit;
};

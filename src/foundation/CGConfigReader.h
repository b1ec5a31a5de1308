#pragma once
// Reader of the system settings blocks of "Vorlet.cfg": DoGA_LSeries_Settings and
// ScreenSettings. It writes every value straight into the system settings, so values read before
// an error stay set.

#include "foundation/CMIRKAN2.h"

class CGSystemConfig;

class CGConfigReader : public CMIRKAN2 {
 public:
  CGConfigReader();
  ~CGConfigReader() override;

  int Exec() override;

  // Block handlers: from the block's "{" to the index after its "}", or -1.
  int ExecDoGA_LSeries_Settings(int nIndex);
  int ExecScreenSettings(int nIndex);

  // Keyword handlers: from the keyword to the index after its value, or -1.
  int OnDoGA_LSeries_SettingsPath(int nIndex);
  int OnScreenSettingsForce16bit(int nIndex);
  int OnScreenSettingsGDIText(int nIndex);
  int OnScreenSettingsFullScreen(int nIndex);
  int OnScreenSettingsStencilDepth16bit(int nIndex);

 private:
  struct Keyword {
    const char* pszName;
    int (CGConfigReader::*pfnHandler)(int);
  };
  int ExecBlock(int nIndex, const char* pszBraceHandler, const char* pszHandler, const Keyword* pKeywords,
                int nKeywords);
  // "=" after the keyword at nIndex; the index of the value, or -1 after the handler's line.
  int JudgeEquals(int nIndex, const char* pszHandler);
  int OnScreenSettingsSwitch(int nIndex, const char* pszHandler, const char* pszKeyword,
                             int (CGSystemConfig::*pfnSet)(int));
};

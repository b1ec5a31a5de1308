#pragma once

#include "foundation/CGStringHash.h"
#include "foundation/CMIRKAN2.h"
#include "media/DICONTROLBindings.h"

// Reader of the input bindings: the TrrigerSettings block names triggers (a joystick button number
// with a key), the InputSemantics block names input sets (an ordered list of triggers, the i-th
// being logical button i).
class CGDIConfig : public CMIRKAN2 {
 public:
  CGDIConfig();
  ~CGDIConfig() override;

  int Exec() override;

  CGStringHash<DITrigger>& GetTriggerMap() { return m_TriggerMap; }
  CGStringHash<DISemantics>& GetSemanticsMap() { return m_SemanticsMap; }

  // The virtual-key code of a key token, or -1 when the token names no key.
  static int ConvertKeyCode(const char* pszKey);

 private:
  int ExecTrrigerSettings(int i);
  int ExecInputSemantics(int i);
  int OnTrrigerSettingsTrriger(int i);
  int OnInputSemantics(int i);
  // The block skeleton shared by both blocks: "{", statements of one keyword, "}".
  int ExecBlock(int i, const char* pszHandler, const char* pszKeyword, int (CGDIConfig::*pfnStatement)(int));

  CGStringHash<DITrigger> m_TriggerMap;
  CGStringHash<DISemantics> m_SemanticsMap;
};

/*
 * Fills a sheet with defaults and guards its two fixed-size name fields, testing the length before
 * each strcpy.
 */
#include "framework/data/CGEneSheet.h"

#include <cstring>

CGEneSheet::CGEneSheet()
    : m_nFrame(0),
      m_szPropName{},
      m_nPropCode(-1),
      m_fX(0.0f),
      m_fY(0.0f),
      m_fZ(0.0f),
      m_fRx(0.0f),
      m_fRy(0.0f),
      m_fRz(0.0f),
      m_nItemCode(-1),
      m_szItemName{},
      m_bLastFlag(0) {}

int CGEneSheet::IsNameFit(const char* pszName) {
  // The scan stops at 64 bytes: a name of 63 passes, one of 64 is refused, and so is null.
  return pszName && strnlen(pszName, NAME_SIZE) < static_cast<size_t>(NAME_SIZE) ? 1 : 0;
}

int CGEneSheet::SetPropName(const char* pszName) {
  if (!IsNameFit(pszName)) return 0;
  strcpy(m_szPropName, pszName);
  return 1;
}

int CGEneSheet::SetItemName(const char* pszName) {
  if (!IsNameFit(pszName)) return 0;
  strcpy(m_szItemName, pszName);
  return 1;
}

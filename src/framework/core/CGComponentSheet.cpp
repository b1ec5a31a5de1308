/*
 * Fills a placement record with neutral defaults and accepts a name of at most 63 characters,
 * leaving room for the terminator.
 */
#include "framework/core/CGComponentSheet.h"

#include <cstring>

CGComponentSheet::CGComponentSheet()
    : m_szPropName{}, m_nPropCode(-1), m_fX(0.0f), m_fY(0.0f), m_fZ(0.0f), m_fRx(0.0f), m_fRy(0.0f), m_fRz(0.0f) {}

int CGComponentSheet::SetPropName(const char* pszName) {
  if (!pszName || strnlen(pszName, NAME_SIZE) >= static_cast<size_t>(NAME_SIZE)) return 0;
  strcpy(m_szPropName, pszName);
  return 1;
}

/*
 * Stores the values of a build request as given, without checking codes or names against each
 * other.
 */
#include "framework/motion/CGReplicatorSheet.h"

// Both codes start at -1, which for the property makes a replicator build by name.
CGReplicatorSheet::CGReplicatorSheet() : m_nMoveCategory(0), m_nPropCode(-1), m_nItemCode(-1) {
  m_Coordinate.Initiailze();
}

CGReplicatorSheet::~CGReplicatorSheet() = default;

int CGReplicatorSheet::SetMoveCategory(int nCategory) {
  m_nMoveCategory = nCategory;
  return 1;
}

int CGReplicatorSheet::SetPropName(const char* pszName) {
  m_strPropName = pszName;
  return 1;
}

int CGReplicatorSheet::SetPropCode(int nCode) {
  m_nPropCode = nCode;
  return 1;
}

int CGReplicatorSheet::SetItemCode(int nCode) {
  m_nItemCode = nCode;
  return 1;
}

int CGReplicatorSheet::SetItemName(const char* pszName) {
  m_strItemName = pszName;
  return 1;
}

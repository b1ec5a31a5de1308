/*
 * Stores a named cell with a list of link names and a separate list of integer links. Callers add
 * names with AddLinkName; the base NameResolve does not turn them into links, so GetLink has
 * values to return only once other code has filled that list. The cell owns its name string.
 */
#include "framework/core/CGCell.h"

#include <cstdlib>
#include <cstring>

#include "foundation/CGLogFile.h"

CGCell::CGCell() : m_pszName(nullptr), m_LinkNames(10), m_aLinks(10) {}

CGCell::~CGCell() {
  free(m_pszName);
  ClearLinks();
}

int CGCell::SetName(const char* pszName) {
  char* pszCopy = nullptr;
  if (pszName) {
    // Copying before the free keeps the old name when memory runs out, and makes it valid to pass
    // the cell's own name.
    pszCopy = strdup(pszName);
    if (!pszCopy) {
      WriteErrorLog("CGCell::SetName : 名前用メモリの確保に失敗しました。\n");
      return 0;
    }
  }
  free(m_pszName);
  m_pszName = pszCopy;
  return 1;
}

const char* CGCell::GetName() const { return m_pszName; }

int CGCell::AddLinkName(const char* pszName) { return m_LinkNames.Add(pszName) >= 0 ? 1 : 0; }

int CGCell::GetLink(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_aLinks.GetCount()) {
    WriteErrorLog("CGCell::GetLink : 指定インデックスが不正です。\n");
    WriteErrorLog("                  登録数:%d  指定インデックス:%d\n", m_aLinks.GetCount(), nIndex);
    // A stored link may also be 0, so callers have to check the index against GetLinkCount to tell
    // the cases apart.
    return 0;
  }
  const int* pnLink = m_aLinks.GetAt(nIndex);
  return pnLink ? *pnLink : 0;
}

int CGCell::ClearLinks() {
  m_LinkNames.Clear();
  m_aLinks.Clear();
  return 1;
}

int CGCell::GetLinkCount() const { return m_aLinks.GetCount(); }

int CGCell::NameResolve() { return 1; }

CGCell& CGCell::operator=(const CGCell& other) {
  // Without this test a self-assignment would clear the link names before copying them.
  if (&other == this) return *this;
  SetName(other.m_pszName);
  m_LinkNames.Clear();
  for (int i = 0; i < other.m_LinkNames.GetCount(); i++) m_LinkNames.Add(other.m_LinkNames.Get(i));
  m_aLinks.Copy(other.m_aLinks);
  return *this;
}

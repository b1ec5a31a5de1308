/*
 * Keeps the sheets of one session, their highest frame and a cursor for handing them out. Sheets
 * are added in any frame order and sorted afterwards; then GetCurrentSheet and Advance walk them
 * until null.
 */
#include "framework/data/CGEneMapSession.h"

#include <algorithm>

#include "foundation/CGLogFile.h"

namespace {
constexpr int kSheetGrowth = 1024;
}  // namespace

CGEneMapSession::CGEneMapSession() : m_nCursor(0), m_aSheets(kSheetGrowth), m_nHighestFrame(-1) {}

CGEneMapSession::~CGEneMapSession() = default;

int CGEneMapSession::Initialize() {
  m_strName.Release();
  m_aSheets.RemoveAll();
  m_aSheets.SetGrowth(kSheetGrowth);
  m_nCursor = 0;
  m_nHighestFrame = -1;
  return 1;
}

int CGEneMapSession::CopyMembers(const CGEneMapSession& source) {
  if (&source == this) return 1;
  // Emptied first, and again on failure, so a failed copy leaves no partial list.
  Initialize();
  for (int i = 0; i < source.GetSheetCount(); i++) {
    if (m_aSheets.Add(source.GetSheet(i)) < 0) {
      WriteErrorLog("CGEneMapSession::CopyMembers : シートを複製できませんでした。\n");
      Initialize();
      return 0;
    }
  }
  if (!m_strName.Assign(source.m_strName)) {
    Initialize();
    return 0;
  }
  m_nCursor = source.m_nCursor;
  m_nHighestFrame = source.m_nHighestFrame;
  return 1;
}

CGEneMapSession& CGEneMapSession::operator=(const CGEneMapSession& source) {
  CopyMembers(source);
  return *this;
}

int CGEneMapSession::AddSheet(const CGEneSheet& sheet) {
  if (m_aSheets.Add(sheet) < 0) {
    WriteErrorLog("CGEneMapSession::AddSheet : シートを追加できませんでした。\n");
    return 0;
  }
  // The maximum starts at -1, so a session with negative frames alone keeps -1.
  if (sheet.m_nFrame > m_nHighestFrame) m_nHighestFrame = sheet.m_nFrame;
  return 1;
}

int CGEneMapSession::SortSheets() {
  const int nCount = m_aSheets.GetCount();
  // Also keeps GetAt(0) away from an empty list.
  if (nCount < 2) return 1;
  CGEneSheet* pFirst = &m_aSheets.GetAt(0);
  std::stable_sort(pFirst, pFirst + nCount,
                   [](const CGEneSheet& a, const CGEneSheet& b) { return a.m_nFrame < b.m_nFrame; });
  return 1;
}

CGEneSheet* CGEneMapSession::GetCurrentSheet() {
  return m_nCursor >= 0 && m_nCursor < m_aSheets.GetCount() ? &m_aSheets.GetAt(m_nCursor) : nullptr;
}

// Has no upper stop; GetCurrentSheet does the range test.
int CGEneMapSession::Advance() {
  m_nCursor++;
  return 1;
}

#pragma once
// Sheets that share a frame keep the order in which they were added when sorted, so that build
// order, hit order and random draws do not depend on the sort.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "framework/data/CGEneSheet.h"

// A named list of enemy appearances timed from the session's start, with the cursor of the next
// sheet to dispatch.
class CGEneMapSession : public CGObject {
 public:
  CGEneMapSession();
  CGEneMapSession(const CGEneMapSession&) = delete;
  ~CGEneMapSession() override;

  // Empty: no name, no sheets, cursor 0, highest frame -1.
  int Initialize();
  // Name, cursor, every sheet and the highest frame; 0 when the sheets cannot be stored.
  int CopyMembers(const CGEneMapSession& source);
  CGEneMapSession& operator=(const CGEneMapSession& source);

  const CGString& GetName() const { return m_strName; }
  int SetName(const CGString& strName) { return m_strName.Assign(strName); }

  // Appends a copy; 0 when the list cannot grow.
  int AddSheet(const CGEneSheet& sheet);
  // By frame, ascending.
  int SortSheets();
  // The sheet at the cursor, or null once the cursor has passed the last.
  CGEneSheet* GetCurrentSheet();
  int Advance();

  int GetCursor() const { return m_nCursor; }
  int GetSheetCount() const { return m_aSheets.GetCount(); }
  const CGEneSheet& GetSheet(int i) const { return m_aSheets.GetAt(i); }
  int GetHighestFrame() const { return m_nHighestFrame; }
  void SetHighestFrame(int nFrame) { m_nHighestFrame = nFrame; }

 private:
  CGString m_strName;
  int m_nCursor;
  DArray<CGEneSheet> m_aSheets;
  int m_nHighestFrame;
};

/*
 * Scrolls through a map made of lines of chip values. SetDispSize comes first, then AddLine and
 * SetData fill the lines, and SetLoop adds jumps. Each MoveCursor picks the next line, obeying
 * stops and loops, and puts its number in the ring. GetDispData goes from a display row through
 * the ring to a line and reads the chip there.
 */
#include "graphics/CGChipMap.h"

#include <new>

#include "foundation/CGLogFile.h"

CGChipMap::CGChipMap()
    : m_fChipWidth(0.0f), m_fChipHeight(0.0f), m_nLineChipCount(0), m_aLine(10), m_nCursor(0), m_nLoopIndex(0) {}

CGChipMap::~CGChipMap() { Reset(); }

int CGChipMap::Reset() {
  m_fChipWidth = 0.0f;
  m_fChipHeight = 0.0f;
  m_nLineChipCount = 0;
  m_aLine.Clear();
  m_Ring.Release();
  m_aStopLine.RemoveAll();
  m_aLoop.RemoveAll();
  m_nCursor = 0;
  m_nLoopIndex = 0;
  return 1;
}

int CGChipMap::SetDispSize(int nLineChipCount, int nDispLineCount) {
  // A ring or a line without chips could never show anything; the bound keeps what a line of a
  // map file costs in proportion to its text.
  if (nLineChipCount < 1 || nDispLineCount < 1 || nLineChipCount > kMaxDispSize ||
      nDispLineCount > kMaxDispSize) {
    WriteErrorLog("CGChipMap::SetDispSize : 不正な表示サイズ[%d, %d]が指定されました。\n", nDispLineCount,
                  nLineChipCount);
    return 0;
  }
  // Clears the lines, stops, loops and chip size as well, so call this before SetChipSize and
  // AddLine. A refused size returns earlier and leaves the map as it was.
  Reset();
  m_nLineChipCount = nLineChipCount;
  if (m_Ring.Create(nDispLineCount) == 0) {
    WriteErrorLog("CGChipMap::SetDispSize : リングバッファを確保できませんでした。\n");
    return 0;
  }
  return 1;
}

int CGChipMap::SetChipSize(float fWidth, float fHeight) {
  m_fChipWidth = fWidth;
  m_fChipHeight = fHeight;
  return 1;
}

int CGChipMap::AddLine(int bStop) {
  Line* line = new (std::nothrow) Line(m_nLineChipCount > 0 ? m_nLineChipCount : 10);
  if (line == nullptr) return -1;
  // Fills the line with zeros up to its full width, so SetData can overwrite any index that IsChip
  // accepts.
  for (int i = 0; i < m_nLineChipCount; ++i) {
    if (line->Add(0) < 0) {
      delete line;
      return -1;
    }
  }
  const int index = m_aLine.AddOwned(line);
  if (index < 0) {
    delete line;
    return -1;
  }
  if (bStop == 1 && m_aStopLine.Add(index) < 0) {
    // Takes the line out again, so a failed call leaves no line without its stop.
    m_aLine.Remove(index);
    return -1;
  }
  return index;
}

int CGChipMap::IsChip(const char* pszOperation, const char* pszNegativeLine, int nLine, int lIndex) const {
  const char* failure = nullptr;
  if (nLine >= GetLineCount())
    failure = "指定されたラインが大きすぎます";
  else if (nLine < 0)
    failure = pszNegativeLine;
  else if (lIndex >= m_nLineChipCount)
    failure = "指定された lIndex が大きすぎます";
  else if (lIndex < 0)
    failure = "負の lIndex が指定されています。";
  if (failure == nullptr) return 1;
  WriteErrorLog("CGChipMap::%s : %s\n", pszOperation, failure);
  return 0;
}

int CGChipMap::SetData(int nLine, int lIndex, int nValue) {
  if (IsChip("SetData", "不のライン番号が指定されました。", nLine, lIndex) == 0) return 0;
  m_aLine.GetAt(nLine)->SetAt(lIndex, nValue);
  return 1;
}

int CGChipMap::GetData(int nLine, int lIndex) const {
  if (IsChip("GetData", "負のライン番号が指定されました。", nLine, lIndex) == 0) return -1;
  return m_aLine.GetAt(nLine)->GetAt(lIndex);
}

// Places the cursor, unlike the three-argument SetData, which writes a chip.
int CGChipMap::SetData(int nLine) {
  if (nLine >= GetLineCount()) {
    WriteErrorLog("CGChipMap::SetData : 指定されたlIndexが大きすぎます\n");
    return 0;
  }
  if (nLine < 0) {
    WriteErrorLog("CGChipMap::SetData : 不のlIndexが指定されました。\n");
    return 0;
  }
  m_nCursor = nLine;
  return m_Ring.SetCurrent(nLine);
}

int CGChipMap::SetLoop(int nEndLine, int nStartLine) {
  if (nEndLine >= GetLineCount()) {
    WriteErrorLog("CGChipMap::SetLoop : 指定されたラインが大きすぎます\n");
    return 0;
  }
  // A negative start would send the cursor before the first line.
  if (nEndLine < 0 || nStartLine < 0) {
    WriteErrorLog("CGChipMap::SetLoop : 不のライン番号が指定されました。\n");
    return 0;
  }
  // Loops take effect in the order they are added, one at a time, so add them in the order the
  // cursor will meet them.
  return m_aLoop.Add(Loop{nEndLine, nStartLine}) >= 0 ? 1 : 0;
}

int CGChipMap::MoveCursor() {
  // Only the first stop counts. A halted cursor is still added to the ring below, so the stop line
  // gradually fills the display.
  const bool halted = m_aStopLine.GetCount() > 0 && m_nCursor >= m_aStopLine.GetAt(0);
  if (!halted) {
    int next = m_nCursor + 1;
    // With a loop of end 9 and start 4, the cursor goes from 9 back to 4 each time until ExitLoop
    // moves on to the next loop.
    if (m_nLoopIndex < m_aLoop.GetCount() && m_nCursor == m_aLoop.GetAt(m_nLoopIndex).nEndLine)
      next = m_aLoop.GetAt(m_nLoopIndex).nStartLine;
    // Past the last line there is nothing to show: the cursor stays on it.
    if (next < GetLineCount()) m_nCursor = next;
  }
  if (m_Ring.Add(m_nCursor) == 0) {
    WriteErrorLog("CGChipMap::MoveCursor : リングバッファの更新に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGChipMap::ExitLoop(int bFlag) {
  if (bFlag == 1 && m_nLoopIndex < m_aLoop.GetCount()) {
    // Jumps to the loop's end even from its middle; the next MoveCursor then normally goes on to
    // the line after it.
    m_nCursor = m_aLoop.GetAt(m_nLoopIndex).nEndLine;
    ++m_nLoopIndex;
  }
  return 1;
}

int CGChipMap::GetDispData(int nDispLine, int lIndex) const {
  const int size = m_Ring.GetSize();
  if (size < 1) return -1;
  // The last row falls on the write position and row 0 on the slot after it. With size 5 and write
  // position 2, row 4 gives slot 2; row 0 gives -2, which the next line turns into 3.
  int slot = (nDispLine + m_Ring.GetWritePosition() - size + 1) % size;
  if (slot < 0) slot += size;
  return GetData(m_Ring.GetAt(slot), lIndex);
}

int CGChipMap::FindDispData(int nDispLine, int nValue) const {
  // Without this, a search for -1 would succeed on an empty ring, because GetDispData answers -1
  // there.
  if (m_Ring.GetSize() < 1) return 0;
  for (int i = 0; i < m_nLineChipCount; ++i)
    if (GetDispData(nDispLine, i) == nValue) return 1;
  return 0;
}

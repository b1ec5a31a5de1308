#pragma once
// The scrolling ground of a background sphere: lines of chip values (3D object indexes, -1 for a
// name no object bears), a cursor that steps one line per scrolled chip, circles inside the
// active loop until it is left, and halts at the first stop line, and the ring of the lines shown.
// The cursor never runs past the last line: it stays there.

#include "foundation/CGObject.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "graphics/CGRingBuffer.h"

class CGChipMap : public CGObject {
 public:
  CGChipMap();
  ~CGChipMap() override;
  CGChipMap(const CGChipMap&) = delete;
  CGChipMap& operator=(const CGChipMap&) = delete;

  // The widest line and the longest ring a map may have. Every line of a map file, however
  // short its text, gets all the chips of a line; the bound keeps that in proportion to the file.
  static constexpr int kMaxDispSize = 256;

  int Reset();
  // Resets the map first; both values must be from 1 to kMaxDispSize.
  int SetDispSize(int nLineChipCount, int nDispLineCount);
  int SetChipSize(float fWidth, float fHeight);
  // The new line's index, or -1.
  int AddLine(int bStop);
  int SetData(int nLine, int lIndex, int nValue);
  // The chip value, or -1.
  int GetData(int nLine, int lIndex) const;
  // The start line: the cursor and the ring's current slot.
  int SetData(int nLine);
  int SetLoop(int nEndLine, int nStartLine);
  int MoveCursor();
  int ExitLoop(int bFlag);

  float GetChipWidth() const { return m_fChipWidth; }
  float GetChipHeight() const { return m_fChipHeight; }
  int GetLineChipCount() const { return m_nLineChipCount; }
  int GetDispLineCount() const { return m_Ring.GetSize(); }
  int GetLineCount() const { return m_aLine.GetCount(); }
  int GetCursor() const { return m_nCursor; }
  // Display line 0 is the oldest line of the ring, the last one the line the cursor reached last.
  int GetDispData(int nDispLine, int lIndex) const;
  int FindDispData(int nDispLine, int nValue) const;

 private:
  using Line = DArray<int>;
  struct Loop {
    int nEndLine;
    int nStartLine;
  };

  // Logs the first index outside the map, as the operation words it, and answers 0.
  int IsChip(const char* pszOperation, const char* pszNegativeLine, int nLine, int lIndex) const;

  float m_fChipWidth;
  float m_fChipHeight;
  int m_nLineChipCount;
  DPtrArray<Line> m_aLine;
  CGRingBuffer m_Ring;
  DArray<int> m_aStopLine;
  DArray<Loop> m_aLoop;
  int m_nCursor;
  int m_nLoopIndex;
};

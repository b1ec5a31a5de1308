#pragma once

#include "foundation/DArray.h"
#include "media/DIRecord.h"

// The frames of an input recording, grown by a fixed step of records.
class DIRecordBuffer {
 public:
  explicit DIRecordBuffer(int nGrowth);
  virtual ~DIRecordBuffer();
  DIRecordBuffer(const DIRecordBuffer&) = delete;
  DIRecordBuffer& operator=(const DIRecordBuffer&) = delete;

  // Keeps the first n records; the block shrinks to n rounded up to the growth step.
  virtual void Shrink(int n);
  virtual void Clear();
  // The new record's index, or -1 when the buffer cannot grow.
  virtual int Push(int nPosition, int nDirection, int nHold, int nTrigger, int nReleased);
  // Null outside 0..count-1.
  virtual DIRecord* GetAt(int i);
  virtual int GetCount() const;

 private:
  DArray<DIRecord> m_Records;
};

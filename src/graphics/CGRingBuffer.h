#pragma once
// The line indexes a chip map shows at once, written round at an advancing position.

#include "foundation/DArray.h"

class CGRingBuffer {
 public:
  CGRingBuffer();
  virtual ~CGRingBuffer();
  CGRingBuffer(const CGRingBuffer&) = delete;
  CGRingBuffer& operator=(const CGRingBuffer&) = delete;

  // size slots of 0, write position 0; 0 when the slots cannot be had (the ring is then empty).
  int Create(int size);
  void Release();
  // Advances the write position (wrapping at the size) and stores the value there.
  int Add(int value);
  // Stores the value at the write position.
  int SetCurrent(int value);
  int GetSize() const { return m_aSlot.GetCount(); }
  int GetWritePosition() const { return m_nWrite; }
  // The value of a slot, -1 outside the ring.
  int GetAt(int slot) const;

 private:
  DArray<int> m_aSlot;
  int m_nWrite;
};

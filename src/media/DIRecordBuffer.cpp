/*
 * Packs the five values of one input frame into a DIRecord, keeps the records in order, and hands
 * them back by index.
 */
#include "media/DIRecordBuffer.h"

DIRecordBuffer::DIRecordBuffer(int nGrowth) : m_Records(nGrowth) {}

DIRecordBuffer::~DIRecordBuffer() = default;

void DIRecordBuffer::Shrink(int n) { m_Records.Truncate(n); }

void DIRecordBuffer::Clear() { m_Records.RemoveAll(); }

int DIRecordBuffer::Push(int nPosition, int nDirection, int nHold, int nTrigger, int nReleased) {
  return m_Records.Add(DIRecord{nPosition, nDirection, nHold, nTrigger, nReleased});
}

DIRecord* DIRecordBuffer::GetAt(int i) {
  // The range test comes first, so an empty buffer gives null even for index 0.
  return i >= 0 && i < m_Records.GetCount() ? &m_Records.GetAt(i) : nullptr;
}

int DIRecordBuffer::GetCount() const { return m_Records.GetCount(); }

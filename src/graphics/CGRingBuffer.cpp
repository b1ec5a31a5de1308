/*
 * Keeps a fixed number of int slots and a write position that wraps round; Create must succeed
 * before values can be stored.
 */
#include "graphics/CGRingBuffer.h"

#include "foundation/CGLogFile.h"

CGRingBuffer::CGRingBuffer() : m_nWrite(0) {}

CGRingBuffer::~CGRingBuffer() = default;

int CGRingBuffer::Create(int size) {
  Release();
  m_aSlot.SetGrowth(size);
  for (int i = 0; i < size; ++i) {
    if (m_aSlot.Add(0) < 0) {
      Release();
      return 0;
    }
  }
  return 1;
}

void CGRingBuffer::Release() {
  m_aSlot.RemoveAll();
  m_nWrite = 0;
}

int CGRingBuffer::Add(int value) {
  if (GetSize() < 1) {
    WriteErrorLog("CGRingBuffer::Add : 初期化前に呼び出されました。\n");
    return 0;
  }
  // Advancing comes before storing, so after Create(3) the first values land in slots 1, 2 and
  // then 0.
  m_nWrite = (m_nWrite + 1) % GetSize();
  m_aSlot.SetAt(m_nWrite, value);
  return 1;
}

int CGRingBuffer::SetCurrent(int value) {
  if (GetSize() < 1) return 0;
  m_aSlot.SetAt(m_nWrite % GetSize(), value);
  return 1;
}

int CGRingBuffer::GetAt(int slot) const { return slot >= 0 && slot < GetSize() ? m_aSlot.GetAt(slot) : -1; }

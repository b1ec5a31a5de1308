#pragma once
// Elements are sizeof(T) wide (int or pointer), not a fixed four bytes.

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// DARRAY_SEARCHINDEX's error line, written out of line so that every user of the arrays does not
// include the log header.
void WriteSearchIndexFailure();

// Growable array of plain values in one contiguous block, grown by a fixed step through realloc.
// It never deletes what pointer elements point at; DPtrArray does.
template <typename T>
class DArray {
  static_assert(std::is_trivially_copyable_v<T>, "DArray moves its elements with realloc");

 public:
  explicit DArray(int growth = 10) : m_pData(nullptr), m_nGrowth(growth), m_nCount(0), m_nCapacity(0) {}
  virtual ~DArray() { RemoveAll(); }
  DArray(const DArray&) = delete;
  DArray& operator=(const DArray&) = delete;

  void Init() {
    RemoveAll();
    m_nGrowth = 0;
  }

  void SetGrowth(int growth) { m_nGrowth = growth; }
  int GetGrowth() const { return m_nGrowth; }
  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }

  T& GetAt(int i) {
    assert(i >= 0 && i < m_nCount);
    return m_pData[i];
  }
  const T& GetAt(int i) const {
    assert(i >= 0 && i < m_nCount);
    return m_pData[i];
  }
  void SetAt(int i, T value) { GetAt(i) = value; }

  // Reserves one slot at the end and returns its index, or -1 (nothing changed) when the storage
  // cannot grow. A growth step below 1 cannot grow.
  int AddSlot() {
    if (m_nCount == m_nCapacity) {
      if (m_nGrowth < 1 || m_nCapacity > INT_MAX - m_nGrowth) return -1;
      int capacity = m_nCapacity + m_nGrowth;
      T* data = static_cast<T*>(realloc(m_pData, static_cast<size_t>(capacity) * sizeof(T)));
      if (data == nullptr) return -1;
      m_pData = data;
      m_nCapacity = capacity;
    }
    return m_nCount++;
  }

  int Add(T value) {
    int index = AddSlot();
    if (index >= 0) m_pData[index] = value;
    return index;
  }

  // Drops the elements from n on and shrinks the storage to n rounded up to the growth step.
  void Truncate(int n) {
    if (m_pData == nullptr || n < 0 || n >= m_nCount) return;
    m_nCount = n;
    if (n == 0) {
      free(m_pData);
      m_pData = nullptr;
      m_nCapacity = 0;
      return;
    }
    int capacity = n;
    if (m_nGrowth > 1) capacity = (n + m_nGrowth - 1) / m_nGrowth * m_nGrowth;
    if (capacity >= m_nCapacity) return;
    // A refused shrink keeps the larger block, which stays valid.
    T* data = static_cast<T*>(realloc(m_pData, static_cast<size_t>(capacity) * sizeof(T)));
    if (data == nullptr) return;
    m_pData = data;
    m_nCapacity = capacity;
  }

  // Removes element i and moves the later ones down; the capacity stays.
  int Remove(int i) {
    if (i < 0 || i >= m_nCount) return 0;
    memmove(m_pData + i, m_pData + i + 1, static_cast<size_t>(m_nCount - i - 1) * sizeof(T));
    --m_nCount;
    return 1;
  }

  // Forgets the elements but keeps the storage for the next fill.
  void Empty() { m_nCount = 0; }

  void RemoveAll() {
    free(m_pData);
    m_pData = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
  }

 private:
  T* m_pData;
  int m_nGrowth;
  int m_nCount;
  int m_nCapacity;
};

// The index of the first empty (zero) element, else a new empty slot at the end; the graphics
// registries reuse freed slots through it. -1, after its error line, when the array cannot grow.
template <typename T>
int DARRAY_SEARCHINDEX(DArray<T>& array) {
  for (int i = 0; i < array.GetCount(); ++i)
    if (array.GetAt(i) == T{}) return i;
  int index = array.Add(T{});
  if (index < 0) WriteSearchIndexFailure();
  return index;
}

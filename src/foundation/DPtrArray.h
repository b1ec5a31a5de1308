#pragma once

#include <new>

#include "foundation/DArray.h"

// Owning array of pointers: clearing or destroying it deletes every element through its virtual
// destructor. Slots may be empty (null).
template <typename T>
class DPtrArray {
 public:
  explicit DPtrArray(int growth = 10) : m_array(growth) {}
  virtual ~DPtrArray() { Clear(); }
  DPtrArray(const DPtrArray&) = delete;
  DPtrArray& operator=(const DPtrArray&) = delete;

  void SetGrowth(int growth) { m_array.SetGrowth(growth); }
  int GetCount() const { return m_array.GetCount(); }
  int GetCapacity() const { return m_array.GetCapacity(); }
  T* GetAt(int i) const { return m_array.GetAt(i); }

  // Stores a heap copy of the element; its index, or -1 with nothing changed.
  int Add(const T& element) {
    int index = m_array.Add(nullptr);
    if (index < 0) return -1;
    T* copy = new (std::nothrow) T(element);
    if (copy == nullptr) {
      m_array.Truncate(index);
      return -1;
    }
    m_array.SetAt(index, copy);
    return index;
  }

  // Takes ownership of an element made by the caller (null is an empty slot); its index, or -1
  // when the array cannot grow, in which case the caller still owns the element.
  int AddOwned(T* element) { return m_array.Add(element); }

  // Replaces this array's elements by copies of the other's, empty slots staying empty.
  int Copy(const DPtrArray& other) {
    if (&other == this) return 1;
    Clear();
    for (int i = 0; i < other.GetCount(); ++i) {
      T* source = other.GetAt(i);
      if (source == nullptr) {
        if (m_array.Add(nullptr) < 0) return 0;
      } else if (Add(*source) < 0) {
        return 0;
      }
    }
    return 1;
  }

  // Deletes element i and moves the later ones down.
  int Remove(int i) {
    if (i < 0 || i >= m_array.GetCount()) return 0;
    delete m_array.GetAt(i);
    return m_array.Remove(i);
  }

  void Clear() {
    for (int i = 0; i < m_array.GetCount(); ++i) delete m_array.GetAt(i);
    m_array.RemoveAll();
  }

 private:
  DArray<T*> m_array;
};

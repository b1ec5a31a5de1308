/*
 * Keeps heap copies of C strings in a growing array and frees each when its slot is set, removed
 * or cleared.
 */
#include "foundation/CGStringList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CGStringList::CGStringList(int growth) : m_array(growth) {}

CGStringList::~CGStringList() { Clear(); }

int CGStringList::Add(const char* text) {
  // The slot is taken before the copy is made, so a null text or a failed copy only has to cut the
  // array back.
  int index = m_array.Add(nullptr);
  if (index < 0) return -1;
  char* copy = text != nullptr ? strdup(text) : nullptr;
  if (copy == nullptr) {
    m_array.Truncate(index);
    return -1;
  }
  m_array.SetAt(index, copy);
  return index;
}

int CGStringList::Set(int i, const char* text) {
  if (i < 0 || i >= m_array.GetCount()) return 0;
  free(m_array.GetAt(i));
  char* copy = text != nullptr ? strdup(text) : nullptr;
  m_array.SetAt(i, copy);
  // A null text or a failed copy returns 0 and leaves the slot empty; the old text is gone either
  // way.
  return copy != nullptr ? 1 : 0;
}

int CGStringList::Remove(int i) {
  if (i < 0 || i >= m_array.GetCount()) return 0;
  free(m_array.GetAt(i));
  return m_array.Remove(i);
}

const char* CGStringList::Get(int i) const { return m_array.GetAt(i); }

int CGStringList::GetCount() const { return m_array.GetCount(); }

int CGStringList::Sort() {
  int count = m_array.GetCount();
  if (count <= 0) return 1;
  char** first = &m_array.GetAt(0);
  std::sort(first, first + count, [](const char* a, const char* b) {
    // Two empty slots must compare as equal, because std::sort needs a strict ordering.
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return strcmp(a, b) < 0;
  });
  return 1;
}

void CGStringList::Clear() {
  for (int i = 0; i < m_array.GetCount(); ++i) free(m_array.GetAt(i));
  m_array.RemoveAll();
}

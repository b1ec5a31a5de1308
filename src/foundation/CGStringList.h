#pragma once

#include "foundation/DArray.h"

// Owning list of plain heap C strings; a slot may be empty (null).
class CGStringList {
 public:
  explicit CGStringList(int growth = 10);
  virtual ~CGStringList();
  CGStringList(const CGStringList&) = delete;
  CGStringList& operator=(const CGStringList&) = delete;

  int Add(const char* text);
  int Set(int i, const char* text);
  int Remove(int i);
  const char* Get(int i) const;
  int GetCount() const;
  // Ascending byte order; empty slots sort first.
  int Sort();
  void Clear();

 private:
  DArray<char*> m_array;
};

#pragma once

#include "foundation/CGStringHash.h"
#include "foundation/CGStringList.h"
#include "foundation/DArray.h"

// The sound indexes of the effects added so far, in order, with their names. A name maps straight
// to its sound index, so that an add undone after loading cannot shift the later names.
class CGNamedIndexTable {
 public:
  CGNamedIndexTable();
  virtual ~CGNamedIndexTable();
  CGNamedIndexTable(const CGNamedIndexTable&) = delete;
  CGNamedIndexTable& operator=(const CGNamedIndexTable&) = delete;

  // Empties the table; the name map is rebuilt with 10 buckets.
  void Clear();
  // Appends the sound index under the name (null is the empty name). 0 leaves the table as it was.
  int Add(int index, const char* name);
  int SetName(int position, const char* name);
  // The sound index registered under the name, or -1.
  int Find(const char* name);

  int GetCount() const { return m_aIndexes.GetCount(); }
  int GetIndexAt(int position) const { return m_aIndexes.GetAt(position); }

 private:
  DArray<int> m_aIndexes;
  CGStringList m_lstNames;
  CGStringHash<int> m_mapNames;
};

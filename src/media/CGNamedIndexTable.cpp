/*
 * Keeps two parallel lists, sound indexes and names, that must stay the same length, plus a map
 * from name to sound index for lookups. Add extends the lists and lets SetName fill the map,
 * undoing the list entries if a step fails.
 */
#include "media/CGNamedIndexTable.h"

#include "foundation/CGString.h"

namespace {
constexpr int kBuckets = 10;
const char* NameOrEmpty(const char* name) { return name != nullptr ? name : ""; }
}  // namespace

CGNamedIndexTable::CGNamedIndexTable() : m_aIndexes(10), m_lstNames(10), m_mapNames(kBuckets) {}

CGNamedIndexTable::~CGNamedIndexTable() = default;

void CGNamedIndexTable::Clear() {
  m_aIndexes.RemoveAll();
  m_lstNames.Clear();
  m_mapNames.Clear();
  m_mapNames.Create(kBuckets);
}

int CGNamedIndexTable::Add(int index, const char* name) {
  const int position = m_aIndexes.Add(index);
  if (position < 0) return 0;
  if (m_lstNames.Add(NameOrEmpty(name)) != position || !SetName(position, name)) {
    // The name may have failed to go in, so it is removed only if the list really grew past this
    // position.
    if (m_lstNames.GetCount() > position) m_lstNames.Remove(position);
    m_aIndexes.Remove(position);
    return 0;
  }
  return 1;
}

int CGNamedIndexTable::SetName(int position, const char* name) {
  if (position < 0 || position >= m_lstNames.GetCount() || position >= m_aIndexes.GetCount()) return 0;
  const char* text = NameOrEmpty(name);
  CGString previous(m_lstNames.Get(position));
  if (!m_lstNames.Set(position, text)) return 0;
  // Dropping an entry already under this text makes the latest effect own a repeated name.
  m_mapNames.Remove(text);
  if (!m_mapNames.Set(text, m_aIndexes.GetAt(position))) {
    m_lstNames.Set(position, previous.GetString());
    return 0;
  }
  return 1;
}

int CGNamedIndexTable::Find(const char* name) {
  const char* text = NameOrEmpty(name);
  return m_mapNames.IsExist(text) ? m_mapNames.Get(text) : -1;
}

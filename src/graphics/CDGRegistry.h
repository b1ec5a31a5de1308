#pragma once
// The registry of one kind of graphics resource: owned objects in slots addressed by index, and
// a name table from resource name to index. A removed object leaves an empty slot that the next
// registration reuses, so an index handed out never moves.

#include "foundation/CGStringHash.h"
#include "foundation/DArray.h"

// Where an index falls in a registry.
enum class CDGSlot { kNegative, kTooLarge, kEmpty, kOccupied };

template <typename T>
class CDGRegistry {
 public:
  static constexpr int kGrowth = 10;
  static constexpr int kBuckets = 10;

  CDGRegistry() : m_aryObjects(kGrowth), m_hashNames(kBuckets) {}
  ~CDGRegistry() { DeleteAll(); }
  CDGRegistry(const CDGRegistry&) = delete;
  CDGRegistry& operator=(const CDGRegistry&) = delete;

  // Slots, empty ones included.
  int GetCount() const { return m_aryObjects.GetCount(); }

  CDGSlot Check(int nIndex) const {
    if (nIndex < 0) return CDGSlot::kNegative;
    if (nIndex >= GetCount()) return CDGSlot::kTooLarge;
    return m_aryObjects.GetAt(nIndex) == nullptr ? CDGSlot::kEmpty : CDGSlot::kOccupied;
  }

  // The object in the slot; null for an empty slot or an index outside the registry.
  T* Get(int nIndex) const { return Check(nIndex) == CDGSlot::kOccupied ? m_aryObjects.GetAt(nIndex) : nullptr; }

  // The index registered under the name, -1 when none is. The slot may have been emptied since.
  int GetIndex(const char* pszName) {
    if (pszName == nullptr || !m_hashNames.IsExist(pszName)) return -1;
    return m_hashNames.Get(pszName);
  }

  // Puts the object in the lowest empty slot, else in a new one; its index, or -1 (after the
  // array's own line) when the registry cannot grow, the caller still owning the object.
  int Store(T* pObject) {
    int nIndex = DARRAY_SEARCHINDEX(m_aryObjects);
    if (nIndex >= 0) m_aryObjects.SetAt(nIndex, pObject);
    return nIndex;
  }

  // Empties a slot without deleting its object: a registration that failed after Store.
  void Vacate(int nIndex) {
    if (Check(nIndex) == CDGSlot::kOccupied) m_aryObjects.SetAt(nIndex, nullptr);
  }

  // Gives the stored object its name and points the name at its index, replacing an earlier
  // entry of that name. A null name leaves the table alone. A name the table cannot take leaves
  // the object registered, reachable by its index only.
  void Name(int nIndex, const char* pszName) {
    T* pObject = Get(nIndex);
    if (pObject == nullptr) return;
    pObject->SetName(pszName);
    if (pszName != nullptr) m_hashNames.Set(pszName, nIndex);
  }

  // Store, then Name: every kind whose registration has no step between the two.
  int Register(T* pObject, const char* pszName) {
    int nIndex = Store(pObject);
    if (nIndex >= 0) Name(nIndex, pszName);
    return nIndex;
  }

  // Deletes the object of an occupied slot and empties the slot. Its name leaves the table only
  // while it still points here: a later resource of the same name keeps its entry.
  void Delete(int nIndex) {
    T* pObject = Get(nIndex);
    if (pObject == nullptr) return;
    const CGString& strName = pObject->GetName();
    if (m_hashNames.IsExist(strName) && m_hashNames.Get(strName) == nIndex) m_hashNames.Remove(strName);
    m_aryObjects.SetAt(nIndex, nullptr);
    delete pObject;
  }

  // Deletes every object and frees the slots: the next registration gets index 0.
  void DeleteAll() {
    DeleteObjects();
    m_aryObjects.RemoveAll();
  }

  // Deletes every object and leaves its slot empty; the count stays.
  void EmptyAll() { DeleteObjects(); }

  // A new, empty name table.
  int ResetNames() { return m_hashNames.Create(kBuckets); }

 private:
  void DeleteObjects() {
    for (int i = 0; i < GetCount(); ++i) {
      T* pObject = m_aryObjects.GetAt(i);
      m_aryObjects.SetAt(i, nullptr);
      delete pObject;
    }
  }

  DArray<T*> m_aryObjects;
  CGStringHash<int> m_hashNames;
};

#pragma once

#include "foundation/CGString.h"

template <typename T>
class CGStringHash;

// One key and its value, owned by a bucket of CGStringHash.
template <typename T>
class CGStringHashEntry {
 public:
  CGStringHashEntry() : m_Value() {}
  CGStringHashEntry(const CGString& key, const T& value) : m_strKey(key), m_Value(value) {}
  virtual ~CGStringHashEntry() = default;

  const CGString& GetKey() const { return m_strKey; }
  T& GetValue() { return m_Value; }
  const T& GetValue() const { return m_Value; }

 private:
  template <typename>
  friend class CGStringHash;

  CGString m_strKey;
  T m_Value;
};

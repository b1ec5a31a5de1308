#pragma once

#include <new>

#include "foundation/CGString.h"
#include "foundation/CGStringHashBucket.h"

// The bucket of a key for a map of lastIndex + 1 buckets: the sum of its bytes taken unsigned,
// modulo the bucket count. -1 for a null key or a map without buckets.
int GetStringHashIndex(const char* key, int lastIndex);

// String-keyed map. A key without text is never stored or found; a map without buckets finds
// nothing and refuses entries.
template <typename T>
class CGStringHash {
 public:
  CGStringHash() : m_nBucketCount(0), m_pBuckets(nullptr) {}
  explicit CGStringHash(int buckets) : CGStringHash() { Create(buckets); }
  virtual ~CGStringHash() { Clear(); }
  CGStringHash(const CGStringHash&) = delete;
  CGStringHash& operator=(const CGStringHash&) = delete;

  int Create(int buckets) {
    if (buckets < 1) return 0;
    CGStringHashBucket<T>* fresh = new (std::nothrow) CGStringHashBucket<T>[buckets];
    if (fresh == nullptr) return 0;
    Clear();
    m_pBuckets = fresh;
    m_nBucketCount = buckets;
    return 1;
  }

  int Set(const CGStringHashEntry<T>& entry) { return Set(entry.m_strKey.GetString(), entry.m_Value); }
  int Set(const CGString& key, const T& value) { return Set(key.GetString(), value); }
  int Set(const char* key, const T& value) {
    CGStringHashBucket<T>* bucket = FindBucket(key);
    if (bucket == nullptr) return 0;
    int i = FindInBucket(*bucket, key);
    if (i >= 0) {
      bucket->GetAt(i)->m_Value = value;
      return 1;
    }
    CGStringHashEntry<T>* entry = new (std::nothrow) CGStringHashEntry<T>();
    if (entry == nullptr) return 0;
    if (entry->m_strKey.SetString(key) == 0 || bucket->AddOwned(entry) < 0) {
      delete entry;
      return 0;
    }
    entry->m_Value = value;
    return 1;
  }

  // The stored value, or for a missing key the shared default, reset at every lookup.
  T& Get(const CGString& key) { return Get(key.GetString()); }
  T& Get(const char* key) {
    CGStringHashEntry<T>* entry = Find(key);
    if (entry != nullptr) return entry->m_Value;
    s_Default = T();
    return s_Default;
  }

  int IsExist(const CGString& key) const { return IsExist(key.GetString()); }
  int IsExist(const char* key) const { return Find(key) != nullptr ? 1 : 0; }

  int Remove(const CGString& key) { return Remove(key.GetString()); }
  int Remove(const char* key) {
    CGStringHashBucket<T>* bucket = FindBucket(key);
    if (bucket == nullptr) return 0;
    return bucket->Remove(FindInBucket(*bucket, key));
  }

  int Clear() {
    delete[] m_pBuckets;
    m_pBuckets = nullptr;
    m_nBucketCount = 0;
    return 1;
  }

  // Enumeration, bucket by bucket, each bucket in insertion order.
  int GetBucketCount() const { return m_nBucketCount; }
  const CGStringHashBucket<T>* GetBucket(int i) const {
    return i >= 0 && i < m_nBucketCount ? &m_pBuckets[i] : nullptr;
  }

 private:
  CGStringHashBucket<T>* FindBucket(const char* key) const {
    int i = GetStringHashIndex(key, m_nBucketCount - 1);
    return i >= 0 ? &m_pBuckets[i] : nullptr;
  }

  static int FindInBucket(const CGStringHashBucket<T>& bucket, const char* key) {
    for (int i = 0; i < bucket.GetCount(); ++i)
      if (bucket.GetAt(i)->m_strKey == key) return i;
    return -1;
  }

  CGStringHashEntry<T>* Find(const char* key) const {
    CGStringHashBucket<T>* bucket = FindBucket(key);
    if (bucket == nullptr) return nullptr;
    int i = FindInBucket(*bucket, key);
    return i >= 0 ? bucket->GetAt(i) : nullptr;
  }

  static inline T s_Default{};

  int m_nBucketCount;
  CGStringHashBucket<T>* m_pBuckets;
};

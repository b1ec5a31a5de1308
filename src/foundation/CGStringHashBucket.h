#pragma once

#include "foundation/CGStringHashEntry.h"
#include "foundation/DPtrArray.h"

// The entries of one bucket, in first-insertion order.
template <typename T>
class CGStringHashBucket : public DPtrArray<CGStringHashEntry<T>> {
 public:
  CGStringHashBucket() : DPtrArray<CGStringHashEntry<T>>(10) {}
  ~CGStringHashBucket() override = default;
};

#pragma once

#include "framework/components/CGCmpScript.h"

class CGReplicatorSheet;

// An enemy shot: a script component placed from its replicator's record.
class CGCmpEneShot : public CGCmpScript {
 public:
  CGCmpEneShot();
  ~CGCmpEneShot() override;

  int TakeInSheetInfo(const CGReplicatorSheet* pSheet);
};

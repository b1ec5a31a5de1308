#pragma once

#include "framework/components/CGCmpScript.h"

class CGReplicatorSheet;
struct CGEneSheet;

// An enemy: a script component placed from the record it was built from, with the item it drops.
class CGCmpEnemy : public CGCmpScript {
 public:
  CGCmpEnemy();
  ~CGCmpEnemy() override;

  // Place and item of an enemy-map appearance.
  int TakeInSheetInfo(const CGEneSheet* pSheet);
  // With bByName 1 the item is looked up by the sheet's item name (none: -1), else its code.
  int TakeInSheetInfo(const CGReplicatorSheet* pSheet, int bByName);
};

/*
 * Places a shot at the coordinate of its replicator sheet, and logs a line and returns 0 when the
 * sheet is null or the coordinate is refused.
 */
#include "framework/components/CGCmpEneShot.h"

#include "foundation/CGLogFile.h"
#include "framework/motion/CGReplicatorSheet.h"

CGCmpEneShot::CGCmpEneShot() = default;

CGCmpEneShot::~CGCmpEneShot() = default;

int CGCmpEneShot::TakeInSheetInfo(const CGReplicatorSheet* pSheet) {
  if (!pSheet) {
    WriteErrorLog("CGCmpEneShot::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
    return 0;
  }
  if (!TakeInCoordinate(pSheet->GetCoordinate())) {
    WriteErrorLog("CGCmpEneShot::TakeInSheetInfo : 座標値設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

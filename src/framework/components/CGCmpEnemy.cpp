/*
 * Fills an enemy from one of two record types, an enemy-map sheet or a replicator sheet, and stops
 * with a log line at the first failure. The place is set before the item code, so a failure on the
 * item leaves the enemy already moved.
 */
#include "framework/components/CGCmpEnemy.h"

#include "foundation/CGLogFile.h"
#include "framework/data/CGEneSheet.h"
#include "framework/data/CGPropManager.h"
#include "framework/motion/CGReplicatorSheet.h"

CGCmpEnemy::CGCmpEnemy() = default;

CGCmpEnemy::~CGCmpEnemy() = default;

int CGCmpEnemy::TakeInSheetInfo(const CGEneSheet* pSheet) {
  if (!pSheet) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
    return 0;
  }
  if (!SetPos(pSheet->m_fX, pSheet->m_fY, pSheet->m_fZ, pSheet->m_fRx, pSheet->m_fRy, pSheet->m_fRz)) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : 座標値設定に失敗しました。\n");
    return 0;
  }
  if (!SetItemCode(pSheet->m_nItemCode)) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : アイテムコード設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpEnemy::TakeInSheetInfo(const CGReplicatorSheet* pSheet, int bByName) {
  if (!pSheet) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
    return 0;
  }
  if (!TakeInCoordinate(pSheet->GetCoordinate())) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : 座標値設定に失敗しました。\n");
    return 0;
  }
  int nItem = pSheet->GetItemCode();
  if (bByName == 1) {
    const CGString& strItem = pSheet->GetItemName();
    CGPropManager* pManager = CGPropManager::GetInstance();
    // An empty name or an absent property manager gives -1, the same value an enemy without an
    // item holds. The sheet's numeric code is not used as a fallback here.
    nItem = strItem.GetLength() > 0 && pManager ? pManager->GetPropIndex(strItem.GetString()) : -1;
  }
  if (!SetItemCode(nItem)) {
    WriteErrorLog("CGCmpEnemy::TakeInSheetInfo : アイテムコード設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

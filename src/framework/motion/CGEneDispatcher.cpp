/*
 * Turns an enemy map into enemies on a stage. SetStage comes first, then ReadData fills the blocks
 * and makes the first one current, and RequestEnemy is called with the stage's progress frame.
 * Each block has its own frame counter, against which the sheets of its session are compared, so
 * sheet times are relative to the block's start.
 */
#include "framework/motion/CGEneDispatcher.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGComponent.h"
#include "framework/data/CGEneMapReader.h"
#include "framework/stage/CGStage.h"

CGEneDispatcher::CGEneDispatcher()
    : m_pStage(nullptr), m_aBlocks(10), m_nBlockIndex(-1), m_nBlockFrame(-1), m_bEnabled(1), m_nPassedBlock(-1) {
  Initialize();
}

CGEneDispatcher::~CGEneDispatcher() = default;

int CGEneDispatcher::Initialize() {
  m_pStage = nullptr;
  m_nBlockIndex = -1;
  m_nBlockFrame = -1;
  m_bEnabled = 1;
  m_nPassedBlock = -1;
  m_aBlocks.Clear();
  return 1;
}

int CGEneDispatcher::SetStage(CGStage* pStage) {
  // This empties the block list as well, so a map read before the stage is set is lost.
  if (!Initialize()) return 0;
  m_pStage = pStage;
  return 1;
}

CGEneMapSessionBlock* CGEneDispatcher::GetBlock(int i) const {
  return i >= 0 && i < m_aBlocks.GetCount() ? m_aBlocks.GetAt(i) : nullptr;
}

int CGEneDispatcher::ReadData(const char* pszFileName) {
  if (!ReadEneMap(pszFileName)) {
    WriteErrorLog("CGEneDispatcher::ReadData : 敵配置マップの読み込みに失敗しました。\n");
    return 0;
  }
  // ReadEneMap leaves the index at -1, which makes RequestEnemy do nothing; only this step starts
  // the first block. An empty map stays at -1 and is no error.
  const int bAny = m_aBlocks.GetCount() > 0;
  m_nBlockIndex = bAny ? 0 : -1;
  m_nBlockFrame = bAny ? 0 : -1;
  return 1;
}

int CGEneDispatcher::ReadEneMap(const char* pszFileName) {
  CGEneMapReader reader;
  if (!reader.Initialize()) {
    WriteErrorLog("CGEneDispatcher::ReadEneMap : 敵配置データリーダーの初期化に失敗しました。\n");
    return 0;
  }
  if (!pszFileName || !reader.ReadFile(pszFileName)) {
    WriteErrorLog("CGEneDispatcher::ReadEneMap : 敵配置データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!reader.Exec()) {
    WriteErrorLog("CGEneDispatcher::ReadEneMap : 敵配置データの処理に失敗しました。\n");
    return 0;
  }
  // The old blocks are dropped only after the reader has succeeded, so a map that cannot be read
  // or processed leaves the previous one in place.
  m_nBlockIndex = -1;
  m_nBlockFrame = -1;
  m_nPassedBlock = -1;
  m_aBlocks.Clear();
  for (int i = 0; i < reader.GetBlockCount(); i++) {
    CGEneMapSessionBlock* pBlock = new (std::nothrow) CGEneMapSessionBlock();
    // Blocks are copied because the reader is local to this method. If one copy or add fails, the
    // whole list is cleared, so no partial map remains.
    if (!pBlock || !pBlock->CopyMembers(*reader.GetBlock(i)) || m_aBlocks.AddOwned(pBlock) < 0) {
      delete pBlock;
      m_aBlocks.Clear();
      WriteErrorLog("CGEneDispatcher::ReadEneMap : 敵配置データの処理に失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

int CGEneDispatcher::RequestEnemy(int nFrame) {
  if (!m_pStage || m_pStage->IsPause() == 1) return 1;
  if (m_nBlockIndex == -1) return 1;

  CGEneMapSessionBlock* pNext = GetBlock(m_nBlockIndex + 1);
  // The start must be met exactly: with a next block at 300, the call for frame 300 switches to it
  // and restarts the block frame at 0, so its sheets for frame 0 are due in this same call.
  if (pNext && pNext->GetStartFrame() == nFrame) {
    m_nBlockIndex++;
    m_nBlockFrame = 0;
  } else if (pNext && pNext->GetStartFrame() < nFrame && m_nPassedBlock != m_nBlockIndex + 1) {
    m_nPassedBlock = m_nBlockIndex + 1;
    WriteDebugLog(
        "CGEneDispatcher::RequestEnemy : ステージカウント[%d] でセッションブロック[%d]の開始フレーム[%d]を過ぎました。"
        "このブロックと以降のブロックは構築されません。\n",
        nFrame, m_nBlockIndex + 1, pNext->GetStartFrame());
  }

  CGEneMapSessionBlock* pBlock = GetBlock(m_nBlockIndex);
  if (!pBlock) {
    WriteErrorLog("CGEneDispatcher::RequestEnemy : EneMapSession を取得できませんでした。\n");
    return 0;
  }
  CGEneMapSession* pSession = pBlock->GetSession();
  // While disabled, the block frame stands still and no sheets are used up, but the switch to the
  // next block above still takes place.
  if (pBlock->GetStartFrame() > nFrame || m_bEnabled != 1) return 1;

  for (CGEneSheet* pSheet = pSession->GetCurrentSheet(); pSheet; pSheet = pSession->GetCurrentSheet()) {
    // Stopping at the first future sheet relies on ascending frames: for sheets 5 then 3, the
    // second is not seen until block frame 5 and is then dropped as late.
    if (pSheet->m_nFrame > m_nBlockFrame) break;
    if (pSheet->m_nFrame < m_nBlockFrame) {
      WriteDebugLog("CGSpace::RequestEnemy : ステージカウント[%d] 第[%d]カウントについての敵情報を無視します。\n", nFrame,
                    pSheet->m_nFrame);
      pSession->Advance();
      continue;
    }
    CGComponent* pEnemy = m_pStage->BuildEnemy(pSheet, 0);
    if (!pEnemy) {
      WriteDetailLog("CGEneDispatcher::RequestEnemy : 敵オブジェクトを構築できませんでした。無視して次に進みます。\n");
      pSession->Advance();
      continue;
    }
    if (!m_pStage->Request(CGStage::CATEGORY_ENEMY, pEnemy)) {
      // The stage left it unlinked; nobody else holds it.
      delete pEnemy;
      // Neither the sheet nor the block frame has moved on, so the same sheet is still current for
      // the next call.
      return 0;
    }
    WriteDetailLog("CGEneDispatcher::RequestEnemy : Frame=%d , Code=%d , (%f,%f,%f , %f,%f,%f)\n", nFrame,
                   pSheet->m_nPropCode, pSheet->m_fX, pSheet->m_fY, pSheet->m_fZ, pSheet->m_fRx, pSheet->m_fRy,
                   pSheet->m_fRz);
    pSession->Advance();
  }
  m_nBlockFrame++;
  return 1;
}

int CGEneDispatcher::SetEnable(int bEnable) {
  m_bEnabled = bEnable;
  return 1;
}

int CGEneDispatcher::GetBlockFrame() { return m_nBlockFrame; }

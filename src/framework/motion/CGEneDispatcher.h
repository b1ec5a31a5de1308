#pragma once
// An enemy the dispatcher built but its stage would not take is deleted at once. A block whose
// start the progress frame passes without meeting it is reported once in the debug log: only the
// next block's start is compared, so that block and every later one never become current.

#include "foundation/CGObject.h"
#include "foundation/DPtrArray.h"
#include "framework/data/CGEneMapSessionBlock.h"

class CGStage;

// Builds a stage's enemies from its enemy map as the stage's progress frame reaches their sheets,
// and requests them into the enemy category.
class CGEneDispatcher : public CGObject {
 public:
  CGEneDispatcher();
  CGEneDispatcher(const CGEneDispatcher&) = delete;
  CGEneDispatcher& operator=(const CGEneDispatcher&) = delete;
  ~CGEneDispatcher() override;

  virtual int Initialize();
  virtual int SetStage(CGStage* pStage);
  virtual int ReadData(const char* pszFileName);
  virtual int ReadEneMap(const char* pszFileName);
  virtual int RequestEnemy(int nFrame);
  virtual int SetEnable(int bEnable);
  virtual int GetBlockFrame();

  int GetBlockIndex() const { return m_nBlockIndex; }
  int GetBlockCount() const { return m_aBlocks.GetCount(); }
  CGEneMapSessionBlock* GetBlock(int i) const;

 private:
  CGStage* m_pStage;
  DPtrArray<CGEneMapSessionBlock> m_aBlocks;
  int m_nBlockIndex;
  int m_nBlockFrame;
  int m_bEnabled;
  // The index of the last block reported as passed over, so that it is reported once.
  int m_nPassedBlock;
};

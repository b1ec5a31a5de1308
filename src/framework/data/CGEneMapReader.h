#pragma once
// Refused with a line rather than taken silently: a property or item name that does not fit a
// sheet's 64-byte fields, "ClipOffset ( m" without its ")", and a frame that leaves the int range
// (a repetition F + i * di, Following, ClipOffset, Wait, ClipFrame, a Following block start), and
// an item list "( )" without a number.
// The first Appear and the first ClipFrame of a session are told by flags of their own, not by
// the -1 of the frames, so negative frames do not pass for "none yet".

#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/CMIRKAN2.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "framework/data/CGEneMapSession.h"
#include "framework/data/CGEneMapSessionBlock.h"

// Reads an enemy map: the EneMapSession block into named sessions of sheets, then the EneMap
// block into session blocks, each with its start frame and its own copy of a session.
class CGEneMapReader : public CMIRKAN2 {
 public:
  CGEneMapReader();
  ~CGEneMapReader() override;

  int Initialize();
  int Exec() override;

  int ExecEneMapSession(int i);
  int ExecEneMap(int i);
  int OnEneMapSessionSession(int i);
  int OnEneMapSessionSessionAppear(int i, CGEneMapSession& session);
  int OnEneMapSessionSessionWait(int i);
  int OnEneMapSessionSessionClipFrame(int i);
  int OnEneMapSessionBlock(int i);
  // The frame of an Appear: a number, Following, ClipFrame or ClipOffset ( m ).
  int GetAppearCount(int i, int& nFrame) const;

  // The session blocks read, in file order; they stay the reader's.
  int GetBlockCount() const { return m_aBlocks.GetCount(); }
  const CGEneMapSessionBlock* GetBlock(int i) const;

 private:
  struct Entry;
  int ExecBlock(int i, const char* pszEndOfFile, const char* pszUnknown, const Entry& entry);
  int IsWord(int i, const char* pszText) const;
  // TRUE, FALSE or an integer.
  int GetFlag(int i, int& bFlag) const;
  int ReadItemRepeats(int i, DArray<int>& aRepeats) const;
  int ReadParenInt(int i, int& nValue) const;

  CGStringHash<CGEneMapSession> m_hashSessions;
  DPtrArray<CGEneMapSessionBlock> m_aBlocks;
  int m_nCurrentFrame;
  int m_nClipFrame;
  int m_bAppeared;
  int m_bClipFrameSet;
};

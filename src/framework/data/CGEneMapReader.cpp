/*
 * Turns the tokens of an enemy map text into placed session blocks. Exec reads the EneMapSession
 * block first, which fills m_hashSessions with named lists of sheets, then the EneMap block, which
 * copies those sessions into m_aBlocks with a start frame each. The reading methods take a token
 * index and return the index after what they read, or a negative value on failure, which the
 * callers pass up until Exec answers 0. Appear, Wait and ClipFrame share the frame members, which
 * start over with each Session. Initialize empties the results of an earlier reading.
 */
#include "framework/data/CGEneMapReader.h"

#include <climits>
#include <cstdint>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"
#include "framework/data/CGPropManager.h"

namespace {

constexpr int kSessionBuckets = 10;
constexpr int kBlockGrowth = 10;
// Repetitions of one Appear line: far above any stage's need, and what a line of text may ask for
// without making the reader build billions of sheets.
constexpr int kMaxRepeats = 10000;

// Frame sums are made in 64 bits and tested here before they are narrowed, because overflow of a
// signed int is undefined.
bool FitsInt(int64_t llValue) { return llValue >= INT_MIN && llValue <= INT_MAX; }

}  // namespace

// The one statement a top-level block accepts. pfnRead gets the index of the keyword itself and
// returns the index after the statement.
struct CGEneMapReader::Entry {
  const char* pszKeyword;
  int (CGEneMapReader::*pfnRead)(int);
  const char* pszFailure;  // the file name and the line of the block's "{"
};

CGEneMapReader::CGEneMapReader()
    : m_hashSessions(kSessionBuckets),
      m_aBlocks(kBlockGrowth),
      m_nCurrentFrame(-1),
      m_nClipFrame(-1),
      m_bAppeared(0),
      m_bClipFrameSet(0) {}

CGEneMapReader::~CGEneMapReader() = default;

int CGEneMapReader::Initialize() {
  m_aBlocks.Clear();
  if (!m_hashSessions.Create(kSessionBuckets)) {
    WriteErrorLog("CGEneMapReader::Initialize : オブジェクトの内容を破棄できませんでした。\n");
    return 0;
  }
  if (!CMIRKAN2::Release()) {
    WriteErrorLog("CGEneMapReader::Initialize : CMIRKAN2を破棄できませんでした。\n");
    return 0;
  }
  if (!CMIRKAN2::Initialize()) {
    WriteErrorLog("CGEneMapReader::Initialize : CMIRKAN2 の初期化に失敗しました。\n");
    return 0;
  }
  m_nCurrentFrame = -1;
  m_nClipFrame = -1;
  m_bAppeared = 0;
  m_bClipFrameSet = 0;
  if (!SetTokenHeader(kSignedTokenHeader)) {
    WriteErrorLog("CGEneMapReader::Initialize : トークンヘッダを設定できませんでした。\n");
    return 0;
  }
  return 1;
}

// Null for an index outside 0 to count - 1.
const CGEneMapSessionBlock* CGEneMapReader::GetBlock(int i) const {
  return i >= 0 && i < m_aBlocks.GetCount() ? m_aBlocks.GetAt(i) : nullptr;
}

int CGEneMapReader::Exec() {
  DPtrArray<CGString> wanted;
  wanted.Add(CGString("EneMapSession"));
  wanted.Add(CGString("EneMap"));
  if (wanted.GetCount() != 2 || !TakeInBlockTop(wanted, 1)) {
    WriteErrorLog("CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。\n");
    return 0;
  }
  // Sessions must be read before blocks: a SessionBlock copies its session at the moment it is
  // read, and a name not found yet gives a block without enemies instead of an error.
  if (ExecEneMapSession(m_hashBlockIndex.Get("EneMapSession")) < 0) {
    WriteErrorLog("CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  if (ExecEneMap(m_hashBlockIndex.Get("EneMap")) < 0) {
    WriteErrorLog("CGEneMapReader::Exec : EneMap ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

// Reads "{", then statements of the entry's keyword until "}", and returns the index after it. An
// empty token counts as the end of the file, just like a null one. An empty block "{ }" is
// accepted.
int CGEneMapReader::ExecBlock(int i, const char* pszEndOfFile, const char* pszUnknown, const Entry& entry) {
  // Taken before JudgeToken overwrites i; the failure message below needs the line of the brace.
  const int nBraceLine = GetTokenLine(i);
  i = JudgeToken(i, "{");
  if (i < 0) return -1;
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken || pToken->GetText().GetLength() == 0) {
      WriteErrorLog("%s", pszEndOfFile);
      return -1;
    }
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") return i + 1;
    if (strToken != entry.pszKeyword) {
      // pszUnknown is a format that must take the line as %d and then the word as %s.
      WriteErrorLog(pszUnknown, pToken->GetLine(), TextOf(strToken));
      return -1;
    }
    i = (this->*entry.pfnRead)(i);
    if (i < 0) {
      WriteErrorLog(entry.pszFailure, TextOf(GetFileName()), nBraceLine);
      return -1;
    }
  }
}

int CGEneMapReader::ExecEneMapSession(int i) {
  static const Entry s_session = {"Session", &CGEneMapReader::OnEneMapSessionSession,
                                  "CGEneMapReader::ExecEneMapSession : %s(%d):Session の設定に失敗しました。\n"};
  return ExecBlock(i, "CGEneMapReader::ExecEneMapSession : 不正なEOFが検出されました。\n",
                   "CGEneMapReader::ExecEneMapSession : %d行目 不正なコマンド [%s] が指定されています。\n", s_session);
}

int CGEneMapReader::ExecEneMap(int i) {
  static const Entry s_block = {"SessionBlock", &CGEneMapReader::OnEneMapSessionBlock,
                                "CGEneMapReader::ExecEneMap : %s(%d):Session の設定に失敗しました。\n"};
  return ExecBlock(i, "CGEneMapReader::ExecEneMap : 不正なEOFが検出されました。\n",
                   "CGEneMapReader::ExecEneMap : %d行目 不正なコマンド [%s] が指定されています。\n", s_block);
}

// Consumes nothing, so optional words such as "inc" and "for" can be tested before the caller
// decides to step over them.
int CGEneMapReader::IsWord(int i, const char* pszText) const {
  const CGParseToken* pToken = PeekToken(i);
  return pToken && pToken->GetText() == pszText ? 1 : 0;
}

// Reads "( n )" with i at the "(". A negative index skips the remaining steps and comes back as
// the result; the other statement readers chain their steps the same way.
int CGEneMapReader::ReadParenInt(int i, int& nValue) const {
  i = JudgeToken(i, "(");
  if (i >= 0) i = GetInt(i, nValue);
  if (i >= 0) i = JudgeToken(i, ")");
  return i;
}

int CGEneMapReader::OnEneMapSessionSession(int i) {
  struct Statement {
    const char* pszKeyword;
    const char* pszFailure;
  };
  // The position in this table is the case number in the switch below, and the search loop runs to
  // 3. A new statement needs all three changed together.
  static const Statement s_statements[] = {
      {"Appear", "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。\n"},
      {"Wait", "CGEneMapReader::OnEneMapSessionSession : Wait の設定に失敗しました。\n"},
      {"ClipFrame", "CGEneMapReader::OnEneMapSessionSession : ClipFrame の設定に失敗しました。\n"},
  };
  CGString strName;
  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetToken(i, strName);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;
  // An earlier session of the name is emptied in place: the new one replaces it.
  CGEneMapSession empty;
  if (!empty.SetName(strName) || !m_hashSessions.Set(strName, empty) || !m_hashSessions.IsExist(strName)) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSession : Session [%s] を登録できませんでした。\n", TextOf(strName));
    return -1;
  }
  // A reference into the hash: the sheets of the following statements go straight into the stored
  // session.
  CGEneMapSession& session = m_hashSessions.Get(strName);
  // The frame state starts over, so Following, Wait and ClipFrame cannot build on the frames of
  // the session before.
  m_nCurrentFrame = -1;
  m_nClipFrame = -1;
  m_bAppeared = 0;
  m_bClipFrameSet = 0;
  if (!IsWord(i, "{")) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSession : 開始ブレースがありません。\n");
    return -1;
  }
  i++;
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") {
      // Sorted once, at the closing brace, since Appear lines may step backwards or return to an
      // earlier clip frame.
      session.SortSheets();
      return i + 1;
    }
    int nStatement = -1;
    for (int s = 0; s < 3; s++) {
      if (strToken == s_statements[s].pszKeyword) nStatement = s;
    }
    int nNext = -1;
    switch (nStatement) {
      case 0: nNext = OnEneMapSessionSessionAppear(i, session); break;
      case 1: nNext = OnEneMapSessionSessionWait(i); break;
      case 2: nNext = OnEneMapSessionSessionClipFrame(i); break;
      default:
        WriteErrorLog("CGEneMapReader::OnEneMapSessionSession : %d行目 不正なコマンド [%s] が指定されています。\n",
                      pToken->GetLine(), TextOf(strToken));
        return -1;
    }
    if (nNext < 0) {
      // nStatement is a valid table index here, because an unknown word has already returned.
      WriteErrorLog("%s", s_statements[nStatement].pszFailure);
      return -1;
    }
    i = nNext;
  }
}

// Resolves the frame word of an Appear and returns the index after it. With the current frame at
// 120, Following gives 121; with the clip frame at 50, ClipFrame gives 50 and ClipOffset ( 10 )
// gives 60.
int CGEneMapReader::GetAppearCount(int i, int& nFrame) const {
  const CGParseToken* pToken = GetTokenAt(i);
  if (!pToken) return -1;
  const int nLine = pToken->GetLine();
  const CGString& strWord = pToken->GetText();
  int64_t llFrame = 0;
  if (strWord == "Following") {
    if (!m_bAppeared) {
      WriteErrorLog("CGEneMapReader::GetAppearCount : %d行目 初回の Appear で Following が指定されました。\n", nLine);
      return -1;
    }
    llFrame = int64_t{m_nCurrentFrame} + 1;
    i++;
  } else if (strWord == "ClipFrame" || strWord == "ClipOffset") {
    if (!m_bClipFrameSet) {
      WriteErrorLog(
          "CGEneMapReader::GetAppearCount : %d行目 ClipFrame 値保存前に、フレーム指定に ClipFrame が指定されました。\n",
          nLine);
      return -1;
    }
    llFrame = m_nClipFrame;
    i++;
    if (strWord == "ClipOffset") {
      int nOffset = 0;
      i = ReadParenInt(i, nOffset);
      if (i < 0) return -1;
      llFrame += nOffset;
    }
  } else {
    // A plain number returns at once; the range test below is for the computed frames.
    nFrame = Atol(TextOf(strWord));
    return i + 1;
  }
  if (!FitsInt(llFrame)) {
    WriteErrorLog("CGEneMapReader::GetAppearCount : %d行目 フレーム値が int の範囲を超えています。\n", nLine);
    return -1;
  }
  nFrame = static_cast<int>(llFrame);
  return i;
}

int CGEneMapReader::GetFlag(int i, int& bFlag) const {
  if (IsWord(i, "TRUE") || IsWord(i, "FALSE")) return GetBool(i, bFlag);
  return GetInt(i, bFlag);
}

// ( k , k , ... ) after the item: the repetitions that carry it. i is after the "(".
int CGEneMapReader::ReadItemRepeats(int i, DArray<int>& aRepeats) const {
  if (IsWord(i, ")")) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 アイテムを持たせる回の番号がありません。\n",
                  GetTokenLine(i));
    return -1;
  }
  // The numbers count repetitions from 0, so "( 0 , 2 )" names the first and the third. A number
  // that matches no repetition is stored and has no effect.
  for (;;) {
    int nRepeat = 0;
    i = GetInt(i, nRepeat);
    if (i < 0) return -1;
    if (aRepeats.Add(nRepeat) < 0) {
      WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 アイテムの指定を記録できませんでした。\n",
                    GetTokenLine(i - 1));
      return -1;
    }
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    if (pToken->GetText() == ")") return i + 1;
    if (pToken->GetText() != ",") {
      WriteErrorLog(
          "CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 , が期待されるところに別のトークン[%s]が指定されています。\n",
          pToken->GetLine(), TextOf(pToken->GetText()));
      return -1;
    }
    i++;
  }
}

// Reads "Appear ( frame [inc n] , enemy , item [( k , ... )] , flag , X [inc d] , ... , Rz [inc d]
// ) [for n]" and adds one sheet per repetition. The whole line is parsed and checked before the
// first sheet is added.
int CGEneMapReader::OnEneMapSessionSessionAppear(int i, CGEneMapSession& session) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager) return -1;
  const int nLine = GetTokenLine(i);
  int nFrame = 0;
  int nFrameStep = 0;
  CGString strEnemy;
  CGString strItem;
  int nEnemyLine = 0;
  int nItemLine = 0;
  // Tells an item without a list, which goes to every repetition, from one whose list names the
  // repetitions.
  int bItemList = 0;
  DArray<int> aItemRepeats(10);
  int bLastFlag = 0;
  float fValues[6] = {};  // X, Y, Z, Rx, Ry, Rz
  float fSteps[6] = {};
  int nCount = 1;

  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetAppearCount(i, nFrame);
  if (i >= 0 && IsWord(i, "inc")) i = GetInt(i + 1, nFrameStep);
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) {
    nEnemyLine = GetTokenLine(i);
    i = GetToken(i, strEnemy);
  }
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) {
    nItemLine = GetTokenLine(i);
    i = GetToken(i, strItem);
  }
  if (i >= 0 && IsWord(i, "(")) {
    bItemList = 1;
    i = ReadItemRepeats(i + 1, aItemRepeats);
  }
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) i = GetFlag(i, bLastFlag);
  for (int k = 0; k < 6 && i >= 0; k++) {
    i = JudgeToken(i, ",");
    if (i >= 0) i = GetFloat(i, fValues[k]);
    if (i >= 0 && IsWord(i, "inc")) i = GetFloat(i + 1, fSteps[k]);
  }
  if (i >= 0) i = JudgeToken(i, ")");
  // Without "for" the count stays 1. A count of 0 or less passes the checks below and adds no
  // sheet, so the frame state stays as it was.
  if (i >= 0 && IsWord(i, "for")) i = GetInt(i + 1, nCount);
  if (i < 0) return -1;

  // Both names are tested here because the results of SetPropName and SetItemName are not looked
  // at in the loop.
  if (!CGEneSheet::IsNameFit(TextOf(strEnemy))) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 敵の特性名 [%s] が63バイトを超えています。\n",
                  nEnemyLine, TextOf(strEnemy));
    return -1;
  }
  if (!CGEneSheet::IsNameFit(TextOf(strItem))) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 アイテムの特性名 [%s] が63バイトを超えています。\n",
                  nItemLine, TextOf(strItem));
    return -1;
  }
  if (nCount > kMaxRepeats) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 繰り返し回数 %d が上限 %d を超えています。\n",
                  nLine, nCount, kMaxRepeats);
    return -1;
  }
  // Testing the last frame is enough: the frames move in equal steps from nFrame, which is an int
  // already, so those between lie within the two ends. Frame 100 with inc 30 and for 4 ends at 100
  // + 3 * 30 = 190.
  if (nCount > 0 && !FitsInt(int64_t{nFrame} + int64_t{nCount - 1} * nFrameStep)) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionAppear : %d行目 フレーム値が int の範囲を超えています。\n",
                  nLine);
    return -1;
  }

  const int nPropCode = pManager->GetPropIndex(TextOf(strEnemy));
  const int nItemCode = pManager->GetPropIndex(TextOf(strItem));
  for (int r = 0; r < nCount; r++) {
    CGEneSheet sheet;
    sheet.m_nFrame = static_cast<int>(int64_t{nFrame} + int64_t{r} * nFrameStep);
    sheet.SetPropName(TextOf(strEnemy));
    sheet.m_nPropCode = nPropCode;
    // The order must match fValues and fSteps, which were filled in the order of the text.
    float* const pfCoords[6] = {&sheet.m_fX, &sheet.m_fY, &sheet.m_fZ, &sheet.m_fRx, &sheet.m_fRy, &sheet.m_fRz};
    // Computed from r instead of summed up, so rounding does not build up over many repetitions. X
    // 10 inc 5 gives 10, 15, 20.
    for (int k = 0; k < 6; k++) *pfCoords[k] = fValues[k] + static_cast<float>(r) * fSteps[k];
    // With "( 0 , 2 )" and for 3, sheets 0 and 2 get the item; sheet 1 keeps code -1 and the empty
    // name from its constructor.
    bool bCarries = !bItemList;
    for (int k = 0; k < aItemRepeats.GetCount() && !bCarries; k++) bCarries = aItemRepeats.GetAt(k) == r;
    if (bCarries) {
      sheet.m_nItemCode = nItemCode;
      sheet.SetItemName(TextOf(strItem));
    }
    sheet.m_bLastFlag = r == nCount - 1 ? bLastFlag : 0;
    if (!session.AddSheet(sheet)) return -1;
    // The frame of the sheet added last, which with a negative step is the lowest of the line, not
    // the highest. Following, Wait and ClipFrame count from it.
    m_nCurrentFrame = sheet.m_nFrame;
    m_bAppeared = 1;
  }
  return i;
}

// Moves the current frame without adding a sheet: after an Appear at 100, Wait ( 60 ) makes the
// next Following 161. The session's highest frame stays, so a Wait at the end of a session does
// not delay a Following block.
int CGEneMapReader::OnEneMapSessionSessionWait(int i) {
  const int nLine = GetTokenLine(i);
  if (!m_bAppeared) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionWait : %d行目 Appear 実行前に Wait が指定されました。\n", nLine);
    return -1;
  }
  int nWait = 0;
  i = ReadParenInt(i + 1, nWait);
  if (i < 0) return -1;
  const int64_t llFrame = int64_t{m_nCurrentFrame} + nWait;
  if (!FitsInt(llFrame)) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionWait : %d行目 フレーム値が int の範囲を超えています。\n", nLine);
    return -1;
  }
  m_nCurrentFrame = static_cast<int>(llFrame);
  return i;
}

// Saves a frame for later Appear lines and leaves the current frame alone. The + 1 makes it count
// like Following: with the current frame at 100, ClipFrame ( 0 ) saves 101 and ClipFrame ( 30 )
// saves 131.
int CGEneMapReader::OnEneMapSessionSessionClipFrame(int i) {
  const int nLine = GetTokenLine(i);
  if (!m_bAppeared) {
    WriteErrorLog(
        "CGEneMapReader::OnEneMapSessionSessionClipFrame : %d行目 Appear 実行前に ClipFrame が指定されました。\n", nLine);
    return -1;
  }
  int nClip = 0;
  i = ReadParenInt(i + 1, nClip);
  if (i < 0) return -1;
  const int64_t llFrame = int64_t{m_nCurrentFrame} + nClip + 1;
  if (!FitsInt(llFrame)) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionSessionClipFrame : %d行目 フレーム値が int の範囲を超えています。\n",
                  nLine);
    return -1;
  }
  m_nClipFrame = static_cast<int>(llFrame);
  m_bClipFrameSet = 1;
  return i;
}

// Reads "SessionBlock ( start , name )" and appends a block that owns a copy of the named session,
// so one session can be placed several times, each with its own cursor.
int CGEneMapReader::OnEneMapSessionBlock(int i) {
  CGString strStart;
  CGString strName;
  i = JudgeToken(i + 1, "(");
  const int nStartLine = GetTokenLine(i);
  if (i >= 0) i = GetToken(i, strStart);
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) i = GetToken(i, strName);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;

  int nStart = 0;
  if (strStart == "Following") {
    const int nBlocks = m_aBlocks.GetCount();
    if (nBlocks == 0) {
      WriteErrorLog("CGEneMapReader::OnEneMapSessionBlock : %d行目 初回 SessionBlock で Following が指定されました。\n",
                    nStartLine);
      return -1;
    }
    // The frame after the previous block's last appearance.
    const CGEneMapSessionBlock* pPrevious = m_aBlocks.GetAt(nBlocks - 1);
    // A previous block at 1000 with highest frame 250 gives 1251. A defined session without sheets
    // has highest frame -1, so the next block starts on the same frame as that one.
    const int64_t llStart = int64_t{pPrevious->GetStartFrame()} + pPrevious->GetSession()->GetHighestFrame() + 1;
    if (!FitsInt(llStart)) {
      WriteErrorLog("CGEneMapReader::OnEneMapSessionBlock : %d行目 フレーム値が int の範囲を超えています。\n", nStartLine);
      return -1;
    }
    nStart = static_cast<int>(llStart);
  } else {
    nStart = Atol(TextOf(strStart));
  }

  CGEneMapSessionBlock* pBlock = new (std::nothrow) CGEneMapSessionBlock;
  if (!pBlock) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionBlock : %d行目 SessionBlock を作成できませんでした。\n", nStartLine);
    return -1;
  }
  pBlock->SetStartFrame(nStart);
  CGEneMapSession* pSession = pBlock->GetSession();
  int nStored = 1;
  if (m_hashSessions.IsExist(strName)) {
    nStored = pSession->CopyMembers(m_hashSessions.Get(strName));
  } else {
    // An undefined session places a block without enemies.
    nStored = pSession->SetName(strName);
    // 0 instead of the initial -1, so a Following block after this one starts one frame later and
    // not on the same frame.
    pSession->SetHighestFrame(0);
  }
  // The array owns the block once AddOwned succeeds. When the copy fails, AddOwned is not reached
  // and the block is deleted here.
  if (!nStored || m_aBlocks.AddOwned(pBlock) < 0) {
    WriteErrorLog("CGEneMapReader::OnEneMapSessionBlock : %d行目 SessionBlock を作成できませんでした。\n", nStartLine);
    delete pBlock;
    return -1;
  }
  return i;
}

/*
 * Drives the game's frame loop with fakes and compares the order of the calls it makes. The fake
 * stage and fake graphics object append their calls to one shared log, which makes the order
 * between the two visible. A test hands both to the game through Start, runs OnOneFrame, Present
 * or Release, and then looks at the log, the result, the quit flag and the two log files. Time
 * comes from a settable clock, so elapsed values are exact. A finished stage is replaced by
 * whatever the test placed in m_pNextStage.
 */
#include "framework/stage/CGGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControlBody.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

// What the game loop called, in order, across the stages and the graphics object.
using CallLog = std::vector<std::string>;

// A stage whose results and flags the test sets through public members, with defaults that let a
// frame run through to its end without finishing the stage.
class CFakeStage : public CGStage {
 public:
  CFakeStage(const char* pszName, CallLog* pLog) : m_strName(pszName), m_pLog(pLog) {}
  // Deletion is logged like a call, so the log has to outlive the stage.
  ~CFakeStage() override { Note("delete"); }

  int Move(DWORD dwElapsed) override {
    m_Elapsed.push_back(dwElapsed);
    Note("Move");
    return m_nMoveResult;
  }
  int DrawQueue() override {
    Note("DrawQueue");
    return m_nDrawQueueResult;
  }
  int Draw(DWORD /*dwElapsed*/) override {
    Note("Draw");
    return m_nDrawResult;
  }
  int Release() override {
    Note("Release");
    return 1;
  }
  // The flag is stored even when the chosen result reports a refusal.
  int SetForceDraw(int nFlag) override {
    m_nForceDraw = nFlag;
    return m_nSetForceDrawResult;
  }
  int GetForceDraw() override { return m_nForceDraw; }
  int GetSkipDraw() override { return m_nSkipDraw; }
  // -1 means that the stage goes on. Any other code finishes it, including 0, which the game still
  // passes to PrepareNextStage.
  int IsFinished() override { return m_nNextStage != -1 ? 1 : 0; }
  int GetNextStage() override { return m_nNextStage; }
  int RemoveDeadComponents() override {
    Note("RemoveDeadComponents");
    return m_nRemoveResult;
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }

  int m_nMoveResult = 1;
  int m_nDrawQueueResult = 1;
  int m_nDrawResult = 1;
  int m_nRemoveResult = 1;
  int m_nSetForceDrawResult = 1;
  int m_nForceDraw = 0;
  int m_nSkipDraw = 0;
  int m_nNextStage = -1;
  std::vector<DWORD> m_Elapsed;

 private:
  void Note(const char* pszCall) { m_pLog->push_back(m_strName + "." + pszCall); }

  std::string m_strName;
  CallLog* m_pLog;
};

// The graphics object without a device, its frame calls logged and their results chosen.
class CFakeGraphics : public CDGControlBody {
 public:
  explicit CFakeGraphics(CallLog* pLog) : m_pLog(pLog) {}
  BOOL StartToDraw() override {
    m_pLog->push_back("StartToDraw");
    return m_bStart;
  }
  BOOL EndToDraw() override {
    m_pLog->push_back("EndToDraw");
    return m_bEnd;
  }
  BOOL Flip() override {
    m_pLog->push_back("Flip");
    return m_bFlip;
  }

  BOOL m_bStart = TRUE;
  BOOL m_bEnd = TRUE;
  BOOL m_bFlip = TRUE;

 private:
  CallLog* m_pLog;
};

// A game whose first stage, graphics object and next stages the test hands it.
class CTestGame : public CGGame {
 public:
  using CGGame::Initialize;
  // Declaring this overload would hide the base's Initialize without arguments; the using
  // declaration keeps that one callable.
  int Initialize(HWND /*hWnd*/) override { return 1; }
  // Hands the prepared stage over once and forgets it, so a second change without a new one gets
  // null instead of a stage the game already holds.
  CGStage* PrepareNextStage(int nStageCode) override {
    m_PreparedCodes.push_back(nStageCode);
    CGStage* pNext = m_pNextStage;
    m_pNextStage = nullptr;
    return pNext;
  }
  int UpdateInput() override { return m_nUpdateInputResult; }

  // Puts both objects in place without a window or device. The game deletes the stage when it
  // changes stages or is released, so the stage must come from new; the graphics object remains
  // the test's.
  void Start(CGStage* pStage, CDGControl* pGraphics) {
    m_pStage = pStage;
    m_pDGControl = pGraphics;
  }
  CGStage* GetStage() const { return m_pStage; }

  CGStage* m_pNextStage = nullptr;
  int m_nUpdateInputResult = 1;
  std::vector<int> m_PreparedCodes;
};

class CGGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_DebugLog.SetFileName(m_Folder.Path("debug.log").c_str()), 1);
    ASSERT_EQ(m_ErrorLog.SetFileName(m_Folder.Path("error.log").c_str()), 1);
    m_DebugLog.SetLevel(1);
    m_ErrorLog.SetLevel(1);
    SetDebugLogFile(&m_DebugLog);
    SetErrorLogFile(&m_ErrorLog);
    // The clock reads m_llNow at the time of the call, so advancing that member between frames is
    // enough to make time pass.
    WinMM_Test_SetClock([this] { return m_llNow; });
    // The time of the last frame is kept outside the game object, so without this reset the first
    // frame would measure from the previous test.
    CGGame::ResetFrameClock();
  }
  // The global log pointers and the clock function refer to members of this fixture and have to be
  // detached before those are destroyed.
  void TearDown() override {
    SetDebugLogFile(nullptr);
    SetErrorLogFile(nullptr);
    CGGame::ResetFrameClock();
    WinMM_Test_Reset();
    Win32_Test_Reset();
  }

  std::string DebugLog() const { return CTestFolder::Read(m_Folder.Path("debug.log")); }
  std::string ErrorLog() const { return CTestFolder::Read(m_Folder.Path("error.log")); }

  CTestFolder m_Folder;
  CGLogFile m_DebugLog;
  CGLogFile m_ErrorLog;
  // Wider than the 32-bit time the game works with, so that a test can carry the clock past the
  // wrap. Starting above 0 shows that a first elapsed time of 0 is not just the clock's own value.
  uint64_t m_llNow = 5000;
  CallLog m_Calls;
  CFakeGraphics m_Graphics{&m_Calls};
};

TEST_F(CGGameTest, AFrameWithoutStageEndsTheGame) {
  CTestGame game;
  EXPECT_EQ(game.OnOneFrame(0), 0);
  EXPECT_EQ(game.IsQuit(), 1);
  EXPECT_EQ(ErrorLog(), "[error] CGGame::OnOneFrame : m_pStage が NULL になっています。\n");
}

TEST_F(CGGameTest, AFrameMovesDrawsAndSweepsInOrder) {
  CTestGame game;
  game.Start(new CFakeStage("A", &m_Calls), &m_Graphics);
  EXPECT_EQ(game.OnOneFrame(0), 1);
  const CallLog kExpected = {"A.Move", "A.DrawQueue", "StartToDraw", "A.Draw", "EndToDraw",
                             "A.RemoveDeadComponents"};
  EXPECT_EQ(m_Calls, kExpected);
  EXPECT_EQ(game.IsQuit(), 0);
}

TEST_F(CGGameTest, ElapsedTimeIsZeroFirstThenTheClockDifferenceAcrossStages) {
  CTestGame game;
  auto* pFirst = new CFakeStage("A", &m_Calls);
  game.Start(pFirst, &m_Graphics);
  ASSERT_EQ(game.OnOneFrame(0), 1);
  m_llNow += 16;
  ASSERT_EQ(game.OnOneFrame(0), 1);
  m_llNow += 50;
  // Has to be checked before the next frame, which deletes the stage. The 50 ms added above are
  // not in the list yet; they go to this stage's last Move.
  EXPECT_EQ(pFirst->m_Elapsed, (std::vector<DWORD>{0, 16}));

  pFirst->m_nNextStage = 4;
  auto* pSecond = new CFakeStage("B", &m_Calls);
  game.m_pNextStage = pSecond;
  ASSERT_EQ(game.OnOneFrame(0), 1);
  m_llNow += 17;
  ASSERT_EQ(game.OnOneFrame(0), 1);
  // The second stage does not move in the frame that installs it. Its first Move gets 17 and not
  // 0, because the clock runs on across the change.
  EXPECT_EQ(pSecond->m_Elapsed, (std::vector<DWORD>{17}));
}

TEST_F(CGGameTest, ElapsedTimeWrapsWithTheClock) {
  CTestGame game;
  auto* pStage = new CFakeStage("A", &m_Calls);
  game.Start(pStage, &m_Graphics);
  m_llNow = 0xFFFFFFF0u;
  ASSERT_EQ(game.OnOneFrame(0), 1);
  // Cut to 32 bits this is 4, and 4 - 0xFFFFFFF0 in unsigned arithmetic is 20, the time that
  // really passed. A signed or wider subtraction of the cut values would be far below zero.
  m_llNow = 0x100000004ull;
  ASSERT_EQ(game.OnOneFrame(0), 1);
  EXPECT_EQ(pStage->m_Elapsed, (std::vector<DWORD>{0, 20}));
}

// A frame is drawn when the stage does not skip drawing and either drawing is not limited to
// forced frames or the force flag is set. Skipping wins over forcing.
TEST_F(CGGameTest, DrawingFollowsTheSkipAndForceFlags) {
  struct Case {
    int nSkipDraw;
    int nDrawOnlyWhenForced;
    int nForceDraw;
    bool bDrawn;
  };
  const Case kCases[] = {
      {0, 0, 0, true}, {0, 0, 1, true}, {0, 1, 1, true},
      {0, 1, 0, false}, {1, 0, 1, false}, {1, 1, 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "skip " << c.nSkipDraw << " only forced " << c.nDrawOnlyWhenForced
                                    << " force " << c.nForceDraw);
    m_Calls.clear();
    CTestGame game;
    auto* pStage = new CFakeStage("A", &m_Calls);
    pStage->m_nSkipDraw = c.nSkipDraw;
    pStage->m_nForceDraw = c.nForceDraw;
    game.Start(pStage, &m_Graphics);
    EXPECT_EQ(game.OnOneFrame(c.nDrawOnlyWhenForced), 1);
    const CallLog kDrawn = {"A.Move", "A.DrawQueue", "StartToDraw", "A.Draw", "EndToDraw",
                            "A.RemoveDeadComponents"};
    const CallLog kNotDrawn = {"A.Move", "A.RemoveDeadComponents"};
    EXPECT_EQ(m_Calls, c.bDrawn ? kDrawn : kNotDrawn);
    // Drawing uses up the force flag. A frame that is not drawn leaves it set, so the request is
    // still there for a later frame.
    EXPECT_EQ(pStage->m_nForceDraw, c.bDrawn ? 0 : c.nForceDraw);
  }
}

TEST_F(CGGameTest, AFinishedStageIsDrawnSweptAndDeletedBeforeTheNextIsBuilt) {
  CTestGame game;
  auto* pFirst = new CFakeStage("A", &m_Calls);
  pFirst->m_nNextStage = 5;
  auto* pSecond = new CFakeStage("B", &m_Calls);
  game.m_pNextStage = pSecond;
  game.Start(pFirst, &m_Graphics);

  EXPECT_EQ(game.OnOneFrame(1), 1);
  // With the argument 1 and no force flag this frame draws nothing. The change deletes the old
  // stage without calling its Release, unlike CGGame::Release, which does both.
  const CallLog kExpected = {"A.Move", "A.RemoveDeadComponents", "A.delete"};
  EXPECT_EQ(m_Calls, kExpected);
  EXPECT_EQ(game.m_PreparedCodes, std::vector<int>{5});
  EXPECT_EQ(game.GetStage(), pSecond);
  // The new stage's first frame is drawn even when only forced frames are.
  EXPECT_EQ(pSecond->GetForceDraw(), 1);
  m_Calls.clear();
  EXPECT_EQ(game.OnOneFrame(1), 1);
  // The force flag set during the change gets the new stage drawn although the argument is still
  // 1. Using at makes a log that is too short throw instead of being read past its end.
  EXPECT_EQ(m_Calls.at(1), "B.DrawQueue");
  EXPECT_EQ(game.IsQuit(), 0);
}

TEST_F(CGGameTest, NoNextStageEndsTheGame) {
  CTestGame game;
  auto* pStage = new CFakeStage("A", &m_Calls);
  // Code 0 has no special treatment here: it is passed to PrepareNextStage, and the null that
  // comes back ends the game. This is a regular end, hence the empty error log.
  pStage->m_nNextStage = 0;
  game.Start(pStage, &m_Graphics);
  EXPECT_EQ(game.OnOneFrame(0), 0);
  EXPECT_EQ(game.IsQuit(), 1);
  EXPECT_EQ(game.GetStage(), nullptr);
  EXPECT_EQ(game.m_PreparedCodes, std::vector<int>{0});
  EXPECT_EQ(m_Calls.back(), "A.delete");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGGameTest, ANewStageThatRefusesTheForcedDrawFailsTheChange) {
  CTestGame game;
  auto* pFirst = new CFakeStage("A", &m_Calls);
  pFirst->m_nNextStage = 3;
  auto* pSecond = new CFakeStage("B", &m_Calls);
  pSecond->m_nSetForceDrawResult = 0;
  game.m_pNextStage = pSecond;
  game.Start(pFirst, &m_Graphics);
  EXPECT_EQ(game.OnOneFrame(0), 0);
  // The inner failure is logged first and the failed change after it.
  EXPECT_EQ(ErrorLog(),
            "[error] CGGame::OnOneFrame : 強制描画指定に失敗しました。\n"
            "[error] CGGame::OnOneFrame : ステージの組み替えに失敗しました。\n");
}

TEST_F(CGGameTest, AFailingStepEndsTheFrameWithItsLine) {
  struct Case {
    const char* pszName;
    // Breaks exactly one step. The lambdas capture nothing, which is what lets them convert to a
    // plain function pointer.
    void (*pfnBreak)(CTestGame&, CFakeStage&, CFakeGraphics&);
    // Ends with the step that failed, as nothing may run after it. The input case is empty because
    // UpdateInput is not logged.
    CallLog expectedCalls;
    const char* pszDebug;
    const char* pszError;
  };
  const Case kCases[] = {
      {"input", [](CTestGame& g, CFakeStage&, CFakeGraphics&) { g.m_nUpdateInputResult = 0; }, {}, "", ""},
      {"move", [](CTestGame&, CFakeStage& s, CFakeGraphics&) { s.m_nMoveResult = 0; }, {"A.Move"}, "", ""},
      {"draw queue", [](CTestGame&, CFakeStage& s, CFakeGraphics&) { s.m_nDrawQueueResult = 0; },
       {"A.Move", "A.DrawQueue"}, "", ""},
      {"start to draw", [](CTestGame&, CFakeStage&, CFakeGraphics& d) { d.m_bStart = FALSE; },
       {"A.Move", "A.DrawQueue", "StartToDraw"}, "CGGame::Draw : 描画開始できませんでした。\n", ""},
      // The scene stays begun: the loop ends at once.
      {"stage draw", [](CTestGame&, CFakeStage& s, CFakeGraphics&) { s.m_nDrawResult = 0; },
       {"A.Move", "A.DrawQueue", "StartToDraw", "A.Draw"}, "", ""},
      {"end to draw", [](CTestGame&, CFakeStage&, CFakeGraphics& d) { d.m_bEnd = FALSE; },
       {"A.Move", "A.DrawQueue", "StartToDraw", "A.Draw", "EndToDraw"}, "",
       "[error] CGGame::DrawLayers : 描画終了できませんでした。\n"},
      {"sweep", [](CTestGame&, CFakeStage& s, CFakeGraphics&) { s.m_nRemoveResult = 0; },
       {"A.Move", "A.DrawQueue", "StartToDraw", "A.Draw", "EndToDraw", "A.RemoveDeadComponents"}, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    m_Calls.clear();
    CFakeGraphics graphics(&m_Calls);
    CTestGame game;
    auto* pStage = new CFakeStage("A", &m_Calls);
    c.pfnBreak(game, *pStage, graphics);
    game.Start(pStage, &graphics);
    EXPECT_EQ(game.OnOneFrame(0), 0);
    // A failed step is told by the result alone; the quit flag stays clear, unlike when the stage
    // is missing or none follows.
    EXPECT_EQ(game.IsQuit(), 0);
    EXPECT_EQ(m_Calls, c.expectedCalls);
    EXPECT_EQ(DebugLog(), c.pszDebug);
    EXPECT_EQ(ErrorLog(), c.pszError);
    game.Release();
    // Reopening starts the files afresh. The next case compares their whole content and would
    // otherwise still find this case's lines.
    m_DebugLog.Open();
    m_ErrorLog.Open();
  }
}

TEST_F(CGGameTest, EscapeEndsTheFrameAtOnce) {
  CTestGame game;
  game.Start(new CFakeStage("A", &m_Calls), &m_Graphics);
  Win32_Test_SetKeyState(VK_ESCAPE, false, true);
  // Escape is not an error, so the result stays 1, and a caller that looks at the result alone
  // would keep running. IsQuit has to be asked as well.
  EXPECT_EQ(game.OnOneFrame(0), 1);
  EXPECT_EQ(game.IsQuit(), 1);
  EXPECT_TRUE(m_Calls.empty());
}

TEST_F(CGGameTest, PresentShowsThePreviousFrameUnlessTheStageSkipsDrawing) {
  struct Case {
    const char* pszName;
    bool bStage;
    int nSkipDraw;
    bool bGraphics;
    BOOL bFlip;
    int nResult;
    CallLog expectedCalls;
    const char* pszDebug;
  };
  // The skipped case has no graphics object and still returns 1, so the stage's skip flag is
  // looked at before the graphics object. Without a stage there is no flag to ask and the flip
  // takes place.
  const Case kCases[] = {
      {"presented", true, 0, true, TRUE, 1, {"Flip"}, ""},
      {"skipped", true, 1, false, TRUE, 1, {}, ""},
      {"no stage", false, 0, true, TRUE, 1, {"Flip"}, ""},
      {"no graphics object", true, 0, false, TRUE, 0, {}, "CGGame::Present : DGControl構築前に呼ばれました\n"},
      {"flip fails", true, 0, true, FALSE, 0, {"Flip"}, "CGGame::Present : バックバッファを Present できませんでした。\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    m_Calls.clear();
    CFakeGraphics graphics(&m_Calls);
    graphics.m_bFlip = c.bFlip;
    CTestGame game;
    CFakeStage* pStage = c.bStage ? new CFakeStage("A", &m_Calls) : nullptr;
    if (pStage) pStage->m_nSkipDraw = c.nSkipDraw;
    // A null stage is allowed here, and the Release at the end of the round has to cope with it
    // too.
    game.Start(pStage, c.bGraphics ? &graphics : nullptr);
    EXPECT_EQ(game.Present(), c.nResult);
    EXPECT_EQ(m_Calls, c.expectedCalls);
    EXPECT_EQ(DebugLog(), c.pszDebug);
    game.Release();
    m_DebugLog.Open();
  }
}

TEST_F(CGGameTest, WithoutStageTheFrameStepsWriteTheirDebugLines) {
  CTestGame game;
  // The graphics object is present, so Draw's refusal is about the stage, and the empty call log
  // shows that no scene was begun.
  game.Start(nullptr, &m_Graphics);
  EXPECT_EQ(game.Initialize(), 0);
  EXPECT_EQ(game.Move(0), 0);
  EXPECT_EQ(game.DrawQueue(), 0);
  EXPECT_EQ(game.Draw(0), 0);
  EXPECT_EQ(DebugLog(),
            "CGGame::Initialize : この関数は呼ばれてはいけません。\n"
            "CGGame::Move : ワールド初期化前に呼ばれました。\n"
            "CGGame::DrawQueue : ワールド初期化前に呼ばれました。\n"
            "CGGame::Draw : Stage構築前に呼ばれました\n");
  EXPECT_TRUE(m_Calls.empty());
}

TEST_F(CGGameTest, ReleaseReleasesAndDeletesTheStageAndMayRunAgain) {
  CTestGame game;
  game.Start(new CFakeStage("A", &m_Calls), &m_Graphics);
  EXPECT_EQ(game.Release(), 1);
  EXPECT_EQ(m_Calls, (CallLog{"A.Release", "A.delete"}));
  EXPECT_EQ(game.GetStage(), nullptr);
  // The first call set the stage pointer to null, so this one finds nothing to release and still
  // reports success. The log staying at two entries rules out a second deletion.
  EXPECT_EQ(game.Release(), 1);
  EXPECT_EQ(m_Calls.size(), 2u);
}

}  // namespace

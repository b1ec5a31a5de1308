// The enemy dispatcher over small maps written by the tests: when sheets are built, which blocks
// become current, and what it does with enemies it cannot build or request.

#include "framework/motion/CGEneDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTestSupport.h"
#include "framework/components/CGCmpEnemy.h"

namespace {

// Each test writes a map, hands it to the dispatcher through Read and then calls RequestEnemy
// frame by frame. The stage itself is not moved here, so an enemy stays where its sheet put it,
// and its X tells which sheet it came from.
class EneDispatcherTest : public CStageTest {
 protected:
  // The stage is set before a test reads its map, because SetStage drops the blocks the dispatcher
  // holds. The two properties are the names the maps can build from; a name outside them, such as
  // Nobody, makes a sheet unbuildable.
  void SetUp() override {
    CStageTest::SetUp();
    m_debug.SetLevel(3);
    CGPropManager* pManager = CGPropManager::GetInstance();
    pManager->Initialize();
    for (const char* pszName : {"Foe", "Ace"}) pManager->GetPropByIndex(pManager->AddProp(pszName))->SetType(CGProp::SCRIPT);
    ASSERT_EQ(m_dispatcher.SetStage(&m_stage), 1);
  }
  // Reads a map of one EneMapSession and one EneMap body.
  int Read(const std::string& strSessions, const std::string& strBlocks) {
    const std::string strFile =
        m_folder.Write("EneMap.cfg", "EneMapSession\n{\n" + strSessions + "}\nEneMap\n{\n" + strBlocks + "}\n");
    return m_dispatcher.ReadData(strFile.c_str());
  }
  // Runs the frames [nFrom, nTo), one RequestEnemy each, and notes the frames that built enemies
  // with the X of each new one.
  void Run(int nFrom, int nTo) {
    // nTo itself is not run, so Run(0, 40) followed by Run(60, 200) makes the dispatcher see frame
    // 60 straight after 39. A failed assertion in here leaves only this helper, not the calling
    // test.
    for (int f = nFrom; f < nTo; f++) {
      // New enemies are expected at the end of the category, so those from index nBefore on are
      // the ones this frame built. Several enemies in one frame give several entries with the same
      // frame number.
      const int nBefore = m_stage.Count(9);
      ASSERT_EQ(m_dispatcher.RequestEnemy(f), 1) << "frame " << f;
      for (int i = nBefore; i < m_stage.Count(9); i++)
        m_Built.push_back({f, static_cast<int>(m_stage.GetMoveCategory(9)->GetNth(i)->GetPos(0))});
    }
  }
  // X is cut to an int, so the maps mark their sheets with small whole numbers that survive the
  // cast.
  struct Built {
    int nFrame;
    int nX;
    // EXPECT_EQ on the vectors needs this comparison, and the stream operator below makes a
    // mismatch print as frame:x.
    bool operator==(const Built& other) const { return nFrame == other.nFrame && nX == other.nX; }
  };
  friend std::ostream& operator<<(std::ostream& out, const Built& b) { return out << b.nFrame << ":" << b.nX; }

  CTestStage m_stage;
  CGEneDispatcher m_dispatcher;
  std::vector<Built> m_Built;
};

// The first block waits for its start, and the second takes over on its exact frame, dropping
// the first block's later sheets.
TEST_F(EneDispatcherTest, BlocksStartOnTheirFramesAndDropWhatTheirPredecessorLeft) {
  struct Case {
    const char* pszName;
    std::string strSessions;
    std::string strBlocks;
    std::vector<Built> built;
  };
  // In an Appear line the first number is the frame counted from the start of the block, and the
  // fifth field is the X. A start of 300 with frames 0 and 2 therefore builds at 300 and 302. In
  // the second case A's sheet for 600 is lost when B takes over at 500, and B's frame 10 falls on
  // 510.
  const Case cases[] = {
      {"a first block at 300",
       "Session ( S ) { Appear ( 0 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 )\n"
       "  Appear ( 2 , Foe , None , FALSE , 2 , 0 , 0 , 0 , 0 , 0 ) }\n",
       "SessionBlock ( 300 , S )\n",
       {{300, 1}, {302, 2}}},
      {"blocks at 0 and 500",
       "Session ( A ) { Appear ( 100 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 )\n"
       "  Appear ( 600 , Foe , None , FALSE , 2 , 0 , 0 , 0 , 0 , 0 ) }\n"
       "Session ( B ) { Appear ( 10 , Ace , None , FALSE , 3 , 0 , 0 , 0 , 0 , 0 ) }\n",
       "SessionBlock ( 0 , A )\nSessionBlock ( 500 , B )\n",
       {{100, 1}, {510, 3}}},
      {"a block naming no session",
       "Session ( A ) { Appear ( 5 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 ) }\n",
       "SessionBlock ( 0 , Nowhere )\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // All cases share one stage and one dispatcher, so the notes and the enemies of the last case
    // are cleared here, while Read replaces the blocks.
    m_Built.clear();
    m_stage.DestroyMoveCategory(-1);
    ASSERT_EQ(Read(c.strSessions, c.strBlocks), 1) << ErrorLog();
    // The run goes past frame 600, where A's dropped sheet would show up if it were still waiting.
    Run(0, 800);
    EXPECT_EQ(m_Built, c.built);
  }
  // A block that names an unknown session is accepted by ReadData and leaves no error line either.
  EXPECT_EQ(ErrorLog(), "");
}

// A block starts only when its exact frame is requested. Once frame 50 has been jumped over, the
// third block does not start either, although frame 80 is requested; it would have added {80, 1}.
TEST_F(EneDispatcherTest, APassedOverBlockNeverBecomesCurrentAndIsReportedOnce) {
  ASSERT_EQ(Read("Session ( A ) { Appear ( 0 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 ) }\n"
                 "Session ( B ) { Appear ( 0 , Foe , None , FALSE , 2 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 0 , A )\nSessionBlock ( 50 , B )\nSessionBlock ( 80 , A )\n"),
            1);
  Run(0, 40);
  // The progress frame jumps over the second block's start.
  Run(60, 200);
  EXPECT_EQ(m_Built, (std::vector<Built>{{0, 1}}));
  EXPECT_EQ(m_dispatcher.GetBlockIndex(), 0);
  const std::string strLine =
      "CGEneDispatcher::RequestEnemy : ステージカウント[60] でセッションブロック[1]の開始フレーム[50]を過ぎました。"
      "このブロックと以降のブロックは構築されません。\n";
  const std::string strLog = DebugLog();
  EXPECT_NE(strLog.find(strLine), std::string::npos) << strLog;
  // The first and the last occurrence are the same one, so the 140 frames from 60 to 199 wrote the
  // line once.
  EXPECT_EQ(strLog.find(strLine), strLog.rfind(strLine));
}

TEST_F(EneDispatcherTest, DisabledOrPausedFramesDelayTheRemainingSheets) {
  ASSERT_EQ(Read("Session ( A ) { Appear ( 10 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 )\n"
                 "  Appear ( 100 , Foe , None , FALSE , 2 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 0 , A )\n"),
            1);
  Run(0, 20);
  ASSERT_EQ(m_dispatcher.SetEnable(0), 1);
  Run(20, 80);
  // Sheets fall due by the block's own counter and not by the frame passed in. Frames 0 to 19
  // brought it to 20, and the disabled frames left it there while RequestEnemy still answered 1.
  EXPECT_EQ(m_dispatcher.GetBlockFrame(), 20);
  ASSERT_EQ(m_dispatcher.SetEnable(1), 1);
  Run(80, 100);
  m_stage.SetPause(1);
  Run(100, 110);
  // Frames 80 to 99 added 20, and the ten paused frames added nothing. The sheet at 100 then needs
  // 60 more frames, counted from 110, which gives 170.
  EXPECT_EQ(m_dispatcher.GetBlockFrame(), 40);
  m_stage.SetPause(0);
  Run(110, 200);
  // 60 frames disabled and 10 paused: the sheet at 100 comes 70 frames late.
  EXPECT_EQ(m_Built, (std::vector<Built>{{10, 1}, {170, 2}}));
}

TEST_F(EneDispatcherTest, AnUnbuildableSheetIsSkippedAndTheSameFramesOthersAreBuilt) {
  ASSERT_EQ(Read("Session ( A ) { Appear ( 3 , Nobody , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 )\n"
                 "  Appear ( 3 , Foe , None , FALSE , 2 , 0 , 0 , 0 , 0 , 0 )\n"
                 "  Appear ( -2 , Foe , None , FALSE , 3 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 0 , A )\n"),
            1);
  Run(0, 10);
  EXPECT_EQ(m_Built, (std::vector<Built>{{3, 2}}));
  // The error stands in the log once: the sheet is passed over after one attempt and is not tried
  // again in the later frames.
  EXPECT_EQ(ErrorLog(), "[error] CGStage::BuildEnemy : Prop を取得できませんでした。\n");
  const std::string strLog = DebugLog();
  // The sheet for frame -2 is listed last but is met already at stage count 0. It is dropped with
  // a debug line, not an error.
  EXPECT_NE(strLog.find("CGSpace::RequestEnemy : ステージカウント[0] 第[-2]カウントについての敵情報を無視します。\n"),
            std::string::npos)
      << strLog;
  EXPECT_NE(strLog.find("CGEneDispatcher::RequestEnemy : 敵オブジェクトを構築できませんでした。無視して次に進みます。\n"),
            std::string::npos);
  EXPECT_NE(strLog.find("CGEneDispatcher::RequestEnemy : Frame=3 , Code=0 , (2.000000,0.000000,0.000000 , "
                        "0.000000,0.000000,0.000000)\n"),
            std::string::npos);
}

// A stage without categories refuses every request: the enemy is deleted (the sanitizers see a
// leak otherwise), the frame fails and the sheet waits.
TEST_F(EneDispatcherTest, AnEnemyTheStageRefusesIsDeletedAndTheFrameFails) {
  struct CBareStage : public CGStage {
    CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  } bare;
  ASSERT_EQ(m_dispatcher.SetStage(&bare), 1);
  ASSERT_EQ(Read("Session ( A ) { Appear ( 0 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 0 , A )\n"),
            1);
  EXPECT_EQ(m_dispatcher.RequestEnemy(0), 0);
  // Neither the counter nor the cursor has moved, so the next request would meet the same sheet
  // again. A sheet that cannot be built is passed over instead.
  EXPECT_EQ(m_dispatcher.GetBlockFrame(), 0);
  EXPECT_EQ(m_dispatcher.GetBlock(0)->GetSession()->GetCursor(), 0);
}

TEST_F(EneDispatcherTest, ReadingFailuresAndEmptyMaps) {
  const std::string strMissing = m_folder.Path("Missing.cfg");
  EXPECT_EQ(m_dispatcher.ReadData(strMissing.c_str()), 0);
  EXPECT_EQ(m_dispatcher.GetBlockIndex(), -1);
  // A map needs both blocks.
  const std::string strWithoutMap = m_folder.Write("NoMap.cfg", "EneMapSession\n{\n}\n");
  EXPECT_EQ(m_dispatcher.ReadData(strWithoutMap.c_str()), 0);
  // The log holds both failures in order, and each one runs from the innermost call out to
  // ReadData. A new message at any level changes this text.
  EXPECT_EQ(ErrorLog(), "[error] CLineRead::Open : ファイル[" + strMissing +
                            "]を開けませんでした。\n"
                            "[error] CGEneDispatcher::ReadEneMap : 敵配置データの読み込みに失敗しました。\n"
                            "[error] CGEneDispatcher::ReadData : 敵配置マップの読み込みに失敗しました。\n"
                            "[error] CMIRKAN2::TakeInBlockTop : ブロック[EneMap]が存在しません。\n"
                            "[error] CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。\n"
                            "[error] CGEneDispatcher::ReadEneMap : 敵配置データの処理に失敗しました。\n"
                            "[error] CGEneDispatcher::ReadData : 敵配置マップの読み込みに失敗しました。\n");
  // Empty blocks: no enemies, nothing to dispatch.
  ASSERT_EQ(Read("", ""), 1);
  // An index of -1 means that no block is current, and the block frame is -1 with it. Requesting
  // in this state is a success that builds nothing.
  EXPECT_EQ(m_dispatcher.GetBlockIndex(), -1);
  EXPECT_EQ(m_dispatcher.GetBlockFrame(), -1);
  EXPECT_EQ(m_dispatcher.RequestEnemy(0), 1);
  EXPECT_EQ(m_stage.Count(9), 0);
}

TEST_F(EneDispatcherTest, SetStageStartsOverAndReadingReplacesTheBlocks) {
  ASSERT_EQ(Read("Session ( A ) { Appear ( 0 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 0 , A )\nSessionBlock ( 9 , A )\n"),
            1);
  EXPECT_EQ(m_dispatcher.GetBlockCount(), 2);
  ASSERT_EQ(Read("Session ( A ) { Appear ( 0 , Foe , None , FALSE , 1 , 0 , 0 , 0 , 0 , 0 ) }\n",
                 "SessionBlock ( 4 , A )\n"),
            1);
  // The count is 1 and not 3, since a second reading discards the blocks of the first.
  EXPECT_EQ(m_dispatcher.GetBlockCount(), 1);
  EXPECT_EQ(m_dispatcher.GetBlock(0)->GetStartFrame(), 4);
  // Passing the same stage again still drops the blocks, so a map has to be read after every
  // SetStage.
  ASSERT_EQ(m_dispatcher.SetStage(&m_stage), 1);
  EXPECT_EQ(m_dispatcher.GetBlockCount(), 0);
  EXPECT_EQ(m_dispatcher.GetBlockIndex(), -1);
}

}  // namespace

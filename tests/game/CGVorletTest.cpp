// The game object's screen factory: the stage codes, the lines of a code without a screen, a
// screen whose start fails, and a screen that asks for a code nobody knows.

#include "game/CGVorlet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "framework/stage/CGStage.h"
#include "game/CGVorletConfig.h"
#include "game/stage1/CGStage1.h"
#include "game/stage2/CGStage2.h"
#include "game/stage3/CGStage3.h"

namespace {

// A minimal screen whose start result and next stage code are chosen by the test. It reports
// itself finished from the first frame, so the game moves on to the next code at once.
class CScreen : public CGStage {
 public:
  CScreen(int bInitializes, int nNextStage, int* pnDeleted)
      : m_bInitializes(bInitializes), m_nNextStage(nNextStage), m_pnDeleted(pnDeleted) {}
  ~CScreen() override {
    // The count lives outside the screen because it is read after the screen is gone; a null
    // pointer turns counting off.
    if (m_pnDeleted) ++*m_pnDeleted;
  }
  int Initialize() override { return m_bInitializes; }
  int Move(DWORD /*dwElapsed*/) override { return 1; }
  int GetSkipDraw() override { return 1; }
  int IsFinished() override { return 1; }
  int GetNextStage() override { return m_nNextStage; }
  int RemoveDeadComponents() override { return 1; }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }

 private:
  int m_bInitializes;
  int m_nNextStage;
  int* m_pnDeleted;
};

// A game whose title and ending are test screens.
class CTestVorlet : public CGVorlet {
 public:
  int m_bTitleInitializes = 1;
  // Shared by all screens this game makes, so it totals their deletions.
  int m_nDeleted = 0;
  // The codes of the factories called, in call order.
  std::vector<int> m_built;

  CGStage* PrepareTitle() override {
    m_built.push_back(STAGE_TITLE);
    // Code 10 lies just past the ending's 9 and has no screen.
    return new CScreen(m_bTitleInitializes, 10, &m_nDeleted);
  }
  // A play stage that does not stand on the common stage, which has no conversation switch.
  CGStage* PrepareStage3() override {
    m_built.push_back(STAGE_3);
    return new CScreen(1, -1, &m_nDeleted);
  }
  CGStage* PrepareEnding() override {
    m_built.push_back(STAGE_ENDING);
    return new CScreen(1, STAGE_TITLE, &m_nDeleted);
  }
  // Puts a screen in place without the factories. The game then owns it and deletes it when it
  // moves on.
  void SetStage(CGStage* pStage) { m_pStage = pStage; }
};

// A game none of whose screens can be made, as when memory runs out.
class CNoScreenVorlet : public CGVorlet {
 public:
  // Covers codes 1 to 9, so whichever one is asked for, the factory returns null.
  CGStage* PrepareStageOperatable() override { return nullptr; }
  CGStage* PrepareTitle() override { return nullptr; }
  CGStage* PrepareStage1() override { return nullptr; }
  CGStage* PrepareStage2() override { return nullptr; }
  CGStage* PrepareStage3() override { return nullptr; }
  CGStage* PrepareStage4() override { return nullptr; }
  CGStage* PrepareStage5() override { return nullptr; }
  CGStage* PrepareStage6() override { return nullptr; }
  CGStage* PrepareEnding() override { return nullptr; }
};

class CGVorletTest : public CErrorLogTest {
 protected:
  void TearDown() override {
    CGVorletConfig::ReleaseInstance();
    CGVorletConfig::ResetSettings();
    CErrorLogTest::TearDown();
  }
};

TEST_F(CGVorletTest, CodeZeroEndsTheGameWithoutALine) {
  // Zero is a regular request to stop, so null here is not a failure and nothing is logged.
  CGVorlet game;
  EXPECT_EQ(game.PrepareNextStage(CGVorlet::STAGE_END), nullptr);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGVorletTest, AnUnknownCodeWritesBothLines) {
  std::string strExpected;
  // One code past each end of the known range 0 to 9. The log keeps growing across the loop, so
  // the expected text is appended to rather than replaced.
  for (int nCode : {10, -1}) {
    SCOPED_TRACE(nCode);
    CGVorlet game;
    EXPECT_EQ(game.PrepareNextStage(nCode), nullptr);
    const std::string strCode = std::to_string(nCode);
    strExpected += "[error] CGVorlet::PrepareNextStage : 認識できないステージコード " + strCode +
                   " が指定されました。\n"
                   "[error] CGVorlet::PrepareNextStage : ステージコード " +
                   strCode + " に対応するステージオブジェクトの構築に失敗しました。\n";
    EXPECT_EQ(ErrorLog(), strExpected);
  }
}

TEST_F(CGVorletTest, ACodeWhoseScreenCannotBeMadeWritesTheBuildLine) {
  std::string strExpected;
  for (int nCode = 1; nCode <= 9; ++nCode) {
    SCOPED_TRACE(nCode);
    CNoScreenVorlet game;
    EXPECT_EQ(game.PrepareNextStage(nCode), nullptr);
    // The code itself is known, so only the build line appears, without the unknown-code line
    // before it.
    strExpected += "[error] CGVorlet::PrepareNextStage : ステージコード " + std::to_string(nCode) +
                   " に対応するステージオブジェクトの構築に失敗しました。\n";
    EXPECT_EQ(ErrorLog(), strExpected);
  }
}

// The first three play stages are made by their factories, not yet initialised.
TEST_F(CGVorletTest, TheFirstPlayStagesAreMadeByTheirFactories) {
  CGVorlet game;
  // The factories are called directly, bypassing PrepareNextStage and the Initialize it runs. The
  // caller owns the stages and deletes them below.
  CGStage* apStages[] = {game.PrepareStage1(), game.PrepareStage2(), game.PrepareStage3()};
  EXPECT_NE(dynamic_cast<CGStage1*>(apStages[0]), nullptr);
  EXPECT_NE(dynamic_cast<CGStage2*>(apStages[1]), nullptr);
  EXPECT_NE(dynamic_cast<CGStage3*>(apStages[2]), nullptr);
  for (CGStage* pStage : apStages) delete pStage;
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGVorletTest, EachCodeReachesItsScreenAndAFailedStartIsDeleted) {
  CTestVorlet game;
  CGStage* pEnding = game.PrepareNextStage(CGVorlet::STAGE_ENDING);
  ASSERT_NE(pEnding, nullptr);
  EXPECT_EQ(pEnding->GetNextStage(), CGVorlet::STAGE_TITLE);
  // A screen that started well belongs to the caller; this delete brings m_nDeleted to 1.
  delete pEnding;
  EXPECT_EQ(ErrorLog(), "");
  game.m_bTitleInitializes = 0;
  EXPECT_EQ(game.PrepareNextStage(CGVorlet::STAGE_TITLE), nullptr);
  // The title was built but its Initialize returned 0, so PrepareNextStage deleted it before
  // returning null: one ending plus one title makes 2.
  EXPECT_EQ(game.m_nDeleted, 2);
  EXPECT_EQ(game.m_built, (std::vector<int>{CGVorlet::STAGE_ENDING, CGVorlet::STAGE_TITLE}));
  EXPECT_EQ(ErrorLog(), "[error] CGVorlet::PrepareNextStage : ステージの初期化に失敗しました。\n");
}

TEST_F(CGVorletTest, AScreenStoringCodeTenEndsTheGame) {
  CTestVorlet game;
  int nDeleted = 0;
  // The frame finds the screen finished, deletes it and asks for code 10. No screen comes back, so
  // OnOneFrame returns 0 and the game is marked as quit, with the same two lines as for a direct
  // request.
  game.SetStage(new CScreen(1, 10, &nDeleted));
  EXPECT_EQ(game.OnOneFrame(0), 0);
  EXPECT_EQ(nDeleted, 1);
  EXPECT_EQ(game.IsQuit(), 1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGVorlet::PrepareNextStage : 認識できないステージコード 10 が指定されました。\n"
            "[error] CGVorlet::PrepareNextStage : ステージコード 10 に対応するステージオブジェクトの構築に失敗しました。\n");
}

// The stage 3 made here derives straight from CGStage, so PrepareNextStage must not assume that a
// play stage has the conversation switch.
TEST_F(CGVorletTest, APlayStageOffTheCommonStageIsBuiltWithoutTheSwitch) {
  CTestVorlet game;
  CGStage* pStage = game.PrepareNextStage(CGVorlet::STAGE_3);
  EXPECT_NE(pStage, nullptr);
  delete pStage;
  EXPECT_EQ(game.m_nDeleted, 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGVorletTest, OnlyAnExactOffStopsTheConversations) {
  struct Case {
    const char* pszFile;
    int bOn;
  } kCases[] = {
      {"CONVERSATION_EVENT OFF\n", 0},
      {"CONVERSATION_EVENT ON\n", 1},
      {"CONVERSATION_EVENT off\n", 1},
      {"STARTING_STAGE TITLE\n", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    // The switch is read from the singleton's table, so each row starts with a new instance.
    // Lower-case off and a missing key both leave the conversations on.
    CGVorletConfig::ReleaseInstance();
    ASSERT_EQ(CGVorletConfig::GetInstance()->ReadFile(m_folder.Write("system.dat", c.pszFile).c_str()), 1);
    EXPECT_EQ(CGVorlet::IsConversationEventOn(), c.bOn);
  }
}

}  // namespace

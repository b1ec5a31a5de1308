// Stage 6's movies and motion blur on its own data.

#include <gtest/gtest.h>
#include <time.h>

#include <filesystem>
#include <set>
#include <string>

#include "CLateStageFixture.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "game/CGVorletConfig.h"
#include "game/stage6/CGStage6.h"
#include "media/CDShowControl.h"

namespace {

// Stage 6 with its blur calls counted.
class CCountingStage6 : public CGStage6 {
 public:
  int StartMotionBlur(int nStrength) override {
    ++m_nStarts;
    return CGStage6::StartMotionBlur(nStrength);
  }
  int SetMotionBlur(int nTarget, int nStep, int bStopAtZero) override {
    ++m_nSets;
    return CGStage6::SetMotionBlur(nTarget, nStep, bStopAtZero);
  }
  int m_nStarts = 0;
  int m_nSets = 0;
};

class CGStage6Test : public CLateStageFixture {
 protected:
  CCountingStage6* Stage() { return static_cast<CCountingStage6*>(m_pStage.get()); }
};

// Either list: the five movies are looked up in it and started, half a second apart.
TEST_F(CGStage6Test, TheFiveMoviesOfTheChosenListStartHalfASecondApart) {
  struct Case {
    int bMovieTexture;
    const char* pszFile;
  };
  const Case kCases[] = {{1, "Resource/Stage6/Stage6.cfg"}, {0, "Resource/Stage6/Stage6_OffMovieTexture.cfg"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    m_pStage.reset();
    MOVIE_TEXTURE = c.bMovieTexture;
    EXPECT_STREQ(CGStage6::GetResourceFile(), c.pszFile);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
    clock_gettime(CLOCK_MONOTONIC, &end);
    // Five starts with their waits, and the music's pre-roll after them.
    const double dMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    EXPECT_GE(dMs, 5 * CGStage6::MOVIE_START_INTERVAL + 300);
    std::set<int> movies;
    for (int i = 0; i < CGStage6::MOVIE_COUNT; i++) {
      const int nMovie = Stage()->GetMovieIndex(i);
      ASSERT_GE(nMovie, 0);
      movies.insert(nMovie);
      EXPECT_EQ(CDShowControl::GetInstance()->IsStop(nMovie), 0) << i;
      EXPECT_EQ(CDShowControl::GetInstance()->IsPause(nMovie), 0) << i;
    }
    EXPECT_EQ(movies.size(), 5u);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// With STAGE_MOTION_BLUR on the blur starts at 160 and is set back toward it every frame; off,
// the stage makes no blur call at all.
TEST_F(CGStage6Test, TheStageBlursOnlyWithTheSetting) {
  for (int bBlur : {1, 0}) {
    SCOPED_TRACE(bBlur);
    m_pStage.reset();
    STAGE_MOTION_BLUR = bBlur;
    ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
    Stage()->SetConversationEvent(0);
    for (int i = 0; i < 5; i++) ASSERT_EQ(Stage()->Move(16), 1) << ErrorLog();
    EXPECT_EQ(Stage()->m_nStarts, bBlur);
    EXPECT_EQ(Stage()->m_nSets, bBlur ? 5 : 0);
    EXPECT_EQ(Stage()->GetMotionBlur()->IsActive(), bBlur);
    if (bBlur) {
      EXPECT_EQ(Stage()->GetMotionBlur()->GetStrength(), CGStage6::BLUR_STRENGTH);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The last enemy's lines keep their texts as written, "Stage1" and "Volmar_Appear" included,
// though the property is "Volmar_Apper"; a build that fails does not stop the script.
TEST_F(CGStage6Test, TheLastEnemysLinesKeepTheirTexts) {
  CTestFolder game;
  std::filesystem::copy(VORLET_DATA_DIR, game.Path(""), std::filesystem::copy_options::recursive);
  std::string props = CTestFolder::Read(game.Path("Resource/Stage6/Stage6Prop.cfg"));
  for (const char* pszName : {"Volmar_Apper", "Volmar_Finish"}) {
    const std::string strFrom = std::string("ScriptComponent ( ") + pszName + " )";
    ASSERT_NE(props.find(strFrom), std::string::npos);
    props.replace(props.find(strFrom), strFrom.size(), std::string("ScriptComponent ( ") + pszName + "Gone )");
  }
  std::filesystem::remove(game.Path("Resource/Stage6/Stage6Prop.cfg"));
  game.Write("Resource/Stage6/Stage6Prop.cfg", props);
  std::filesystem::current_path(game.Path(""));
  ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
  const std::string strBuilt = ErrorLog();

  Stage()->SetEventStep(20);
  ASSERT_EQ(Stage()->ExecEvent(20), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 21);
  EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 0);
  const std::string strAppear = "Stage1::ExecEvent : Volmar_Appear出現に失敗しました。\n";
  ASSERT_GE(ErrorLog().size(), strBuilt.size() + strAppear.size());
  EXPECT_EQ(ErrorLog().substr(ErrorLog().size() - strAppear.size()), strAppear);

  // The mid-boss remembered from step 10 stands in for the last enemy's appear form.
  Stage()->SetEventStep(10);
  ASSERT_EQ(Stage()->ExecEvent(10), 1);
  ASSERT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 1);
  Stage()->SetEventStep(25);
  ASSERT_EQ(Stage()->ExecEvent(25), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 26);
  EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 0);
  const std::string strMain = "Stage1::ExecEvent : 中ボス(Main)出現に失敗しました。\n";
  EXPECT_EQ(ErrorLog().substr(ErrorLog().size() - strMain.size()), strMain);
  // The stage goes before its folder does.
  m_pStage.reset();
  std::filesystem::current_path(VORLET_DATA_DIR);
}

// A remembered enemy that is gone when its form is due counts as replaced: nothing is built,
// nothing is touched, and the script goes on.
TEST_F(CGStage6Test, ARememberedEnemyGoneBeforeItsFormIsDueBuildsNothing) {
  ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
  struct Case {
    int nBuild, nReplace;
  };
  for (const Case& c : {Case{10, 12}, Case{15, 18}, Case{20, 25}}) {
    SCOPED_TRACE(c.nReplace);
    Stage()->SetEventStep(c.nBuild);
    ASSERT_EQ(Stage()->ExecEvent(c.nBuild), 1);
    ASSERT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 1);
    ASSERT_EQ(Stage()->DestroyMoveCategory(CGStage::CATEGORY_ENEMY), 1);
    Stage()->SetEventStep(c.nReplace);
    ASSERT_EQ(Stage()->ExecEvent(c.nReplace), 1);
    EXPECT_EQ(Stage()->GetEventStep(), c.nReplace + 1);
    EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 0);
  }
  // The boss's age is waited for only while it is there.
  Stage()->SetEventStep(17);
  ASSERT_EQ(Stage()->ExecEvent(17), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 18);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

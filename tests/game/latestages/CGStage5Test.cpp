// Stage 5's scene changes and noise on its own data.

#include <gtest/gtest.h>

#include <vector>

#include "CLateStageFixture.h"
#include "framework/components/CGCmpBackBall.h"
#include "game/backdrops/CGCmpNoise.h"
#include "game/backdrops/CGCmpStar2.h"
#include "game/stage5/CGStage5.h"

namespace {

// Builds a new stage 5 for each test and drives it by hand, through scene changes or single script
// steps, without calling Move. SetUp has to build the stage before any helper is used, since
// Stage() casts the pointer that Build stored. The tests count the live noises before an action
// and expect that count plus the new bursts, so noises left from earlier do not disturb them. The
// error log gathers over the whole test and is compared at its end.
class CGStage5Test : public CLateStageFixture {
 protected:
  CGStage5* Stage() { return static_cast<CGStage5*>(m_pStage.get()); }
  void SetUp() override {
    CLateStageFixture::SetUp();
    // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
    // half-built stage.
    ASSERT_EQ(Build(new CGStage5()), 1) << ErrorLog();
  }
  // The alphas of the back ball's balls, then of its grounds.
  std::vector<int> Alphas() {
    CGCmpBackBall* pBall = Stage()->GetBackBall();
    std::vector<int> alphas;
    for (int i = 0; i < pBall->GetBallCount(); i++) alphas.push_back(pBall->GetBallAlpha(i));
    for (int i = 0; i < pBall->GetGroundCount(); i++) alphas.push_back(pBall->GetGroundAlpha(i));
    return alphas;
  }
};

TEST_F(CGStage5Test, EachSceneShowsOnlyItsBallAndGround) {
  // The stage starts on the field.
  EXPECT_EQ(Alphas(), (std::vector<int>{255, 0, 0, 255, 0, 0}));
  struct Case {
    int nScene;
    std::vector<int> alphas;
    size_t nStars;
  };
  // Space comes twice in a row on purpose: entering the scene again must still leave one live star
  // field, not two, and must still add a noise.
  const Case kCases[] = {
      {CGStage5::SCENE_SPACE, {0, 0, 0, 0, 0, 0}, 1},
      {CGStage5::SCENE_ROAD, {0, 255, 0, 0, 255, 0}, 0},
      {CGStage5::SCENE_SPACE, {0, 0, 0, 0, 0, 0}, 1},
      {CGStage5::SCENE_SPACE, {0, 0, 0, 0, 0, 0}, 1},
      {CGStage5::SCENE_CASTLE, {0, 0, 255, 0, 0, 255}, 0},
      {CGStage5::SCENE_FIELD, {255, 0, 0, 255, 0, 0}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nScene);
    const size_t nNoise = Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size();
    EXPECT_EQ(Stage()->ChangeSchene(c.nScene), 1);
    EXPECT_EQ(Alphas(), c.alphas);
    // Live leaves out components that no longer exist, so a star field that is dead but still
    // linked in its category does not count.
    EXPECT_EQ(Live<CGCmpStar2>(Stage(), CGStage::CATEGORY_BACKGROUND).size(), c.nStars);
    EXPECT_EQ(Stage()->GetSpace() != nullptr, c.nStars == 1);
    // Every change is covered by one burst of noise.
    EXPECT_EQ(Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size(), nNoise + 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGStage5Test, AnUnknownSceneIsRefusedAndChangesNothing) {
  // The road is set first because its alphas differ from the starting field's; a refused call that
  // fell back to the field would show.
  ASSERT_EQ(Stage()->ChangeSchene(CGStage5::SCENE_ROAD), 1);
  for (int nScene : {4, -1}) {
    SCOPED_TRACE(nScene);
    const size_t nNoise = Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size();
    EXPECT_EQ(Stage()->ChangeSchene(nScene), 0);
    EXPECT_EQ(Alphas(), (std::vector<int>{0, 255, 0, 0, 255, 0}));
    EXPECT_EQ(Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size(), nNoise);
  }
  // One line for each refused call, in the order of the loop.
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage5::ChangeSchene : 指定されたシーンコード 4 が不正です。\n"
            "[error] CGStage5::ChangeSchene : 指定されたシーンコード -1 が不正です。\n");
}

// After the boss: a burst when the field is clear, another 120 event frames later, and the
// lasting noise as the ship leaves.
TEST_F(CGStage5Test, ThreeNoisesFollowTheBossTheLastOneLasting) {
  auto Noises = [this] { return Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT); };
  const size_t nBefore = Noises().size();
  Stage()->SetEventStep(32);
  // The living boss holds the script: step 32 runs without advancing and without noise until the
  // enemy category is emptied below.
  ASSERT_NE(AddEnemy(Stage(), "Boss3"), nullptr);
  ASSERT_EQ(Stage()->ExecEvent(32), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 32);
  EXPECT_EQ(Noises().size(), nBefore);
  ASSERT_EQ(Stage()->DestroyMoveCategory(CGStage::CATEGORY_ENEMY), 1);
  ASSERT_EQ(Stage()->ExecEvent(32), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 33);
  ASSERT_EQ(Noises().size(), nBefore + 1);
  EXPECT_EQ(Noises().back()->GetFading(), 1);
  // The wait must be exceeded, not just reached: at event frame 120 step 33 stays, at 121 it makes
  // its noise.
  CountEventFrames(Stage(), 120);
  ASSERT_EQ(Stage()->ExecEvent(33), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 33);
  CountEventFrames(Stage(), 121);
  ASSERT_EQ(Stage()->ExecEvent(33), 1);
  ASSERT_EQ(Noises().size(), nBefore + 2);
  EXPECT_EQ(Noises().back()->GetFading(), 1);
  // No ship flies here, so its exit passes at once.
  ASSERT_EQ(Stage()->ExecEvent(34), 1);
  ASSERT_EQ(Stage()->ExecEvent(35), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 36);
  ASSERT_EQ(Noises().size(), nBefore + 3);
  // Fading tells the kinds apart: the two bursts report 1, the lasting noise 0. back() is the
  // newest as long as requests join the end of the category's list.
  EXPECT_EQ(Noises().back()->GetFading(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// The field is set in step 5 with or without conversations.
TEST_F(CGStage5Test, TheFieldSceneIsSetInStepFiveWithoutConversations) {
  Stage()->SetConversationEvent(0);
  // Starting from the castle makes the change to the field visible. Its own burst is already in
  // nNoise, so step 5 has to add exactly one more.
  ASSERT_EQ(Stage()->ChangeSchene(CGStage5::SCENE_CASTLE), 1);
  const size_t nNoise = Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size();
  Stage()->SetEventStep(5);
  ASSERT_EQ(Stage()->ExecEvent(5), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 6);
  EXPECT_EQ(Alphas(), (std::vector<int>{255, 0, 0, 255, 0, 0}));
  EXPECT_EQ(Live<CGCmpNoise>(Stage(), CGStage::CATEGORY_EFFECT).size(), nNoise + 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

// The stages' closing steps on the shared pieces: the clear bonus paid into the player status and
// shown by the result screen, and the clear turn of a ship that was going down.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "../../framework/StageTestSupport.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "game/stage1/CGStage1.h"

namespace {

// Stage 1 with its categories and layers, no screen; the test reaches the common members.
class CClosingStage : public CGStage1 {
 public:
  CClosingStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  void SetResult(int bNoMiss, int nItems) {
    m_bNoMiss = bNoMiss;
    m_nItemCount = nItems;
  }
  int UseMask() {
    CGCmpBlackMask* pMask = new (std::nothrow) CGCmpBlackMask();
    if (!pMask || !pMask->Initialize() || !Request(CATEGORY_FRAME, pMask)) return 0;
    m_pMask = pMask;
    return 1;
  }
  int UseShip(CGCmpJikiKorune* pShip) {
    if (!pShip->Initialize() || !Request(CATEGORY_JIKI, pShip)) return 0;
    m_pJiki = pShip;
    return 1;
  }
};

class PlayStageClosingTest : public CStageTest {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    ASSERT_EQ(CGPlayerStatus::GetInstance()->Reset(), 1);
    ResetResults();
  }
  void TearDown() override {
    CGPlayerStatus::ReleaseInstance();
    CGVorletConfig::ResetSettings();
    CStageTest::TearDown();
  }
};

TEST_F(PlayStageClosingTest, TheClearBonusIsPaidAndShown) {
  struct SCase {
    int bNoMiss, nItems, nFlow;
    int64_t llBonus;
  };
  const SCase cases[] = {
      {0, 0, 0, 40000},
      {1, 0, 0, 90000},
      {0, 37, 0, 43700},
      {0, 0, 3, 70000},
      {1, 250, 2, 40000 + 50000 + 25000 + 20000},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bNoMiss << " " << c.nItems << " " << c.nFlow);
    CClosingStage stage;
    ASSERT_EQ(stage.UseMask(), 1);
    stage.SetResult(c.bNoMiss, c.nItems);
    CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
    ASSERT_EQ(pStatus->SetFlowLevel(c.nFlow), 1);
    const int64_t llBefore = pStatus->GetScore();
    stage.SetEventStep(29);
    ASSERT_EQ(stage.ExecEvent(29), 1);
    EXPECT_EQ(pStatus->GetScore() - llBefore, c.llBonus);
    EXPECT_EQ(int64_t{g_anStageResult[0]} + g_anStageResult[1] + g_anStageResult[2] + g_anStageResult[3], c.llBonus);
    EXPECT_EQ(stage.GetMask()->GetMode(), 2);
    // The result screen fades in; until it has, a press of button 0 is not taken.
    EXPECT_EQ(stage.GetEventStep(), 30);
    EXPECT_EQ(stage.ExecEvent(30), 1);
    EXPECT_EQ(stage.GetEventStep(), 30);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// As the stage has always done: the clear turn is given to a ship that is going down, which
// thereby never removes itself, and no life is taken for it.
TEST_F(PlayStageClosingTest, TheClearTurnRevivesAShipGoingDownWithoutTakingALife) {
  CClosingStage stage;
  CGCmpJikiKorune* pShip = new CGCmpJikiKorune();
  ASSERT_EQ(stage.UseShip(pShip), 1);
  ASSERT_EQ(pShip->SetState(4), 1);
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  const int nLives = pStatus->GetJikiLeft();
  stage.SetEventStep(26);
  ASSERT_EQ(stage.ExecEvent(26), 1);
  EXPECT_EQ(pShip->GetState(), 2);
  for (int f = 0; f < 120; f++) ASSERT_EQ(stage.MoveComponents(16), 1);
  EXPECT_EQ(pShip->IsExist(), 1);
  EXPECT_EQ(pShip->GetState(), 3);
  EXPECT_EQ(stage.GetOwnJiki(), pShip);
  EXPECT_EQ(pStatus->GetJikiLeft(), nLives);
}

}  // namespace

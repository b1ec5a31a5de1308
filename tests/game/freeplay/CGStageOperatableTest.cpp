// The free-play stage as the game builds it: the ship flies in over the fourth stage's ground,
// Shift with the stick turns the scenery while the ship ignores the stick and gets it back when
// Shift is let go, and one press of Return makes the ground leave its loop and run on to its
// stop line.

#include "game/freeplay/CGStageOperatable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../overlays/COverlayFixture.h"
#include "framework/components/CGCmpBackBall.h"
#include "foundation/CGSystemConfig.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorlet.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CGChipMap.h"
#include "media/CDShowControl.h"
#include "media/DICONTROL.h"

namespace {

class FreePlayTest : public COverlayFixture {
 protected:
  FreePlayTest() { m_bMediaWindow = true; }
  void SetUp() override {
    COverlayFixture::SetUp();
    if (HasFatalFailure()) return;
    // The DoGA folder as "Vorlet.cfg" names it, where stage 4's scenery parts are.
    CGSystemConfig::GetInstance()->SetPath("Resource/DoGA");
    CGVorlet game;
    m_pStage = dynamic_cast<CGStageOperatable*>(game.PrepareNextStage(CGVorlet::STAGE_OPERATABLE));
    ASSERT_NE(m_pStage, nullptr) << ErrorLog();
  }
  void TearDown() override {
    delete m_pStage;
    m_pStage = nullptr;
    CDShowControl::GetInstance()->StopAll();
    CGSystemConfig::ReleaseInstance();
    COverlayFixture::TearDown();
  }
  // One frame with these keys down: the input device's update, the stage's move and sweep.
  void Frame(const std::vector<BYTE>& down) {
    for (BYTE vk : {BYTE(VK_UP), BYTE(VK_DOWN), BYTE(VK_LEFT), BYTE(VK_RIGHT), BYTE(VK_SHIFT), BYTE(VK_CONTROL),
                    BYTE(VK_RETURN), BYTE(VK_SPACE)}) {
      const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
      Win32_Test_SetKeyState(vk, bDown, bDown);
    }
    g_DIControl.Update();
    ASSERT_EQ(m_pStage->Move(16), 1) << ErrorLog();
    ASSERT_EQ(m_pStage->RemoveDeadComponents(), 1);
  }
  CGCmpJikiKorune* Ship() const { return m_pStage->GetOwnJiki(); }
  // Frames until the ship has flown in and flies under the player's hand.
  void WaitForTheShip() {
    for (int i = 0; i < 300 && !(Ship() && Ship()->GetState() == 1); ++i) Frame({});
    ASSERT_NE(Ship(), nullptr);
    ASSERT_EQ(Ship()->GetState(), 1);
  }

  CGStageOperatable* m_pStage = nullptr;
};

TEST_F(FreePlayTest, TheShipFliesInOverTheFourthStagesGroundWithoutEnemies) {
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetCharacterCode(), 1);
  ASSERT_NE(m_pStage->GetBackBall(), nullptr);
  EXPECT_EQ(m_pStage->GetBackBall()->GetGroundCount(), 1);
  EXPECT_EQ(m_pStage->GetBackBall()->GetReverseScroll(), 1);
  Frame({});
  Frame({});
  EXPECT_EQ(m_pStage->GetEventStep(), 2);
  ASSERT_NO_FATAL_FAILURE(WaitForTheShip());
  for (int i = 0; i < 300; ++i) Frame({'Z'});
  EXPECT_EQ(m_pStage->GetMoveCategory(CGStage::CATEGORY_ENEMY)->GetCount(), 0);
  EXPECT_EQ(m_pStage->GetEventStep(), 2);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FreePlayTest, ShiftTurnsTheSceneryWithTheStickWhileTheShipIgnoresIt) {
  // While the ship flies in, Shift leaves its state alone: only flight and the keys' hold swap.
  Frame({});
  Frame({});
  ASSERT_NE(Ship(), nullptr);
  for (int i = 0; i < 10; ++i) {
    Frame({VK_SHIFT});
    ASSERT_EQ(Ship()->GetState(), JIKISTATE_APPEAR);
  }
  ASSERT_NO_FATAL_FAILURE(WaitForTheShip());
  CGCmpBackBall* pBall = m_pStage->GetBackBall();
  const float fBallRy = pBall->GetPos(4), fGroundRy = pBall->GetGround()->GetPos(4);
  const float fShipX = Ship()->GetPos(0), fShipY = Ship()->GetPos(1);
  for (int i = 0; i < 10; ++i) {
    Frame({VK_SHIFT, VK_RIGHT});
    EXPECT_EQ(Ship()->GetState(), -1);
  }
  EXPECT_NEAR(pBall->GetPos(4) - fBallRy, 0.2f, 1e-4);
  EXPECT_NEAR(pBall->GetGround()->GetPos(4) - fGroundRy, 0.2f, 1e-4);
  EXPECT_EQ(Ship()->GetPos(0), fShipX);
  EXPECT_EQ(Ship()->GetPos(1), fShipY);
  // Let go of Shift: the ship takes the stick again and the scenery stays where it was turned.
  for (int i = 0; i < 10; ++i) Frame({VK_RIGHT});
  EXPECT_EQ(Ship()->GetState(), 1);
  EXPECT_GT(Ship()->GetPos(0), fShipX);
  EXPECT_NEAR(pBall->GetPos(4) - fBallRy, 0.2f, 1e-4);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FreePlayTest, OnePressOfReturnLeavesTheGroundsLoopForItsStopLine) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheShip());
  CGChipMap* pMap = m_pStage->GetChipMap(0);
  // Control with the stick to the right speeds the ground up by 0.05 a frame: 600 frames, 30
  // pixels a frame.
  for (int i = 0; i < 600; ++i) Frame({VK_CONTROL, VK_RIGHT});
  EXPECT_NEAR(m_pStage->GetBackBall()->GetGround()->GetVel(0), -30.0f, 1e-2);
  std::set<int> looping;
  for (int i = 0; i < 400; ++i) {
    Frame({});
    looping.insert(pMap->GetCursor());
  }
  EXPECT_GE(looping.size(), 2u) << "the ground should scroll";
  EXPECT_LE(looping.size(), 4u) << "the ground should circle in its loop";
  // Held for a while: the loop is left once.
  for (int i = 0; i < 30; ++i) Frame({VK_RETURN});
  int nLast = pMap->GetCursor(), nStill = 0, nFrames = 0;
  std::set<int> running;
  for (; nFrames < 3000 && nStill < 200; ++nFrames) {
    Frame({});
    running.insert(pMap->GetCursor());
    nStill = pMap->GetCursor() == nLast ? nStill + 1 : 0;
    nLast = pMap->GetCursor();
  }
  EXPECT_EQ(nStill, 200) << "the ground should come to rest on its stop line";
  EXPECT_GT(running.size(), 100u);
  EXPECT_LT(nLast, pMap->GetLineCount());
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

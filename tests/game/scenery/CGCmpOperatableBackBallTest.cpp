// The free-play back ball: the ship's state swapped only between flight and the keys' hold,
// Return and Space once per press with the latch armed again by each screen, the keys' steering
// of ball, ground and camera, and the shift mode from the game settings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SceneryTestSupport.h"
#include "game/CGVorletConfig.h"
#include "game/freeplay/CGCmpOperatableBackBall.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

// The ship as far as the ball sees it: a state and the changes asked of it.
class CFakeShip : public CGCmpJikiKorune {
 public:
  int GetState() override { return m_nFakeState; }
  // Records the request and also applies it, so the ball sees the new state on its next frame, as
  // it would with a real ship.
  int SetState(int nState) override {
    m_calls.push_back(nState);
    m_nFakeState = nState;
    return 1;
  }
  int m_nFakeState = 1;
  std::vector<int> m_calls;
};

class OperatableBackBallTest : public CSceneryTest {
 protected:
  // The key states and the settings object outlive a single test, so both are reset here.
  // Otherwise a key left down or a shift mode read from a file would reach the next test.
  void TearDown() override {
    for (BYTE vk : {VK_SHIFT, VK_CONTROL, VK_RETURN, VK_SPACE}) Win32_Test_SetKeyState(vk, false, false);
    CGVorletConfig::ReleaseInstance();
    CSceneryTest::TearDown();
  }
  // Sets the complete key state: whichever of the four keys is not listed goes up. The arrows take
  // a separate path through Keys, which is called even when there are none.
  static void Hold(const std::vector<BYTE>& keys) {
    for (BYTE vk : {VK_SHIFT, VK_CONTROL, VK_RETURN, VK_SPACE}) {
      const bool bDown = std::find(keys.begin(), keys.end(), vk) != keys.end();
      Win32_Test_SetKeyState(vk, bDown, bDown);
    }
    std::vector<BYTE> arrows;
    for (BYTE vk : keys)
      if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT) arrows.push_back(vk);
    Keys(arrows);
  }
  // Lines 0 to 9, loops over lines 2 to 4 and 6 to 8: leaving the first loop puts the cursor on
  // 4, leaving the second on 8.
  void MakeTwoLoopMap(CGChipMap* pMap) {
    ASSERT_EQ(pMap->SetDispSize(1, 1), 1);
    pMap->SetChipSize(64.0f, 64.0f);
    for (int k = 0; k < 10; k++) ASSERT_EQ(pMap->AddLine(0), k);
    // The loop's last line is given first and the line it returns to second.
    ASSERT_EQ(pMap->SetLoop(4, 2), 1);
    ASSERT_EQ(pMap->SetLoop(8, 6), 1);
    ASSERT_EQ(pMap->SetData(0), 1);
  }
};

// State 1 is flight and -1 the keys' hold, and the ball may only swap between these two. States 0,
// 2 and 4 belong to the ship's own sequences, so keys pressed or released during them must cause
// no request.
TEST_F(OperatableBackBallTest, TheShipSwapsOnlyBetweenFlightAndTheKeysHold) {
  struct Case {
    const char* what;
    int nState;
    std::vector<BYTE> keys;
    std::vector<int> wantCalls;
  };
  const Case cases[] = {
      {"flying, no keys: left alone", 1, {}, {}},
      {"flying, Shift", 1, {VK_SHIFT}, {-1}},
      {"flying, Control", 1, {VK_CONTROL}, {-1}},
      {"flying, both", 1, {VK_SHIFT, VK_CONTROL}, {-1}},
      {"held, Shift still down: left alone", -1, {VK_SHIFT}, {}},
      {"held, keys released", -1, {}, {1}},
      {"flying in", 0, {VK_SHIFT}, {}},
      {"flying in, no keys", 0, {}, {}},
      {"leaving", 2, {}, {}},
      {"lost", 4, {VK_SHIFT}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFakeShip* pShip = new CFakeShip();
    pShip->m_nFakeState = c.nState;
    ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_JIKI, pShip), 1);
    std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
    Hold(c.keys);
    // Three frames show that a swap is asked for once: a ball that repeated its request would
    // leave {-1, -1, -1} where the table wants {-1}.
    for (int n = 0; n < 3; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(pShip->m_calls, c.wantCalls);
    // The ship was handed to the stage, so it is removed through the stage and not deleted here.
    // This has to follow the check of m_calls, and it leaves the category empty for the next row's
    // ship.
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKI);
    m_pStage->RemoveDeadComponents();
  }
}

TEST_F(OperatableBackBallTest, HoldingReturnLeavesOneLoopPerPress) {
  CGChipMap map;
  MakeTwoLoopMap(&map);
  std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
  pBall->AddGround(&map, 3);
  Hold({VK_RETURN});
  // Five frames with Return down leave just the first loop. Without the latch, the second frame
  // could already leave the next loop and take the cursor past 4.
  for (int n = 0; n < 5; n++) ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(map.GetCursor(), 4);
  EXPECT_EQ(CGCmpOperatableBackBall::IsKeyLatchArmed(), 0);
  Hold({});
  // The latch is armed again only by a frame that sees the key up, so this frame is needed between
  // the two presses.
  ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(CGCmpOperatableBackBall::IsKeyLatchArmed(), 1);
  Hold({VK_RETURN});
  ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(map.GetCursor(), 8);
}

TEST_F(OperatableBackBallTest, SpaceStopsTheSceneryOncePerPress) {
  std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
  // Component 4 is a turning speed of the ball, and component 0 of the ground is its scrolling
  // speed. One press must stop both.
  pBall->SetVel(4, 0.01f);
  pBall->GetGround()->SetVel(0, -4.0f);
  Hold({VK_SPACE});
  ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(pBall->GetVel(4), 0.0f);
  EXPECT_EQ(pBall->GetGround()->GetVel(0), 0.0f);
  // The speed is put back while Space is still down. It survives the next frame because the latch
  // lets a press act only once.
  pBall->GetGround()->SetVel(0, -4.0f);
  ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(pBall->GetGround()->GetVel(0), -4.0f);
}

// A Return still held when the next free-play screen starts is a fresh press there.
TEST_F(OperatableBackBallTest, EachScreenArmsTheKeyLatchAgain) {
  // The latch is static and so shared by all balls. The first pass leaves Return down and the
  // latch spent, and no frame with the key up follows, so the second pass works only because
  // making a ball arms it again.
  for (int nPlay = 1; nPlay <= 2; nPlay++) {
    SCOPED_TRACE(nPlay);
    CGChipMap map;
    MakeTwoLoopMap(&map);
    std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
    EXPECT_EQ(CGCmpOperatableBackBall::IsKeyLatchArmed(), 1);
    pBall->AddGround(&map, 3);
    Hold({VK_RETURN});
    ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(map.GetCursor(), 4);
  }
}

// Shift turns ball and ground together by 0.02 per frame. Control rolls both by the same amount
// with up, and changes the ground's speed by 0.05 with left or right. With both keys held, neither
// turns: up raises the camera from 100 to 102, and left lowers its target from 50 to 48.
TEST_F(OperatableBackBallTest, TheKeysSteerBallGroundAndCamera) {
  struct Case {
    const char* what;
    std::vector<BYTE> keys;
    float afBallRot[3];
    float afGroundRot[3];
    float fGroundVel;
    float fCameraY;
    float fTargetY;
  };
  const Case cases[] = {
      {"Shift right", {VK_SHIFT, VK_RIGHT}, {0, 0.02f, 0}, {0, 0.02f, 0}, 0, 100, 50},
      {"Shift up", {VK_SHIFT, VK_UP}, {0.02f, 0, 0}, {0.02f, 0, 0}, 0, 100, 50},
      {"Shift down left", {VK_SHIFT, VK_DOWN, VK_LEFT}, {-0.02f, -0.02f, 0}, {-0.02f, -0.02f, 0}, 0, 100, 50},
      {"Control right", {VK_CONTROL, VK_RIGHT}, {0, 0, 0}, {0, 0, 0}, -0.05f, 100, 50},
      {"Control left up", {VK_CONTROL, VK_LEFT, VK_UP}, {0, 0, 0.02f}, {0, 0, 0.02f}, 0.05f, 100, 50},
      {"both up", {VK_SHIFT, VK_CONTROL, VK_UP}, {0, 0, 0}, {0, 0, 0}, 0, 102, 50},
      {"both left", {VK_SHIFT, VK_CONTROL, VK_LEFT}, {0, 0, 0}, {0, 0, 0}, 0, 100, 48},
      {"arrows alone steer nothing", {VK_RIGHT, VK_UP}, {0, 0, 0}, {0, 0, 0}, 0, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The camera belongs to the fixture and keeps what the previous row did to it, while the ball
    // is new in each row and starts with no rotation.
    m_pCamera->SetCameraPos(0.0f, 100.0f, 0.0f);
    m_pCamera->SetTarget(7.0f, 50.0f, -200.0f);
    std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
    Hold(c.keys);
    ASSERT_EQ(Frame(pBall.get()), 1);
    for (int k = 0; k < 3; k++) {
      EXPECT_FLOAT_EQ(pBall->GetPos(3 + k), c.afBallRot[k]) << k;
      EXPECT_FLOAT_EQ(pBall->GetGround()->GetPos(3 + k), c.afGroundRot[k]) << k;
    }
    EXPECT_FLOAT_EQ(pBall->GetGround()->GetVel(0), c.fGroundVel);
    EXPECT_FLOAT_EQ(m_pCamera->GetPos(1), c.fCameraY);
    EXPECT_FLOAT_EQ(m_pCamera->GetTarget(1), c.fTargetY);
    // Steering the target's height must keep its other two coordinates. The odd value 7 would
    // reveal a write that put x back to 0.
    EXPECT_FLOAT_EQ(m_pCamera->GetTarget(0), 7.0f);
    EXPECT_FLOAT_EQ(m_pCamera->GetTarget(2), -200.0f);
  }
}

// The comparison is exact: lower-case "true" leaves the mode off, and so does a file that does not
// name the setting.
TEST_F(OperatableBackBallTest, OnlyTrueInTheSettingsShiftsTheOddRows) {
  struct Case {
    const char* pszFile;
    int nWant;
  };
  const Case cases[] = {
      {"BACKBALL_SHIFTMODE TRUE\n", 1},
      {"BACKBALL_SHIFTMODE FALSE\n", 0},
      {"BACKBALL_SHIFTMODE true\n", 0},
      {"CONVERSATION_EVENT ON\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    // A new settings object for each row, so that a value read from an earlier file cannot stand
    // in for one the present file lacks.
    CGVorletConfig::ReleaseInstance();
    CGVorletConfig* pConfig = CGVorletConfig::GetInstance();
    ASSERT_EQ(pConfig->SetFilename(m_folder.Write("system.dat", c.pszFile).c_str()), 1);
    ASSERT_EQ(pConfig->ReadFile(), 1);
    // Made only after the file has been read. No frame runs before the checks, so the ball must
    // have its shift mode without a move.
    std::unique_ptr<CGCmpOperatableBackBall> pBall = MakeBall<CGCmpOperatableBackBall>();
    EXPECT_EQ(pBall->GetShiftMode(), c.nWant);
    EXPECT_EQ(pBall->GetBallVisible(), 1);
  }
}

}  // namespace

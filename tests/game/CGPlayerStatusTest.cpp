/*
 * Exercises the player's status through its public methods: the reset to the game settings, the
 * limits on ships and shot level, the 64-bit score, the stage clear bonus and the shared instance.
 * The table tests build a new status for each row, so no row sees another's values, and only the
 * last test goes through the singleton. Reset reads its start values from global settings, which
 * the fixture therefore restores around each test.
 */
#include "game/CGPlayerStatus.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/CGVorletConfig.h"

namespace {

class CGPlayerStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { CGVorletConfig::ResetSettings(); }
  void TearDown() override {
    // The last test ends by creating a new instance, which would otherwise outlive it.
    CGPlayerStatus::ReleaseInstance();
    CGVorletConfig::ResetSettings();
  }
};

TEST_F(CGPlayerStatusTest, ResetTakesTheStartValuesFromTheGameSettings) {
  DEFAULT_JIKI_LEFT = 5;
  DEFAULT_SHOT_LEVEL = 2;
  CGPlayerStatus status;
  // Each field is moved away from the value expected below, so a field that Reset leaves alone
  // shows up.
  status.SetScore(1234);
  status.SetFlowGauge(100);
  status.SetFlowLevel(3);
  status.SetCharacterCode(7);
  status.AddJikiLeft(-4);
  status.AddShotLevel(1);
  ASSERT_EQ(status.Reset(), 1);
  EXPECT_EQ(status.GetScore(), 0);
  EXPECT_EQ(status.GetJikiLeft(), 5);
  EXPECT_EQ(status.GetFlowGauge(), 0);
  EXPECT_EQ(status.GetFlowLevel(), 0);
  EXPECT_EQ(status.GetCharacterCode(), 1);
  EXPECT_EQ(status.GetShotLevel(), 2);
}

TEST_F(CGPlayerStatusTest, AddersClampAtZeroFromBelowOnly) {
  struct Case {
    int nStart;
    int nAdd;
    int nExpected;
  };
  // 2 - 5 would be -3 and stops at 0. INT_MAX + 1 must stay at INT_MAX: if it wrapped to a
  // negative number, the lower clamp would turn it into 0.
  const Case kCases[] = {
      {0, -1, 0},  {2, -5, 0},  {3, -3, 0}, {3, -1, 2},       {2, 3, 5},
      {0, 100, 100}, {INT_MAX, 1, INT_MAX}, {5, INT_MIN, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nStart << " + " << c.nAdd);
    CGPlayerStatus status;
    status.SetJikiLeft(c.nStart);
    status.SetShotLevel(c.nStart);
    EXPECT_EQ(status.AddJikiLeft(c.nAdd), 1);
    EXPECT_EQ(status.AddShotLevel(c.nAdd), 1);
    EXPECT_EQ(status.GetJikiLeft(), c.nExpected);
    EXPECT_EQ(status.GetShotLevel(), c.nExpected);
  }
}

TEST_F(CGPlayerStatusTest, ScoreAddsWithCarryAcrossTheHalves) {
  struct Case {
    int64_t llStart;
    int64_t llAdd;
    int64_t llExpected;
  };
  // 4294967295 fills the low 32 bits, so adding 1 must carry into the high half, and the second
  // row borrows back. Unlike the counters, the score may go below zero.
  const Case kCases[] = {
      {4294967295LL, 1, 4294967296LL},
      {4294967296LL, -1, 4294967295LL},
      {0, -500, -500},
      {8000000000LL, 2500000000LL, 10500000000LL},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.llStart << " + " << c.llAdd);
    CGPlayerStatus status;
    status.SetScore(c.llStart);
    EXPECT_EQ(status.AddScore(c.llAdd), 1);
    EXPECT_EQ(status.GetScore(), c.llExpected);
  }
}

TEST_F(CGPlayerStatusTest, StageClearBonusAddsItsFourTerms) {
  struct Case {
    int nFlowLevel;
    int nNoMiss;
    int nItems;
    int nFlowBonus;
    int nNoMissBonus;
    int nItemBonus;
  };
  // Three flow levels at 10000 give 30000 and 25 items at 100 give 2500. The no-miss bonus is a
  // flat 50000 for a nonzero flag, so 7 pays the same as 1. 214749 and 21474837 are the first
  // counts whose products pass INT_MAX.
  const Case kCases[] = {
      {0, 0, 0, 0, 0, 0},
      {3, 1, 25, 30000, 50000, 2500},
      {1, 7, 0, 10000, 50000, 0},
      {2, 0, 1, 20000, 0, 100},
      // Beyond the int range the terms clamp instead of overflowing; below zero they stay exact.
      {INT_MAX, 0, INT_MAX, INT_MAX, 0, INT_MAX},
      {214749, 0, 21474837, INT_MAX, 0, INT_MAX},
      {INT_MIN, 0, INT_MIN, INT_MIN, 0, INT_MIN},
      {-2, 0, -3, -20000, 0, -300},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "flow " << c.nFlowLevel << " no miss " << c.nNoMiss << " items " << c.nItems);
    CGPlayerStatus status;
    // Six below 2^32, so the 40000 clear bonus alone already carries into the high half.
    status.SetScore(4294967290LL);
    status.SetFlowLevel(c.nFlowLevel);
    EXPECT_EQ(status.GetClearBonus(), 40000);
    EXPECT_EQ(status.GetFlowLevelBonus(), c.nFlowBonus);
    EXPECT_EQ(status.GetNoMissBonus(c.nNoMiss), c.nNoMissBonus);
    EXPECT_EQ(status.GetItemBonus(c.nItems), c.nItemBonus);
    EXPECT_EQ(status.AddStageClearBonus(c.nNoMiss, c.nItems), 1);
    // The leftmost operand is 64-bit, so the sum cannot overflow even with two INT_MAX terms.
    EXPECT_EQ(status.GetScore(), 4294967290LL + 40000 + c.nFlowBonus + c.nNoMissBonus + c.nItemBonus);
  }
}

TEST_F(CGPlayerStatusTest, TheInstanceLivesUntilReleased) {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  ASSERT_NE(pStatus, nullptr);
  pStatus->SetScore(77);
  EXPECT_EQ(CGPlayerStatus::GetInstance(), pStatus);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetScore(), 77);
  EXPECT_EQ(CGPlayerStatus::ReleaseInstance(), 1);
  // A new instance starts at score 0. pStatus is dangling from the release on and must not be used
  // again.
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetScore(), 0);
}

}  // namespace

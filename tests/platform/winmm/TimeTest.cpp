/*
 * Checks timeGetTime against an injected millisecond clock, across the 32-bit wrap, and against
 * the real one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Win32.h"
#include "platform/WinMM.h"
#include "platform/testing.h"

namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { WinMM_Test_Reset(); }
  void TearDown() override { WinMM_Test_Reset(); }
};

TEST_F(TimeTest, TheClockIsTheLow32BitsOfTheMillisecondCount) {
  struct Case {
    uint64_t milliseconds;
    DWORD reading;
  } cases[] = {
      {0, 0},
      {0xFFFFFFFFu, 0xFFFFFFFFu},
      {uint64_t{1} << 32, 0},
      {(uint64_t{1} << 32) + 5, 5},
      {0x123456789ABCDEF0u, 0x9ABCDEF0u},
  };
  uint64_t now = 0;
  // The clock reads now by reference, so assigning to now moves the time.
  WinMM_Test_SetClock([&now] { return now; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.milliseconds);
    now = c.milliseconds;
    EXPECT_EQ(timeGetTime(), c.reading);
  }
  // A reading taken across the wrap still subtracts to the time that passed.
  now = 0xFFFFFFF0u;
  DWORD before = timeGetTime();
  // The sum is 0x100000010, read as 0x10; 0x10 - 0xFFFFFFF0 is 0x20 in unsigned 32-bit arithmetic.
  now += 0x20;
  EXPECT_EQ(timeGetTime() - before, 0x20u);
}

TEST_F(TimeTest, TheRealClockAdvancesAtLeastAsFarAsASleep) {
  // Set only to be undone: were this clock still in place, the difference below would be 0.
  WinMM_Test_SetClock([] { return uint64_t{5}; });
  WinMM_Test_Reset();
  DWORD before = timeGetTime();
  Sleep(20);
  EXPECT_GE(timeGetTime() - before, 20u);
}

}  // namespace

/*
 * Checks how the unpaced clock keeps game time apart from real time once it stands behind
 * timeGetTime and Sleep. A main-thread reading returns the game time and then adds one, and a
 * main-thread sleep during pacing adds its length; worker readings and all other sleeps use real
 * time. GameRunFrameWait runs the frame pacer with pacing switched on for the call. The hooks are
 * process-wide, so the fixture removes them after each test.
 */
#include "CUnpacedClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "foundation/FrameWait.h"
#include "platform/Win32.h"
#include "platform/WinMM.h"
#include "platform/testing.h"

namespace {

// Compared directly with the clock's real readings, so both must count from the same starting
// point.
uint64_t RealMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

class UnpacedClockTest : public ::testing::Test {
 protected:
  void SetUp() override { m_clock.Install(); }
  void TearDown() override {
    // Also runs after a test that has already uninstalled the clock, so a second call must do no
    // harm.
    m_clock.Uninstall();
    ResetFrameWait();
    WinMM_Test_Reset();
    Win32_Test_Reset();
  }

  CUnpacedClock m_clock;
};

TEST_F(UnpacedClockTest, EachMainThreadReadingMovesGameTimeByOne) {
  EXPECT_EQ(timeGetTime(), 0u);
  EXPECT_EQ(timeGetTime(), 1u);
  EXPECT_EQ(timeGetTime(), 2u);
  // GetGameTime looks without advancing: after the readings 0, 1 and 2 it reports 3, the value the
  // next reading would return.
  EXPECT_EQ(m_clock.GetGameTime(), 3u);
  EXPECT_EQ(CUnpacedClock::GetInstalled(), &m_clock);
}

// A media thread reads the clock for every message it posts: those readings are real time and
// leave game time where it was.
TEST_F(UnpacedClockTest, AWorkerThreadReadingTheClockDoesNotMoveIt) {
  timeGetTime();
  // Taken just before and after the worker runs, these bound its readings. The unsigned
  // differences stay right when the 32-bit count wraps: from 0xFFFFFFF0 to 0x10 is 32.
  const uint64_t llBefore = RealMilliseconds();
  std::vector<DWORD> readings;
  std::thread worker([&readings] {
    for (int i = 0; i < 1000; i++) readings.push_back(timeGetTime());
  });
  worker.join();
  const uint64_t llAfter = RealMilliseconds();
  EXPECT_EQ(m_clock.GetGameTime(), 1u);
  EXPECT_EQ(timeGetTime(), 1u);
  ASSERT_EQ(readings.size(), 1000u);
  // Real milliseconds, compared as the wrapping 32-bit count they are.
  for (DWORD dwReading : {readings.front(), readings.back()})
    EXPECT_LE(dwReading - static_cast<DWORD>(llBefore), static_cast<DWORD>(llAfter - llBefore));
}

TEST_F(UnpacedClockTest, OnlyThePacersSleepsMoveGameTime) {
  struct Case {
    const char* pszName;
    bool bPacing;
    bool bWorker;
    uint64_t llMoved;
    bool bWaits;
  };
  const Case kCases[] = {
      {"the pacer", true, false, 25, false},
      {"a main-thread wait on media", false, false, 0, true},
      {"a worker while the pacer runs", true, true, 0, true},
      {"a worker", false, true, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    // Game time carries over from case to case, so each one measures the difference.
    const uint64_t llGameTime = m_clock.GetGameTime();
    m_clock.SetPacing(c.bPacing);
    const auto start = std::chrono::steady_clock::now();
    if (c.bWorker) {
      std::thread([] { Sleep(25); }).join();
    } else {
      Sleep(25);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    m_clock.SetPacing(false);
    EXPECT_EQ(m_clock.GetGameTime() - llGameTime, c.llMoved);
    if (c.bWaits) {
      EXPECT_GE(waited, std::chrono::milliseconds(25));
    }
  }
}

TEST_F(UnpacedClockTest, TheWrappedPacerPacesOnGameTimeAndLeavesPacingOff) {
  ASSERT_EQ(GameRunFrameWait(16), 1);
  const uint64_t llArmed = m_clock.GetGameTime();
  for (int i = 0; i < 50; i++) ASSERT_EQ(GameRunFrameWait(-1), 1);
  // Fifty frames of 16 ms of game time, each on time.
  EXPECT_GE(m_clock.GetGameTime() - llArmed, 50u * 16u);
  // Fifty waits of 16 ms make 800, and the limit below 816 leaves room for the clock readings,
  // which add one each, but not for a lost frame.
  EXPECT_LT(m_clock.GetGameTime() - llArmed, 51u * 16u);
  const uint64_t llGameTime = m_clock.GetGameTime();
  // If the wrapper had left pacing on, this sleep would move game time by 5.
  Sleep(5);
  EXPECT_EQ(m_clock.GetGameTime(), llGameTime);
}

TEST_F(UnpacedClockTest, UninstallingBringsBackTheRealClock) {
  timeGetTime();
  m_clock.Uninstall();
  EXPECT_EQ(CUnpacedClock::GetInstalled(), nullptr);
  const DWORD dwReal = timeGetTime();
  EXPECT_LE(static_cast<DWORD>(RealMilliseconds()) - dwReal, 1000u);
  EXPECT_EQ(m_clock.GetGameTime(), 1u);
}

}  // namespace

// The shell's frame loop as gamerun builds it: its pacer on the unpaced clock, its pass-end seam.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "CUnpacedClock.h"
#include "foundation/FrameWait.h"
#include "framework/stage/CGGame.h"
#include "platform/Win32.h"
#include "platform/WinMM.h"
#include "platform/testing.h"

int RunFrameLoop(CGGame* pGame);
extern void (*g_pfnFramePassEnd)(CGGame* pGame);

namespace {

// A game whose frames succeed unless told otherwise; each frame notes the game time it ran at.
class CScriptedGame : public CGGame {
 public:
  using CGGame::Initialize;
  int Initialize(HWND) override { return 1; }
  CGStage* PrepareNextStage(int) override { return nullptr; }
  int UpdateInput() override { return 1; }
  int Present() override { return m_nFrames + 1 == m_nPresentFailsAt ? 0 : 1; }
  int OnOneFrame(int) override {
    ++m_nFrames;
    m_aTimes.push_back(timeGetTime());
    if (m_pfnAtFrame) m_pfnAtFrame(*this, m_nFrames);
    if (m_nFrames == m_nLastFrame) m_nQuit = 1;
    return 1;
  }

  int m_nFrames = 0;
  int m_nLastFrame = 10;
  int m_nPresentFailsAt = 0;
  std::vector<DWORD> m_aTimes;
  void (*m_pfnAtFrame)(CScriptedGame&, int) = nullptr;
};

int s_nPasses = 0;

class GameRunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_nPasses = 0;
    g_pfnFramePassEnd = [](CGGame*) { ++s_nPasses; };
    m_clock.Install();
  }
  void TearDown() override {
    g_pfnFramePassEnd = nullptr;
    m_clock.Uninstall();
    ResetFrameWait();
    WinMM_Test_Reset();
    Win32_Test_Reset();
  }

  // The game time between consecutive frames.
  static std::vector<DWORD> Steps(const CScriptedGame& game) {
    std::vector<DWORD> steps;
    for (size_t i = 1; i < game.m_aTimes.size(); i++) steps.push_back(game.m_aTimes[i] - game.m_aTimes[i - 1]);
    return steps;
  }

  CUnpacedClock m_clock;
};

TEST_F(GameRunLoopTest, FramesRunSixteenMillisecondsOfGameTimeApart) {
  CScriptedGame game;
  game.m_nLastFrame = 30;
  EXPECT_EQ(RunFrameLoop(&game), 0);
  EXPECT_EQ(game.m_nFrames, 30);
  EXPECT_EQ(s_nPasses, 30);
  EXPECT_EQ(Steps(game), std::vector<DWORD>(29, 16));
}

// Frames are the loop's passes: another pump looking at the messages inside a frame is no frame.
TEST_F(GameRunLoopTest, ASecondMessagePumpDoesNotShiftTheFrames) {
  int nPeeks = 0;
  static int* s_pPeeks = &nPeeks;
  Win32_Test_SetMessageHook([] { ++*s_pPeeks; });
  CScriptedGame game;
  game.m_pfnAtFrame = [](CScriptedGame&, int) {
    MSG msg;
    for (int i = 0; i < 3; i++) PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  };
  EXPECT_EQ(RunFrameLoop(&game), 0);
  EXPECT_EQ(game.m_nFrames, 10);
  EXPECT_EQ(s_nPasses, 10);
  EXPECT_EQ(nPeeks, 40);
}

// The pass whose frame fails is still a pass: its frame is saved and traced like the others.
TEST_F(GameRunLoopTest, APassThatFailsReachesTheSeam) {
  CScriptedGame game;
  game.m_nPresentFailsAt = 4;
  EXPECT_EQ(RunFrameLoop(&game), 0);
  EXPECT_EQ(game.m_nFrames, 3);
  EXPECT_EQ(s_nPasses, 4);
}

// A media thread reading the clock and a main-thread wait on media, in the middle of the run,
// leave the frames' game time as it was; the wait still takes its real time.
TEST_F(GameRunLoopTest, MediaThreadsAndWaitsOnMediaDoNotMoveGameTime) {
  static std::chrono::steady_clock::duration s_waited;
  CScriptedGame game;
  game.m_pfnAtFrame = [](CScriptedGame&, int nFrame) {
    if (nFrame == 4) {
      std::thread([] {
        for (int i = 0; i < 1000; i++) timeGetTime();
        Sleep(5);
      }).join();
    }
    if (nFrame == 6) {
      const auto start = std::chrono::steady_clock::now();
      for (int poll = 0; poll < 5; poll++) Sleep(4);
      s_waited = std::chrono::steady_clock::now() - start;
    }
  };
  EXPECT_EQ(RunFrameLoop(&game), 0);
  EXPECT_EQ(Steps(game), std::vector<DWORD>(9, 16));
  EXPECT_GE(s_waited, std::chrono::milliseconds(20));
}

}  // namespace

// The shell's own functions, built into this test from the game's entry source.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "../foundation/TestFolder.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "foundation/FrameWait.h"
#include "framework/stage/CGGame.h"
#include "framework/core/HitAreaDisplay.h"
#include "game/CGVorletConfig.h"
#include "platform/Win32.h"
#include "platform/testing.h"

// Exercises the shell's command-line parsing, screen-mode setup and frame loop through the
// process-wide state they share: the screen-mode and system-config singletons, the SCREEN_ and
// VIEW_ settings and g_DrawHitArea. The base fixture resets that state around each test. The loop
// tests add a fake millisecond clock, a sleep that moves it and a window served by WndProc, then
// hand RunFrameLoop a scripted game that ends the loop at a known frame.
int ParseCommandLine(const char* pszCmdLine);
void SetScreenModeFromSettings();
int RunFrameLoop(CGGame* pGame);
LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGVorletConfig::ResetSettings();
    ASSERT_NE(CGScreenMode::GetInstance(), nullptr);
    g_DrawHitArea = 0;
  }
  // Everything touched here outlives a single test, so a flag, a pacer deadline or a platform hook
  // left behind would change the result of the next one.
  void TearDown() override {
    CGScreenMode::ReleaseInstance();
    CGSystemConfig::ReleaseInstance();
    CGVorletConfig::ResetSettings();
    g_DrawHitArea = 0;
    ResetFrameWait();
    WinMM_Test_Reset();
    Win32_Test_Reset();
  }
};

TEST_F(ShellTest, CommandLineSwitchesAreFoundAnywhereInOrder) {
  struct Case {
    const char* pszCmdLine;
    // The mode's flag before parsing. The two empty command lines start from 0 and from 1 to show
    // that parsing without a switch keeps the flag instead of writing a default.
    int nFullScreenBefore;
    int nFullScreen;
    int nRefreshRate;
    int nDrawHitArea;
  };
  // In the last row "/NV" sets the refresh rate to 0 and "-A" turns the hit areas on, while the
  // flag stays 1 because neither "/F" nor "/W" occurs. "/Nv" matches nothing, since only the
  // all-upper and all-lower spellings count.
  const Case kCases[] = {
      {"", 0, 0, 60, 0},
      {"", 1, 1, 60, 0},
      {"/F", 0, 1, 60, 0},
      {"-f", 0, 1, 60, 0},
      {"/W", 1, 0, 60, 0},
      {"-w", 1, 0, 60, 0},
      // The window searches come after the full-screen ones.
      {"/W /F", 0, 0, 60, 0},
      {"/NV", 0, 0, 0, 0},
      {"/nv", 0, 0, 0, 0},
      {"/Nv", 0, 0, 60, 0},
      {"/A", 0, 0, 60, 1},
      // Texts inside words and paths count too.
      {"--replay=saves/my-attempt", 0, 0, 60, 1},
      {"saves/files", 0, 1, 60, 0},
      {"/NVIDIA-ATI", 1, 1, 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszCmdLine);
    CGScreenMode* pMode = CGScreenMode::GetInstance();
    // All cases share one screen mode, so each starts by overwriting what the previous command
    // line left in it.
    pMode->SetFullScreen(c.nFullScreenBefore);
    pMode->SetRefreshRate(60);
    g_DrawHitArea = 0;
    EXPECT_EQ(ParseCommandLine(c.pszCmdLine), 1);
    EXPECT_EQ(pMode->GetFullScreen(), c.nFullScreen);
    EXPECT_EQ(pMode->GetRefreshRate(), c.nRefreshRate);
    EXPECT_EQ(g_DrawHitArea, c.nDrawHitArea);
  }
}

TEST_F(ShellTest, TheViewRectangleIsCentredInTheScreen) {
  struct Case {
    int nScreenWidth, nScreenHeight, nViewWidth, nViewHeight;
    RECT rcView;
  };
  // Left is (screen width - view width) / 2 and right is left plus the view width: 800 and 803
  // give -3 / 2 = -1 and 802, where a right shift would give -2. Top works the same way but is
  // raised to 0 when negative. INT_MAX - (-1) wraps to INT_MIN, whose half is -1073741824.
  const Case kCases[] = {
      {800, 600, 800, 480, {0, 60, 800, 540}},
      {640, 480, 640, 480, {0, 0, 640, 480}},
      // A taller view starts at the top; a wider one keeps its negative left.
      {800, 480, 800, 600, {0, 0, 800, 600}},
      {640, 480, 800, 480, {-80, 0, 720, 480}},
      // Odd differences halve toward zero on both sides of it.
      {801, 601, 800, 480, {0, 60, 800, 540}},
      {800, 600, 803, 481, {-1, 59, 802, 540}},
      // Settings at the limits of a 32-bit int differ by more than an int holds: the difference
      // wraps as the 32-bit arithmetic did, instead of overflowing.
      {INT_MAX, 600, -1, 480, {-1073741824, 60, -1073741825, 540}},
      {INT_MIN, INT_MIN, 800, 480, {1073741424, 1073741584, 1073742224, 1073742064}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nScreenWidth << "x" << c.nScreenHeight << " view " << c.nViewWidth
                                    << "x" << c.nViewHeight);
    SCREEN_WIDTH = c.nScreenWidth;
    SCREEN_HEIGHT = c.nScreenHeight;
    VIEW_WIDTH = c.nViewWidth;
    VIEW_HEIGHT = c.nViewHeight;
    SetScreenModeFromSettings();
    CGScreenMode* pMode = CGScreenMode::GetInstance();
    EXPECT_EQ(pMode->GetWidth(), c.nScreenWidth);
    EXPECT_EQ(pMode->GetHeight(), c.nScreenHeight);
    EXPECT_EQ(pMode->GetRefreshRate(), 60);
    const RECT* pView = pMode->GetViewRect();
    EXPECT_EQ(pView->left, c.rcView.left);
    EXPECT_EQ(pView->top, c.rcView.top);
    EXPECT_EQ(pView->right, c.rcView.right);
    EXPECT_EQ(pView->bottom, c.rcView.bottom);
  }
}

TEST_F(ShellTest, TheFullScreenFlagComesFromTheSystemSettings) {
  // Setting 1 first and 0 second shows on the same screen mode that the flag is cleared as well as
  // set.
  for (int nFullScreen : {1, 0}) {
    CGSystemConfig::GetInstance()->SetFullScreen(nFullScreen);
    SetScreenModeFromSettings();
    EXPECT_EQ(CGScreenMode::GetInstance()->GetFullScreen(), nFullScreen);
  }
}

// A game whose frames always succeed; the test decides what happens at which frame.
class CScriptedGame : public CGGame {
 public:
  using CGGame::Initialize;
  int Initialize(HWND) override { return 1; }
  CGStage* PrepareNextStage(int) override { return nullptr; }
  int UpdateInput() override { return 1; }
  // The loop presents before it runs the frame, so the frame under way is m_nFrames + 1: a value
  // of 4 fails with three frames counted. The default 0 never matches, because the sum starts at
  // 1.
  int Present() override { return m_nFrames + 1 == m_nPresentFailsAt ? 0 : 1; }
  int OnOneFrame(int nDrawOnlyWhenForced) override {
    EXPECT_EQ(nDrawOnlyWhenForced, 0);
    ++m_nFrames;
    // The count is raised first, so the callback sees the first frame as 1.
    if (m_pfnAtFrame) m_pfnAtFrame(*this, m_nFrames);
    return 1;
  }
  // Called from inside a frame, this ends the loop after that frame, which still counts: quitting
  // in frame 5 gives five frames.
  void Quit() { m_nQuit = 1; }

  int m_nFrames = 0;
  int m_nPresentFailsAt = 0;
  void (*m_pfnAtFrame)(CScriptedGame&, int) = nullptr;
  // Static because the frame callbacks are plain function pointers and cannot capture the window.
  static HWND s_hWnd;
};
HWND CScriptedGame::s_hWnd = nullptr;

class ShellLoopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Each reading moves the clock by one, so a loop that polls for the next frame time gets there
    // without real waiting.
    WinMM_Test_SetClock([this] { return m_llNow++; });
    // A sleep takes no real time but moves the fake clock by its full length, so the pacer sees
    // the time it asked for pass.
    Win32_Test_SetSleep([this](DWORD dwMs) {
      ++m_nSleeps;
      m_llNow += dwMs;
    });
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WndProc;
    wc.lpszClassName = "ShellLoopTest";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    CScriptedGame::s_hWnd = CreateWindowExA(0, "ShellLoopTest", "loop", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(CScriptedGame::s_hWnd, nullptr);
  }
  void TearDown() override {
    CScriptedGame::s_hWnd = nullptr;
    ShellTest::TearDown();
  }

  uint64_t m_llNow = 1000;
  int m_nSleeps = 0;
};

TEST_F(ShellLoopTest, TheLoopEndsAsTheGameOrTheWindowSays) {
  struct Case {
    const char* pszName;
    void (*pfnAtFrame)(CScriptedGame&, int);
    int nPresentFailsAt;
    int nExitCode;
    int nFrames;
  };
  const Case kCases[] = {
      // Closing the window hides it and posts the quit; one more full pass takes the quit.
      {"window closed after frame 3",
       [](CScriptedGame&, int n) {
         if (n == 3) Win32_Test_PostClose(CScriptedGame::s_hWnd);
       },
       0, 0, 4},
      {"quit flag", [](CScriptedGame& g, int n) { if (n == 5) g.Quit(); }, 0, 0, 5},
      {"failed present", nullptr, 4, 0, 3},
      // The exit code is the wParam of the last message taken.
      {"last message's wParam",
       [](CScriptedGame& g, int n) {
         if (n == 1) PostMessageA(CScriptedGame::s_hWnd, WM_APP + 7, 42, 0);
         if (n == 2) g.Quit();
       },
       0, 42, 2},
  };
  // The cases share one window. The first only hides it, so the last can still post a message to
  // it. That message, posted in frame 1, is taken before the quit in frame 2 ends the loop, which
  // gives exit code 42.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CScriptedGame game;
    game.m_pfnAtFrame = c.pfnAtFrame;
    game.m_nPresentFailsAt = c.nPresentFailsAt;
    EXPECT_EQ(RunFrameLoop(&game), c.nExitCode);
    EXPECT_EQ(game.m_nFrames, c.nFrames);
  }
}

TEST_F(ShellLoopTest, HoldingEndRunsTheFramesUnpaced) {
  for (bool bEndHeld : {false, true}) {
    SCOPED_TRACE(bEndHeld ? "End held" : "End up");
    // The counter belongs to the fixture and would otherwise carry the first pass's ten sleeps
    // into the second.
    m_nSleeps = 0;
    Win32_Test_SetKeyState(VK_END, bEndHeld, bEndHeld);
    CScriptedGame game;
    game.m_pfnAtFrame = [](CScriptedGame& g, int n) { if (n == 10) g.Quit(); };
    EXPECT_EQ(RunFrameLoop(&game), 0);
    EXPECT_EQ(game.m_nFrames, 10);
    // The pacer sleeps once for each of the ten frames, and not at all while End is held. The
    // frame count is the same either way, so the key changes the pace and not the work.
    EXPECT_EQ(m_nSleeps, bEndHeld ? 0 : 10);
  }
}

}  // namespace

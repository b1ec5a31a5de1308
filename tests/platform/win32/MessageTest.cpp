/*
 * These tests cover the message queue: posting, peeking, filtering, taking and dispatching, plus
 * how quit and close requests, window destruction and other threads affect it. Messages go in
 * through PostMessageA, PostQuitMessage or SDL events and come out through PeekMessageA and
 * GetMessageA. What DispatchMessageA delivers to a window is recorded by the fixture and read with
 * Dispatched or s_received. GetMessageA waits on an empty queue, so each test makes sure something
 * is queued or on its way before calling it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Win32Fixture.h"

namespace {

using MessageTest = Win32Fixture;

// WM_APP starts the range for an application's own messages, so no system message shares this
// number.
constexpr UINT kNotify = WM_APP + 1;

// One pass of the shell's message step: at most one message, peeked, then taken and dispatched.
// Returns 0 when nothing waits, -1 for WM_QUIT, else 1.
int PumpOne(MSG* msg) {
  // Peeking first keeps GetMessageA from blocking on an empty queue.
  if (!PeekMessageA(msg, nullptr, 0, 0, PM_NOREMOVE)) return 0;
  if (!GetMessageA(msg, nullptr, 0, 0)) return -1;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return 1;
}

TEST_F(MessageTest, PostedMessagesReachTheProcedureInOrder) {
  HWND hWnd = Create();
  ASSERT_NE(hWnd, nullptr);
  for (LPARAM index = 0; index < 3; ++index) ASSERT_TRUE(PostMessageA(hWnd, kNotify, 0, index));
  // Posted without a window, so it belongs to the thread: it is taken like the others but reaches
  // no procedure.
  ASSERT_TRUE(PostMessageA(nullptr, kNotify, 0, 99));

  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.lParam, 0) << "PM_NOREMOVE leaves the message in place";
  int passes = 0;
  while (PumpOne(&msg) == 1) ++passes;
  // Three window messages and one thread message. The failed last peek leaves msg alone, so it
  // still holds the fourth.
  EXPECT_EQ(passes, 4);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.lParam, 99);

  std::vector<CReceived> dispatched = Dispatched();
  ASSERT_EQ(dispatched.size(), 3u) << "a thread message has no procedure";
  for (LPARAM index = 0; index < 3; ++index) {
    EXPECT_EQ(dispatched[index].hWnd, hWnd);
    EXPECT_EQ(dispatched[index].message, kNotify);
    EXPECT_EQ(dispatched[index].lParam, index);
  }
}

TEST_F(MessageTest, QuitComesAfterThePostedMessagesWithItsCode) {
  for (int code : {0, 255, -1}) {
    SCOPED_TRACE(code);
    // Requested before the post, yet delivered after it: WM_QUIT appears only once no posted
    // message is left.
    PostQuitMessage(code);
    ASSERT_TRUE(PostMessageA(nullptr, kNotify, 0, 1));
    MSG msg{};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, kNotify);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // GetMessageA returns 0 for WM_QUIT but still fills msg. Taking it here also leaves the queue
    // empty for the next code.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // wParam is unsigned, so -1 comes back only through the cast.
    EXPECT_EQ(static_cast<int>(msg.wParam), code);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "one quit request, taken once";
  }
}

TEST_F(MessageTest, FiltersSelectByWindowAndNumber) {
  HWND first = Create();
  HWND second = Create();
  ASSERT_TRUE(PostMessageA(first, kNotify, 0, 1));
  ASSERT_TRUE(PostMessageA(second, WM_APP + 5, 0, 2));
  ASSERT_TRUE(PostMessageA(first, WM_APP + 9, 0, 3));
  PostQuitMessage(4);
  // Both limits 0 mean no filter by number, and the upper limit is inclusive, as WM_APP + 9 shows.
  // In the last case the second window has only WM_APP + 5, which is outside the range, so the
  // quit request comes through; it ignores the filters.
  struct Case {
    HWND hWnd;
    UINT filterMin;
    UINT filterMax;
    LPARAM expected;  // 0: WM_QUIT
  } cases[] = {
      {nullptr, 0, 0, 1},
      {second, 0, 0, 2},
      {first, WM_APP + 2, WM_APP + 9, 3},
      {nullptr, WM_APP + 2, WM_APP + 6, 2},
      {second, WM_APP + 6, WM_APP + 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    MSG msg{};
    // PM_NOREMOVE lets every case look at the same queue.
    ASSERT_TRUE(PeekMessageA(&msg, c.hWnd, c.filterMin, c.filterMax, PM_NOREMOVE));
    if (c.expected) {
      EXPECT_EQ(msg.lParam, c.expected);
    } else {
      EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
      EXPECT_EQ(msg.wParam, 4u);
    }
  }
}

TEST_F(MessageTest, ACloseRequestArrivesAsWmClose) {
  HWND hWnd = Create();
  ASSERT_NE(hWnd, nullptr);
  ASSERT_TRUE(Win32_Test_PostClose(hWnd));
  MSG msg{};
  ASSERT_EQ(PumpOne(&msg), 1);
  EXPECT_EQ(msg.hwnd, hWnd);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
  std::vector<CReceived> dispatched = Dispatched();
  // One pass records two messages, because WM_DESTROY is sent directly from inside the handling of
  // WM_CLOSE and never queued.
  ASSERT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(dispatched[0].message, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(dispatched[1].message, static_cast<UINT>(WM_DESTROY)) << "DefWindowProcA destroys on WM_CLOSE";
  EXPECT_FALSE(Win32_Test_PostClose(hWnd));
  EXPECT_EQ(PumpOne(&msg), 0);
}

TEST_F(MessageTest, ATerminationRequestClosesEveryWindow) {
  HWND first = Create();
  HWND second = Create();
  // A single SDL_QUIT becomes one WM_CLOSE per window, in the order the windows were created.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, first);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, second);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

TEST_F(MessageTest, PostsFromOtherThreadsKeepEachThreadsOrder) {
  HWND hWnd = Create();
  ASSERT_NE(hWnd, nullptr);
  constexpr int kThreads = 4;
  constexpr int kPosts = 250;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([hWnd, t] {
      for (int i = 0; i < kPosts; ++i) PostMessageA(hWnd, kNotify, static_cast<WPARAM>(t), i);
    });
  // The next number expected from each thread. Threads may mix freely, but each one's own posts
  // must arrive as 0, 1, 2 and so on.
  std::vector<LPARAM> next(kThreads, 0);
  MSG msg{};
  // Takes exactly the 1000 posts; one more GetMessageA would wait forever.
  for (int received = 0; received < kThreads * kPosts; ++received) {
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    ASSERT_LT(msg.wParam, static_cast<WPARAM>(kThreads));
    EXPECT_EQ(msg.lParam, next[msg.wParam]++);
  }
  for (std::thread& poster : posters) poster.join();
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageTest, GetMessageWaitsForAPostFromAnotherThread) {
  HWND hWnd = Create();
  ASSERT_NE(hWnd, nullptr);
  std::thread poster([hWnd] {
    // Gives the main thread time to be waiting in GetMessageA on an empty queue before the post.
    Sleep(30);
    PostMessageA(hWnd, kNotify, 0, 7);
  });
  MSG msg{};
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.lParam, 7);
  poster.join();
}

TEST_F(MessageTest, AWindowsMessagesGoWithIt) {
  HWND hWnd = Create();
  ASSERT_TRUE(PostMessageA(hWnd, kNotify, 0, 1));
  ASSERT_TRUE(DestroyWindow(hWnd));
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(PostMessageA(hWnd, kNotify, 0, 2));
  // -1 reports a window that no longer exists; 0 would mean WM_QUIT.
  EXPECT_EQ(GetMessageA(&msg, hWnd, 0, 0), -1);
  msg = MSG{hWnd, kNotify, 0, 3, 0, {0, 0}};
  // Creating and destroying the window may have recorded messages already. Clearing them means the
  // check below sees only the hand-made message for the dead window.
  s_received.clear();
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_TRUE(s_received.empty());
}

// A frame peeks once and takes what it saw with GetMessageA: the hook counts frames, not calls.
TEST_F(MessageTest, AWindowDestroyedWhileAThreadPostsLeavesNoMessageBehind) {
  // Repeated because destruction and posting meet at a different moment each time.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    HWND hWnd = Create();
    ASSERT_NE(hWnd, nullptr);
    std::thread poster([hWnd] {
      // Ends only when PostMessageA fails, so join returns only if destroying the window makes
      // posts fail.
      while (PostMessageA(hWnd, kNotify, 0, 0)) {
      }
    });
    MSG msg{};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1) << "the poster has started";
    ASSERT_TRUE(DestroyWindow(hWnd));
    // Joined before the peek, so no post is still under way. One that was accepted during the
    // destruction must have been dropped as well.
    poster.join();
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

TEST_F(MessageTest, TheHookRunsOnceForEveryPeekAtTheQueue) {
  int calls = 0;
  Win32_Test_SetMessageHook([&calls] { ++calls; });
  // Leaves a quit request in the queue, so the GetMessageA below returns at once.
  PostQuitMessage(0);
  MSG msg{};
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  GetMessageA(&msg, nullptr, 0, 0);
  // Two peeks count and GetMessageA does not.
  EXPECT_EQ(calls, 2);
  // The hook refers to the local counter, so it has to be gone before the test returns.
  Win32_Test_Reset();
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(calls, 2) << "the reset removes the hook";
}

TEST_F(MessageTest, TheFirstWindowIsTheOldestLiveOne) {
  EXPECT_EQ(Win32_Test_GetFirstWindow(), nullptr);
  HWND hFirst = Create();
  HWND hSecond = Create();
  EXPECT_EQ(Win32_Test_GetFirstWindow(), hFirst);
  ASSERT_TRUE(DestroyWindow(hFirst));
  EXPECT_EQ(Win32_Test_GetFirstWindow(), hSecond);
}

}  // namespace

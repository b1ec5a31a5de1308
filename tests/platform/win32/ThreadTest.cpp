/*
 * Runs threads through CreateThread and checks their exit codes, waits, handles and ids. Each
 * thread shares a CGatedRun with its test: the thread polls open until the test sets it, then
 * reports back through finished and unwound. The run belongs to the test body, so a test must see
 * the thread end, by a wait or through unwound, before it returns. The last test swaps out Sleep,
 * which is state outside the fixture object and is restored by a reset.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

// A thread routine that waits for its gate, then ends as its case says.
struct CGatedRun {
  std::atomic<bool> open{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> unwound{false};
  // A plain int is enough because the test writes it before CreateThread, and nobody changes it
  // afterwards.
  int mode = 0;  // 0: return 7, 1: ExitThread(9) from below, 2: return 0
};

// Its destructor sets the flag when the frame that holds it is left, so the flag shows that
// destructors ran both on a plain return and when ExitThread ends the thread.
struct CUnwindMark {
  std::atomic<bool>* pUnwound;
  ~CUnwindMark() { *pUnwound = true; }
};

[[noreturn]] void EndFromBelow(CGatedRun* run) {
  // Set before ExitThread, since nothing after that call runs in this thread.
  run->finished = true;
  ExitThread(9);
}

DWORD WINAPI GatedRoutine(LPVOID parameter) {
  auto* run = static_cast<CGatedRun*>(parameter);
  CUnwindMark mark{&run->unwound};
  while (!run->open) Sleep(1);
  if (run->mode == 1) EndFromBelow(run);
  run->finished = true;
  // The result is computed before mark is destroyed, so setting unwound is the thread's last
  // access to the run.
  return run->mode == 0 ? 7 : 0;
}

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { Win32_Test_Reset(); }
  void TearDown() override { Win32_Test_Reset(); }
};

TEST_F(ThreadTest, ExitCodesComeFromTheReturnOrFromExitThread) {
  struct Case {
    int mode;
    SIZE_T stackSize;
    DWORD exitCode;
  } cases[] = {{0, 0, 7}, {1, 0, 9}, {2, 256 * 1024, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CGatedRun run;
    run.mode = c.mode;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, c.stackSize, GatedRoutine, &run, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    // The gate is still shut, so the thread cannot have ended and this check does not race with
    // it.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT);
    run.open = true;
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, c.exitCode);
    EXPECT_TRUE(run.unwound) << "the thread's stack was unwound";
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(GetExitCodeThread(thread, &code)) << "a closed handle is dead";
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
  }
}

TEST_F(ThreadTest, ClosingTheHandleOfARunningThreadLetsItRunOn) {
  CGatedRun run;
  HANDLE thread = CreateThread(nullptr, 0, GatedRoutine, &run, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  // With the handle gone, the run's own flags are the only way left to see the thread end.
  run.open = true;
  while (!run.unwound) Sleep(1);
  EXPECT_TRUE(run.finished);
}

TEST_F(ThreadTest, EveryThreadHasItsOwnHandleAndId) {
  // Sized once and never grown, so the pointers handed to the threads stay valid.
  std::vector<CGatedRun> runs(3);
  std::vector<HANDLE> threads;
  std::vector<DWORD> ids;
  for (CGatedRun& run : runs) {
    DWORD id = 0;
    threads.push_back(CreateThread(nullptr, 0, GatedRoutine, &run, 0, &id));
    ids.push_back(id);
  }
  // Compared while all three threads still wait at their gates, so no handle or id can have been
  // freed and used again.
  for (size_t i = 0; i < threads.size(); ++i)
    for (size_t j = i + 1; j < threads.size(); ++j) {
      EXPECT_NE(threads[i], threads[j]);
      EXPECT_NE(ids[i], ids[j]);
    }
  for (CGatedRun& run : runs) run.open = true;
  for (HANDLE thread : threads) {
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
  }
}

TEST_F(ThreadTest, BadRequestsFail) {
  DWORD code = 0;
  EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  CGatedRun run;
  // Opened in advance, so the one thread that does start ends by itself.
  run.open = true;
  EXPECT_EQ(CreateThread(nullptr, 0, GatedRoutine, &run, 0x4, nullptr), nullptr) << "no suspended start";
  HANDLE thread = CreateThread(nullptr, 0, GatedRoutine, &run, 0, nullptr);
  EXPECT_FALSE(GetExitCodeThread(thread, nullptr));
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

TEST_F(ThreadTest, AnInjectedSleepReceivesTheTimeInstead) {
  std::vector<DWORD> asked;
  Win32_Test_SetSleep([&asked](DWORD ms) { asked.push_back(ms); });
  Sleep(16);
  // This is the value of INFINITE: a real Sleep would not return, so coming back proves that the
  // injected function took the call.
  Sleep(0xFFFFFFFFu);
  EXPECT_EQ(asked, (std::vector<DWORD>{16, 0xFFFFFFFFu}));
  Win32_Test_Reset();
  Sleep(1);
  EXPECT_EQ(asked.size(), 2u) << "the reset restores the real Sleep";
}

}  // namespace

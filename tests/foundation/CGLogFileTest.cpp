/*
 * Checks the log file class and the global write functions that forward to it, by writing lines
 * and reading the resulting files back. The fixture gives two logs their names and levels and
 * registers them as the global debug and error logs, so a test can write through the free
 * functions. A log takes its name first and creates its file only when a line that its level
 * admits is written. The remaining cases cover closed, unopenable, unnamed and reopened logs, and
 * writers on several threads.
 */
#include "foundation/CGLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "TestFolder.h"

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_debugPath = m_folder.Path("debug.log");
    m_errorPath = m_folder.Path("error.log");
    // Naming a log must succeed before anything else can be tested, so a failure here ends the
    // test. It does not create the file, which the first test relies on.
    ASSERT_EQ(m_debug.SetFileName(m_debugPath.c_str()), 1);
    ASSERT_EQ(m_error.SetFileName(m_errorPath.c_str()), 1);
    m_debug.SetLevel(1);
    m_error.SetLevel(1);
    SetDebugLogFile(&m_debug);
    SetErrorLogFile(&m_error);
  }
  // The globals point at members of this fixture, so they are cleared before those members are
  // destroyed. Otherwise a later write would go through a dangling pointer.
  void TearDown() override {
    SetDebugLogFile(nullptr);
    SetErrorLogFile(nullptr);
  }

  // Declared before the logs and therefore destroyed after them, so the folder outlives the
  // objects that write into it.
  CTestFolder m_folder;
  CGLogFile m_debug;
  CGLogFile m_error;
  std::string m_debugPath;
  std::string m_errorPath;
};

TEST_F(LogFileTest, FirstErrorLineCreatesOnlyTheErrorLog) {
  EXPECT_FALSE(CTestFolder::Exists(m_errorPath));
  WriteErrorLog("CGTest::Run : %s %d\n", "x", 3);
  EXPECT_EQ(CTestFolder::Read(m_errorPath), "[error] CGTest::Run : x 3\n");
  EXPECT_FALSE(CTestFolder::Exists(m_debugPath));
}

// The level is not a plain threshold: 0 silences both logs, 1 and 2 admit debug lines, 3 adds
// detail lines, and 4 and -1 leave only errors. Error lines thus appear at each tested level but
// 0.
TEST_F(LogFileTest, LevelsSelectWhatIsWritten) {
  struct Case {
    int level;
    const char* debug;
    const char* error;
  };
  const Case cases[] = {
      {0, "", ""},
      {1, "debug\n", "[error] error\n"},
      {2, "debug\n", "[error] error\n"},
      {3, "debug\ndetail\n", "[error] error\n"},
      {4, "", "[error] error\n"},
      {-1, "", "[error] error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh folder and fresh logs for each level keep the lines of one case out of the next.
    // They replace the fixture's logs as the globals.
    CTestFolder folder;
    CGLogFile debug, error;
    debug.SetFileName(folder.Path("debug.log").c_str());
    error.SetFileName(folder.Path("error.log").c_str());
    debug.SetLevel(c.level);
    error.SetLevel(c.level);
    SetDebugLogFile(&debug);
    SetErrorLogFile(&error);
    WriteDebugLog("debug\n");
    WriteDetailLog("detail\n");
    WriteErrorLog("error\n");
    EXPECT_EQ(CTestFolder::Read(folder.Path("debug.log")), c.debug);
    EXPECT_EQ(CTestFolder::Read(folder.Path("error.log")), c.error);
  }
}

// Neither a prefix nor a line feed is added to debug text, so two writes can build one line.
TEST_F(LogFileTest, MessageWithoutLineFeedIsContinued) {
  WriteDebugLog("CDGControlBody::Create : trying ... ");
  WriteDebugLog("ok\n");
  EXPECT_EQ(CTestFolder::Read(m_debugPath), "CDGControlBody::Create : trying ... ok\n");
}

TEST_F(LogFileTest, ClosedLogStaysSilentAndIsNotRecreated) {
  WriteErrorLog("before\n");
  m_error.Close();
  // The file is removed after closing, so if a later write opened the log again, the file would
  // reappear and be noticed.
  std::remove(m_errorPath.c_str());
  WriteErrorLog("after\n");
  WriteErrorLogTo(&m_error, "after\n");
  EXPECT_FALSE(CTestFolder::Exists(m_errorPath));
}

TEST_F(LogFileTest, UncreatableFileSilencesTheLog) {
  CGLogFile log;
  log.SetFileName(m_folder.Path("missing-folder/error.log").c_str());
  log.SetLevel(1);
  log.WriteError("lost\n");
  // The failed open closed the log: a later folder of that name does not bring it back.
  std::filesystem::create_directory(m_folder.Path("missing-folder"));
  log.WriteError("lost\n");
  EXPECT_FALSE(CTestFolder::Exists(m_folder.Path("missing-folder/error.log")));
}

TEST_F(LogFileTest, WithoutGlobalLogsNothingIsWritten) {
  SetDebugLogFile(nullptr);
  SetErrorLogFile(nullptr);
  WriteDebugLog("x\n");
  WriteErrorLog("x\n");
  WriteErrorLogTo(nullptr, "x\n");
  EXPECT_FALSE(CTestFolder::Exists(m_debugPath));
  EXPECT_FALSE(CTestFolder::Exists(m_errorPath));
}

TEST_F(LogFileTest, ReopenTruncates) {
  WriteErrorLog("first run\n");
  // Opening a log that is already open starts its file afresh, so only the second run's line is
  // left.
  ASSERT_EQ(m_error.Open(), 1);
  WriteErrorLog("second run\n");
  EXPECT_EQ(CTestFolder::Read(m_errorPath), "[error] second run\n");
}

// A log without a name has nowhere to write: no write of any level creates a file, here in a
// working folder of its own, and the log stays unopenable.
TEST_F(LogFileTest, UnnamedLogCannotOpen) {
  CTestFolder work;
  const std::filesystem::path previous = std::filesystem::current_path();
  // A file created under an empty or relative name would land in the working folder, so that is
  // moved to an empty folder first.
  std::filesystem::current_path(work.Path(""));
  CGLogFile log;
  EXPECT_EQ(log.Open(), 0);
  log.SetLevel(3);
  log.Write("x\n");
  log.WriteDebug("x\n");
  log.WriteDetail("x\n");
  log.WriteError("x\n");
  WriteErrorLogTo(&log, "x\n");
  EXPECT_EQ(log.Open(), 0);
  // The result is taken while the folder is current but checked only after the old working folder
  // is restored, so the process does not stay in a folder whose owner is about to be destroyed.
  const bool empty = std::filesystem::is_empty(work.Path(""));
  std::filesystem::current_path(previous);
  EXPECT_TRUE(empty);
}

TEST_F(LogFileTest, JapaneseMessagesAreShiftJisBytes) {
  WriteErrorLog("CGTest::Run : %d行目\n", 7);
  // 行 is 8D 73 and 目 is 96 DA in Shift-JIS; the number is formatted between untouched message
  // bytes.
  EXPECT_EQ(CTestFolder::Read(m_errorPath), "[error] CGTest::Run : 7\x8d\x73\x96\xda\n");
}

// The error prefix and the message are two writes, and the first line opens the file: lines from
// several threads must still arrive whole and none may be lost.
TEST_F(LogFileTest, LinesFromSeveralThreadsStayWhole) {
  const int kThreads = 4;
  const int kLines = 500;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) WriteErrorLog("worker %d line %04d end\n", t, i);
    });
  for (std::thread& worker : workers) worker.join();
  std::istringstream lines(CTestFolder::Read(m_errorPath));
  std::string line;
  int count = 0;
  // Holds the line number expected next from each worker. Workers may interleave freely, but the
  // lines of one worker must arrive in the order 0, 1, 2 and so on.
  std::vector<int> next(kThreads, 0);
  while (std::getline(lines, line)) {
    int t = -1, i = -1;
    char tail[8] = {};
    // A torn or mixed line fails to yield all three fields. The width in %3s keeps the text within
    // the tail buffer.
    ASSERT_EQ(sscanf(line.c_str(), "[error] worker %d line %d %3s", &t, &i, tail), 3) << line;
    ASSERT_STREQ(tail, "end");
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(i, next[t]++);
    ++count;
  }
  // Four workers with 500 lines each must give 2000 lines; the sequence check alone would miss
  // lines lost at a worker's end.
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace

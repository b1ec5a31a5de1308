// gamerun as a process over a private copy of the game's data, headless; the runs that need a
// screen use the tool's build with the test screens of the common stage.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the process could not be started or waited for, or was ended by a
// signal, so it matches no code a test expects.
struct CRunResult {
  int nExitCode = -1;
  std::string strStderr;
};

// Runs the tool as a child process against a copy of the game's data, so whatever a run writes
// there does not reach the source data. Traces, shots and the captured stderr go to a second
// folder, apart from the data the game reads.
class GameRunProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  CRunResult Run(const std::vector<std::string>& args) { return Run(VORLET_GAMERUN, args); }
  // Sends stdout to /dev/null and stderr to a file, which is read once the child has ended; unlike
  // a pipe, a file cannot fill up and block the child while the parent waits. The file is
  // truncated on each run, so the text belongs to the last run only.
  CRunResult Run(const char* pszProgram, const std::vector<std::string>& args) {
    const std::string strErr = m_Output.Path("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdNull = open("/dev/null", O_WRONLY);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The child leaves with _exit so that it neither flushes the test program's copied output
      // buffers nor runs its exit handlers. Code 127 marks a failed setup or a failed execv.
      if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      std::vector<char*> argv = {const_cast<char*>(pszProgram)};
      for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
      // execv finds the end of the arguments by this null pointer.
      argv.push_back(nullptr);
      execv(pszProgram, argv.data());
      _exit(127);
    }
    CRunResult run;
    int nStatus = 0;
    if (pid > 0 && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus)) run.nExitCode = WEXITSTATUS(nStatus);
    run.strStderr = CTestFolder::Read(strErr);
    return run;
  }

  CTestFolder m_Game;
  CTestFolder m_Output;
};

// The tool over the game's data with the test screens: the title's screen, traced frame by frame
// the same way twice.
TEST_F(GameRunProcessTest, TheSameRunTwiceGivesTheSameTrace) {
  std::string strTraces[2];
  for (int n = 0; n < 2; n++) {
    const std::string strTrace = m_Output.Path("trace" + std::to_string(n) + ".txt");
    const CRunResult run =
        Run(VORLET_GAMERUN_TEST_SCREENS, {"--dir", m_Game.Path(""), "--unpaced", "--frames", "3", "--trace", strTrace});
    ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
    strTraces[n] = CTestFolder::Read(strTrace);
  }
  EXPECT_EQ(strTraces[0], strTraces[1]);
  std::istringstream trace(strTraces[0]);
  int nLines = 0;
  for (std::string strLine; std::getline(trace, strLine); nLines++) {
    SCOPED_TRACE(strLine);
    std::istringstream line(strLine);
    std::vector<std::string> fields;
    for (std::string strField; line >> strField;) fields.push_back(strField);
    // Four frame numbers, sixteen list sizes and the hash make 21 fields. The frame numbers start
    // at 1 and have no gaps, and the hash is sixteen digits wide.
    ASSERT_EQ(fields.size(), 21u);
    EXPECT_EQ(fields[0], std::to_string(nLines + 1));
    EXPECT_EQ(fields[1], "2");
    EXPECT_EQ(fields[20].size(), 16u);
  }
  // Asking for three frames gives four lines: the window closes after frame 3, and the game runs
  // one more frame before it takes the quit.
  EXPECT_EQ(nLines, 4);
}

TEST_F(GameRunProcessTest, EveryShotAsked) {
  const std::string strFirst = m_Output.Path("first.png"), strSecond = m_Output.Path("second.png"),
                    strLater = m_Output.Path("later.png");
  // Frame 1 is asked for twice, with a later frame in between, so both files must be written
  // although the requests are neither unique nor in order.
  const CRunResult run = Run(VORLET_GAMERUN_TEST_SCREENS, {"--dir", m_Game.Path(""), "--unpaced", "--frames", "3",
                                                           "--shot", "1:" + strFirst, "--shot", "5:" + strLater,
                                                           "--shot", "1:" + strSecond});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  const std::string strPng = CTestFolder::Read(strFirst);
  // The eight bytes are the PNG signature. Finding them also shows that the file is there and not
  // empty, which the comparison of the two shots alone would not.
  EXPECT_EQ(strPng.substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(CTestFolder::Read(strSecond), strPng);
  // The window closes after frame 3 and the game ends with the frame after it: frame 5 never
  // comes.
  EXPECT_FALSE(CTestFolder::Exists(strLater));
}

TEST_F(GameRunProcessTest, TheToolRefusesATraceItCannotWrite) {
  struct Case {
    std::vector<std::string> args;
    const char* pszMessage;
  };
  // The last row has a good shot before the bad one, so every --shot is checked and not just the
  // first. Frames count from 1, which makes 0 invalid.
  const Case kCases[] = {
      {{"--dir", ".", "--trace"}, "unknown or incomplete option --trace"},
      {{"--dir", ".", "--trace", "no-such-folder/trace.txt"}, "cannot write the trace file no-such-folder/trace.txt"},
      {{"--dir", ".", "--shot", "1:a.png", "--shot", "0:b.png"}, "--shot needs N:FILE.png"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszMessage);
    const CRunResult run = Run(c.args);
    // Each refusal ends with code 2 and prints the usage after its own message, which tells it
    // apart from a failed start with 127.
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_NE(run.strStderr.find(c.pszMessage), std::string::npos) << run.strStderr;
    EXPECT_NE(run.strStderr.find("usage: gamerun --dir DIR"), std::string::npos);
  }
}

}  // namespace

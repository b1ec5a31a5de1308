// The whole game as a player meets it, in one run of the real program through gamerun over a copy
// of the game's data: the title, the six stages, the ending, the title again, then QUIT. Only
// INFINITE_JIKI_LEFT is changed, so that holding fire always wins. The keys press decide at the
// first title, then hold fire and the page button and, every few seconds, let go of fire for a
// frame (a result screen waits for a new press) after a short push up and back down (which at the
// second title moves the cursor to QUIT, and leaves the ship where it was in play).

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Frames between two pushes; the game's frames run 60 to the second.
constexpr int kPeriod = 240;
// A safety net far beyond the whole game: the run is closed there if it has not ended.
constexpr int kFrameLimit = 400000;

struct SRun {
  int nExitCode = -1;
  std::string strStderr;
  double dSeconds = 0;
  long lPeakKiB = 0;
};

// The frame's stage code is the trace's second field.
std::vector<int> StageCodes(const std::string& strTrace, int* pnFrames) {
  std::vector<int> codes;
  std::istringstream lines(strTrace);
  int nFrames = 0;
  for (std::string strLine; std::getline(lines, strLine); ++nFrames) {
    std::istringstream fields(strLine);
    int nFrame = 0, nCode = -1;
    fields >> nFrame >> nCode;
    if (codes.empty() || codes.back() != nCode) codes.push_back(nCode);
  }
  *pnFrames = nFrames;
  return codes;
}

std::string Join(const std::vector<int>& values) {
  std::string s;
  for (int n : values) s += (s.empty() ? "" : ",") + std::to_string(n);
  return s;
}

class WholeGameRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // CI's plain suite plays the game once, with conversations; VORLET_SOAK (scripts/soak.sh) plays
    // it both ways, also under the sanitizers, whose suite is too short for it.
    if (!std::getenv("VORLET_SOAK")) {
#if defined(__SANITIZE_ADDRESS__)
      GTEST_SKIP() << "too long for the sanitizers' suite: scripts/soak.sh runs it";
#endif
      if (std::string(GetParam()) != "ON") GTEST_SKIP() << "VORLET_SOAK=1 plays it without conversations too";
    }
    fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // The shipped settings with the given values in place of theirs.
  void Settings(const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string strPath = m_Game.Path("Resource/system.dat");
    std::istringstream in(CTestFolder::Read(strPath));
    std::string strOut;
    for (std::string strLine; std::getline(in, strLine);) {
      for (const auto& value : values)
        if (strLine.rfind(value.first + " ", 0) == 0) strLine = value.first + " " + value.second;
      strOut += strLine + "\n";
    }
    std::ofstream(strPath, std::ios::binary) << strOut;
  }

  std::string Keys() const {
    std::string strKeys = "1 SPACE down\n30 Z down\n";
    for (int nFrame = 300; nFrame + 5 < kFrameLimit; nFrame += kPeriod) {
      strKeys += std::to_string(nFrame) + " UP down\n";
      strKeys += std::to_string(nFrame + 1) + " UP up\n" + std::to_string(nFrame + 1) + " DOWN down\n";
      strKeys += std::to_string(nFrame + 2) + " DOWN up\n";
      strKeys += std::to_string(nFrame + 4) + " Z up\n";
      strKeys += std::to_string(nFrame + 5) + " Z down\n";
    }
    return strKeys;
  }

  SRun Run(const std::vector<std::string>& args) {
    const std::string strErr = m_Output.Path("stderr");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      // One process drawing for minutes, not one of many short ones: the rasterizer may use a few
      // threads.
      setenv("LP_NUM_THREADS", "4", 1);
      const int fdNull = open("/dev/null", O_WRONLY);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      std::vector<char*> argv = {const_cast<char*>(VORLET_GAMERUN)};
      for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
      argv.push_back(nullptr);
      execv(VORLET_GAMERUN, argv.data());
      _exit(127);
    }
    SRun run;
    int nStatus = 0;
    struct rusage usage = {};
    if (pid > 0 && wait4(pid, &nStatus, 0, &usage) == pid && WIFEXITED(nStatus)) run.nExitCode = WEXITSTATUS(nStatus);
    run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.lPeakKiB = usage.ru_maxrss;
    run.strStderr = CTestFolder::Read(strErr);
    return run;
  }

  CTestFolder m_Game;
  CTestFolder m_Output;
};

TEST_P(WholeGameRunTest, FromTheTitleThroughTheSixStagesAndTheEndingBackToTheTitleAndQuit) {
  Settings({{"INFINITE_JIKI_LEFT", "TRUE"}, {"CONVERSATION_EVENT", GetParam()}});
  const std::string strKeys = m_Output.Write("keys.txt", Keys());
  const std::string strTrace = m_Output.Path("trace.txt");
  const SRun run = Run({"--dir", m_Game.Path(""), "--unpaced", "--keys", strKeys, "--trace", strTrace, "--frames",
                        std::to_string(kFrameLimit)});
  int nFrames = 0;
  const std::vector<int> codes = StageCodes(CTestFolder::Read(strTrace), &nFrames);
  std::printf("whole game, conversations %s: %d frames in %.1f s, peak resident %ld MiB\n", GetParam(), nFrames,
              run.dSeconds, run.lPeakKiB / 1024);
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(CTestFolder::Read(m_Game.Path("error.log")), "");
  EXPECT_EQ(Join(codes), "2,3,4,5,6,7,8,9,2");
  EXPECT_LT(nFrames, kFrameLimit);
}

INSTANTIATE_TEST_SUITE_P(Conversations, WholeGameRunTest, ::testing::Values("ON", "OFF"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

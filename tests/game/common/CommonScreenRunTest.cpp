// The shell with a test screen on the common stage for every stage code, run as a process through
// the test tool over a private copy of the game's data: pause, resume and give-up from a key file,
// and the game object's start and stage switching, read from the trace and the error log. The
// last cases run the real program's own title.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// One line of the trace, by field position.
struct STraceLine {
  int nFrame = 0, nStageCode = 0, nProgress = 0, nEventStep = 0;
  std::vector<int> counts;  // the sixteen move categories
  std::string strHash;
};

struct SRun {
  int nExitCode = -1;
  std::string strStderr;
  std::string strTrace;
  std::vector<STraceLine> lines;
};

class CommonScreenRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    m_strSettings = CTestFolder::Read(m_Game.Path("Resource/system.dat"));
  }

  // The game's settings with these lines after them (a later key wins).
  void Settings(const std::string& strLines) { m_Game.Write("Resource/system.dat", m_strSettings + strLines); }

  SRun Run(int nFrames, const std::string& strKeys = "", const char* pszProgram = VORLET_GAMERUN_TEST_SCREENS) {
    std::vector<std::string> args = {"--dir", m_Game.Path(""), "--unpaced", "--frames", std::to_string(nFrames),
                                     "--trace", m_Output.Path("trace.txt")};
    if (!strKeys.empty()) {
      args.push_back("--keys");
      args.push_back(m_Output.Write("keys.txt", strKeys));
    }
    fs::remove(m_Game.Path("error.log"));
    fs::remove(m_Output.Path("trace.txt"));
    const std::string strErr = m_Output.Path("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdNull = open("/dev/null", O_WRONLY);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      std::vector<char*> argv = {const_cast<char*>(pszProgram)};
      for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
      argv.push_back(nullptr);
      execv(pszProgram, argv.data());
      _exit(127);
    }
    SRun run;
    int nStatus = 0;
    if (pid > 0 && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus)) run.nExitCode = WEXITSTATUS(nStatus);
    run.strStderr = CTestFolder::Read(strErr);
    run.strTrace = CTestFolder::Read(m_Output.Path("trace.txt"));
    std::istringstream trace(run.strTrace);
    for (std::string strLine; std::getline(trace, strLine);) {
      std::istringstream fields(strLine);
      STraceLine line;
      fields >> line.nFrame >> line.nStageCode >> line.nProgress >> line.nEventStep;
      line.counts.resize(16);
      for (int& n : line.counts) fields >> n;
      fields >> line.strHash;
      run.lines.push_back(line);
    }
    return run;
  }

  std::string ErrorLog() const { return CTestFolder::Read(m_Game.Path("error.log")); }

  // The stage codes a run passed through, in order.
  static std::vector<int> Codes(const SRun& run) {
    std::vector<int> codes;
    for (const STraceLine& line : run.lines)
      if (codes.empty() || codes.back() != line.nStageCode) codes.push_back(line.nStageCode);
    return codes;
  }

  CTestFolder m_Game;
  CTestFolder m_Output;
  std::string m_strSettings;
};

// The screen opens from black over 255 frames; then the pause button pauses it, button 0 in the
// menu resumes it, and the second pause gives up: down to the lower item, button 0, and the title
// is asked for once the cover is black. Frames below are the key file's, counted from 1.
TEST_F(CommonScreenRunTest, PauseResumeAndGiveUpReachTheTitle) {
  Settings("STARTING_STAGE STAGE1\n");
  const std::string strKeys =
      "# pause, and resume from the menu once it is in\n"
      "300 ESCAPE down\n302 ESCAPE up\n360 Z down\n362 Z up\n"
      "# pause again and give up\n"
      "420 ESCAPE down\n422 ESCAPE up\n470 DOWN down\n472 DOWN up\n480 Z down\n482 Z up\n";
  const SRun run = Run(560, strKeys);
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ErrorLog(), "");
  ASSERT_EQ(run.lines.size(), 561u);
  auto At = [&](int nFrame) -> const STraceLine& { return run.lines[nFrame - 1]; };

  // Running: the progress frame counts every frame, the script is on its step.
  EXPECT_EQ(At(299).nProgress, 299);
  EXPECT_EQ(At(299).nEventStep, 1);
  // The frame of the press still counts; from the next the game stands still until the menu
  // has faded out again, which resumes it.
  EXPECT_EQ(At(300).nProgress, 300);
  int nResumed = 0;
  for (int nFrame = 301; nFrame < 420 && !nResumed; nFrame++)
    if (At(nFrame).nProgress != 300) nResumed = nFrame;
  EXPECT_EQ(nResumed, 403);
  EXPECT_EQ(At(419).nProgress, 300 + 419 - 402);
  // The second pause holds to the end of the stage: code 3 until the cover is black, then the
  // title's screen, which the test title leaves for stage 1 after its frames.
  EXPECT_EQ(At(500).nProgress, At(420).nProgress);
  int nTitle = 0;
  for (const STraceLine& line : run.lines)
    if (!nTitle && line.nStageCode == 2) nTitle = line.nFrame;
  EXPECT_EQ(nTitle, 523);
  EXPECT_EQ(Codes(run), (std::vector<int>{3, 2, 3}));
  // Every frame of play: camera 0, the motion blur, score board and status panel, the mask.
  for (int nFrame : {1, 350, 522, 530}) {
    SCOPED_TRACE(nFrame);
    EXPECT_EQ(At(nFrame).counts[4], 1);
    EXPECT_EQ(At(nFrame).counts[12], 3);
    EXPECT_EQ(At(nFrame).counts[15], 1);
  }

  // The same run again is the same run.
  const SRun again = Run(560, strKeys);
  EXPECT_EQ(again.strTrace, run.strTrace);
}

// The first screen is STARTING_STAGE: the ending, whose end leads to the title, and the title
// to stage 1.
TEST_F(CommonScreenRunTest, StartingOnTheEndingLeadsToTheTitle) {
  Settings("STARTING_STAGE ENDING\n");
  const SRun run = Run(80);
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Codes(run), (std::vector<int>{9, 2, 3}));
}

// CONVERSATION_EVENT OFF reaches the play stages and free play, never the title or the ending:
// the test screen shows the switch in its event step.
TEST_F(CommonScreenRunTest, TheConversationSwitchReachesThePlayScreensOnly) {
  struct Case {
    const char* pszWord;
    int nCode, nStepWhenOff;
  } kCases[] = {
      {"STAGEOPERATABLE", 1, 2}, {"TITLE", 2, 1},  {"STAGE1", 3, 2}, {"STAGE2", 4, 2}, {"STAGE3", 5, 2},
      {"STAGE4", 6, 2},          {"STAGE5", 7, 2}, {"STAGE6", 8, 2}, {"ENDING", 9, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszWord);
    Settings(std::string("STARTING_STAGE ") + c.pszWord + "\nCONVERSATION_EVENT OFF\n");
    const SRun run = Run(2);
    ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1].nStageCode, c.nCode);
    EXPECT_EQ(run.lines[1].nEventStep, c.nStepWhenOff);
    EXPECT_EQ(ErrorLog(), "");
  }
  // Any other value leaves the conversations on.
  Settings("STARTING_STAGE STAGE1\nCONVERSATION_EVENT off\n");
  const SRun run = Run(2);
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1].nEventStep, 1);
}

// Stage 6's test screen asks for code 10, which no screen answers: both lines, and the game ends
// at that frame.
TEST_F(CommonScreenRunTest, AScreenAskingForCodeTenEndsTheGame) {
  Settings("STARTING_STAGE STAGE6\n");
  const SRun run = Run(100);
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ErrorLog(),
            "[error] CGVorlet::PrepareNextStage : 認識できないステージコード 10 が指定されました。\n"
            "[error] CGVorlet::PrepareNextStage : ステージコード 10 に対応するステージオブジェクトの構築に失敗しました。\n");
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.size(), 6u);
  EXPECT_EQ(Codes(run), (std::vector<int>{8}));
}

// Without input blocks the game still starts, and no key presses a logical button: the pause
// key pauses nothing.
TEST_F(CommonScreenRunTest, WithoutInputBlocksNoButtonIsEverPressed) {
  Settings("STARTING_STAGE STAGE1\n");
  std::string strConfig = CTestFolder::Read(m_Game.Path("Vorlet.cfg"));
  strConfig = strConfig.substr(0, strConfig.find("# Triggers"));
  m_Game.Write("Vorlet.cfg", strConfig);
  const SRun run = Run(330, "300 ESCAPE down\n302 ESCAPE up\n310 Z down\n");
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ErrorLog(), "");
  ASSERT_EQ(run.lines.size(), 331u);
  EXPECT_EQ(run.lines[329].nProgress, 330);
}

// A first screen whose start fails is deleted with its line and the game does not start.
TEST_F(CommonScreenRunTest, ATitleThatCannotStartEndsTheGame) {
  fs::remove(m_Game.Path("Resource/Common/StageCommon.cfg"));
  const SRun run = Run(10);
  EXPECT_EQ(run.nExitCode, 255) << run.strStderr;
  const std::string strLog = ErrorLog();
  const std::string strTail =
      "[error] CGVorlet::PrepareNextStage : ステージの初期化に失敗しました。\n"
      "[error] CGVorlet::Initialize : ステージの構築に失敗しました。\n"
      "[error] ::WinMain : ゲームの初期化に失敗しました。\n";
  ASSERT_GE(strLog.size(), strTail.size()) << strLog;
  EXPECT_EQ(strLog.substr(strLog.size() - strTail.size()), strTail) << strLog;
  EXPECT_TRUE(run.lines.empty());
}

// The real title: button 0 once its fade is done starts stage 1; with no input blocks in
// "Vorlet.cfg" the same key presses nothing and the title stays.
TEST_F(CommonScreenRunTest, WithoutInputBlocksTheTitleTakesNoDecision) {
  const std::string strKeys = "300 Z down\n302 Z up\n";
  const SRun bound = Run(420, strKeys, VORLET_GAMERUN);
  ASSERT_EQ(bound.nExitCode, 0) << bound.strStderr;
  EXPECT_EQ(Codes(bound), (std::vector<int>{2, 3}));
  std::string strConfig = CTestFolder::Read(m_Game.Path("Vorlet.cfg"));
  m_Game.Write("Vorlet.cfg", strConfig.substr(0, strConfig.find("# Triggers")));
  const SRun unbound = Run(420, strKeys, VORLET_GAMERUN);
  ASSERT_EQ(unbound.nExitCode, 0) << unbound.strStderr;
  EXPECT_EQ(Codes(unbound), (std::vector<int>{2}));
  EXPECT_EQ(unbound.lines.size(), 421u);
  EXPECT_EQ(ErrorLog(), "");
}

// The real title without its list: its line, the two of the game object, and no game.
TEST_F(CommonScreenRunTest, TheRealTitleThatCannotStartEndsTheGame) {
  fs::remove(m_Game.Path("Resource/Title/Title.cfg"));
  const SRun run = Run(10, "", VORLET_GAMERUN);
  EXPECT_EQ(run.nExitCode, 255) << run.strStderr;
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::Open : ファイル[Resource/Title/Title.cfg]を開けませんでした。\n"
            "[error] CGTitle::Initialize : タイトルデータの読み込みに失敗しました。\n"
            "[error] CGVorlet::PrepareNextStage : ステージの初期化に失敗しました。\n"
            "[error] CGVorlet::Initialize : ステージの構築に失敗しました。\n"
            "[error] ::WinMain : ゲームの初期化に失敗しました。\n");
  EXPECT_TRUE(run.lines.empty());
}

}  // namespace

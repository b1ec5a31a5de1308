// The real program and the test tool run as processes in a private folder, headless.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct CRunResult {
  int nExitCode = -1;
  std::string strStdout;
  std::string strStderr;
};

class ShellProcessTest : public ::testing::Test {
 protected:
  // Runs a program with the folder as its working directory; environment entries are set (or,
  // with a null value, removed) on top of the headless test environment.
  CRunResult Start(const std::string& strProgram, const std::vector<std::string>& args,
            const std::vector<std::pair<const char*, const char*>>& env = {}) {
    const std::string strOut = m_Output.Path("stdout"), strErr = m_Output.Path("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(m_Game.Path("").c_str()) != 0) _exit(127);
      const int fdOut = open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fdOut < 0 || fdErr < 0 || dup2(fdOut, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      for (const auto& [pszName, pszValue] : env) {
        if (pszValue) setenv(pszName, pszValue, 1);
        else unsetenv(pszName);
      }
      std::vector<char*> argv = {const_cast<char*>(strProgram.c_str())};
      for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
      argv.push_back(nullptr);
      execv(strProgram.c_str(), argv.data());
      _exit(127);
    }
    CRunResult run;
    int nStatus = 0;
    if (pid > 0 && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus)) run.nExitCode = WEXITSTATUS(nStatus);
    run.strStdout = CTestFolder::Read(strOut);
    run.strStderr = CTestFolder::Read(strErr);
    return run;
  }

  void CopyGameData() {
    fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  std::string Log(const char* pszName) const { return CTestFolder::Read(m_Game.Path(pszName)); }
  bool HasLog(const char* pszName) const { return CTestFolder::Exists(m_Game.Path(pszName)); }

  CTestFolder m_Game;
  CTestFolder m_Output;
};

// A settings file that is missing or malformed ends the program with 0 after its chain of lines.
TEST_F(ShellProcessTest, SettingsThatCannotBeReadEndTheProgramWithZero) {
  struct Case {
    const char* pszName;
    const char* pszRemove;
    const char* pszSystemSettings;
    const char* pszErrorLog;
    bool bFolderInstead = false;  // an empty folder takes the removed file's name
  };
  const Case kCases[] = {
      {"no Vorlet.cfg", "Vorlet.cfg", nullptr,
       "[error] CLineRead::Open : ファイル[Vorlet.cfg]を開けませんでした。\n"
       "[error] CGSystemConfig::LoadConfig : ファイルの読み込みに失敗しました。\n"
       "[error] CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n"
       "[error] WinMain : 設定の読み込みに失敗しました。\n"},
      {"no Resource/system.dat", "Resource/system.dat", nullptr,
       "[error] CLineRead::Open : ファイル[Resource/system.dat]を開けませんでした。\n"
       "[error] CGEZConfig::ReadFile : ファイルを開けませんでした。\n"
       "[error] CGVorletConfig::ReadFile : ファイルの読み込みに失敗しました。\n"
       "[error] CGEZConfig::ReadFile : ファイルの読み込みに失敗しました。\n"
       "[error] WinMain : 設定の読み込みに失敗しました。\n"},
      {"a folder named Vorlet.cfg", "Vorlet.cfg", nullptr,
       "[error] CLineRead::Open : ファイル[Vorlet.cfg]を開けませんでした。\n"
       "[error] CGSystemConfig::LoadConfig : ファイルの読み込みに失敗しました。\n"
       "[error] CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n"
       "[error] WinMain : 設定の読み込みに失敗しました。\n",
       true},
      {"a folder named Resource/system.dat", "Resource/system.dat", nullptr,
       "[error] CLineRead::Open : ファイル[Resource/system.dat]を開けませんでした。\n"
       "[error] CGEZConfig::ReadFile : ファイルを開けませんでした。\n"
       "[error] CGVorletConfig::ReadFile : ファイルの読み込みに失敗しました。\n"
       "[error] CGEZConfig::ReadFile : ファイルの読み込みに失敗しました。\n"
       "[error] WinMain : 設定の読み込みに失敗しました。\n",
       true},
      {"a malformed Vorlet.cfg", nullptr,
       "# settings\nScreenSettings\n{\n\tFullScreen = FALSE\n\tGDIText = yes\n}\n",
       "[error] CMIRKAN2::GetBool : [5]行目 TRUE/FALSE が予想される所に[yes]が記述されています。\n"
       "[error] CGConfigReader::ExecScreenSettings : GDIText 設定に失敗しました。\n"
       "[error] CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n"
       "[error] CGSystemConfig::LoadConfig : スクリプトの処理に失敗しました。\n"
       "[error] CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n"
       "[error] WinMain : 設定の読み込みに失敗しました。\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CopyGameData();
    if (c.pszRemove) fs::remove(m_Game.Path(c.pszRemove));
    if (c.bFolderInstead) fs::create_directory(m_Game.Path(c.pszRemove));
    if (c.pszSystemSettings) m_Game.Write("Vorlet.cfg", c.pszSystemSettings);
    const CRunResult run = Start(VORLET_PROGRAM, {});
    EXPECT_EQ(run.nExitCode, 0);
    EXPECT_EQ(Log("error.log"), c.pszErrorLog);
    EXPECT_FALSE(HasLog("debug.log"));
    // The next case copies the data over again.
    if (c.bFolderInstead) fs::remove(m_Game.Path(c.pszRemove));
  }
}

// Deleting the logs at start deletes files only, as on Windows: a folder of a log's name stays,
// and its log is silenced because it cannot be created.
TEST_F(ShellProcessTest, FoldersNamedLikeTheLogsSurviveTheStart) {
  CopyGameData();
  fs::remove(m_Game.Path("Vorlet.cfg"));
  fs::create_directory(m_Game.Path("debug.log"));
  fs::create_directory(m_Game.Path("error.log"));
  const CRunResult run = Start(VORLET_PROGRAM, {});
  EXPECT_EQ(run.nExitCode, 0);
  EXPECT_TRUE(fs::is_directory(m_Game.Path("debug.log")));
  EXPECT_TRUE(fs::is_directory(m_Game.Path("error.log")));
  EXPECT_TRUE(fs::is_empty(m_Game.Path("error.log")));
}

// No display can open: had the switch not ended the program first, the window would have failed.
TEST_F(ShellProcessTest, TheVersionSwitchShowsTheRevisionAndEndsBeforeAnyWindow) {
  CopyGameData();
  for (const char* pszSwitch : {"/V", "-v"}) {
    SCOPED_TRACE(pszSwitch);
    const CRunResult run = Start(VORLET_PROGRAM, {pszSwitch}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(run.nExitCode, 0);
    EXPECT_NE(run.strStderr.find("\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3\xE8\xA1\xA8\xE7\xA4\xBA"),
              std::string::npos)
        << run.strStderr;  // the caption, in UTF-8
    EXPECT_NE(run.strStderr.find("Main.cpp 1"), std::string::npos) << run.strStderr;
    EXPECT_FALSE(HasLog("error.log"));
  }
}

// The program's own path is not searched: a folder named like switches changes nothing.
TEST_F(ShellProcessTest, SwitchesInTheProgramPathAreIgnored) {
  CopyGameData();
  const std::string strLink = m_Output.Path("run-v-f");
  fs::create_directory(strLink);
  fs::create_symlink(VORLET_PROGRAM, strLink + "/vorlet-v");
  const CRunResult run = Start(strLink + "/vorlet-v", {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.nExitCode, 222);
}

TEST_F(ShellProcessTest, ADisplayThatCannotOpenEndsWith222) {
  CopyGameData();
  const CRunResult run = Start(VORLET_PROGRAM, {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.nExitCode, 222);
  EXPECT_EQ(Log("error.log"), "[error] ::WinMain : ウィンドウの作成に失敗しました。終了します。");
  EXPECT_NE(run.strStderr.find("Error"), std::string::npos) << run.strStderr;
}

// The game object opens the graphics device, binds the input and builds its first screen, here
// the test build's screen on the common stage; the frames are presented until the window closes.
TEST_F(ShellProcessTest, ARunOverTheGamesDataPresentsItsFrames) {
  CopyGameData();
  const std::string strShot = m_Output.Path("frame1.png");
  const CRunResult run = Start(VORLET_GAMERUN_TEST_SCREENS,
                               {"--dir", m_Game.Path(""), "--unpaced", "--frames", "3", "--shot", "1:" + strShot});
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_NE(Log("debug.log").find("CDGControlBody::Initialize : デバイスの作成に成功しました。\n"), std::string::npos)
      << Log("debug.log");
  EXPECT_EQ(Log("error.log"), "");

  // The frame presented: a PNG of the screen size of the game's settings.
  const std::string strPng = CTestFolder::Read(strShot);
  ASSERT_GE(strPng.size(), 24u) << "no frame was saved";
  EXPECT_EQ(strPng.substr(0, 8), "\x89PNG\r\n\x1A\n");
  auto BigEndian = [&](size_t at) {
    return uint32_t(uint8_t(strPng[at])) << 24 | uint32_t(uint8_t(strPng[at + 1])) << 16 |
           uint32_t(uint8_t(strPng[at + 2])) << 8 | uint32_t(uint8_t(strPng[at + 3]));
  };
  EXPECT_EQ(BigEndian(16), 800u);
  EXPECT_EQ(BigEndian(20), 600u);
}

// Screen sizes no device can take, from a mistyped game settings file, fail the game's
// initialisation with 255 like any device that cannot be made, instead of crashing on the way.
TEST_F(ShellProcessTest, ScreenSizesNoDeviceCanTakeEndWith255) {
  // A value beyond 32 bits reads as INT_MAX or INT_MIN.
  for (const char* pszSettings : {"SCREEN_WIDTH 100000000\n", "SCREEN_WIDTH 9999999999\n", "SCREEN_WIDTH -9999999999\n",
                                  "SCREEN_HEIGHT 9999999999\nVIEW_WIDTH -9999999999\n"}) {
    SCOPED_TRACE(pszSettings);
    CopyGameData();
    m_Game.Write("Resource/system.dat", pszSettings);
    const CRunResult run = Start(VORLET_PROGRAM, {});
    EXPECT_EQ(run.nExitCode, 255) << run.strStderr;
    EXPECT_EQ(Log("error.log"),
              "[error] CDGControlBody::Initialize : デバイスの作成に失敗しました。\n"
              "[error] ::WinMain : ゲームの初期化に失敗しました。\n");
  }
}

TEST_F(ShellProcessTest, TheToolRefusesWhatItCannotRun) {
  m_Game.Write("keys.txt", "1 Z down\n2 Q sideways\n");
  struct Case {
    std::vector<std::string> args;
    const char* pszMessage;
  };
  const Case kCases[] = {
      {{}, "--dir is required"},
      {{"--dir", ".", "--frames", "0"}, "--frames needs a count of 1 or more"},
      {{"--dir", ".", "--shot", "3"}, "--shot needs N:FILE.png"},
      {{"--dir", ".", "--keys", "keys.txt"}, "keys.txt:2: expected FRAME KEY down|up"},
      {{"--dir", "no-such-folder"}, "cannot enter the folder no-such-folder"},
      {{"--dir", ".", "--fast"}, "unknown or incomplete option --fast"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszMessage);
    const CRunResult run = Start(VORLET_GAMERUN, c.args);
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_NE(run.strStderr.find(c.pszMessage), std::string::npos) << run.strStderr;
    EXPECT_NE(run.strStderr.find("usage: gamerun --dir DIR"), std::string::npos);
  }
}

}  // namespace

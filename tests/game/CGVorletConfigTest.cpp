/*
 * Checks how a keyword file turns into the game's settings. Reading a file does two things: it
 * fills a table of key and value texts inside the config object, and it converts known keys into
 * global int variables. The tests write a small file, read it, then compare the globals, the table
 * or the error log. Since the globals outlive every config object, the fixture resets them before
 * and after each test.
 */
#include "game/CGVorletConfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

// Ties a key's spelling to the global it fills and to the value that global should start with.
struct SettingRow {
  const char* pszKey;
  int* pnValue;
  int nDefault;
};
// VORLET_GAME_SETTINGS applies this macro to each of its settings. One name yields both the key
// text and the variable's address, so the rows follow the list without being kept by hand. The
// kind is not needed here.
#define VORLET_SETTING_ROW(key, kind, value) {#key, &key, value},
const SettingRow kSettings[] = {VORLET_GAME_SETTINGS(VORLET_SETTING_ROW)};
#undef VORLET_SETTING_ROW

class CGVorletConfigTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    CGVorletConfig::ResetSettings();
  }
  void TearDown() override {
    CGVorletConfig::ReleaseInstance();
    CGVorletConfig::ResetSettings();
    CErrorLogTest::TearDown();
  }

  // The config object is gone when this returns, so callers can check only the globals and the
  // result, not the table.
  int Read(const std::string& bytes) {
    CGVorletConfig config;
    return config.ReadFile(m_folder.Write("system.dat", bytes).c_str());
  }
};

// The settings start at their defaults (SetUp). A missing key leaves its setting, except the
// starting stage, which a file without the key sets to the title.
TEST_F(CGVorletConfigTest, AnEmptyFileKeepsEveryDefault) {
  // Differs from the expected 2, so the last check proves that reading the empty file wrote the
  // setting.
  STARTING_STAGE = 9;
  ASSERT_EQ(Read(""), 1);
  for (const SettingRow& row : kSettings) EXPECT_EQ(*row.pnValue, row.nDefault) << row.pszKey;
  EXPECT_EQ(STARTING_STAGE, 2);
}

TEST_F(CGVorletConfigTest, ValuesConvertByTheKindOfTheirSetting) {
  struct Case {
    const char* pszLine;
    int* pnSetting;
    int nExpected;
  };
  // Numbers convert from their leading digits, so 1024x768 gives 1024 and a word gives 0.
  // 4294968096 is 2^32 + 800 and would come out as 800 if its upper bits were just dropped. A key
  // without a value leaves 480 in place. Play stage n has code n + 2, and a word that matches no
  // stage exactly, such as stage3, gives the title's 2.
  const Case kCases[] = {
      {"SCREEN_WIDTH 1024", &SCREEN_WIDTH, 1024},
      {"SCREEN_WIDTH 1024x768", &SCREEN_WIDTH, 1024},
      {"LASER_POWER many", &LASER_POWER, 0},
      {"DEFAULT_JIKI_LEFT -2", &DEFAULT_JIKI_LEFT, -2},
      // Integers convert as on a 32-bit long: beyond its limits they saturate.
      {"SCREEN_WIDTH 2147483648", &SCREEN_WIDTH, INT_MAX},
      {"SCREEN_WIDTH 4294968096", &SCREEN_WIDTH, INT_MAX},
      {"LASER_POWER -4294967297", &LASER_POWER, INT_MIN},
      {"VIEW_HEIGHT", &VIEW_HEIGHT, 480},
      {"BGM_SWITCH OFF", &BGM_SWITCH, 0},
      // Only upper-case ON switches on: this key is off by default.
      {"MOVIE_TEXTURE on", &MOVIE_TEXTURE, 0},
      {"MOVIE_TEXTURE ON", &MOVIE_TEXTURE, 1},
      {"FLOW_BREAK_MOTION_BLUR TRUE", &FLOW_BREAK_MOTION_BLUR, 1},
      {"INFINITE_JIKI_LEFT TRUE", &INFINITE_JIKI_LEFT, 1},
      {"INFINITE_JIKI_LEFT true", &INFINITE_JIKI_LEFT, 0},
      {"INFINITE_JIKI_LEFT ON", &INFINITE_JIKI_LEFT, 0},
      {"STARTING_STAGE STAGEOPERATABLE", &STARTING_STAGE, 1},
      {"STARTING_STAGE TITLE", &STARTING_STAGE, 2},
      {"STARTING_STAGE STAGE1", &STARTING_STAGE, 3},
      {"STARTING_STAGE STAGE3", &STARTING_STAGE, 5},
      {"STARTING_STAGE STAGE6", &STARTING_STAGE, 8},
      {"STARTING_STAGE ENDING", &STARTING_STAGE, 9},
      {"STARTING_STAGE stage3", &STARTING_STAGE, 2},
      {"STAGE4_MBOSS3 2600", &STAGE4_MBOSS3, 2600},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszLine);
    // Several rows share a setting, so without this a row could pass on the value left by the one
    // before.
    CGVorletConfig::ResetSettings();
    ASSERT_EQ(Read(std::string(c.pszLine) + "\n"), 1);
    EXPECT_EQ(*c.pnSetting, c.nExpected);
  }
}

TEST_F(CGVorletConfigTest, AnUnknownStageWordReplacesAnEarlierStartingStage) {
  STARTING_STAGE = 9;
  ASSERT_EQ(Read("STARTING_STAGE NOWHERE\n"), 1);
  EXPECT_EQ(STARTING_STAGE, 2);
}

TEST_F(CGVorletConfigTest, KeysLookedUpByNameStayInTheTable) {
  CGVorletConfig* pConfig = CGVorletConfig::GetInstance();
  ASSERT_NE(pConfig, nullptr);
  ASSERT_EQ(pConfig->SetFilename(m_folder.Write("system.dat", "CONVERSATION_EVENT OFF\n").c_str()), 1);
  ASSERT_EQ(pConfig->ReadFile(), 1);
  EXPECT_STREQ(CGVorletConfig::GetInstance()->GetValue("CONVERSATION_EVENT"), "OFF");
  // An absent key gives an empty string, not null.
  EXPECT_STREQ(CGVorletConfig::GetInstance()->GetValue("BACKBALL_SHIFTMODE"), "");
}

TEST_F(CGVorletConfigTest, AMissingFileFailsWithTheReadersChain) {
  CGVorletConfig* pConfig = CGVorletConfig::GetInstance();
  ASSERT_EQ(pConfig->SetFilename("Resource/none.dat"), 1);
  EXPECT_EQ(pConfig->ReadFile(), 0);
  // The innermost failure is logged first, and each caller then adds its own line, so the order
  // matters.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::Open : ファイル[Resource/none.dat]を開けませんでした。\n"
            "[error] CGEZConfig::ReadFile : ファイルを開けませんでした。\n"
            "[error] CGVorletConfig::ReadFile : ファイルの読み込みに失敗しました。\n"
            "[error] CGEZConfig::ReadFile : ファイルの読み込みに失敗しました。\n");
}

// The shipped file names every setting at its built-in value.
TEST_F(CGVorletConfigTest, TheGamesFileHoldsEveryKeyAtItsDefault) {
  // A value that is no setting's default: a key the file lacked would leave it standing and fail
  // the comparison below.
  for (const SettingRow& row : kSettings) *row.pnValue = -12345;
  CGVorletConfig config;
  ASSERT_EQ(config.ReadFile(VORLET_DATA_DIR "/Resource/system.dat"), 1);
  for (const SettingRow& row : kSettings) {
    EXPECT_STRNE(config.GetValue(row.pszKey), "") << row.pszKey;
    EXPECT_EQ(*row.pnValue, row.nDefault) << row.pszKey;
  }
  EXPECT_STREQ(config.GetValue("CONVERSATION_EVENT"), "ON");
  EXPECT_STREQ(config.GetValue("BACKBALL_SHIFTMODE"), "FALSE");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

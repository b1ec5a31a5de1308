/*
 * Checks how the configuration object loads its file: which blocks and switches it accepts, and
 * what it logs when the syntax is wrong. A test writes the file's bytes into a temporary folder,
 * loads them through the shared instance and compares the settings and the error log. Because the
 * instance is shared, it is released after each test and between the cases of a table. Error lines
 * run from the innermost function that failed out to LoadConfig, so their order is part of what is
 * checked.
 */
#include "foundation/CGSystemConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"

namespace {

struct Settings {
  const char* pszPath;
  int nForce16bit;
  int nGDIText;
  int nFullScreen;
  int nStencilDepth16bit;
};

class CGSystemConfigTest : public CErrorLogTest {
 protected:
  // The instance goes first, while what the base fixture set up is still in place.
  void TearDown() override {
    CGSystemConfig::ReleaseInstance();
    CErrorLogTest::TearDown();
  }

  int Load(const std::string& bytes) {
    return CGSystemConfig::GetInstance()->LoadConfig(m_folder.Write("Vorlet.cfg", bytes).c_str());
  }

  static void ExpectSettings(const Settings& expected) {
    CGSystemConfig* pConfig = CGSystemConfig::GetInstance();
    // Held in a local so that the text stays alive for the comparison below. A path that was not
    // set has no text and is compared as "(none)".
    const CGString strPath = pConfig->GetPath();
    EXPECT_STREQ(strPath.GetString() ? strPath.GetString() : "(none)", expected.pszPath);
    EXPECT_EQ(pConfig->GetForce16bit(), expected.nForce16bit);
    EXPECT_EQ(pConfig->GetGDIText(), expected.nGDIText);
    EXPECT_EQ(pConfig->GetFullScreen(), expected.nFullScreen);
    EXPECT_EQ(pConfig->GetStencilDepth16bit(), expected.nStencilDepth16bit);
  }
};

TEST_F(CGSystemConfigTest, BlocksSetThePathAndTheSwitches) {
  struct Case {
    const char* pszName;
    const char* pszFile;
    Settings expected;
  };
  // Blocks and statements need neither line breaks nor blanks, and settings that are not named
  // stay 0. In the skipped blocks braces nest, and the quoted '}' must not close the block; if it
  // did, the FullScreen inside or the stray brace would disturb what follows.
  const Case kCases[] = {
      {"no block at all", "# nothing here\n", {"(none)", 0, 0, 0, 0}},
      {"every switch on",
       "ScreenSettings { Force16bit = TRUE GDIText = TRUE FullScreen = TRUE StencilDepth16bit = TRUE }\n",
       {"(none)", 1, 1, 1, 1}},
      {"the last statement wins", "ScreenSettings\n{\n FullScreen = TRUE\n FullScreen = FALSE\n}\n",
       {"(none)", 0, 0, 0, 0}},
      {"no blanks needed", "ScreenSettings{GDIText=TRUE}", {"(none)", 0, 1, 0, 0}},
      {"a quoted path keeps its slashes", "DoGA_LSeries_Settings { Path = 'Resource/DoGA L2' }\n",
       {"Resource/DoGA L2", 0, 0, 0, 0}},
      {"an unquoted path of one word", "DoGA_LSeries_Settings { Path = C:\\DoGA\\L2 }\n", {"C:\\DoGA\\L2", 0, 0, 0, 0}},
      {"other blocks are skipped whole",
       "TrrigerSettings { Trriger ( Shot ) = ( 0 , Z ) }\nOther { { FullScreen = TRUE } '}' }\n"
       "ScreenSettings { StencilDepth16bit = TRUE }\n",
       {"(none)", 0, 0, 0, 1}},
      {"blocks in either order", "ScreenSettings { Force16bit = TRUE }\nDoGA_LSeries_Settings { Path = Parts }\n",
       {"Parts", 1, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    // Without a new instance, switches turned on by one case would still be on in the next.
    CGSystemConfig::ReleaseInstance();
    EXPECT_EQ(Load(c.pszFile), 1);
    ExpectSettings(c.expected);
  }
  // Checked once after the loop: none of the cases may have logged an error.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGSystemConfigTest, TheGamesFileLoads) {
  // The folder macro is a string literal that the compiler joins with the file name.
  ASSERT_EQ(CGSystemConfig::GetInstance()->LoadConfig(VORLET_DATA_DIR "/Vorlet.cfg"), 1);
  ExpectSettings({"Resource/DoGA", 0, 0, 0, 0});
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGSystemConfigTest, SyntaxErrorsFailWithTheirChain) {
  struct Case {
    const char* pszName;
    const char* pszFile;
    const char* pszLines;
  };
  // The two lines that LoadConfig itself adds, which end the log of each case in this table.
  const char kTail[] =
      "[error] CGSystemConfig::LoadConfig : スクリプトの処理に失敗しました。\n"
      "[error] CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n";
  const Case kCases[] = {
      {"lower-case true", "ScreenSettings\n{\n  FullScreen = true\n}\n",
       "[error] CMIRKAN2::GetBool : [3]行目 TRUE/FALSE が予想される所に[true]が記述されています。\n"
       "[error] CGConfigReader::ExecScreenSettings : FullScreen 設定に失敗しました。\n"
       "[error] CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n"},
      {"missing equals sign", "ScreenSettings {\n GDIText\n TRUE }\n",
       "[error] CGConfigReader::OnScreenSettingsGDIText : 3行目 '=' がありません。\n"
       "[error] CGConfigReader::ExecScreenSettings : GDIText 設定に失敗しました。\n"
       "[error] CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n"},
      {"unknown keyword", "\nScreenSettings {\n  Windowed = TRUE\n}\n",
       "[error] CGConfigReader::ExecScreenSettings : 3行目 不正なコマンド [Windowed] が指定されています。\n"
       "[error] CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n"},
      {"an unquoted path stops at its slash", "DoGA_LSeries_Settings {\n Path = Resource/DoGA\n}\n",
       "[error] CGConfigReader::ExecDoGA_LSeries_Settings : 2行目 不正なコマンド [/] が指定されています。\n"
       "[error] CGConfigReader::Exec : DoGA_LSeries_Settings ブロックの処理中にエラーが発生しました。\n"},
      {"path without equals sign", "DoGA_LSeries_Settings {\n Path 'x'\n}\n",
       "[error] CGConfigReader::OnDoGA_LSeries_SettingsPath : 2行目 '=' がありません。\n"
       "[error] CGConfigReader::ExecDoGA_LSeries_Settings : Path 設定に失敗しました。\n"
       "[error] CGConfigReader::Exec : DoGA_LSeries_Settings ブロックの処理中にエラーが発生しました。\n"},
      {"an empty quoted token", "ScreenSettings { '' }\n",
       "[error] CGConfigReader::ExecScreenSettings : 不正なEOFが検出されました。\n"
       "[error] CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n"},
      {"a block without its brace", "DoGA_LSeries_Settings Path = 'x'\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CGSystemConfig::ReleaseInstance();
    EXPECT_EQ(Load(c.pszFile), 0);
    EXPECT_EQ(ErrorLog(), std::string(c.pszLines) + kTail);
    // Opening the log again empties it, so the next case is compared with its own lines only.
    m_log.Open();
  }
}

TEST_F(CGSystemConfigTest, ValuesReadBeforeAnErrorStaySet) {
  // Loading does not roll back: FullScreen was read before the bad value and stays 1 although the
  // load returns 0.
  EXPECT_EQ(Load("ScreenSettings { FullScreen = TRUE GDIText = maybe }\n"), 0);
  ExpectSettings({"(none)", 0, 0, 1, 0});
}

TEST_F(CGSystemConfigTest, AMissingFileFails) {
  EXPECT_EQ(CGSystemConfig::GetInstance()->LoadConfig("no-such.cfg"), 0);
  // The reader that could not open the file logs first, followed by two lines from LoadConfig.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::Open : ファイル[no-such.cfg]を開けませんでした。\n"
            "[error] CGSystemConfig::LoadConfig : ファイルの読み込みに失敗しました。\n"
            "[error] CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n");
}

}  // namespace

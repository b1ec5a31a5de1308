/*
 * Tests how CGEZConfig reads files of keys and values, looks values up, saves them and reports
 * failures. The tests write small files into the fixture's folder, run a config on them and
 * compare the values, the saved bytes or the error log with exact expected text. Calls that
 * succeed return 1 and calls that fail return 0. Most tests also check the log at the end, so an
 * unexpected error line fails a test whose values are right.
 */
#include "foundation/CGEZConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestFolder.h"

namespace {

class CGEZConfigTest : public CErrorLogTest {
 protected:
  // Returns the path, ready to be passed to ReadFile. The name is fixed, so a second call in the
  // same test writes to the same path.
  std::string WriteFile(const std::string& bytes) { return m_folder.Write("keys.dat", bytes); }
};

// Each row is read by a fresh config, so no key carries over from the row before. An expected ""
// means that the key has no value, whether it stood alone on its line or was missing from the
// file.
TEST_F(CGEZConfigTest, LinesGiveKeysAndValues) {
  struct Case {
    const char* pszName;
    const char* pszFile;
    std::vector<std::pair<const char*, const char*>> values;
  };
  const Case kCases[] = {
      {"key, value and comment", "SCREEN_WIDTH 800 # pixels\n", {{"SCREEN_WIDTH", "800"}}},
      {"a key alone stores nothing", "BGM_SWITCH\n", {{"BGM_SWITCH", ""}}},
      {"the equals sign is the value", "BGM_SWITCH = ON\n", {{"BGM_SWITCH", "="}}},
      {"quoted value keeps its blank", "NAME 'two words'\n", {{"NAME", "two words"}}},
      {"a number ends at the first other character", "SCREEN_WIDTH 1024x768\n", {{"SCREEN_WIDTH", "1024"}}},
      {"hexadecimal number", "COLOUR 0xFF80zz\n", {{"COLOUR", "0xFF80"}}},
      {"a word may hold a minus sign", "LIVES -2\n", {{"LIVES", "-2"}}},
      {"the last line of a key wins", "A first\nB other\nA second\n", {{"A", "second"}, {"B", "other"}}},
      {"further tokens are ignored", "A one two three\n", {{"A", "one"}}},
      {"tabs, blank and comment lines", "\n# A 1\n\tA\t2\t\n   \n", {{"A", "2"}}},
      {"windows line ends", "A 1\r\nB 2\r\n", {{"A", "1"}, {"B", "2"}}},
      {"keys are case-sensitive", "key 1\n", {{"key", "1"}, {"KEY", ""}}},
      {"last line without line feed", "A 7", {{"A", "7"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CGEZConfig config;
    // A failed read ends the whole test, since the values below would mean nothing; a wrong value
    // is only recorded, so the other keys and rows are still checked.
    ASSERT_EQ(config.ReadFile(WriteFile(c.pszFile).c_str()), 1);
    for (const auto& [pszKey, pszValue] : c.values) EXPECT_STREQ(config.GetValue(pszKey), pszValue) << pszKey;
  }
  // Checked once for all rows: even a key without a value or with surplus tokens logs nothing.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGEZConfigTest, UnknownKeysReadAsTheEmptyTextNeverNull) {
  CGEZConfig config;
  // Callers may use the result as text without a null check, even when the key itself is null.
  ASSERT_NE(config.GetValue(nullptr), nullptr);
  EXPECT_STREQ(config.GetValue(nullptr), "");
  EXPECT_STREQ(config.GetValue("NEVER_READ"), "");
}

TEST_F(CGEZConfigTest, ReadingAddsToTheTableUntilInitialize) {
  CGEZConfig config;
  ASSERT_EQ(config.ReadFile(m_folder.Write("one.dat", "A 1\nB 2\n").c_str()), 1);
  // B stands in both files and the later one wins, while A from the first file stays.
  ASSERT_EQ(config.ReadFile(m_folder.Write("two.dat", "B 3\nC 4\n").c_str()), 1);
  EXPECT_STREQ(config.GetValue("A"), "1");
  EXPECT_STREQ(config.GetValue("B"), "3");
  EXPECT_STREQ(config.GetValue("C"), "4");
  // The name is set just before Initialize so that the failing ReadFile below proves the stored
  // name was cleared along with the table.
  ASSERT_EQ(config.SetFilename("name.dat"), 1);
  ASSERT_EQ(config.Initialize(), 1);
  EXPECT_STREQ(config.GetValue("A"), "");
  EXPECT_EQ(config.ReadFile(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGEZConfig::ReadFile : ファイル名が指定されていません。\n");
}

// The keys before the line stay; the keys after it are not read, and the file fails.
TEST_F(CGEZConfigTest, AnUnclosedQuoteFailsTheFile) {
  CGEZConfig config;
  EXPECT_EQ(config.ReadFile(WriteFile("A 1\nB 'open\nC 3\n").c_str()), 0);
  EXPECT_STREQ(config.GetValue("A"), "1");
  EXPECT_STREQ(config.GetValue("B"), "");
  EXPECT_STREQ(config.GetValue("C"), "");
  // The tokenizer reports first, then the line reader adds its own line and quotes the text that
  // failed. The match is exact, so the order of the messages and the doubled line feed at the end
  // count too.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::TokenDivide : 文字列が１行内で閉じていません。\n"
            "[error] CLineRead::Read : トークン分割に失敗しました。\n"
            "[error] CLineRead::Read :  → B 'open\n\n");
}

TEST_F(CGEZConfigTest, ReadsTheStoredFileName) {
  CGEZConfig config;
  // ReadFile without an argument takes the name stored here.
  ASSERT_EQ(config.SetFilename(WriteFile("A 1\n").c_str()), 1);
  EXPECT_EQ(config.ReadFile(), 1);
  EXPECT_STREQ(config.GetValue("A"), "1");
}

TEST_F(CGEZConfigTest, SavingWritesTheKeysSortedByByte) {
  CGEZConfig config;
  ASSERT_EQ(config.ReadFile(WriteFile("# comment\nb 2\nB 1\n\na 'x y'\nC 3\n").c_str()), 1);
  ASSERT_EQ(config.SetFilename(m_folder.Path("saved.dat").c_str()), 1);
  ASSERT_EQ(config.SaveFile(), 1);
  // Byte order puts capitals before small letters: B (0x42), C (0x43), a (0x61), b (0x62). The
  // comment, the blank line and the quotes around x y are not written back.
  EXPECT_EQ(CTestFolder::Read(m_folder.Path("saved.dat")), "B 1\nC 3\na x y\nb 2\n");

  // Only keys whose condition is "Save" are written unless all of them are asked for.
  ASSERT_EQ(config.SetKeywordCondition("C", "Keep"), 1);
  // B, a and b never had a condition set and are still written, so a key read from a file starts
  // out as "Save".
  ASSERT_EQ(config.SaveFile(0), 1);
  EXPECT_EQ(CTestFolder::Read(m_folder.Path("saved.dat")), "B 1\na x y\nb 2\n");
  // With 1 as the second argument C is written in spite of its condition, and the name given here
  // is used instead of the stored one.
  ASSERT_EQ(config.SaveFile(m_folder.Path("all.dat").c_str(), 1), 1);
  EXPECT_EQ(CTestFolder::Read(m_folder.Path("all.dat")), "B 1\nC 3\na x y\nb 2\n");
  EXPECT_EQ(ErrorLog(), "");
}

// A name written as the game writes its names ('\' between folders) saves where reading it finds it.
TEST_F(CGEZConfigTest, SavingTakesTheNameAsReadingDoes) {
  // The folder has to exist beforehand: saving into a missing one fails, as
  // FailuresWriteTheirLines shows.
  ASSERT_TRUE(std::filesystem::create_directory(m_folder.Path("sub")));
  const std::string strName = m_folder.Path("sub") + "\\saved.dat";
  CGEZConfig config;
  ASSERT_EQ(config.ReadFile(WriteFile("A 1\n").c_str()), 1);
  ASSERT_EQ(config.SaveFile(strName.c_str(), 1), 1);
  // Read back with '/' to prove that the file lies inside sub, and is not a file in the outer
  // folder with a backslash in its name.
  EXPECT_EQ(CTestFolder::Read(m_folder.Path("sub/saved.dat")), "A 1\n");
  // A second config, so the value can only have come from the saved file.
  CGEZConfig reread;
  EXPECT_EQ(reread.ReadFile(strName.c_str()), 1);
  EXPECT_STREQ(reread.GetValue("A"), "1");
  EXPECT_EQ(ErrorLog(), "");
}

// Each row makes one call that must return 0 and compares the complete log. Where calls are
// nested, the innermost failure logs first: reading a missing stored file gives the line reader's
// message, then that of the read by name, then that of the read without an argument.
TEST_F(CGEZConfigTest, FailuresWriteTheirLines) {
  struct Case {
    const char* pszName;
    // A plain function pointer takes only lambdas without captures, so the folder is handed in as
    // a parameter.
    int (*pfnRun)(CGEZConfig&, const std::string& folder);
    const char* pszLines;
  };
  const Case kCases[] = {
      {"read null name", [](CGEZConfig& c, const std::string&) { return c.ReadFile(nullptr); },
       "[error] CGEZConfig::ReadFile : ファイル名に NULL が指定されました。\n"},
      {"missing file", [](CGEZConfig& c, const std::string&) { return c.ReadFile("no-such.dat"); },
       "[error] CLineRead::Open : ファイル[no-such.dat]を開けませんでした。\n"
       "[error] CGEZConfig::ReadFile : ファイルを開けませんでした。\n"},
      {"missing stored file",
       [](CGEZConfig& c, const std::string&) { return c.SetFilename("no-such.dat") ? c.ReadFile() : 1; },
       "[error] CLineRead::Open : ファイル[no-such.dat]を開けませんでした。\n"
       "[error] CGEZConfig::ReadFile : ファイルを開けませんでした。\n"
       "[error] CGEZConfig::ReadFile : ファイルの読み込みに失敗しました。\n"},
      {"null file name", [](CGEZConfig& c, const std::string&) { return c.SetFilename(nullptr); },
       "[error] CGEZConfig::SetFilename : ファイル名に NULL が指定されました。\n"},
      {"condition of a null key", [](CGEZConfig& c, const std::string&) { return c.SetKeywordCondition(nullptr, "Save"); },
       "[error] CGEZConfig::SetKeywordCondition : 名称に NULL が指定されました。\n"},
      {"null condition", [](CGEZConfig& c, const std::string&) { return c.SetKeywordCondition("A", nullptr); },
       "[error] CGEZConfig::SetKeywordCondition : 状態文字列に NULL が指定されました。\n"},
      {"condition of a key never read", [](CGEZConfig& c, const std::string&) { return c.SetKeywordCondition("A", "Save"); },
       "[error] CGEZConfig::SetKeywordCondition : 指定された名称が不正です。\n"},
      {"save to a null name", [](CGEZConfig& c, const std::string&) { return c.SaveFile(nullptr, 1); },
       "[error] CGEZConfig::SaveFile : ファイル名に NULL が指定されました。\n"},
      {"save without a name", [](CGEZConfig& c, const std::string&) { return c.SaveFile(); },
       "[error] CGEZConfig::SaveFile : ファイル名が指定されていません。\n"
       "[error] CGEZConfig::SaveFile : ファイルの保存に失敗しました。\n"},
      {"save into a missing folder",
       [](CGEZConfig& c, const std::string& folder) {
         // If SetFilename itself failed, the 1 would break the expected 0, so the row cannot pass
         // because of the wrong call.
         return c.SetFilename((folder + "/missing/saved.dat").c_str()) ? c.SaveFile() : 1;
       },
       "[error] CGEZConfig::SaveFile : ファイルを開けませんでした。\n"
       "[error] CGEZConfig::SaveFile : ファイルを保存できませんでした。\n"
       "[error] CGEZConfig::SaveFile : ファイルの保存に失敗しました。\n"},
  };
  // The path of the test folder itself; its "missing" subfolder is not created, which is what
  // makes the last row fail.
  const std::string strFolder = m_folder.Path("");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CGEZConfig config;
    EXPECT_EQ(c.pfnRun(config, strFolder), 0);
    EXPECT_EQ(ErrorLog(), c.pszLines);
    // Starts the log afresh for the next row, whose exact comparison would otherwise include the
    // lines of this one.
    m_log.Open();
  }
}

}  // namespace

/*
 * Checks the text side of the Win32 layer: message boxes that print to stderr when there is no
 * desktop, and the conversion between Shift-JIS and UTF-8 that such output needs. Plain literals
 * here stand for Shift-JIS text, u8 literals for the expected UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "Win32Fixture.h"
#include "platform/win32/TextCodec.h"

namespace {

// u8 literals have type char8_t in C++20 and do not convert to std::string; the bytes are taken
// over unchanged.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

using MessageBoxTest = Win32Fixture;

TEST_F(MessageBoxTest, WithoutADesktopTheBoxGoesToStderrAndReturns) {
  // A null caption prints as "Error".
  struct Case {
    bool withWindow;
    const char* text;
    const char* caption;
    std::string printed;
  } cases[] = {
      {false, "画面モードの初期設定に失敗しました。", "Error", Utf8(u8"Error: 画面モードの初期設定に失敗しました。\n")},
      {true, "ウィンドウの作成に失敗しました。", "バージョン表示", Utf8(u8"バージョン表示: ウィンドウの作成に失敗しました。\n")},
      {false, "text", nullptr, "Error: text\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    HWND owner = c.withWindow ? Create() : nullptr;
    // Capture starts after Create, so output from making the window is not compared.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(owner, c.text, c.caption, MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
  }
}

TEST(TextCodec, ShiftJisAndUtf8ConvertBothWays) {
  struct Case {
    const char* shiftJis;
    std::string utf8;
  } cases[] = {
      {"Pallidorne Quassivers", "Pallidorne Quassivers"},
      // Trail bytes equal to '\' and '{'.
      {"表示 ソ ｛", Utf8(u8"表示 ソ ｛")},
      {"C:\\data\\", "C:\\data\\"},
      {"ＭＳ ゴシック", Utf8(u8"ＭＳ ゴシック")},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Win32_AnsiToUtf8(c.shiftJis), c.utf8);
    EXPECT_EQ(Win32_Utf8ToAnsi(c.utf8.c_str()), c.shiftJis);
  }
}

TEST(TextCodec, BadInputIsReplacedAndTheRestKept) {
  // The literals are split because \x85b would be read as one escape. Only the bad byte becomes
  // U+FFFD, EF BF BD in UTF-8; the b survives.
  EXPECT_EQ(Win32_AnsiToUtf8("a\x85" "b"), "a\xEF\xBF\xBD" "b") << "0x85 is no character";
  EXPECT_EQ(Win32_AnsiToUtf8("ab\x82"), "ab\xEF\xBF\xBD") << "a lead byte cut off";
  // The four bytes are one character and give one question mark.
  EXPECT_EQ(Win32_Utf8ToAnsi("x\xF0\x9F\x98\x80y"), "x?y") << "an emoji has no Shift-JIS form";
  EXPECT_EQ(Win32_AnsiToUtf8(nullptr), "");
}

}  // namespace

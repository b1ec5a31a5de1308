/*
 * Feeds configuration texts to CGDIConfig and compares the trigger map, the semantics map and the
 * exact error lines with tables. Constructing a CReading does the whole run; the tests then look
 * at its result, errors and config. A trigger ties a button from 0 to 31 to a virtual-key code,
 * and a semantics set is a list of up to 32 triggers given by name. The tables also fix what
 * survives an error: statements stored before it stay, and the failing one stores nothing.
 */
#include "media/CGDIConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

// Reads a configuration text as the game does (Initialize, ReadFile, Exec), with an error log of
// its own; "%s" in expected lines stands for the file's path.
struct CReading {
  // The whole reading happens here. The checks are EXPECT because the ASSERT macros return from
  // the function, which a constructor does not allow.
  explicit CReading(const std::string& text) {
    path = folder.Write("Input.cfg", text);
    CGLogFile log;
    log.SetFileName(folder.Path("error.log").c_str());
    log.SetLevel(1);
    // Attached before Initialize, so that errors from all three steps reach this log.
    SetErrorLogFile(&log);
    EXPECT_EQ(config.Initialize(), 1);
    EXPECT_EQ(config.ReadFile(path.c_str()), 1);
    result = config.Exec();
    // The log is a local object, so the global pointer to it must be taken back before the
    // constructor ends, or later errors would go to a destroyed object.
    SetErrorLogFile(nullptr);
    errors = CTestFolder::Read(folder.Path("error.log"));
  }

  // Puts the path in for every "%s", as the temporary folder's name is not known when the tables
  // are written: "%s(4):" becomes the path followed by "(4):".
  std::string Expected(std::string lines) const {
    for (size_t at; (at = lines.find("%s")) != std::string::npos;) lines.replace(at, 2, path);
    return lines;
  }

  // Checks all 32 slots, not just the bound ones. With three triggers bound, slots 3 to 31 must
  // hold button -1 and key 0, the mark of an unused slot.
  void ExpectSemantics(const char* name, const std::vector<DITrigger>& bound) {
    SCOPED_TRACE(name);
    // Ends this helper when the set is not there, so Get is asked only for a name that exists.
    ASSERT_EQ(config.GetSemanticsMap().IsExist(name), 1);
    const DISemantics& set = config.GetSemanticsMap().Get(name);
    for (int i = 0; i < 32; ++i) {
      SCOPED_TRACE(i);
      DITrigger expected = i < static_cast<int>(bound.size()) ? bound[i] : DITrigger{-1, 0};
      EXPECT_EQ(set.aTrigger[i].nButton, expected.nButton);
      EXPECT_EQ(set.aTrigger[i].nKey, expected.nKey);
    }
  }

  CTestFolder folder;
  CGDIConfig config;
  std::string path;
  int result = 0;
  std::string errors;
};

// Exec adds this line after the statement's own error, so an expected text is the detail first and
// this last. Trriger is the keyword as the reader knows it; a block with Trigger in it is refused
// as an unknown command.
const char kTriggerBlockFailed[] =
    "[error] CGDIConfig::Exec : TrrigerSettings ブロックの処理中にエラーが発生しました。\n";
const char kSemanticsBlockFailed[] =
    "[error] CGDIConfig::Exec : InputSemantics ブロックの処理中にエラーが発生しました。\n";

// Several tokens may share a code, as KANA, HANGEUL and HANGUL do with 0x15, so codes are looked
// up by token and not the other way round.
struct KeyCase {
  const char* token;
  int code;
};

// Every key token with its virtual-key code, written out so that a wrong constant shows.
const KeyCase kNamedKeys[] = {
    {"LBUTTON", 0x01},   {"RBUTTON", 0x02},   {"CANCEL", 0x03},     {"MBUTTON", 0x04},
    {"BACK", 0x08},      {"TAB", 0x09},       {"CLEAR", 0x0C},      {"RETURN", 0x0D},
    {"SHIFT", 0x10},     {"CONTROL", 0x11},   {"MENU", 0x12},       {"PAUSE", 0x13},
    {"CAPITAL", 0x14},   {"KANA", 0x15},      {"HANGEUL", 0x15},    {"HANGUL", 0x15},
    {"JUNJA", 0x17},     {"FINAL", 0x18},     {"HANJA", 0x19},      {"KANJI", 0x19},
    {"ESCAPE", 0x1B},    {"CONVERT", 0x1C},   {"NONCONVERT", 0x1D}, {"ACCEPT", 0x1E},
    {"MODECHANGE", 0x1F}, {"SPACE", 0x20},    {"PRIOR", 0x21},      {"NEXT", 0x22},
    {"END", 0x23},       {"HOME", 0x24},      {"LEFT", 0x25},       {"UP", 0x26},
    {"RIGHT", 0x27},     {"DOWN", 0x28},      {"SELECT", 0x29},     {"PRINT", 0x2A},
    {"EXECUTE", 0x2B},   {"SNAPSHOT", 0x2C},  {"INSERT", 0x2D},     {"DELETE", 0x2E},
    {"HELP", 0x2F},      {"LWIN", 0x5B},      {"RWIN", 0x5C},       {"APPS", 0x5D},
    {"NUMPAD0", 0x60},   {"NUMPAD1", 0x61},   {"NUMPAD2", 0x62},    {"NUMPAD3", 0x63},
    {"NUMPAD4", 0x64},   {"NUMPAD5", 0x65},   {"NUMPAD6", 0x66},    {"NUMPAD7", 0x67},
    {"NUMPAD8", 0x68},   {"NUMPAD9", 0x69},   {"MULTIPLY", 0x6A},   {"ADD", 0x6B},
    {"SEPARATOR", 0x6C}, {"SUBTRACT", 0x6D},  {"DECIMAL", 0x6E},    {"DIVIDE", 0x6F},
    {"F1", 0x70},        {"F2", 0x71},        {"F3", 0x72},         {"F4", 0x73},
    {"F5", 0x74},        {"F6", 0x75},        {"F7", 0x76},         {"F8", 0x77},
    {"F9", 0x78},        {"F10", 0x79},       {"F11", 0x7A},        {"F12", 0x7B},
    {"F13", 0x7C},       {"F14", 0x7D},       {"F15", 0x7E},        {"F16", 0x7F},
    {"F17", 0x80},       {"F18", 0x81},       {"F19", 0x82},        {"F20", 0x83},
    {"F21", 0x84},       {"F22", 0x85},       {"F23", 0x86},        {"F24", 0x87},
    {"NUMLOCK", 0x90},   {"SCROLL", 0x91},    {"LSHIFT", 0xA0},     {"RSHIFT", 0xA1},
    {"LCONTROL", 0xA2},  {"RCONTROL", 0xA3},  {"LMENU", 0xA4},      {"RMENU", 0xA5},
    {"ATTN", 0xF6},      {"CRSEL", 0xF7},     {"EXSEL", 0xF8},      {"EREOF", 0xF9},
    {"PLAY", 0xFA},      {"ZOOM", 0xFB},      {"NONAME", 0xFC},     {"PA1", 0xFD},
    {"OEM_CLEAR", 0xFE},
};
// A row dropped or added by accident stops the build, which the loops over the table could not
// notice.
static_assert(sizeof kNamedKeys / sizeof kNamedKeys[0] == 101);

// Puts all tokens into one block, one trigger to a token, and then looks each trigger up by its
// name.
TEST(DIConfigTest, EveryKeyTokenGivesItsVirtualKeyCode) {
  std::vector<std::string> tokens;
  std::vector<int> codes;
  for (const KeyCase& key : kNamedKeys) {
    tokens.push_back(key.token);
    codes.push_back(key.code);
  }
  // Digits and capital letters have their ASCII codes as virtual-key codes. The comma joins both
  // pushes into the one loop statement, which keeps the two lists in step.
  for (char c = '0'; c <= '9'; ++c) tokens.push_back(std::string(1, c)), codes.push_back(c);
  for (char c = 'A'; c <= 'Z'; ++c) tokens.push_back(std::string(1, c)), codes.push_back(c);
  // Small letters give the code of the capital: 'a' becomes 'a' - 'a' + 'A' = 0x41.
  for (char c = 'a'; c <= 'z'; ++c) tokens.push_back(std::string(1, c)), codes.push_back(c - 'a' + 'A');
  // A quoted key is read like a word.
  tokens.push_back("'SPACE'");
  codes.push_back(0x20);

  std::string text = "TrrigerSettings {\n";
  // Names K0, K1 and so on keep the entries apart, and the remainder keeps the button within 0 to
  // 31. There are 101 + 10 + 26 + 26 + 1 = 164 tokens, so the last is K163 with button 163 % 32 =
  // 3.
  for (size_t i = 0; i < tokens.size(); ++i)
    text += "  Trriger ( K" + std::to_string(i) + " ) = ( " + std::to_string(i % 32) + " , " + tokens[i] + " )\n";
  text += "}\n";
  CReading reading(text);
  ASSERT_EQ(reading.result, 1);
  EXPECT_EQ(reading.errors, "");
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(tokens[i]);
    std::string name = "K" + std::to_string(i);
    // Existence comes first: Get is then asked only for names that are in the map.
    ASSERT_EQ(reading.config.GetTriggerMap().IsExist(name.c_str()), 1);
    const DITrigger& trigger = reading.config.GetTriggerMap().Get(name.c_str());
    EXPECT_EQ(trigger.nButton, static_cast<int>(i % 32));
    EXPECT_EQ(trigger.nKey, codes[i]);
  }
}

TEST(DIConfigTest, BrokenTriggerStatementsFailTheBlock) {
  struct Case {
    const char* values;  // the value list of the statement that begins on line 3
    // Holds the statement's own line; the block's closing line is added in the loop.
    const char* errors;
  };
  // Named keys must be in capitals, although single letters are taken in either case. F25 is one
  // past the last function key, 10 is no key although 1 and 0 are, and 32 is one past the last
  // button. A minus sign apart from its digit still makes -1.
  const Case cases[] = {
      {"( 0 , Escape )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ Escape ]が不正です。\n"},
      {"( 0 , escape )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ escape ]が不正です。\n"},
      {"( 0 , F25 )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ F25 ]が不正です。\n"},
      {"( 0 , 10 )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ 10 ]が不正です。\n"},
      {"( 0 , @ )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ @ ]が不正です。\n"},
      {"( 0 , '' )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[  ]が不正です。\n"},
      {"( 0 , 'ZX' )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ ZX ]が不正です。\n"},
      {"( 0 , Ｚ )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。指定されたキー指定文字列[ Ｚ ]が不正です。\n"},
      {"( 32 , Z )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。ボタン番号[ 32 ]が不正です。0から31までを指定してください。\n"},
      {"( - 1 , Z )", "[error] CGDIConfig::OnTrrigerSettingsTrriger : [ 3 ]行目。ボタン番号[ -1 ]が不正です。0から31までを指定してください。\n"},
      {"( 0 Z )", "[error] CMIRKAN2::JudgeToken : %s(4):[,]が予想される所に[Z]が記述されています。\n"},
      {"( 0 , Z", "[error] CMIRKAN2::JudgeToken : %s(5):[)]が予想される所に[}]が記述されています。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    CReading reading(std::string("TrrigerSettings {\n  Trriger ( Good ) = ( 1 , X )\n  Trriger ( Bad ) =\n    ") +
                     c.values + "\n}\n");
    EXPECT_EQ(reading.result, 0);
    EXPECT_EQ(reading.errors, reading.Expected(std::string(c.errors) + kTriggerBlockFailed));
    // The statement before the broken one has been stored already and stays.
    EXPECT_EQ(reading.config.GetTriggerMap().IsExist("Good"), 1);
    EXPECT_EQ(reading.config.GetTriggerMap().IsExist("Bad"), 0);
  }
}

const char kTriggers[] =
    "TrrigerSettings {\n"
    "  Trriger ( Shot ) = ( 0 , Z )\n"
    "  Trriger ( Turn ) = ( 1 , x )\n"
    "  Trriger ( Blade ) = ( 2 , SPACE )\n"
    "}\n";

TEST(DIConfigTest, SemanticsStatements) {
  // The triggers of kTriggers as they must be stored; the small x there becomes the code of X.
  const DITrigger shot{0, 'Z'}, turn{1, 'X'}, blade{2, 0x20};
  std::string many = "Shot";
  for (int i = 1; i < 32; ++i) many += " , Turn";
  struct Case {
    const char* name;
    std::string text;
    int result;
    std::string errors;
    bool stored;  // whether the set P exists, bound as below
    std::vector<DITrigger> bound;
  };
  const std::vector<Case> cases = {
      {"semantics before the triggers", std::string("InputSemantics {\n  Semantics ( P ) = ( Shot , Turn , Blade )\n}\n") + kTriggers,
       1, "", true, {shot, turn, blade}},
      {"empty list", std::string(kTriggers) + "InputSemantics { Semantics ( P ) = ( ) }\n", 1, "", true, {}},
      {"redefinition keeps the last", std::string(kTriggers) +
           "InputSemantics {\n  Semantics ( P ) = ( Shot )\n  Semantics ( P ) = ( Blade , Shot )\n}\n",
       1, "", true, {blade, shot}},
      {"a trigger's last definition counts", "TrrigerSettings {\n  Trriger ( Shot ) = ( 0 , Z )\n  Trriger ( Turn ) = ( 1 , X )\n"
       "  Trriger ( Shot ) = ( 5 , RETURN )\n}\nInputSemantics { Semantics ( P ) = ( Turn , Shot ) }\n",
       1, "", true, {turn, {5, 0x0D}}},
      {"32 triggers", std::string(kTriggers) + "InputSemantics { Semantics ( P ) = ( " + many + " ) }\n", 1, "", true,
       [&] { std::vector<DITrigger> v(32, turn); v[0] = shot; return v; }()},
      {"33 triggers", std::string(kTriggers) + "InputSemantics {\n  Semantics ( P ) = ( " + many + " ,\n Blade ) }\n",
       0,
       std::string("[error] CGDIConfig::OnInputSemantics : [8]行目。トリガは32個までしか指定できません。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"unknown trigger", std::string(kTriggers) + "InputSemantics { Semantics ( P ) = ( Shot , Bomb ) }\n", 0,
       std::string("[error] CGDIConfig::OnInputSemantics : 不正なトリガ名 [Bomb] が指定されています。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"end of file inside the list", std::string(kTriggers) + "InputSemantics {\n  Semantics ( P ) =\n    ( Shot ,\n}",
       0,
       std::string("[error] CGDIConfig::OnInputSemantics : [7]行目。予期せぬEOFが検出されました。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"stray token", std::string(kTriggers) + "InputSemantics {\n  Semantics ( P ) = ( Shot\n    Turn )\n}\n", 0,
       std::string("[error] CGDIConfig::OnInputSemantics : [8]行目。不正な文字列[ Turn ]が指定されています。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"sets stored before an error stay", std::string(kTriggers) +
           "InputSemantics {\n  Semantics ( P ) = ( Turn )\n  Semantics ( Q ) = ( Bomb )\n}\n",
       0,
       std::string("[error] CGDIConfig::OnInputSemantics : 不正なトリガ名 [Bomb] が指定されています。\n") +
           kSemanticsBlockFailed,
       true, {turn}},
      {"missing equals sign", std::string(kTriggers) + "InputSemantics {\n  Semantics ( P ) ( Shot )\n}\n", 0,
       std::string("[error] CMIRKAN2::JudgeToken : %s(7):[=]が予想される所に[(]が記述されています。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"unknown command", std::string(kTriggers) + "InputSemantics {\n  Semantic ( P ) = ( Shot )\n}\n", 0,
       std::string("[error] CGDIConfig::ExecInputSemantics : 7行目 不正なコマンド [Semantic] が指定されています。\n") +
           kSemanticsBlockFailed,
       false, {}},
      {"empty command", std::string(kTriggers) + "InputSemantics {\n  ''\n}\n", 0,
       std::string("[error] CGDIConfig::ExecInputSemantics : 不正なEOFが検出されました。\n") + kSemanticsBlockFailed,
       false, {}},
      {"unknown command among the triggers", "TrrigerSettings {\n  Trigger ( Shot ) = ( 0 , Z )\n}\n", 0,
       std::string("[error] CGDIConfig::ExecTrrigerSettings : 2行目 不正なコマンド [Trigger] が指定されています。\n") +
           kTriggerBlockFailed,
       false, {}},
      {"no input blocks", "ScreenSettings { FullScreen = FALSE }\n", 1, "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CReading reading(c.text);
    EXPECT_EQ(reading.result, c.result);
    EXPECT_EQ(reading.errors, reading.Expected(c.errors));
    // Asked apart from the result, since the two can differ: a set stored ahead of a faulty
    // statement exists although Exec answered 0, and a text without input blocks succeeds without
    // a set.
    EXPECT_EQ(reading.config.GetSemanticsMap().IsExist("P"), c.stored ? 1 : 0);
    if (c.stored) reading.ExpectSemantics("P", c.bound);
  }
}

} // namespace

/*
 * Runs CMIRKAN2 on small script files written to a test folder and checks the tokens, return
 * values and exact error log text. ReadFile fills a token list that every later call addresses by
 * index. TakeInBlockTop then records where the wanted top-level blocks open, and the typed readers
 * turn tokens into values. Those readers return the index of the next token to read, or -1 on
 * failure, so calls can be chained. The last part builds a small reader subclass on these calls
 * and follows one mistake through the error lines it leaves at each level.
 */
#include "foundation/CMIRKAN2.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace {

// The base fixture supplies the folder and the error log that the tests use. Load keeps the path
// of the file it wrote, because some expected log lines contain that path and it is only known at
// run time.
class MirkanTest : public CErrorLogTest {
 protected:
  // Initialize comes first so that the token list starts empty, and the optional token set has to
  // be in place before ReadFile, which does the splitting. The result is that of ReadFile: 1 on
  // success, 0 on failure.
  int Load(CMIRKAN2& reader, const std::string& bytes, const char* set = nullptr) {
    reader.Initialize();
    if (set != nullptr) reader.SetTokenHeader(set);
    m_path = m_folder.Write("test.cfg", bytes);
    return reader.ReadFile(m_path.c_str());
  }

  std::string m_path;
};

// One token as the reader reports it. Type 0 is plain text and type 1 is text that stood in
// quotes, which is how a quoted brace is told from a real one.
struct Token {
  std::string text;
  int line;
  int type;
  bool operator==(const Token& other) const { return text == other.text && line == other.line && type == other.type; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Token.
// A mismatch then prints as, for example, [x y]@3/1 instead of raw bytes.
void PrintTo(const Token& token, std::ostream* out) { *out << "[" << token.text << "]@" << token.line << "/" << token.type; }

// Reads the whole list back through the public calls. GetToken must return i + 1 for every valid
// index, so each test that uses this helper also checks that return value.
std::vector<Token> Tokens(const CMIRKAN2& reader) {
  std::vector<Token> tokens;
  for (int i = 0; i < reader.GetTokenCount(); ++i) {
    CGString text;
    EXPECT_EQ(reader.GetToken(i, text), i + 1);
    tokens.push_back({text.GetString(), reader.GetTokenLine(i), reader.GetTokenType(i)});
  }
  return tokens;
}

TEST_F(MirkanTest, ReadFileNumbersLinesFromOne) {
  CMIRKAN2 reader;
  ASSERT_EQ(Load(reader, "A {\r\n\n  Name = 'x y' # note\n}"), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{
                                {"A", 1, 0}, {"{", 1, 0}, {"Name", 3, 0}, {"=", 3, 0}, {"x y", 3, 1}, {"}", 4, 0}}));
  EXPECT_STREQ(reader.GetFileName().GetString(), m_path.c_str());
  // Six tokens occupy indices 0 to 5, so 6 is the first index past the end. Both lookups answer -1
  // for an index out of range and write nothing to the log.
  EXPECT_EQ(reader.GetTokenType(6), -1);
  EXPECT_EQ(reader.GetTokenLine(-1), -1);

  // A second file without Initialize adds its tokens, numbered from its own first line.
  ASSERT_EQ(reader.ReadFile(m_folder.Write("second.cfg", "B\n").c_str()), 1);
  EXPECT_EQ(reader.GetTokenCount(), 7);
  EXPECT_EQ(reader.GetTokenLine(6), 1);
  reader.Initialize();
  EXPECT_EQ(reader.GetTokenCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// With the default set a "-" is a token of its own. The signed set leaves it inside the word, so
// a-b and -5 each come back whole.
TEST_F(MirkanTest, SignedSetKeepsSignsInTheTokens) {
  CMIRKAN2 reader;
  ASSERT_EQ(Load(reader, "a-b = -5", CMIRKAN2::kSignedTokenHeader), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"a-b", 1, 0}, {"=", 1, 0}, {"-5", 1, 0}}));
}

// An unclosed quote must fail the file: the rest of it would otherwise be dropped silently.
TEST_F(MirkanTest, UnclosedQuoteFailsTheFile) {
  CMIRKAN2 reader;
  EXPECT_EQ(Load(reader, "A {\n  Name = 'x\n}\n"), 0);
  // The tokens before the failed line stand; none of that line's are kept.
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"A", 1, 0}, {"{", 1, 0}}));
  // The log quotes the failed line together with its own line break, and the log entry adds
  // another, hence the two at the end.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::TokenDivide : 文字列が１行内で閉じていません。\n"
            "[error] CLineRead::Read : トークン分割に失敗しました。\n"
            "[error] CLineRead::Read :  →   Name = 'x\n\n");
}

// Tens of thousands of tokens, and texts near the longest a line can hold, fill many of the
// reader's storage blocks: every token keeps its text, line and type, in file order.
TEST_F(MirkanTest, ManyTokensKeepTheirTextsLinesAndTypes) {
  std::string bytes;
  std::vector<Token> expected;
  for (int line = 1; line <= 12000; ++line) {
    const std::string word = "w" + std::to_string(line);
    // Every 700th line gets a 2000-character text, 17 lines in all. The other texts contain a
    // space, so a quoted text split by mistake would shift all the tokens after it.
    const std::string quoted = line % 700 == 0 ? std::string(2000, 'q') : "q " + std::to_string(line);
    bytes += word + " '" + quoted + "' {\r\n";
    expected.push_back({word, line, 0});
    expected.push_back({quoted, line, 1});
    expected.push_back({"{", line, 0});
  }
  CMIRKAN2 reader;
  ASSERT_EQ(Load(reader, bytes), 1);
  EXPECT_EQ(Tokens(reader), expected);
  EXPECT_EQ(ErrorLog(), "");
}

// Tokens already looked at stay as they were; a failed line's tokens are dropped and the next
// file's tokens take their places.
TEST_F(MirkanTest, FilesAddedAfterAFailedLineTakeItsPlaces) {
  CMIRKAN2 reader;
  ASSERT_EQ(Load(reader, "A {\n"), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"A", 1, 0}, {"{", 1, 0}}));
  EXPECT_EQ(reader.ReadFile(m_folder.Write("second.cfg", "b\nc d 'open\n").c_str()), 0);
  EXPECT_EQ(reader.GetTokenCount(), 3);
  ASSERT_EQ(reader.ReadFile(m_folder.Write("third.cfg", "\n'e f' }\n").c_str()), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"A", 1, 0}, {"{", 1, 0}, {"b", 1, 0}, {"e f", 2, 1}, {"}", 2, 0}}));
}

TEST_F(MirkanTest, MissingFileFails) {
  CMIRKAN2 reader;
  reader.Initialize();
  EXPECT_EQ(reader.ReadFile(CGString(m_folder.Path("none.cfg").c_str())), 0);
  EXPECT_EQ(ErrorLog(), "[error] CLineRead::Open : ファイル[" + m_folder.Path("none.cfg") + "]を開けませんでした。\n");
}

// The base class Exec lists the tokens counted from 1, with the number right-aligned to eight
// columns, although the indices used by the other calls start at 0.
TEST_F(MirkanTest, ExecPrintsEveryToken) {
  CMIRKAN2 reader;
  ASSERT_EQ(Load(reader, "A\n 'b c'\n"), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(reader.Exec(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "       1 : [A]\n       2 : [b c]\n");
}

// A reader's subclass reads the block index through the protected member.
class CIndexProbe : public CMIRKAN2 {
 public:
  // Get answers 0 for a name that was not recorded. That cannot be confused with a real entry
  // here, because the block name comes before its brace and the brace is therefore at index 1 or
  // higher.
  int Start(const char* name) { return m_hashBlockIndex.Get(name); }
};

const std::string kTooFar = "[error] CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。\n";
// The search for a closing brace runs until GetToken fails past the last token, so the GetToken
// line always precedes the line of the search itself.
const std::string kNoClose = kTooFar + "[error] MIRKAN2::GetCloseBraceIndex : トークン取得に失敗しました。\n";

TEST_F(MirkanTest, TakeInBlockTop) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<const char*> wanted;
    // With 1, every wanted block has to be found. Each missing one gets its own log line, in the
    // order of the wanted list, so B, A, C against a file holding only A reports B and then C.
    // With 0, missing blocks are accepted silently.
    int required;
    int result;
    // The index is the position after the name, recorded before the block is checked. That is why
    // "A = 3" fails and still leaves A at 1. In "A { 1 } B { } A { 2 }" the braces of A are at 1
    // and 8, and the later one replaces the earlier.
    std::map<std::string, int> index;  // block name -> index of its "{"
    std::string log;
  };
  // Only names at the top level count. In "X { A { } '}' { B } } A { }" the block X is skipped up
  // to its own brace at 9, so the inner A and B are not recorded and the outer A gives 11.
  // Skipping relies on the token type, since the quoted brace at 5 would otherwise end a level too
  // early.
  const Case cases[] = {
      {"blocks in any order", "B { x } A { y }", {"A", "B"}, 0, 1, {{"A", 5}, {"B", 1}}, ""},
      {"the second of two blocks wins", "A { 1 } B { } A { 2 }", {"A", "B"}, 0, 1, {{"A", 8}, {"B", 5}}, ""},
      {"nested braces", "A { { } { { } } x } B { }", {"A", "B"}, 0, 1, {{"A", 1}, {"B", 11}}, ""},
      {"quoted braces do not count", "A { '}' '{' } B { }", {"B"}, 0, 1, {{"B", 6}}, ""},
      {"unwanted block skipped whole", "X { A { } '}' { B } } A { }", {"A", "B"}, 0, 1, {{"A", 11}}, ""},
      {"text outside blocks ignored", "junk 5 A { } more", {"A"}, 0, 1, {{"A", 3}}, ""},
      {"quoted name matches", "'A' { }", {"A"}, 0, 1, {{"A", 1}}, ""},
      {"quoted brace at top level opens nothing", "'{' A { }", {"A"}, 0, 1, {{"A", 2}}, ""},
      {"names are case-sensitive", "a { }", {"A"}, 0, 1, {}, ""},
      {"unwanted block unclosed", "X { A { }", {"A"}, 0, 0, {},
       kNoClose + "[error] CMIRKAN2::TakeInBlockTop : 閉じブレースを検出できませんでした。\n"},
      {"wanted block unclosed", "A { x", {"A"}, 0, 0, {{"A", 1}}, kNoClose},
      {"wanted name without a block", "A = 3", {"A"}, 0, 0, {{"A", 1}}, ""},
      {"wanted name last", "A", {"A"}, 0, 0, {{"A", 1}}, ""},
      {"required blocks present", "A { } B { }", {"A", "B"}, 1, 1, {{"A", 1}, {"B", 4}}, ""},
      {"required blocks missing", "A { }", {"B", "A", "C"}, 1, 0, {{"A", 1}},
       "[error] CMIRKAN2::TakeInBlockTop : ブロック[B]が存在しません。\n"
       "[error] CMIRKAN2::TakeInBlockTop : ブロック[C]が存在しません。\n"},
      {"optional blocks missing", "A { }", {"B"}, 0, 1, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Open();  // a fresh error log per case
    CIndexProbe reader;
    ASSERT_EQ(Load(reader, c.file), 1);
    DPtrArray<CGString> wanted;
    for (const char* name : c.wanted) wanted.Add(CGString(name));
    EXPECT_EQ(reader.TakeInBlockTop(wanted, c.required), c.result);
    // All four names are asked for in each case, so a block recorded by mistake shows up as well
    // as a missing one. X is in no wanted list and must stay unknown.
    for (const char* name : {"A", "B", "C", "X"}) {
      SCOPED_TRACE(name);
      auto entry = c.index.find(name);
      EXPECT_EQ(reader.IsBlockExist(name), entry != c.index.end() ? 1 : 0);
      EXPECT_EQ(reader.IsBlockExist(CGString(name)), entry != c.index.end() ? 1 : 0);
      EXPECT_EQ(reader.Start(name), entry != c.index.end() ? entry->second : 0);
    }
    EXPECT_EQ(ErrorLog(), c.log);
  }
}

TEST_F(MirkanTest, GetCloseBraceIndex) {
  CMIRKAN2 reader;
  // The tokens are A at 0, the first block from 1 to 3, and the second from 4 to 8 with a quoted
  // brace at 5 and an inner block at 6 and 7. The two quoted braces follow at 9 and 10.
  ASSERT_EQ(Load(reader, "A { 1 } { '}' { } } '{' '}'"), 1);
  EXPECT_EQ(reader.GetCloseBraceIndex(1), 3);
  EXPECT_EQ(reader.GetCloseBraceIndex(4), 8);
  EXPECT_EQ(reader.GetCloseBraceIndex(6), 7);
  // A start that is not an opening brace, or is outside the list, gives -1 without a log line.
  // Only a block that opens and is not closed is reported.
  EXPECT_EQ(reader.GetCloseBraceIndex(0), -1);
  EXPECT_EQ(reader.GetCloseBraceIndex(-3), -1);
  EXPECT_EQ(reader.GetCloseBraceIndex(20), -1);
  EXPECT_EQ(ErrorLog(), "");
  // A quoted "{" still opens when it is where a block must start; the quoted "}" never closes.
  EXPECT_EQ(reader.GetCloseBraceIndex(9), -1);
  EXPECT_EQ(ErrorLog(), kNoClose);
}

// Selects which reader the switch in the test calls, so that one table can cover them all.
enum Kind { kTokenReader, kInt, kFloat, kHex, kBool, kRndInt, kRndFloat, kRndBool, kIsToken, kJudgeToken };

struct ReaderCase {
  const char* name;
  const char* file;
  Kind kind;
  int start;
  // The index expected back, or -1 on failure. It shows how many tokens were used:
  // "rnd(-1,-2,-0x3)" splits into 11 tokens with the default set, and the same form with signs
  // inside the numbers into 8.
  int next;
  // The fractions used are exact in binary, such as 0.25 and 2.5, so comparing floats widened to
  // double needs no tolerance.
  std::vector<double> values;  // the value, or base, range and offset
  std::string log;             // "@" stands for the file's path
  const char* set = nullptr;
};

TEST_F(MirkanTest, TypedReaders) {
  const std::string kJudge = "[error] CMIRKAN2::JudgeToken : @(1):";
  const ReaderCase cases[] = {
      {"int", "42", kInt, 0, 1, {42}, ""},
      {"int after a keyword", "Width = 800", kInt, 2, 3, {800}, ""},
      {"int with a sign token", "- 12", kInt, 0, 2, {-12}, ""},
      {"negative hex", "-0x10", kInt, 0, 2, {-16}, ""},
      {"hex keeps its bits", "0xFF000000", kInt, 0, 1, {-16777216}, ""},
      {"hex beyond 32 bits", "0x123456789", kInt, 0, 1, {-1}, ""},
      {"negated hex colour", "- 0xFFFFFFFF", kInt, 0, 2, {1}, ""},
      {"fraction cut", "7.9", kInt, 0, 1, {7}, ""},
      {"decimal saturates", "2147483648", kInt, 0, 1, {2147483647}, ""},
      {"negative decimal saturates", "- 99999999999", kInt, 0, 2, {-2147483647}, ""},
      {"word reads as 0", "abc", kInt, 0, 1, {0}, ""},
      {"sign inside the token", "-12", kInt, 0, 1, {-12}, "", CMIRKAN2::kSignedTokenHeader},
      {"hex after a sign inside the token", "-0x10", kInt, 0, 1, {0}, "", CMIRKAN2::kSignedTokenHeader},
      {"sign alone at the end", "-", kInt, 0, -1, {-5}, kTooFar},
      {"float", "2.5", kFloat, 0, 1, {2.5}, ""},
      {"float with a sign token", "- 2.5", kFloat, 0, 2, {-2.5}, ""},
      {"float from a leading dot", ".25", kFloat, 0, 1, {0.25}, ""},
      {"float has no exponent token", "1e5", kFloat, 0, 1, {1}, ""},
      {"float sign inside the token", "-0.5", kFloat, 0, 1, {-0.5}, "", CMIRKAN2::kSignedTokenHeader},
      {"float of hex reads 0", "0x10", kFloat, 0, 1, {0}, ""},
      {"float of a word reads 0", "inf", kFloat, 0, 1, {0}, ""},
      {"hex int", "0x10", kHex, 0, 1, {16}, ""},
      {"hex int colour", "0x80FF0000", kHex, 0, 1, {static_cast<double>(static_cast<int>(0x80FF0000u))}, ""},
      {"hex int of a decimal truncates", "7.9", kHex, 0, 1, {7}, ""},
      {"hex int takes no sign token", "- 5", kHex, 0, 1, {0}, ""},
      {"hex int of a negative decimal", "-7.9", kHex, 0, 1, {-7}, "", CMIRKAN2::kSignedTokenHeader},
      {"hex int saturates", "3000000000", kHex, 0, 1, {2147483647}, ""},
      {"bool TRUE", "TRUE", kBool, 0, 1, {1}, ""},
      {"bool FALSE", "x = FALSE", kBool, 2, 3, {0}, ""},
      {"bool quoted", "'TRUE'", kBool, 0, 1, {1}, ""},
      {"bool lower case", "\n true", kBool, 0, -1, {-5},
       "[error] CMIRKAN2::GetBool : [2]行目 TRUE/FALSE が予想される所に[true]が記述されています。\n"},
      {"rnd int plain", "5", kRndInt, 0, 1, {5, 0, 0}, ""},
      {"rnd int", "rnd ( 1 , 2 , 3 )", kRndInt, 0, 8, {1, 2, 3}, ""},
      {"rnd int signs", "rnd(-1,-2,-0x3)", kRndInt, 0, 11, {-1, -2, -3}, ""},
      {"rnd int signed set", "rnd(-1,-2,-3)", kRndInt, 0, 8, {-1, -2, -3}, "", CMIRKAN2::kSignedTokenHeader},
      {"rnd without parenthesis", "rnd [ 1", kRndInt, 0, -1, {}, kJudge + "[(]が予想される所に[[]が記述されています。\n"},
      {"rnd with two values", "rnd ( 1 , 2 )", kRndInt, 0, -1, {}, kJudge + "[,]が予想される所に[)]が記述されています。\n"},
      {"rnd cut short", "rnd ( 1 , 2 , 3", kRndInt, 0, -1, {},
       kTooFar + "[error] CMIRKAN2::JudgeToken : トークンの取得に失敗しました。\n"},
      {"RND is no keyword", "RND ( 1 , 2 , 3 )", kRndInt, 0, 1, {0, 0, 0}, ""},
      {"rnd float plain", "- 3.5", kRndFloat, 0, 2, {-3.5, 0, 0}, ""},
      {"rnd float", "rnd ( 0.5 , - 1.5 , 2 )", kRndFloat, 0, 9, {0.5, -1.5, 2}, ""},
      {"rnd bool plain", "TRUE", kRndBool, 0, 1, {1, 0, 0}, ""},
      {"rnd bool", "rnd ( FALSE , TRUE )", kRndBool, 0, 6, {0, 1, 0}, ""},
      {"rnd bool of a number", "rnd ( FALSE , 1 )", kRndBool, 0, -1, {},
       "[error] CMIRKAN2::GetBool : [1]行目 TRUE/FALSE が予想される所に[1]が記述されています。\n"},
      {"token", "a 'b c'", kTokenReader, 1, 2, {}, ""},
      {"token past the end", "a", kTokenReader, 1, -1, {}, kTooFar},
      {"token before the start", "a", kTokenReader, -1, -1, {},
       "[error] CMIRKAN2::GetToken : 指定されたインデックスが負です。\n"},
      {"is token", "x = 1", kIsToken, 1, 2, {}, ""},
      {"is not token", "x = 1", kIsToken, 0, -1, {}, ""},
      {"judge token", "x = 1", kJudgeToken, 1, 2, {}, ""},
      {"judge wrong token", "x : 1", kJudgeToken, 1, -1, {}, kJudge + "[=]が予想される所に[:]が記述されています。\n"},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Open();
    CMIRKAN2 reader;
    ASSERT_EQ(Load(reader, c.file, c.set), 1);
    // The starting values of -5 show whether a failed read touches its output: a lone "-" or a
    // lower-case true must leave -5 in place.
    int intValue = -5;
    float floatValue = -5.0f;
    CGRandomInt rndInt(-5, -5, -5);
    CGRandomFloat rndFloat(-5.0f, -5.0f, -5.0f);
    CGRandomBool rndBool(-5, -5, -5);
    // A failed GetToken has to empty the string it was given, so the text must not be empty
    // beforehand.
    CGString text("junk");
    std::vector<double> values;
    // No case expects -2, so a kind without a branch in the switch would fail the test.
    int next = -2;
    switch (c.kind) {
      case kTokenReader:
        next = reader.GetToken(c.start, text);
        break;
      case kInt:
        // A leading "-" token is used up as a sign, so "- 12" ends at index 2. Decimals saturate
        // at 2147483647 before the sign is applied, which makes "- 99999999999" come out as
        // -2147483647. Hex keeps its 32 bits instead: 0xFF000000 is -16777216, and "- 0xFFFFFFFF"
        // negates -1 to 1.
        next = reader.GetInt(c.start, intValue);
        values = {static_cast<double>(intValue)};
        break;
      case kFloat:
        // Reading stops at the first character that does not fit a plain decimal, so 1e5 gives 1
        // and 0x10 gives 0. The whole token is still used up.
        next = reader.GetFloat(c.start, floatValue);
        values = {floatValue};
        break;
      case kHex:
        // Unlike GetInt, this reader takes no separate sign token: "- 5" reads the "-" itself as 0
        // and moves on by one.
        next = reader.GetHexInt(c.start, intValue);
        values = {static_cast<double>(intValue)};
        break;
      case kBool:
        next = reader.GetBool(c.start, intValue);
        values = {static_cast<double>(intValue)};
        break;
      case kRndInt:
        // Either a plain number, which becomes the base with range and offset 0, or the exact word
        // rnd with three values in parentheses. A failure may leave the object partly filled, so
        // its values are compared only on success.
        next = reader.GetRndInt(c.start, rndInt);
        if (next >= 0) values = {double(rndInt.GetBase()), double(rndInt.GetRange()), double(rndInt.GetOffset())};
        break;
      case kRndFloat:
        next = reader.GetRndFloat(c.start, rndFloat);
        if (next >= 0) values = {rndFloat.GetBase(), rndFloat.GetRange(), rndFloat.GetOffset()};
        break;
      case kRndBool:
        // The bool form has two values instead of three, so "rnd ( FALSE , TRUE )" uses 6 tokens
        // and the offset stays 0.
        next = reader.GetRndBool(c.start, rndBool);
        if (next >= 0) values = {double(rndBool.GetBase()), double(rndBool.GetRange()), double(rndBool.GetOffset())};
        break;
      case kIsToken:
        // IsToken and JudgeToken both return the next index or -1, but only JudgeToken logs a
        // mismatch. IsToken suits places where another token is acceptable or the caller writes
        // its own message.
        next = reader.IsToken(c.start, "=");
        break;
      case kJudgeToken:
        next = reader.JudgeToken(c.start, "=");
        break;
    }
    EXPECT_EQ(next, c.next);
    if (c.kind != kTokenReader && c.kind != kIsToken && c.kind != kJudgeToken) {
      EXPECT_EQ(values, c.values);
    }
    if (c.kind == kTokenReader) {
      EXPECT_STREQ(text.GetString(), c.next >= 0 ? "b c" : "");
    }
    std::string log = c.log;
    for (size_t at = log.find('@'); at != std::string::npos; at = log.find('@')) log.replace(at, 1, m_path);
    EXPECT_EQ(ErrorLog(), log);
  }
}

// A reader built the way every configuration reader of the game is: block, keyword handlers and
// the chain of error lines that one mistake leaves, innermost first.
class CGTestReader : public CMIRKAN2 {
 public:
  // TakeInBlockTop has to run first, because it fills the index that IsBlockExist and Get read.
  // Results change convention here: the block handlers return a token index or -1, while Exec
  // returns 1 or 0.
  int Exec() override {
    DPtrArray<CGString> blocks;
    blocks.Add(CGString("ScreenSettings"));
    if (TakeInBlockTop(blocks, 0) == 0) return 0;
    if (IsBlockExist("ScreenSettings") && ExecScreenSettings(m_hashBlockIndex.Get("ScreenSettings")) < 0) {
      WriteErrorLog("CGTestReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n");
      return 0;
    }
    return 1;
  }

  int m_nWidth = 0;
  CGRandomFloat m_speed;

 private:
  // Takes the index of the opening brace and returns the index after the closing one. Each pass
  // looks at one keyword and continues at the index its handler returned, so a handler must use up
  // exactly its own tokens.
  int ExecScreenSettings(int i) {
    if (IsToken(i, "{") < 0) {
      WriteErrorLog("CGTestReader::ExecScreenSettings : 開始ブレースがありません。\n");
      return -1;
    }
    for (++i;;) {
      CGString token;
      if (GetToken(i, token) < 0) return -1;
      if (token == "}") return i + 1;
      int next;
      if (token == "Width") {
        if ((next = OnScreenSettingsWidth(i)) < 0) {
          WriteErrorLog("CGTestReader::ExecScreenSettings : Width 設定に失敗しました。\n");
          return -1;
        }
      } else if (token == "Speed") {
        if ((next = OnScreenSettingsSpeed(i)) < 0) {
          WriteErrorLog("CGTestReader::ExecScreenSettings : Speed 設定に失敗しました。\n");
          return -1;
        }
      } else {
        WriteErrorLog("CGTestReader::ExecScreenSettings : %d行目 不正なコマンド [%s] が指定されています。\n",
                      GetTokenLine(i), token.GetString());
        return -1;
      }
      i = next;
    }
  }

  int Equals(int i) {
    if (IsToken(i + 1, "=") >= 0) return i + 2;
    WriteErrorLog("CGTestReader::ExecScreenSettings : %d行目 '=' がありません。\n", GetTokenLine(i + 1));
    return -1;
  }
  int OnScreenSettingsWidth(int i) {
    i = Equals(i);
    return i < 0 ? -1 : GetInt(i, m_nWidth);
  }
  int OnScreenSettingsSpeed(int i) {
    i = Equals(i);
    // On success the index after the value goes back to the block loop, whether the speed was one
    // number or a whole rnd group. On failure the reader has already logged its line, and the loop
    // adds the one naming the setting.
    return i < 0 ? -1 : GetRndFloat(i, m_speed);
  }
};

TEST_F(MirkanTest, ErrorChainNamesFileAndLine) {
  struct Case {
    const char* name;
    const char* file;
    int result;
    std::string log;  // "@" stands for the file's path
  };
  const std::string kLoader = "[error] CGTestLoader::Load : スクリプトの処理に失敗しました。\n";
  const std::string kBlock = "[error] CGTestReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n";
  // In the bad rnd case JudgeToken reports file and line, then the setting, the block and the
  // loader each add a line. An unclosed quote fails in ReadFile, so no block line appears.
  const Case cases[] = {
      {"valid", "# settings\nScreenSettings {\n  Width = 800\n  Speed = rnd ( 1.5 , 2 , - 0.5 )\n}\n", 1, ""},
      {"bad rnd", "ScreenSettings {\n  Width = 800\n  Speed = rnd ( 1.5 , 2 ]\n}\n", 0,
       "[error] CMIRKAN2::JudgeToken : @(3):[,]が予想される所に[]]が記述されています。\n"
       "[error] CGTestReader::ExecScreenSettings : Speed 設定に失敗しました。\n" +
           kBlock + kLoader},
      {"unknown keyword", "Other { x }\nScreenSettings {\n\n  Height = 600\n}\n", 0,
       "[error] CGTestReader::ExecScreenSettings : 4行目 不正なコマンド [Height] が指定されています。\n" + kBlock + kLoader},
      {"missing equals", "ScreenSettings {\n  Width\n  800\n}\n", 0,
       "[error] CGTestReader::ExecScreenSettings : 3行目 '=' がありません。\n"
       "[error] CGTestReader::ExecScreenSettings : Width 設定に失敗しました。\n" +
           kBlock + kLoader},
      {"unclosed quote", "ScreenSettings {\n  Width = 'abc\n}\n", 0,
       "[error] CLineRead::TokenDivide : 文字列が１行内で閉じていません。\n"
       "[error] CLineRead::Read : トークン分割に失敗しました。\n"
       "[error] CLineRead::Read :  →   Width = 'abc\n\n" +
           kLoader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Open();
    CGTestReader reader;
    reader.Initialize();
    m_path = m_folder.Write("Vorlet.cfg", c.file);
    // Exec must not run on a file that failed to load, and the short-circuit ensures that.
    const int result = reader.ReadFile(m_path.c_str()) != 0 && reader.Exec() != 0 ? 1 : 0;
    if (result == 0) WriteErrorLog("CGTestLoader::Load : スクリプトの処理に失敗しました。\n");
    EXPECT_EQ(result, c.result);
    std::string log = c.log;
    for (size_t at = log.find('@'); at != std::string::npos; at = log.find('@')) log.replace(at, 1, m_path);
    EXPECT_EQ(ErrorLog(), log);
    if (c.result == 1) {
      EXPECT_EQ(reader.m_nWidth, 800);
      EXPECT_EQ(reader.m_speed.GetBase(), 1.5f);
      EXPECT_EQ(reader.m_speed.GetRange(), 2.0f);
      EXPECT_EQ(reader.m_speed.GetOffset(), -0.5f);
    }
  }
}

}  // namespace

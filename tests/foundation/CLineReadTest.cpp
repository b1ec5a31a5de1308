/*
 * Checks the line reader, which fetches one line at a time from a stream and splits it into
 * tokens. A token is plain or quoted, and a settable set of characters decides where plain words
 * end. Most tests write bytes to a file, read it to its end through a helper and compare the
 * tokens line by line. The others cover the rules around that path: buffer sizes and long lines,
 * who may close a stream, what a failed line leaves behind, and the exact error log.
 */
#include "foundation/CLineRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"

namespace {

// Lacks the plus, minus, star and slash that the default set splits at, so a signed number such as
// -5 stays one token.
constexpr const char* kSigned = " \t\n#{}(),=!<>";
// Has no braces, parentheses or commas, so those remain part of a word.
constexpr const char* kKeyword = "=\r\n\t #";

// A copy of one token. Type 1 marks text that stood in quotes and 0 everything else, so an empty
// quoted text differs from no token.
struct Token {
  std::string text;
  int type;
  bool operator==(const Token& other) const { return text == other.text && type == other.type; }
};

// The test framework finds this function by its name and uses it to show tokens in failure
// messages.
void PrintTo(const Token& token, std::ostream* out) { *out << "[" << token.text << "]/" << token.type; }

std::vector<Token> Tokens(const CLineRead& reader) {
  std::vector<Token> tokens;
  // The text is copied into the list, so the result survives the next Read.
  for (int i = 0; i < reader.GetTokenCount(); ++i) tokens.push_back({reader.GetToken(i), reader.GetTokenType(i)});
  return tokens;
}

class LineReadTest : public CErrorLogTest {
 protected:
  // Every line of the file, split, as the reader gives it.
  std::vector<std::vector<Token>> ReadAll(const std::string& bytes, const char* set = nullptr, unsigned buffer = 0) {
    CLineRead reader;
    // A null set and a buffer size of 0 keep the reader's defaults. The checks here are of the
    // non-fatal kind, because the framework allows fatal ones only in functions returning void.
    if (set != nullptr) {
      EXPECT_EQ(reader.SetTokenHeader(set), 1);
    }
    if (buffer != 0) {
      EXPECT_EQ(reader.SetBufferSize(buffer), 1);
    }
    EXPECT_EQ(reader.Open(m_folder.Write("in.txt", bytes).c_str()), 1);
    std::vector<std::vector<Token>> lines;
    while (reader.Read(1) == 1) lines.push_back(Tokens(reader));
    // Read returns 0 both at the end and for a line it cannot split, so this makes sure that the
    // loop really reached the end.
    EXPECT_EQ(reader.IsEndOfFile(), 1);
    EXPECT_EQ(reader.GetLineCount(), static_cast<int>(lines.size()));
    return lines;
  }
};

TEST_F(LineReadTest, SplitsOneLine) {
  struct Case {
    const char* name;
    const char* line;
    const char* set;  // null: the default set
    std::vector<Token> tokens;
  };
  // A number ends at the first character that is neither digit nor dot, so 12abc gives 12 and abc,
  // and 1e5 gives 1 and e5. Only a lower-case 0x starts a hexadecimal number. A quote opens quoted
  // text only at the start of a token, and a # outside quotes drops the rest of the line.
  // Characters of the set other than blanks and the comment sign become tokens of their own.
  const Case cases[] = {
      {"quoted path", "Texture = 'Resource\\Stage1\\a b.png'\n", nullptr,
       {{"Texture", 0}, {"=", 0}, {"Resource\\Stage1\\a b.png", 1}}},
      {"no blanks", "FullScreen=TRUE", nullptr, {{"FullScreen", 0}, {"=", 0}, {"TRUE", 0}}},
      {"comment ends a word", "abc#def ghi\n", nullptr, {{"abc", 0}}},
      {"comment inside quotes", "'a#b' c\n", nullptr, {{"a#b", 1}, {"c", 0}}},
      {"empty quotes", "x = ''\n", nullptr, {{"x", 0}, {"=", 0}, {"", 1}}},
      {"quote inside a word", "ab'cd' e", nullptr, {{"ab'cd'", 0}, {"e", 0}}},
      {"hex then letter", "0x1fG 0xABCDEFg", nullptr, {{"0x1f", 0}, {"G", 0}, {"0xABCDEF", 0}, {"g", 0}}},
      {"bare 0x", "0x", nullptr, {{"0x", 0}}},
      {"upper-case X is no hex", "0X1F", nullptr, {{"0", 0}, {"X1F", 0}}},
      {"leading dot", ".5 1.2.3", nullptr, {{".5", 0}, {"1.2.3", 0}}},
      {"digits then word", "12abc 1e5", nullptr, {{"12", 0}, {"abc", 0}, {"1", 0}, {"e5", 0}}},
      {"default set splits signs", "-5 a-b +1*2/3", nullptr,
       {{"-", 0}, {"5", 0}, {"a", 0}, {"-", 0}, {"b", 0}, {"+", 0}, {"1", 0}, {"*", 0}, {"2", 0}, {"/", 0}, {"3", 0}}},
      {"signed set keeps signs", "-5 a-b x=-0.5", kSigned, {{"-5", 0}, {"a-b", 0}, {"x", 0}, {"=", 0}, {"-0.5", 0}}},
      {"digits end at a minus in the signed set", "5-3", kSigned, {{"5", 0}, {"-3", 0}}},
      {"delimiters", "rnd(1,2,3){}!<>", nullptr,
       {{"rnd", 0}, {"(", 0}, {"1", 0}, {",", 0}, {"2", 0}, {",", 0}, {"3", 0}, {")", 0}, {"{", 0}, {"}", 0},
        {"!", 0}, {"<", 0}, {">", 0}}},
      {"keyword set", "KEY = 'a b' # note", kKeyword, {{"KEY", 0}, {"=", 0}, {"a b", 1}}},
      {"keyword set value is a word", "STARTING_STAGE TITLE{x}", kKeyword, {{"STARTING_STAGE", 0}, {"TITLE{x}", 0}}},
      // Trail bytes equal to '{', '}' and '\': ボ is 83 7B, マ is 83 7D, 表 is 95 5C.
      {"trail bytes inside a word", "ボマ表{x}", nullptr, {{"ボマ表", 0}, {"{", 0}, {"x", 0}, {"}", 0}}},
      {"trail bytes at a word's end", "Name(ボ) マ", nullptr, {{"Name", 0}, {"(", 0}, {"ボ", 0}, {")", 0}, {"マ", 0}}},
      {"trail bytes inside quotes", "'ボ}表' x", nullptr, {{"ボ}表", 1}, {"x", 0}}},
      {"trail byte equal to a delimiter of the signed set", "ボ=マ", kSigned, {{"ボ", 0}, {"=", 0}, {"マ", 0}}},
      {"lead byte without trail", "a\x81", nullptr, {{"a\x81", 0}}},
      {"blank line", "   \t\n", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = ReadAll(c.line, c.set);
    // Even a line with nothing but blanks counts as a line, with an empty token list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.tokens);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Windows text mode dropped the CR of a CR-LF; with the default set a CR would otherwise end up
// in the last word of every line.
TEST_F(LineReadTest, CrLfLinesReadAsLf) {
  // A blank line stays in the list as an empty entry. A CR that is not followed by a LF is kept,
  // as in the last line.
  const std::vector<std::vector<Token>> expected = {
      {{"Width", 0}, {"=", 0}, {"800", 0}},
      {{"Name", 0}, {"=", 0}, {"abc", 0}},
      {},
      {{"Path", 0}, {"=", 0}, {"a\\b", 1}},
      {{"a\rb", 0}},
  };
  EXPECT_EQ(ReadAll("Width = 800\r\nName = abc\r\n\r\nPath = 'a\\b'\r\na\rb\r\n"), expected);
}

TEST_F(LineReadTest, UnclosedQuoteFailsTheLineNotTheFile) {
  CLineRead reader;
  ASSERT_EQ(reader.Open(m_folder.Write("in.txt", "a = 'open\nb\n").c_str()), 1);
  // The result is 0 as at the end of the file, so a caller has to ask IsEndOfFile to tell the two
  // apart.
  EXPECT_EQ(reader.Read(1), 0);
  EXPECT_EQ(reader.IsEndOfFile(), 0);
  // Tokens found before the open quote remain available after the failure.
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"a", 0}, {"=", 0}}));
  // The last message repeats the line together with its own line feed, hence the two at the end.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::TokenDivide : 文字列が１行内で閉じていません。\n"
            "[error] CLineRead::Read : トークン分割に失敗しました。\n"
            "[error] CLineRead::Read :  → a = 'open\n\n");
  // A line that failed to split is not counted, but it has been consumed: the next Read goes on
  // with the line after it.
  EXPECT_EQ(reader.GetLineCount(), 0);
  EXPECT_EQ(reader.Read(1), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"b", 0}}));
  EXPECT_EQ(reader.Read(1), 0);
  EXPECT_EQ(reader.IsEndOfFile(), 1);
}

// A line longer than the buffer arrives in pieces, each a line of its own, never cut inside a
// double-byte character.
TEST_F(LineReadTest, LongLinesArriveInPieces) {
  struct Case {
    const char* name;
    std::string bytes;
    unsigned buffer;
    std::vector<std::vector<Token>> lines;
  };
  // A buffer of n bytes takes n - 1 bytes of text per piece, so 3000 letters arrive as 2047 and
  // 953. If the text fills the piece exactly, the line feed follows alone as an empty line. With 8
  // bytes, "abcdef" leaves room for only the first byte of 表, so the whole character moves to the
  // next piece; losing or splitting it would spoil the tokens there.
  const Case cases[] = {
      {"3000 bytes", std::string(3000, 'a') + "\n", 2048, {{{std::string(2047, 'a'), 0}}, {{std::string(953, 'a'), 0}}}},
      {"exact fit", "abcdefg\nh\n", 9, {{{"abcdefg", 0}}, {{"h", 0}}}},
      {"line feed in the next piece", "abcdefgh\n", 9, {{{"abcdefgh", 0}}, {}}},
      {"token cut at the seam", "abc defgh ij\n", 8, {{{"abc", 0}, {"def", 0}}, {{"gh", 0}, {"ij", 0}}}},
      {"double-byte character at the seam", "abcdef表gh\n", 8, {{{"abcdef", 0}}, {{"表gh", 0}}}},
      {"trail byte like a brace at the seam", "abcdefボ}\n", 8, {{{"abcdef", 0}}, {{"ボ", 0}, {"}", 0}}}},
      {"double-byte characters only", "表表表表表\n", 6, {{{"表表", 0}}, {{"表表", 0}}, {{"表", 0}}}},
      {"CR-LF at the seam", "abcdefg\r\nx\r\n", 8, {{{"abcdefg", 0}}, {}, {{"x", 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.bytes, nullptr, c.buffer), c.lines);
  }
}

// A file the reader opens is read through a read-ahead block of its own, an attached stream byte by
// byte: both give the same lines, also where a CR-LF, a double-byte character or a piece's end
// falls on the seam between two read-ahead blocks.
TEST_F(LineReadTest, OpenedAndAttachedStreamsGiveTheSameLines) {
  constexpr size_t kAhead = 64 * 1024;
  struct Case {
    const char* name;
    std::string bytes;
    unsigned buffer;
  };
  std::vector<Case> cases;
  // The prefix is one to three bytes shorter than a block. With shift 0 the CR is the last byte of
  // the first block and the LF the first byte of the second; the other shifts move the pair back
  // by one and two bytes.
  for (size_t shift = 0; shift < 3; ++shift) {
    std::string crlf(kAhead - 1 - shift, 'a');
    // A line feed after each 100 letters keeps the lines well below the buffer size, so that only
    // the block seam is tested here.
    for (size_t k = 100; k < crlf.size(); k += 101) crlf[k] = '\n';
    cases.push_back({"CR-LF on the block seam", crlf + "\r\nb\r\n\r\r\nc\r", 2048});
    std::string sjis(kAhead - 1 - shift, 'a');
    for (size_t k = 300; k < sjis.size(); k += 301) sjis[k] = '\n';
    // Shift 0 puts the seam inside 表, shift 1 between 表 and ボ, and shift 2 inside ボ.
    cases.push_back({"double-byte character on the block seam", sjis + "表ボ}マ\n", 2048});
    // Pieces hold six bytes and 65536 is not a multiple of six, so one piece begins in the first
    // block and ends in the second.
    cases.push_back({"pieces across the block seam", std::string(kAhead + 5 + shift, 'x') + "表\r\n", 7});
  }
  cases.push_back({"CR-LF after a full piece", "abcdefg\r\nabcdef\r\r\nz", 8});
  cases.push_back({"lone CRs", "a\rb\r\r\n\r", 2048});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto opened = ReadAll(c.bytes, nullptr, c.buffer);
    CLineRead reader;
    ASSERT_EQ(reader.SetBufferSize(c.buffer), 1);
    // Binary mode hands the CRs to the reader unchanged on platforms that would otherwise
    // translate line ends. The file is the one ReadAll has just written.
    FILE* foreign = fopen(m_folder.Path("in.txt").c_str(), "rb");
    ASSERT_NE(foreign, nullptr);
    ASSERT_EQ(reader.Attach(foreign), 1);
    std::vector<std::vector<Token>> attached;
    while (reader.Read(1) == 1) attached.push_back(Tokens(reader));
    EXPECT_EQ(reader.IsEndOfFile(), 1);
    // The stream belongs to the test, so it is detached before it is closed here.
    reader.Detach();
    fclose(foreign);
    EXPECT_EQ(opened, attached);
    // Two empty results would also be equal, so the case must have produced more than one line.
    EXPECT_GT(opened.size(), 1u);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LineReadTest, LastLineWithoutLineFeed) {
  // The end of the file also ends a line, but an empty file has no line at all.
  EXPECT_EQ(ReadAll("a\nb"), (std::vector<std::vector<Token>>{{{"a", 0}}, {{"b", 0}}}));
  EXPECT_EQ(ReadAll(""), (std::vector<std::vector<Token>>{}));
}

TEST_F(LineReadTest, ReadWithoutSplitting) {
  CLineRead reader;
  ASSERT_EQ(reader.Open(m_folder.Write("in.txt", "a 'open\n").c_str()), 1);
  // With 0 the line is read and counted but not split, so the open quote goes unnoticed and there
  // are no tokens.
  EXPECT_EQ(reader.Read(0), 1);
  EXPECT_EQ(reader.GetTokenCount(), 0);
  EXPECT_EQ(reader.GetLineCount(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LineReadTest, StreamOwnership) {
  const std::string path = m_folder.Write("in.txt", "x\n");
  CLineRead reader;
  EXPECT_EQ(reader.Read(1), 0);
  // With no stream, Close and Detach just return 0; only Read leaves a message, as the log below
  // shows.
  EXPECT_EQ(reader.Close(), 0);
  EXPECT_EQ(reader.Detach(), 0);
  EXPECT_EQ(reader.Open(m_folder.Path("missing.txt").c_str()), 0);
  ASSERT_EQ(reader.Open(path.c_str()), 1);
  EXPECT_EQ(reader.Open(path.c_str()), 0);
  // A stream the reader opened must be closed by it, and an attached one must be detached, since
  // its owner closes it. The wrong call returns 0 and leaves the stream in place, so the right one
  // still works.
  EXPECT_EQ(reader.Detach(), 0);
  EXPECT_EQ(reader.Close(), 1);

  FILE* foreign = fopen(path.c_str(), "r");
  ASSERT_NE(foreign, nullptr);
  ASSERT_EQ(reader.Attach(foreign), 1);
  EXPECT_EQ(reader.Attach(foreign), 0);
  EXPECT_EQ(reader.Read(1), 1);
  EXPECT_STREQ(reader.GetToken(0), "x");
  EXPECT_EQ(reader.Close(), 0);
  EXPECT_EQ(reader.Detach(), 1);
  fclose(foreign);

  EXPECT_EQ(reader.GetToken(-1), nullptr);
  EXPECT_EQ(reader.GetToken(1), nullptr);
  // The log must hold these lines and no others, in the order of the calls above.
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::Read : ファイルストリームが関連づけられていません。\n"
            "[error] CLineRead::Open : ファイル[" + m_folder.Path("missing.txt") + "]を開けませんでした。\n"
            "[error] CLineRead::Open : すでにファイルが開かれています。\n"
            "[error] CLineRead::Detach : このファイルはこのオブジェクトが開いたものです。Closeする必要があります。\n"
            "[error] CLineRead::Attach : すでにファイルが開かれています。\n"
            "[error] CLineRead::Close : このファイルは、このオブジェクトが開いたものではありません。\n"
            "[error] CLineRead::GetToken : インデックスに負の値が設定されました。\n"
            "[error] CLineRead::GetToken : インデックスの値が大きすぎます。\n");
}

TEST_F(LineReadTest, ReleaseRestoresTheDefaults) {
  const std::string path = m_folder.Write("in.txt", "a-b abcdefghij\n");
  CLineRead reader;
  reader.SetTokenHeader(kSigned);
  // Four bytes leave room for three of text, so the first Read ends after "a-b", which the signed
  // set keeps whole.
  reader.SetBufferSize(4);
  ASSERT_EQ(reader.Open(path.c_str()), 1);
  EXPECT_EQ(reader.Read(1), 1);
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"a-b", 0}}));
  EXPECT_EQ(reader.Release(), 1);
  EXPECT_EQ(reader.GetTokenCount(), 0);
  EXPECT_EQ(reader.GetLineCount(), 0);
  // Opening works again without a Close, so Release has let go of the earlier file.
  ASSERT_EQ(reader.Open(path.c_str()), 1);
  EXPECT_EQ(reader.Read(1), 1);
  // Both defaults are back: the minus splits the word again, and the ten letters fit into one
  // piece.
  EXPECT_EQ(Tokens(reader), (std::vector<Token>{{"a", 0}, {"-", 0}, {"b", 0}, {"abcdefghij", 0}}));
}

TEST_F(LineReadTest, BufferTooSmallForAnyLineIsRefused) {
  CLineRead reader;
  // One byte would hold just the terminator, so no text could ever be read with it.
  EXPECT_EQ(reader.SetBufferSize(1), 0);
  EXPECT_EQ(reader.SetBufferSize(0), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CLineRead::SetBufferSize : バッファを確保できませんでした。\n"
            "[error] CLineRead::SetBufferSize : バッファを確保できませんでした。\n");
  // The old buffer stays.
  ASSERT_EQ(reader.Open(m_folder.Write("in.txt", "abc\n").c_str()), 1);
  EXPECT_EQ(reader.Read(1), 1);
  EXPECT_STREQ(reader.GetToken(0), "abc");
}

TEST_F(LineReadTest, EmptyDelimiterSetKeepsTheLineWhole) {
  // With no delimiters nothing ends a word, neither the blank nor the line feed, which therefore
  // stays in the token.
  EXPECT_EQ(ReadAll("a b{c}\n", ""), (std::vector<std::vector<Token>>{{{"a b{c}\n", 0}}}));
}

}  // namespace

/*
 * Loads a text file into one flat token array, finds named brace blocks in it and converts tokens
 * to typed values. A custom delimiter set has to be given after Initialize, which restores the
 * default, and before ReadFile, which hands it to the line reader. TakeInBlockTop then walks the
 * filled array and records where blocks start. The typed readers keep no position of their own:
 * the index travels through arguments and return values, so each result feeds the next call.
 */
#include "foundation/CMIRKAN2.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/CGLogFile.h"
#include "foundation/CLineRead.h"
#include "foundation/Numeric.h"
#include "foundation/TextOf.h"

namespace {

// Two's complement wrap, as the 32-bit product of the sign and the value was.
int Signed(int sign, int value) { return static_cast<int>(static_cast<uint32_t>(sign) * static_cast<uint32_t>(value)); }

// The limits are tested before the cast because converting an out-of-range double to int is
// undefined. 3000000000.0 gives 2147483647, -1.9 gives -1 and NaN gives 0.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// rnd must be followed by "(": the readers then judge that token themselves.
bool IsRnd(const CGParseToken* token) { return token != nullptr && token->GetText() == "rnd"; }

}  // namespace

CMIRKAN2::CMIRKAN2() : m_hashBlockIndex(10) {}

CMIRKAN2::~CMIRKAN2() = default;

int CMIRKAN2::Exec() {
  for (int i = 0; i < m_aToken.GetCount(); ++i) printf("%8d : [%s]\n", m_aToken.GetLine(i), m_aToken.GetText(i));
  return 1;
}

// Release also drops the delimiter set, so the default has to be put back after it, not before.
int CMIRKAN2::Initialize() {
  Release();
  m_strTokenHeader.SetString(CLineRead::kDefaultTokenHeader);
  m_hashBlockIndex.Create(10);
  return 1;
}

int CMIRKAN2::SetTokenHeader(const char* set) {
  m_strTokenHeader.SetString(set);
  return 1;
}

int CMIRKAN2::Release() {
  m_strFileName.Release();
  m_strTokenHeader.Release();
  m_aToken.Clear();
  m_hashBlockIndex.Clear();
  return 1;
}

int CMIRKAN2::ReadFile(const CGString& name) { return ReadFile(name.GetString()); }

namespace {

// Where the line reader hands the tokens of the line being read.
struct TokenTarget {
  CGTokenArena* pArena;
  int nLine;
};

// Add reports a negative index on failure; turning that into 0 makes the line reader stop handing
// over tokens and raise IsSinkFull.
int AddToArena(void* context, const char* text, size_t length, int type) {
  TokenTarget* target = static_cast<TokenTarget*>(context);
  return target->pArena->Add(text, length, target->nLine, ConvertTokenType(type)) >= 0 ? 1 : 0;
}

}  // namespace

// Tokens are appended to what the array already holds, and line numbers start again at 1. Call
// Release or Initialize first to read a file on its own.
int CMIRKAN2::ReadFile(const char* name) {
  CLineRead reader;
  // Without a set of its own the reader keeps the default one.
  if (m_strTokenHeader.GetString() != nullptr && reader.SetTokenHeader(m_strTokenHeader.GetString()) == 0) return 0;
  if (reader.Open(name) == 0) return 0;
  m_strFileName.SetString(name);
  // The tokens go straight from the line into the arena.
  TokenTarget target = {&m_aToken, 1};
  reader.SetTokenSink(&AddToArena, &target);
  for (;; ++target.nLine) {
    // The count before the line is the point to roll back to if splitting fails halfway through
    // it.
    const int nBefore = m_aToken.GetCount();
    const int nRead = reader.Read(1);
    // Tested before nRead, because splitting goes on after the arena refuses a token, so the
    // result of Read alone does not show the loss.
    if (reader.IsSinkFull()) {
      reader.Close();
      return 0;
    }
    if (nRead == 0) {
      // A line that failed to split keeps none of its tokens.
      m_aToken.Truncate(nBefore);
      break;
    }
  }
  // Read gives 0 for the end of the file and for a failure alike; this flag becomes the result.
  // After a failure the tokens of earlier lines stay in the array.
  const int complete = reader.IsEndOfFile();
  reader.Close();
  return complete;
}

const CGParseToken* CMIRKAN2::PeekToken(int i) const {
  return i >= 0 && i < m_aToken.GetCount() ? m_aToken.GetAt(i) : nullptr;
}

const CGParseToken* CMIRKAN2::GetTokenAt(int i) const {
  if (i < 0) {
    WriteErrorLog("CMIRKAN2::GetToken : 指定されたインデックスが負です。\n");
    return nullptr;
  }
  if (i >= m_aToken.GetCount()) {
    WriteErrorLog("CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。\n");
    return nullptr;
  }
  return m_aToken.GetAt(i);
}

// Indexes the wanted blocks at the outermost level. For the tokens A { x } B { y }, A at 0 is
// stored with index 1, its brace closes at 3, and the scan resumes at 4 with B. With required
// equal to 1, each missing block is logged before 0 is returned.
int CMIRKAN2::TakeInBlockTop(const DPtrArray<CGString>& wanted, int required) {
  m_hashBlockIndex.Create(10);
  // Most tokens begin with a byte no wanted name begins with and need no comparison at all.
  bool wantedFirstByte[256] = {};
  for (int w = 0; w < wanted.GetCount(); ++w) {
    const CGString* name = wanted.GetAt(w);
    if (name != nullptr && name->GetString() != nullptr)
      wantedFirstByte[static_cast<unsigned char>(name->GetString()[0])] = true;
  }
  int i = 0;
  while (i < m_aToken.GetCount()) {
    const CGString* name = nullptr;
    if (wantedFirstByte[m_aToken.GetFirstByte(i)]) {
      const char* text = m_aToken.GetText(i);
      for (int w = 0; w < wanted.GetCount() && name == nullptr; ++w)
        if (wanted.GetAt(w) != nullptr && *wanted.GetAt(w) == text) name = wanted.GetAt(w);
    }
    if (name != nullptr) {
      // A later block of the same name replaces the earlier one.
      m_hashBlockIndex.Set(*name, i + 1);
      // A wanted name must be followed directly by its opening brace; otherwise this is -1 and the
      // whole scan fails.
      int close = GetCloseBraceIndex(i + 1);
      if (close < 0) return 0;
      i = close + 1;
    } else if (m_aToken.GetType(i) != CGParseToken::TYPE_QUOTED && m_aToken.IsChar(i, '{')) {
      // Blocks that were not asked for are skipped whole, so a wanted name nested inside one is
      // not taken for a top-level block.
      int close = GetCloseBraceIndex(i);
      if (close < 0) {
        WriteErrorLog("CMIRKAN2::TakeInBlockTop : 閉じブレースを検出できませんでした。\n");
        return 0;
      }
      i = close + 1;
    } else {
      ++i;
    }
  }
  if (required != 1) return 1;
  int complete = 1;
  for (int w = 0; w < wanted.GetCount(); ++w) {
    const CGString* name = wanted.GetAt(w);
    if (name != nullptr && m_hashBlockIndex.IsExist(*name) == 0) {
      WriteErrorLog("CMIRKAN2::TakeInBlockTop : ブロック[%s]が存在しません。\n", TextOf(*name));
      complete = 0;
    }
  }
  return complete;
}

int CMIRKAN2::IsBlockExist(const char* name) const { return m_hashBlockIndex.IsExist(name); }

int CMIRKAN2::IsBlockExist(const CGString& name) const { return m_hashBlockIndex.IsExist(name); }

// Returns -1 without a log line when token i is not an opening brace. In { a { b } } starting at
// 0, depth rises to 2 at index 2, falls to 1 at 4, and 5 is returned. Quoted braces do not count.
int CMIRKAN2::GetCloseBraceIndex(int i) const {
  const int count = m_aToken.GetCount();
  if (i < 0 || i >= count || !m_aToken.IsChar(i, '{')) return -1;
  int depth = 1;
  for (int j = i + 1; j < count; ++j) {
    if (m_aToken.GetType(j) == CGParseToken::TYPE_QUOTED) continue;
    if (m_aToken.IsChar(j, '{')) {
      ++depth;
    } else if (m_aToken.IsChar(j, '}')) {
      if (depth == 1) return j;
      --depth;
    }
  }
  // Past the last token: the token reader's line, then ours.
  GetTokenAt(count);
  WriteErrorLog("MIRKAN2::GetCloseBraceIndex : トークン取得に失敗しました。\n");
  return -1;
}

int CMIRKAN2::GetToken(int i, CGString& text) const {
  text.SetString("");
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) return -1;
  text = token->GetText();
  return i + 1;
}

int CMIRKAN2::Atol(const char* text) { return ::Atol(text); }

int CMIRKAN2::ParseInt(const char* text) { return ::ParseInt(text); }

double CMIRKAN2::Atof(const char* text) { return ::Atof(text); }

// A minus sign is a token of its own only when the delimiter set contains it: "-" at 7 and "5" at
// 8 give -5 and return 9. On failure value is left untouched.
int CMIRKAN2::GetInt(int i, int& value) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) return -1;
  int sign = 1;
  if (token->GetText() == "-") {
    sign = -1;
    token = GetTokenAt(++i);
    if (token == nullptr) return -1;
  }
  value = Signed(sign, ParseInt(TextOf(token->GetText())));
  return i + 1;
}

int CMIRKAN2::GetFloat(int i, float& value) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) return -1;
  double sign = 1.0;
  if (token->GetText() == "-") {
    sign = -1.0;
    token = GetTokenAt(++i);
    if (token == nullptr) return -1;
  }
  value = static_cast<float>(sign * Atof(TextOf(token->GetText())));
  return i + 1;
}

int CMIRKAN2::GetHexInt(int i, int& value) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) return -1;
  const char* text = TextOf(token->GetText());
  if (text[0] == '0' && text[1] == 'x')
    value = ParseInt(text);
  else
    value = TruncateToInt(static_cast<float>(Atof(text)));
  return i + 1;
}

int CMIRKAN2::GetBool(int i, int& value) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) return -1;
  if (token->GetText() == "TRUE") {
    value = 1;
  } else if (token->GetText() == "FALSE") {
    value = 0;
  } else {
    WriteErrorLog("CMIRKAN2::GetBool : [%d]行目 TRUE/FALSE が予想される所に[%s]が記述されています。\n",
                  token->GetLine(), TextOf(token->GetText()));
    return -1;
  }
  return i + 1;
}

// With rnd at 10 in rnd ( 1 , 5 , 2 ), the bracket check returns 12, the three values are read at
// 12, 14 and 16, and the result is 18. The target is set only after everything parsed; values not
// read stay zero.
template <typename T>
int CMIRKAN2::GetRandom(int i, CGRandomValue<T>& value, int count, int (CMIRKAN2::*readOne)(int, T&) const) const {
  T values[3] = {};
  if (!IsRnd(PeekToken(i))) {
    i = (this->*readOne)(i, values[0]);
  } else {
    i = JudgeToken(i + 1, "(");
    for (int k = 0; k < count && i >= 0; ++k) {
      if (k > 0) i = JudgeToken(i, ",");
      if (i >= 0) i = (this->*readOne)(i, values[k]);
    }
    if (i >= 0) i = JudgeToken(i, ")");
  }
  if (i < 0) return -1;
  value.Set(values[0], values[1], values[2]);
  return i;
}

int CMIRKAN2::GetRndInt(int i, CGRandomInt& value) const { return GetRandom(i, value, 3, &CMIRKAN2::GetInt); }

int CMIRKAN2::GetRndFloat(int i, CGRandomFloat& value) const { return GetRandom(i, value, 3, &CMIRKAN2::GetFloat); }

int CMIRKAN2::GetRndBool(int i, CGRandomBool& value) const { return GetRandom(i, value, 2, &CMIRKAN2::GetBool); }

// A mismatch is silent, so callers can probe for optional tokens; only an index out of range is
// logged. JudgeToken logs both cases.
int CMIRKAN2::IsToken(int i, const char* text) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr || token->GetText() != text) return -1;
  return i + 1;
}

int CMIRKAN2::JudgeToken(int i, const char* text) const {
  const CGParseToken* token = GetTokenAt(i);
  if (token == nullptr) {
    WriteErrorLog("CMIRKAN2::JudgeToken : トークンの取得に失敗しました。\n");
    return -1;
  }
  if (token->GetText() != text) {
    WriteErrorLog("CMIRKAN2::JudgeToken : %s(%d):[%s]が予想される所に[%s]が記述されています。\n",
                  TextOf(m_strFileName), token->GetLine(), text, TextOf(token->GetText()));
    return -1;
  }
  return i + 1;
}

// Out of range gives -1 with no log line, unlike GetTokenAt.
int CMIRKAN2::GetTokenType(int i) const { return i >= 0 && i < m_aToken.GetCount() ? m_aToken.GetType(i) : -1; }

int CMIRKAN2::GetTokenLine(int i) const { return i >= 0 && i < m_aToken.GetCount() ? m_aToken.GetLine(i) : -1; }

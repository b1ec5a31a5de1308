/*
 * Cuts the body of an X file into tokens, on demand and front to back. Next and Peek share one
 * slot of lookahead and get new tokens from Read, which picks the text or binary scanner and makes
 * the first error permanent. m_pos moves forward only and does not pass m_size, which Has relies
 * on for its subtraction. Token texts are views of the body, or of a literal, so the body must
 * outlive the tokenizer and its tokens.
 */
#include "platform/d3dx9/CXFileTokenizer.h"

#include <cstring>

namespace {

// The binary tokens, as the format defines them.
enum : uint16_t {
  kTokenName = 1,
  kTokenString = 2,
  kTokenInteger = 3,
  kTokenGuid = 5,
  kTokenIntegerList = 6,
  kTokenFloatList = 7,
  kTokenOpenBrace = 10,
  kTokenCloseBrace = 11,
  kTokenComma = 19,
  kTokenSemicolon = 20,
  kTokenTemplate = 31,
  kTokenFirstKeyword = 40,  // WORD
  kTokenLastKeyword = 52,   // ARRAY
};

constexpr size_t kGuidSize = 16;

// Also true for '\0', which strchr finds at the end of the set.
bool IsDelimiter(char c) { return std::strchr(" \t\r\n{};,\"<", c) != nullptr; }

}  // namespace

CXFileTokenizer::CXFileTokenizer(const uint8_t* body, size_t size, bool binary, bool doubles)
    : m_pBody(body), m_size(size), m_bBinary(binary), m_bDoubles(doubles) {}

CXFileTokenizer::CToken CXFileTokenizer::Next() {
  if (m_bPeeked) {
    m_bPeeked = false;
    return m_peeked;
  }
  return Read();
}

// The reference is to the lookahead slot, which a later Peek may overwrite; a token that is needed
// longer has to be copied.
const CXFileTokenizer::CToken& CXFileTokenizer::Peek() {
  if (!m_bPeeked) {
    m_peeked = Read();
    m_bPeeked = true;
  }
  return m_peeked;
}

size_t CXFileTokenizer::RemainingNumbers() const {
  // A text number takes a character and a binary one four bytes; one peeked token may hold one.
  const size_t rest = m_size - m_pos;
  // A generous upper bound: the unread part of a list is counted both by m_uListLeft and by its
  // bytes. Ten integers left in the last 40 bytes give 10 + 10 + 1 = 21.
  return m_uListLeft + (m_bBinary ? rest / 4 : rest) + 1;
}

// Neither Word nor DWord checks bounds; the caller must have made sure with Has or, for a list,
// with the check on its count.
uint16_t CXFileTokenizer::Word(size_t at) const { return static_cast<uint16_t>(m_pBody[at] | m_pBody[at + 1] << 8); }

uint32_t CXFileTokenizer::DWord(size_t at) const {
  return static_cast<uint32_t>(m_pBody[at]) | static_cast<uint32_t>(m_pBody[at + 1]) << 8 |
         static_cast<uint32_t>(m_pBody[at + 2]) << 16 | static_cast<uint32_t>(m_pBody[at + 3]) << 24;
}

CXFileTokenizer::CToken CXFileTokenizer::Read() {
  if (m_bFailed) return CToken{CKind::kError};
  CToken token = m_bBinary ? ReadBinary() : ReadText();
  if (token.kind == CKind::kError) m_bFailed = true;
  return token;
}

CXFileTokenizer::CToken CXFileTokenizer::ReadText() {
  const char* s = reinterpret_cast<const char*>(m_pBody);
  while (m_pos < m_size) {
    const char c = s[m_pos];
    // Zero bytes count as white space, so a file padded with them still ends normally.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') {
      ++m_pos;
    } else if (c == '#' || (c == '/' && m_pos + 1 < m_size && s[m_pos + 1] == '/')) {
      while (m_pos < m_size && s[m_pos] != '\n') ++m_pos;
    } else {
      break;
    }
  }
  if (m_pos >= m_size) return CToken{CKind::kEnd};
  const size_t begin = m_pos;
  const char c = s[begin];
  if (c == '"' || c == '<') {
    // Runs to the next closing mark with no escapes, so a backslash in a file name stays as it is
    // and line breaks may be included.
    const void* close = std::memchr(s + begin + 1, c == '"' ? '"' : '>', m_size - begin - 1);
    if (!close) return CToken{CKind::kError};
    m_pos = static_cast<size_t>(static_cast<const char*>(close) - s) + 1;
    CToken token{c == '"' ? CKind::kString : CKind::kGuid};
    // The length leaves out both marks: for "ab" starting at 10, m_pos is 14 and the length 14 -
    // 10 - 2 = 2.
    token.text = std::string_view(s + begin + 1, m_pos - begin - 2);
    return token;
  }
  ++m_pos;
  if (c == '{') return CToken{CKind::kOpen};
  if (c == '}') return CToken{CKind::kClose};
  if (c == ';' || c == ',') return CToken{CKind::kSeparator};
  // A single slash belongs to the word, as in a/b, but a double one ends it. A '#' starts a
  // comment only where a token would begin.
  while (m_pos < m_size && !IsDelimiter(s[m_pos]) && !(s[m_pos] == '/' && m_pos + 1 < m_size && s[m_pos + 1] == '/'))
    ++m_pos;
  CToken token{CKind::kWord};
  token.text = std::string_view(s + begin, m_pos - begin);
  return token;
}

CXFileTokenizer::CToken CXFileTokenizer::ReadBinary() {
  // No bounds check is needed here, because the whole list was measured against the file when its
  // count was read.
  if (m_uListLeft > 0) {
    --m_uListLeft;
    CToken token{m_bListOfFloats ? CKind::kFloat : CKind::kInteger};
    if (!m_bListOfFloats) {
      token.integer = DWord(m_pos);
      m_pos += 4;
    } else if (m_bDoubles) {
      // Copied with memcpy because list data can lie at any offset, aligned or not.
      std::memcpy(&token.real, m_pBody + m_pos, sizeof(double));
      m_pos += 8;
    } else {
      float f;
      std::memcpy(&f, m_pBody + m_pos, sizeof f);
      token.real = f;
      m_pos += 4;
    }
    return token;
  }
  // Empty lists are passed over here rather than by recursion, however many follow each other.
  uint16_t code;
  for (;;) {
    // The end is regular only between tokens; a single byte left over is an error.
    if (m_pos == m_size) return CToken{CKind::kEnd};
    if (!Has(2)) return CToken{CKind::kError};
    code = Word(m_pos);
    m_pos += 2;
    if (code != kTokenIntegerList && code != kTokenFloatList) break;
    if (!Has(4)) return CToken{CKind::kError};
    const uint32_t count = DWord(m_pos);
    m_pos += 4;
    m_bListOfFloats = code == kTokenFloatList;
    const size_t width = m_bListOfFloats && m_bDoubles ? 8 : 4;
    // Dividing the bytes left keeps count * width from overflowing: 20 bytes hold at most two
    // doubles or five floats.
    if (count > (m_size - m_pos) / width) return CToken{CKind::kError};
    if (count > 0) {
      m_uListLeft = count;
      // Goes one level deep only, since m_uListLeft is now above zero and the call returns the
      // first number at once.
      return ReadBinary();
    }
  }
  switch (code) {
    case kTokenName:
    case kTokenString: {
      if (!Has(4)) return CToken{CKind::kError};
      const uint32_t length = DWord(m_pos);
      m_pos += 4;
      if (!Has(length)) return CToken{CKind::kError};
      CToken token{code == kTokenName ? CKind::kWord : CKind::kString};
      token.text = std::string_view(reinterpret_cast<const char*>(m_pBody + m_pos), length);
      m_pos += length;
      // A string ends in a separator that the format documents as four bytes wide; writers
      // also give it as an ordinary two-byte token, which the next read takes.
      if (code == kTokenString && Has(4) && (Word(m_pos) == kTokenComma || Word(m_pos) == kTokenSemicolon) &&
          Word(m_pos + 2) == 0)
        m_pos += 4;
      return token;
    }
    case kTokenInteger: {
      if (!Has(4)) return CToken{CKind::kError};
      CToken token{CKind::kInteger};
      token.integer = DWord(m_pos);
      m_pos += 4;
      return token;
    }
    case kTokenGuid:
      if (!Has(kGuidSize)) return CToken{CKind::kError};
      m_pos += kGuidSize;
      // Unlike a text GUID, this token has no text; the 16 bytes are just stepped over.
      return CToken{CKind::kGuid};
    case kTokenOpenBrace:
      return CToken{CKind::kOpen};
    case kTokenCloseBrace:
      return CToken{CKind::kClose};
    case kTokenComma:
    case kTokenSemicolon:
      return CToken{CKind::kSeparator};
    // Given as a word, so that a template looks as it does in a text file: type, name, opening
    // brace, and a body that can be skipped by counting braces.
    case kTokenTemplate: {
      CToken token{CKind::kWord};
      token.text = "template";
      return token;
    }
    default:
      // Known codes that carry no data and can be passed over. Any other code has an unknown
      // length, so the start of the next token could not be found.
      if ((code >= kTokenOpenBrace && code <= kTokenSemicolon) ||
          (code >= kTokenFirstKeyword && code <= kTokenLastKeyword))
        return CToken{CKind::kOther};
      return CToken{CKind::kError};
  }
}

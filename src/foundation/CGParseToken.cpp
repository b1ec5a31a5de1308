/*
 * Holds one piece of text with its line number and type; copying, assignment and reset all go
 * through Set.
 */
#include "foundation/CGParseToken.h"

CGParseToken::CGParseToken() : m_strText(""), m_nLine(0), m_nType(TYPE_WORD) {}

CGParseToken::CGParseToken(const CGParseToken& other)
    : CGObject(), m_strText(other.m_strText), m_nLine(other.m_nLine), m_nType(other.m_nType) {}

CGParseToken::CGParseToken(const char* text, int line, int type) : m_strText(text), m_nLine(line), m_nType(type) {}

CGParseToken::~CGParseToken() = default;

int CGParseToken::Set(const char* text, int line, int type) {
  // The text is set first, so a failure leaves the line and type unchanged.
  if (m_strText.SetString(text) == 0) return 0;
  m_nLine = line;
  m_nType = type;
  return 1;
}

int CGParseToken::Copy(const CGParseToken& other) {
  return Set(other.m_strText.GetString(), other.m_nLine, other.m_nType);
}

CGParseToken& CGParseToken::operator=(const CGParseToken& other) {
  Copy(other);
  return *this;
}

void CGParseToken::Reset() { Set("", 0, TYPE_WORD); }

int ConvertTokenType(int lineReadType) {
  // 0 and 1 pass through unchanged; anything else, such as 2, becomes TYPE_OTHER.
  if (lineReadType == 0 || lineReadType == 1) return lineReadType;
  return CGParseToken::TYPE_OTHER;
}

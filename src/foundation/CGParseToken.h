#pragma once

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

// One token of a configuration file: its text (quotes removed), its 1-based line and its type.
class CGParseToken : public CGObject {
 public:
  enum { TYPE_WORD = 0, TYPE_QUOTED = 1, TYPE_OTHER = -1 };

  CGParseToken();
  CGParseToken(const CGParseToken& other);
  // The text has no copy (GetText().GetString() is null) when it could not be allocated.
  CGParseToken(const char* text, int line, int type);
  ~CGParseToken() override;

  int Set(const char* text, int line, int type);
  int Copy(const CGParseToken& other);
  CGParseToken& operator=(const CGParseToken& other);
  void Reset();

  const CGString& GetText() const { return m_strText; }
  int GetLine() const { return m_nLine; }
  int GetType() const { return m_nType; }

 private:
  // The tokens of a whole file live in one arena with their texts packed apart: such a token's
  // string points at the arena's bytes instead of a block of its own. The arena hands its tokens
  // out only as const and frees their storage without destroying them, so the string is never
  // changed or freed.
  friend class CGTokenArena;
  struct ArenaText {};
  CGParseToken(ArenaText, const char* text, int line, int type) : m_nLine(line), m_nType(type) {
    m_strText.AttachText(text);
  }

  CGString m_strText;
  int m_nLine;
  int m_nType;
};

// The line reader's token type as a token type: 0 and 1 stay, anything else is -1.
int ConvertTokenType(int lineReadType);

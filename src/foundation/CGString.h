#pragma once

// A text string owning one exact-size, zero-terminated heap copy of its bytes (Shift-JIS text is
// kept unchanged), or no text at all. No text and the empty text are different states.
class CGString {
 public:
  CGString() : m_pszString(nullptr) {}
  CGString(const CGString& other);
  CGString(const char* text);
  virtual ~CGString();

  int Release();
  int Clear();
  int SetString(const char* text);
  int Assign(const CGString& other);
  CGString& operator=(const CGString& other);
  CGString& operator=(const char* text);
  int Append(const char* text);
  int Append(const CGString& other);
  CGString& operator+=(const char* text);
  CGString& operator+=(const CGString& other);
  CGString operator+(const CGString& other) const;
  int StartsWith(const char* text) const;
  int GetLength() const;
  const char* GetString() const;
  int operator==(const char* text) const;
  int operator==(const CGString& other) const;
  int operator!=(const char* text) const;
  int operator!=(const CGString& other) const;

 private:
  // A token's text kept in its reader's arena (see CGParseToken): the string points at bytes it
  // does not own.
  friend class CGParseToken;
  void AttachText(const char* text) { m_pszString = const_cast<char*>(text); }

  char* m_pszString;
};

/*
 * Keeps a text as one heap block that is replaced whole at each change. SetString and Append build
 * the new block first and free the old one last, so a failed allocation returns 0 and leaves the
 * text as it was; the operators drop that result. Copies, assignments and comparisons end in the
 * functions that take a char pointer. A null pointer stands for no text.
 */
#include "foundation/CGString.h"

#include <cstdlib>
#include <cstring>

// The pointer is nulled first because SetString frees whatever it holds.
CGString::CGString(const CGString& other) : m_pszString(nullptr) { SetString(other.m_pszString); }

CGString::CGString(const char* text) : m_pszString(nullptr) { SetString(text); }

CGString::~CGString() { Release(); }

int CGString::Release() {
  free(m_pszString);
  m_pszString = nullptr;
  return 1;
}

int CGString::Clear() { return Release(); }

int CGString::SetString(const char* text) {
  if (text == nullptr) return Release();
  // The copy is made before the old text goes, so a string may be given (part of) its own text.
  size_t length = strlen(text);
  char* copy = static_cast<char*>(calloc(length + 1, 1));
  if (copy == nullptr) return 0;
  memcpy(copy, text, length);
  free(m_pszString);
  m_pszString = copy;
  return 1;
}

int CGString::Assign(const CGString& other) { return SetString(other.m_pszString); }

CGString& CGString::operator=(const CGString& other) {
  SetString(other.m_pszString);
  return *this;
}

CGString& CGString::operator=(const char* text) {
  SetString(text);
  return *this;
}

int CGString::Append(const char* text) {
  // Adding null changes nothing, while adding "" to a string without text turns it into the empty
  // text.
  if (text == nullptr) return 1;
  size_t head = m_pszString != nullptr ? strlen(m_pszString) : 0;
  size_t tail = strlen(text);
  char* joined = static_cast<char*>(malloc(head + tail + 1));
  if (joined == nullptr) return 0;
  if (head > 0) memcpy(joined, m_pszString, head);
  // The extra byte is the terminator: "ab" plus "cd" puts 3 bytes behind the first 2. The old
  // block is still alive here, so text may point into it.
  memcpy(joined + head, text, tail + 1);
  free(m_pszString);
  m_pszString = joined;
  return 1;
}

int CGString::Append(const CGString& other) { return Append(other.m_pszString); }

CGString& CGString::operator+=(const char* text) {
  Append(text);
  return *this;
}

CGString& CGString::operator+=(const CGString& other) {
  Append(other.m_pszString);
  return *this;
}

CGString CGString::operator+(const CGString& other) const {
  CGString joined(*this);
  joined.Append(other);
  return joined;
}

int CGString::StartsWith(const char* text) const {
  if (text == nullptr) return 0;
  // No text counts as starting with "" and with nothing else.
  if (m_pszString == nullptr) return text[0] == '\0' ? 1 : 0;
  return strncmp(m_pszString, text, strlen(text)) == 0 ? 1 : 0;
}

int CGString::GetLength() const {
  return m_pszString != nullptr ? static_cast<int>(strlen(m_pszString)) : 0;
}

const char* CGString::GetString() const { return m_pszString; }

int CGString::operator==(const char* text) const {
  // strcmp cannot take null; two nulls are equal, null and "" are not.
  if (text == nullptr || m_pszString == nullptr) return text == m_pszString ? 1 : 0;
  return strcmp(m_pszString, text) == 0 ? 1 : 0;
}

int CGString::operator==(const CGString& other) const { return *this == other.m_pszString; }

int CGString::operator!=(const char* text) const { return *this == text ? 0 : 1; }

int CGString::operator!=(const CGString& other) const { return *this == other ? 0 : 1; }

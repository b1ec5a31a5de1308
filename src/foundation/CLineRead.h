#pragma once
// Read reports 0 both at the end of the file and on a failed line: IsEndOfFile tells them apart.

#include <cstddef>
#include <cstdio>

#include "foundation/CGObject.h"
#include "foundation/DArray.h"

// Reads a text file line by line, as Windows text mode did (a CR before LF is dropped), and splits
// each line into tokens: single-quoted strings, numbers, words and single delimiter characters.
// Shift-JIS double-byte characters are never split, neither between tokens nor between two pieces
// of a line longer than the buffer, whose trail bytes may equal '{', '}' or '\'.
class CLineRead : public CGObject {
 public:
  enum { TYPE_WORD = 0, TYPE_QUOTED = 1 };
  static constexpr const char* kDefaultTokenHeader = " \t\n#{}(),=!+-*/<>";
  static constexpr unsigned int kDefaultBufferSize = 2048;

  CLineRead();
  ~CLineRead() override;
  CLineRead(const CLineRead&) = delete;
  CLineRead& operator=(const CLineRead&) = delete;

  int Open(const char* name);
  // Reads a stream the caller opened and closes; Detach lets go of it.
  int Attach(FILE* stream);
  int Close();
  int Detach();
  int SetTokenHeader(const char* set);
  int SetBufferSize(unsigned int size);
  int Read(int split);
  // From now on hands every token split off a line to sink (context, text, length, type) instead
  // of keeping it for GetToken; null keeps them again. A sink returns 0 when it cannot take a
  // token: splitting then goes on without handing over more, and IsSinkFull reports 1 until the
  // next SetTokenSink.
  using TokenSink = int (*)(void* context, const char* text, size_t length, int type);
  void SetTokenSink(TokenSink sink, void* context);
  int IsSinkFull() const { return m_bSinkFull ? 1 : 0; }
  // 1 when the last Read found the end of the file rather than a read error or a failed line.
  int IsEndOfFile() const { return m_nEndOfFile; }
  int TokenDivide();
  int AddToken(const char* text, int type);
  const char* GetToken(int i) const;
  int GetTokenType(int i) const;
  int GetTokenCount() const { return m_aTokenText.GetCount(); }
  int GetLineCount() const { return m_nLineCount; }
  int Release();

  static bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
  static bool IsShiftJisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
  // Locale-free character classes.
  static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
  static bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

 private:
  // 1 with a line in the buffer, 0 at the end of the file, -1 on a read error.
  int ReadLine();
  // ReadLine of a stream this reader opened, through a read-ahead block of its own: nobody else
  // reads the stream, so it may run ahead of the lines handed out.
  int ReadLineAhead();
  // The next byte of the read-ahead, or EOF at the end or on an error.
  int PeekAhead();
  void ResetAhead();
  int AddTokenBytes(const char* text, size_t length, int type);
  void ClearTokens();
  bool IsPooled(const char* text) const { return text >= m_pTokenPool && text < m_pTokenPool + m_nTokenPoolSize; }
  void FreeAll();

  int m_nOwned;
  FILE* m_pFile;
  char* m_pszFileName;
  char* m_pszTokenHeader;
  unsigned int m_nBufferSize;
  char* m_pBuffer;
  DArray<char*> m_aTokenText;
  DArray<int> m_aTokenType;
  // The current line's token texts, terminated one after the other; a line's tokens with their
  // terminators never take more than twice the buffer. Texts outside it have blocks of their own.
  char* m_pTokenPool;
  size_t m_nTokenPoolSize;
  size_t m_nTokenPoolUsed;
  TokenSink m_pfnSink;
  void* m_pSinkContext;
  bool m_bSinkFull;
  char* m_pAhead;
  size_t m_nAheadPos;
  size_t m_nAheadEnd;
  int m_nLineCount;
  int m_nEndOfFile;
  // The delimiter set as a table, rebuilt by SetTokenHeader; splitting tests every byte.
  bool m_abDelimiter[256];
};

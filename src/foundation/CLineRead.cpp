/*
 * Reads text line by line and cuts each line into words, quoted strings and numbers. Read drops
 * the previous tokens, lets ReadLine fill the line buffer and, when split is 1, runs TokenDivide
 * over it. Each piece goes through AddTokenBytes, either to a sink or into two parallel arrays of
 * texts and types. A line longer than the buffer arrives in several pieces. Files opened here are
 * read ahead in blocks, while attached streams are read byte by byte, so their position stays
 * right behind the last line.
 */
#include "foundation/CLineRead.h"

#include <cstdlib>
#include <cstring>

#include "foundation/CGLogFile.h"
#include "platform/CRT.h"

namespace {

constexpr size_t kAheadSize = 64 * 1024;

}  // namespace

CLineRead::CLineRead()
    : m_nOwned(0),
      m_pFile(nullptr),
      m_pszFileName(nullptr),
      m_pszTokenHeader(nullptr),
      m_nBufferSize(0),
      m_pBuffer(nullptr),
      m_pTokenPool(nullptr),
      m_nTokenPoolSize(0),
      m_nTokenPoolUsed(0),
      m_pfnSink(nullptr),
      m_pSinkContext(nullptr),
      m_bSinkFull(false),
      m_pAhead(nullptr),
      m_nAheadPos(0),
      m_nAheadEnd(0),
      m_nLineCount(0),
      m_nEndOfFile(0),
      m_abDelimiter() {
  // Either call may fail. Without a buffer ReadLine returns -1; without delimiters a word runs on
  // to the end of the line.
  SetBufferSize(kDefaultBufferSize);
  SetTokenHeader(kDefaultTokenHeader);
}

CLineRead::~CLineRead() { FreeAll(); }

int CLineRead::Open(const char* name) {
  if (m_pFile != nullptr) {
    WriteErrorLog("CLineRead::Open : すでにファイルが開かれています。\n");
    return 0;
  }
  if (name == nullptr) name = "";
  // The name is copied before the file is opened, so running out of memory leaves no open file
  // behind.
  char* copy = strdup(name);
  if (copy == nullptr) {
    WriteErrorLog("CLineRead::Open : ファイル名を保存するためのメモリが確保できませんでした。\n");
    return 0;
  }
  // ReadLine drops the CR of a CR-LF itself, as Windows text mode did.
  FILE* file = AnsiFileOpen(copy, "r");
  if (file == nullptr) {
    WriteErrorLog("CLineRead::Open : ファイル[%s]を開けませんでした。\n", copy);
    free(copy);
    return 0;
  }
  free(m_pszFileName);
  m_pszFileName = copy;
  m_pFile = file;
  m_nOwned = 1;
  m_nEndOfFile = 0;
  // Bytes left over from an earlier file must not show up in this one.
  ResetAhead();
  return 1;
}

int CLineRead::Attach(FILE* stream) {
  if (m_pFile != nullptr) {
    WriteErrorLog("CLineRead::Attach : すでにファイルが開かれています。\n");
    return 0;
  }
  if (stream == nullptr) return 0;
  m_pFile = stream;
  // The stream stays the caller's: Close refuses it, and FreeAll lets go of it without closing it.
  m_nOwned = 0;
  m_nEndOfFile = 0;
  ResetAhead();
  return 1;
}

int CLineRead::Close() {
  if (m_pFile == nullptr) return 0;
  if (m_nOwned == 0) {
    WriteErrorLog("CLineRead::Close : このファイルは、このオブジェクトが開いたものではありません。\n");
    return 0;
  }
  fclose(m_pFile);
  m_pFile = nullptr;
  free(m_pszFileName);
  m_pszFileName = nullptr;
  ResetAhead();
  return 1;
}

// The counterpart of Attach, as Close is of Open; each refuses a stream that came in the other
// way.
int CLineRead::Detach() {
  if (m_pFile == nullptr) return 0;
  if (m_nOwned != 0) {
    WriteErrorLog("CLineRead::Detach : このファイルはこのオブジェクトが開いたものです。Closeする必要があります。\n");
    return 0;
  }
  m_pFile = nullptr;
  return 1;
}

int CLineRead::SetTokenHeader(const char* set) {
  char* copy = nullptr;
  if (set != nullptr) {
    copy = strdup(set);
    if (copy == nullptr) {
      WriteErrorLog("CLineRead::SetTokenHeader : メモリ領域を確保できませんでした。\n");
      return 0;
    }
  }
  // The old set goes only after the copy succeeded, so a failure keeps it in force. A null set
  // leaves no delimiters at all.
  free(m_pszTokenHeader);
  m_pszTokenHeader = copy;
  memset(m_abDelimiter, 0, sizeof(m_abDelimiter));
  // The table answers with one lookup per byte. The index is unsigned because bytes above 0x7F may
  // be negative as char.
  for (const char* p = copy; p != nullptr && *p != '\0'; ++p) m_abDelimiter[static_cast<unsigned char>(*p)] = true;
  return 1;
}

int CLineRead::SetBufferSize(unsigned int size) {
  // A buffer must hold at least one byte besides its terminator, or no line could ever be read.
  char* buffer = size >= 2 ? static_cast<char*>(calloc(size, 1)) : nullptr;
  if (buffer == nullptr) {
    WriteErrorLog("CLineRead::SetBufferSize : バッファを確保できませんでした。\n");
    return 0;
  }
  // Freed only once the new buffer exists, so a refused size keeps the old one; on success the
  // current line's text is gone.
  free(m_pBuffer);
  m_pBuffer = buffer;
  m_nBufferSize = size;
  return 1;
}

void CLineRead::ResetAhead() {
  m_nAheadPos = 0;
  m_nAheadEnd = 0;
}

// Shows the next byte without taking it, and refills the block only when it is used up. EOF stands
// for the end and for a read error; ferror tells them apart.
int CLineRead::PeekAhead() {
  if (m_nAheadPos == m_nAheadEnd) {
    m_nAheadPos = 0;
    m_nAheadEnd = fread(m_pAhead, 1, kAheadSize, m_pFile);
    if (m_nAheadEnd == 0) return EOF;
  }
  return static_cast<unsigned char>(m_pAhead[m_nAheadPos]);
}

// Copies whole spans up to the line feed instead of single bytes. With room for 4 bytes, "abcdef"
// and its line feed come as "abcd" and then "ef" with the line feed.
int CLineRead::ReadLineAhead() {
  const unsigned int capacity = m_nBufferSize - 1;
  char* const buffer = m_pBuffer;
  unsigned int length = 0;
  while (length < capacity) {
    // Also guarantees at least one unread byte in the block, so each round moves on.
    if (PeekAhead() == EOF) break;
    const char* from = m_pAhead + m_nAheadPos;
    size_t span = m_nAheadEnd - m_nAheadPos;
    if (span > capacity - length) span = capacity - length;
    const char* end = static_cast<const char*>(memchr(from, '\n', span));
    const size_t taken = end != nullptr ? static_cast<size_t>(end - from) + 1 : span;
    memcpy(buffer + length, from, taken);
    m_nAheadPos += taken;
    length += static_cast<unsigned int>(taken);
    if (end != nullptr) {
      // A CR before the LF is dropped, also when the two came in different read-ahead blocks.
      if (length >= 2 && buffer[length - 2] == '\r') buffer[--length - 1] = '\n';
      buffer[length] = '\0';
      return 1;
    }
  }
  if (length == capacity && capacity > 0) {
    if (buffer[length - 1] == '\r') {
      // The CR of a CR-LF takes the last place, and the LF goes with it.
      if (PeekAhead() == '\n') {
        ++m_nAheadPos;
        buffer[length - 1] = '\n';
      }
    } else if (capacity > 1) {
      // A lead byte in the last place would leave its trail byte to the next piece.
      bool trailDue = false;
      // The scan starts at the front because one byte can be lead or trail. With room for 3 bytes,
      // 0x83 0x83 0x83 is one pair and a new lead, which goes back; with room for 2, the second
      // byte completes the pair and stays.
      for (unsigned int k = 0; k + 1 < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(buffer[k]);
        trailDue = trailDue && IsShiftJisTrail(byte) ? false : IsShiftJisLead(byte);
      }
      const unsigned char last = static_cast<unsigned char>(buffer[length - 1]);
      if (!(trailDue && IsShiftJisTrail(last)) && IsShiftJisLead(last)) {
        // Stepping back is possible because the last byte copied came from the current block. Room
        // for more than one byte ensures that something is left, so the piece is not taken for the
        // end of the file.
        --m_nAheadPos;
        --length;
      }
    }
  }
  buffer[length] = '\0';
  // A last line without a line feed still counts as a line.
  if (length > 0) return 1;
  return ferror(m_pFile) ? -1 : 0;
}

// Returns 1 for a line or a piece of one, 0 at the end of the file and -1 on an error or without a
// buffer.
int CLineRead::ReadLine() {
  if (m_pBuffer == nullptr) return -1;
  // Only an owned file may be read ahead, since an attached stream would lose bytes its owner
  // still expects. If the block cannot be allocated, the byte loop below serves owned files too.
  if (m_nOwned != 0) {
    if (m_pAhead == nullptr) m_pAhead = static_cast<char*>(malloc(kAheadSize));
    if (m_pAhead != nullptr) return ReadLineAhead();
  }
  const unsigned int capacity = m_nBufferSize - 1;
  unsigned int length = 0;
  bool trailDue = false;
  char* const buffer = m_pBuffer;
  FILE* const file = m_pFile;
  while (length < capacity) {
    // Takes no lock, so no other thread may use the stream meanwhile.
    int c = getc_unlocked(file);
    // Printable ASCII outside a double-byte character needs none of the tests below.
    if (c >= 0x20 && c < 0x7F && !trailDue) {
      buffer[length++] = static_cast<char>(c);
      continue;
    }
    if (c == EOF) break;
    if (c == '\r') {
      // Only a CR directly before an LF is dropped; after a lone CR the byte read too far is
      // pushed back.
      int next = getc_unlocked(m_pFile);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        ungetc(next, m_pFile);
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    // Tested before the lead byte, since a trail byte may have a lead byte's value.
    if (trailDue && IsShiftJisTrail(byte)) {
      trailDue = false;
      m_pBuffer[length++] = static_cast<char>(byte);
      continue;
    }
    trailDue = false;
    if (IsShiftJisLead(byte)) {
      // A lead byte in the last place would leave its trail byte to the next piece.
      if (length + 1 == capacity && length > 0) {
        // In an empty buffer the byte is kept even so, or the result would be 0 as at the end of
        // the file.
        ungetc(c, m_pFile);
        break;
      }
      trailDue = true;
    }
    m_pBuffer[length++] = static_cast<char>(byte);
    if (byte == '\n') break;
  }
  m_pBuffer[length] = '\0';
  if (length > 0) return 1;
  return ferror(m_pFile) ? -1 : 0;
}

// Returns 1 for a line taken in. The end, a read error and a failed division all give 0, and
// m_nEndOfFile is set only for the end. Token texts from the previous call are invalid from here
// on.
int CLineRead::Read(int split) {
  if (m_pFile == nullptr) {
    WriteErrorLog("CLineRead::Read : ファイルストリームが関連づけられていません。\n");
    return 0;
  }
  ClearTokens();
  // A line of n bytes yields at most n tokens, each with its terminator, so 2n bytes hold them
  // all: three one-character tokens take 6.
  if (m_nTokenPoolSize < 2 * static_cast<size_t>(m_nBufferSize)) {
    // Only between lines, when no text lives in the pool; without a pool each text gets a block.
    free(m_pTokenPool);
    m_nTokenPoolSize = 2 * static_cast<size_t>(m_nBufferSize);
    m_pTokenPool = static_cast<char*>(malloc(m_nTokenPoolSize));
    if (m_pTokenPool == nullptr) m_nTokenPoolSize = 0;
  }
  int line = ReadLine();
  m_nEndOfFile = line == 0 ? 1 : 0;
  if (line <= 0) return 0;
  if (split == 1 && TokenDivide() == 0) {
    WriteErrorLog("CLineRead::Read : トークン分割に失敗しました。\n");
    WriteErrorLog("CLineRead::Read :  → %s\n", m_pBuffer);
    return 0;
  }
  ++m_nLineCount;
  return 1;
}

// Walks the line once and returns 1 at its end or at a # where a token would begin. Returning 0
// may leave the tokens found so far in place.
int CLineRead::TokenDivide() {
  if (m_pBuffer == nullptr) {
    WriteErrorLog("CLineRead::TokenDivide : 文字列バッファのサイズが指定されていません。\n");
    return 0;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(m_pBuffer);
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == '\0' || *p == '#') return 1;
    const unsigned char* end;
    int type = TYPE_WORD;
    if (*p == '\'') {
      // No trail byte of a double-byte character equals the quote, so a byte search is exact.
      end = reinterpret_cast<const unsigned char*>(strchr(reinterpret_cast<const char*>(p + 1), '\''));
      if (end == nullptr) {
        WriteErrorLog("CLineRead::TokenDivide : 文字列が１行内で閉じていません。\n");
        return 0;
      }
      // The token lies between the quotes, so 'a b' gives the text a b and '' an empty token.
      ++p;
      type = TYPE_QUOTED;
    } else if (!IsDigit(*p) && *p != '.') {
      end = p;
      while (*end != '\0') {
        // A pair is skipped whole, because its trail byte may equal a delimiter: 0x83 0x5C ends in
        // the code of a backslash. Reading end[1] stays within the buffer, as end[0] is not the
        // terminator.
        if (IsShiftJisLead(end[0]) && IsShiftJisTrail(end[1]))
          end += 2;
        else if (m_abDelimiter[*end])
          break;
        else
          ++end;
      }
      // A delimiter at the start becomes a token of its own, which also keeps the loop moving.
      if (end == p) end = p + 1;
    } else if (p[0] == '0' && p[1] == 'x') {
      end = p + 2;
      while (IsHexDigit(*end)) ++end;
    } else {
      // Digits and dots are taken as they come, so 1.2.3 is one token, and 12ab gives 12 before a
      // word starting at a.
      end = p;
      while (IsDigit(*end) || *end == '.') ++end;
    }
    if (AddTokenBytes(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p), type) == 0) {
      WriteErrorLog("CLineRead::TokenDivide : トークンを追加できませんでした。\n");
      return 0;
    }
    // Steps over the closing quote, which would otherwise open a new string.
    p = type == TYPE_QUOTED ? end + 1 : end;
  }
}

int CLineRead::AddToken(const char* text, int type) {
  if (text == nullptr) text = "";
  return AddTokenBytes(text, strlen(text), type);
}

// While a sink is set, tokens go to it and not into the arrays. Setting one also clears an earlier
// refusal.
void CLineRead::SetTokenSink(TokenSink sink, void* context) {
  m_pfnSink = sink;
  m_pSinkContext = context;
  m_bSinkFull = false;
}

int CLineRead::AddTokenBytes(const char* text, size_t length, int type) {
  if (m_pfnSink != nullptr) {
    // The text is not terminated at length, so the sink must go by the length. Once it returns 0
    // it is not called again, yet the division carries on as if the tokens were taken.
    if (!m_bSinkFull && m_pfnSink(m_pSinkContext, text, length, type) == 0) m_bSinkFull = true;
    return 1;
  }
  char* copy;
  // Strictly greater, since the terminator needs a byte too. Texts that do not fit get a block of
  // their own.
  if (m_nTokenPoolSize - m_nTokenPoolUsed > length) {
    copy = m_pTokenPool + m_nTokenPoolUsed;
    m_nTokenPoolUsed += length + 1;
  } else {
    copy = static_cast<char*>(malloc(length + 1));
  }
  if (copy == nullptr) {
    WriteErrorLog("CLineRead::AddToken : メモリを確保できませんでした。\n");
    return 0;
  }
  memcpy(copy, text, length);
  copy[length] = '\0';
  int textIndex = m_aTokenText.Add(copy);
  if (textIndex < 0) {
    // A pooled text is part of one large block and must not be freed by itself.
    if (!IsPooled(copy)) free(copy);
    WriteErrorLog("CLineRead::AddToken : トークンを配列に追加できませんでした。\n");
    return 0;
  }
  int typeIndex = m_aTokenType.Add(type);
  if (typeIndex < 0) {
    // Keep the two arrays parallel.
    m_aTokenText.Truncate(textIndex);
    if (!IsPooled(copy)) free(copy);
    WriteErrorLog("CLineRead::AddToken : トークンタイプを追加できませんでした。\n");
    return 0;
  }
  if (textIndex != typeIndex) {
    WriteErrorLog("CLineRead::AddToken : ロジックエラー。文字列とタイプのインデックスが一致しませんでした。\n");
    return 0;
  }
  return 1;
}

// The pointer is good only until the tokens are cleared, which the next Read does.
const char* CLineRead::GetToken(int i) const {
  if (i < 0) {
    WriteErrorLog("CLineRead::GetToken : インデックスに負の値が設定されました。\n");
    return nullptr;
  }
  if (i >= m_aTokenText.GetCount()) {
    WriteErrorLog("CLineRead::GetToken : インデックスの値が大きすぎます。\n");
    return nullptr;
  }
  return m_aTokenText.GetAt(i);
}

int CLineRead::GetTokenType(int i) const {
  // Out of range gives -1 without a log entry, unlike GetToken.
  if (i < 0 || i >= m_aTokenType.GetCount()) return -1;
  return m_aTokenType.GetAt(i);
}

void CLineRead::ClearTokens() {
  for (int i = 0; i < m_aTokenText.GetCount(); ++i)
    if (!IsPooled(m_aTokenText.GetAt(i))) free(m_aTokenText.GetAt(i));
  // The next line's tokens reuse the storage.
  m_aTokenText.Empty();
  m_aTokenType.Empty();
  // Gives back all pooled texts at once.
  m_nTokenPoolUsed = 0;
}

void CLineRead::FreeAll() {
  if (m_pFile != nullptr && m_nOwned != 0) fclose(m_pFile);
  m_pFile = nullptr;
  m_nOwned = 0;
  free(m_pszFileName);
  m_pszFileName = nullptr;
  free(m_pszTokenHeader);
  m_pszTokenHeader = nullptr;
  memset(m_abDelimiter, 0, sizeof(m_abDelimiter));
  free(m_pBuffer);
  m_pBuffer = nullptr;
  m_nBufferSize = 0;
  m_nLineCount = 0;
  m_nEndOfFile = 0;
  // Runs while the pool still exists, because IsPooled decides which texts are freed singly.
  ClearTokens();
  m_aTokenText.RemoveAll();
  m_aTokenType.RemoveAll();
  free(m_pTokenPool);
  m_pTokenPool = nullptr;
  m_nTokenPoolSize = 0;
  free(m_pAhead);
  m_pAhead = nullptr;
  ResetAhead();
  m_pfnSink = nullptr;
  m_pSinkContext = nullptr;
  m_bSinkFull = false;
}

// Brings the object back to its newly built state, dropping file, tokens and sink. Both defaults
// are tried even if the first fails, and either failure gives 0.
int CLineRead::Release() {
  FreeAll();
  int result = 1;
  if (SetBufferSize(kDefaultBufferSize) == 0) {
    WriteErrorLog("CLineRead::Release : 文字列バッファの再設定に失敗しました。\n");
    result = 0;
  }
  if (SetTokenHeader(kDefaultTokenHeader) == 0) {
    WriteErrorLog("CLineRead::Release : トークンヘッダの再設定に失敗しました。\n");
    result = 0;
  }
  return result;
}

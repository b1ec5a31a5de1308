#pragma once

#include <climits>
#include <cstddef>
#include <cstring>
#include <new>

#include "foundation/CGParseToken.h"

// The tokens of what one reader reads: the tokens in fixed-size chunks, their texts packed one
// after the other in a few large blocks, and the chunk list doubled when full. A file of a million
// tokens costs a few hundred allocations instead of two per token, and tokens never move once
// added.
class CGTokenArena {
 public:
  CGTokenArena();
  ~CGTokenArena();
  CGTokenArena(const CGTokenArena&) = delete;
  CGTokenArena& operator=(const CGTokenArena&) = delete;

  // Appends a token whose text is the length bytes at text; its index, or -1 with nothing added
  // when memory runs out.
  int Add(const char* text, size_t length, int line, int type) {
    // Inline while the chunk and the text block have room; AddSlow makes room.
    const int slot = m_nCount & (kChunkTokens - 1);
    if ((slot == 0 && m_nCount >> kChunkShift == m_nChunks) || length >= m_nFreeText || m_nCount == INT_MAX)
      return AddSlow(text, length, line, type);
    char* copy = m_pFreeText;
    m_pFreeText += length + 1;
    m_nFreeText -= length + 1;
    memcpy(copy, text, length);
    copy[length] = '\0';
    new (m_ppChunks[m_nCount >> kChunkShift] + slot) CGParseToken(CGParseToken::ArenaText{}, copy, line, type);
    return m_nCount++;
  }
  int GetCount() const { return m_nCount; }
  // No range check: callers keep 0 <= i < GetCount().
  const CGParseToken* GetAt(int i) const { return m_ppChunks[i >> kChunkShift] + (i & (kChunkTokens - 1)); }
  // Forgets the tokens from n on (their texts' room is reused only after Clear).
  void Truncate(int n) {
    if (n >= 0 && n < m_nCount) m_nCount = n;
  }
  // Frees every token and text.
  void Clear();

 private:
  static constexpr int kChunkShift = 11;
  static constexpr int kChunkTokens = 1 << kChunkShift;

  struct TextBlock {
    TextBlock* pNext;
  };
  int AddSlow(const char* text, size_t length, int line, int type);
  // Room for size bytes of text, or null.
  char* AllocateText(size_t size);

  CGParseToken** m_ppChunks;
  int m_nChunks;
  int m_nChunkCapacity;
  int m_nCount;
  TextBlock* m_pTextBlocks;
  char* m_pFreeText;
  size_t m_nFreeText;
  size_t m_nNextTextBlockSize;
};

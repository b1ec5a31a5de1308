#pragma once

#include <climits>
#include <cstddef>
#include <cstring>

#include "foundation/CGParseToken.h"

// The tokens of what one reader reads. Each token is a small record (its text packed with the
// others in a few large blocks, its line, its type and its first two bytes) in fixed-size chunks
// whose list doubles when full; the CGParseToken objects readers look at are built a chunk at a
// time when first asked for. A file of a million tokens costs a few hundred allocations instead
// of two per token, the block index never touches the token objects, and tokens never move once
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
    Store(m_pChunks[m_nCount >> kChunkShift], slot, copy, line, type);
    return m_nCount++;
  }
  int GetCount() const { return m_nCount; }

  // No range checks below: callers keep 0 <= i < GetCount().
  // The token object, built on first use; null when it cannot be built (memory ran out).
  const CGParseToken* GetAt(int i) const {
    const Chunk& chunk = m_pChunks[i >> kChunkShift];
    const int slot = i & (kChunkTokens - 1);
    if (slot < chunk.nViews) return chunk.pViews + slot;
    return BuildViews(i >> kChunkShift, slot);
  }
  const char* GetText(int i) const { return Record(i).pszText; }
  int GetLine(int i) const { return Record(i).nLine; }
  int GetType(int i) const { return Record(i).nType; }
  // 1 when the text is the one character c.
  bool IsChar(int i, char c) const { return Record(i).acHead[0] == c && Record(i).acHead[1] == '\0'; }
  // The text's first byte (0 for the empty text).
  unsigned char GetFirstByte(int i) const { return static_cast<unsigned char>(Record(i).acHead[0]); }

  // Forgets the tokens from n on (their texts' room is reused only after Clear).
  void Truncate(int n);
  // Frees every token and text.
  void Clear();

 private:
  static constexpr int kChunkShift = 11;
  static constexpr int kChunkTokens = 1 << kChunkShift;

  struct TokenRecord {
    const char* pszText;
    int nLine;
    signed char nType;
    char acHead[2];  // the text's first two bytes, 0 past its end
  };
  struct Chunk {
    TokenRecord* pRecords;
    // The token objects of the first nViews records, or null.
    CGParseToken* pViews;
    int nViews;
  };
  struct TextBlock {
    TextBlock* pNext;
  };

  const TokenRecord& Record(int i) const { return m_pChunks[i >> kChunkShift].pRecords[i & (kChunkTokens - 1)]; }
  static void Store(Chunk& chunk, int slot, const char* text, int line, int type) {
    TokenRecord& record = chunk.pRecords[slot];
    record.pszText = text;
    record.nLine = line;
    record.nType = static_cast<signed char>(type);
    record.acHead[0] = text[0];
    record.acHead[1] = text[0] != '\0' ? text[1] : '\0';
  }
  int AddSlow(const char* text, size_t length, int line, int type);
  // Room for size bytes of text, or null.
  char* AllocateText(size_t size);
  // Builds the token objects of chunk c up to the slot (and what else the chunk holds).
  const CGParseToken* BuildViews(int c, int slot) const;

  // Views are a cache of the records, built by const readers: building them changes no token.
  Chunk* m_pChunks;
  int m_nChunks;
  int m_nChunkCapacity;
  int m_nCount;
  TextBlock* m_pTextBlocks;
  char* m_pFreeText;
  size_t m_nFreeText;
  size_t m_nNextTextBlockSize;
};

/*
 * Stores tokens as records in chunks of 2048 and packs their texts into large blocks. AddSlow
 * makes room for what the inline Add cannot place, and AllocateText cuts texts from the newest
 * block. BuildViews turns records into CGParseToken objects only when a reader asks for them.
 * Because chunks and blocks are never moved, pointers to tokens and texts hold until Truncate or
 * Clear; only the list of chunks is reallocated.
 */
#include "foundation/CGTokenArena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

// Token objects are never destroyed one by one: their strings point into the text blocks and own
// nothing, so freeing the chunks and the blocks ends them.

namespace {

constexpr size_t kFirstTextBlockSize = 16 * 1024;
constexpr size_t kLargestTextBlockSize = 1024 * 1024;
constexpr int kFirstChunkCapacity = 16;

}  // namespace

CGTokenArena::CGTokenArena()
    : m_pChunks(nullptr),
      m_nChunks(0),
      m_nChunkCapacity(0),
      m_nCount(0),
      m_pTextBlocks(nullptr),
      m_pFreeText(nullptr),
      m_nFreeText(0),
      m_nNextTextBlockSize(kFirstTextBlockSize) {}

CGTokenArena::~CGTokenArena() { Clear(); }

char* CGTokenArena::AllocateText(size_t size) {
  if (size > m_nFreeText) {
    // Each block begins with its link to the previous one. What was left of the old block stays
    // unused until Clear.
    const size_t header = sizeof(TextBlock);
    if (size > SIZE_MAX - header) return nullptr;
    size_t blockSize = m_nNextTextBlockSize;
    // A text too big for the usual size gets a block that fits it exactly.
    if (blockSize < header + size) blockSize = header + size;
    TextBlock* block = static_cast<TextBlock*>(malloc(blockSize));
    if (block == nullptr) return nullptr;
    block->pNext = m_pTextBlocks;
    m_pTextBlocks = block;
    m_pFreeText = reinterpret_cast<char*>(block) + header;
    m_nFreeText = blockSize - header;
    // Sizes run 16K, 32K and so on up to 1M.
    if (m_nNextTextBlockSize < kLargestTextBlockSize) m_nNextTextBlockSize *= 2;
  }
  char* p = m_pFreeText;
  m_pFreeText += size;
  m_nFreeText -= size;
  return p;
}

int CGTokenArena::AddSlow(const char* text, size_t length, int line, int type) {
  if (m_nCount == INT_MAX || length == SIZE_MAX) return -1;
  // Token 2048 falls in slot 0 of chunk 1: 2048 & 2047 is 0 and 2048 >> 11 is 1.
  const int slot = m_nCount & (kChunkTokens - 1);
  // After Truncate the chunk may already exist and is then filled again.
  if (slot == 0 && (m_nCount >> kChunkShift) == m_nChunks) {
    if (m_nChunks == m_nChunkCapacity) {
      const int capacity = m_nChunkCapacity == 0 ? kFirstChunkCapacity : m_nChunkCapacity * 2;
      // The result goes to a local first, so a failed realloc leaves the old list valid.
      Chunk* chunks = static_cast<Chunk*>(realloc(m_pChunks, static_cast<size_t>(capacity) * sizeof(Chunk)));
      if (chunks == nullptr) return -1;
      m_pChunks = chunks;
      m_nChunkCapacity = capacity;
    }
    TokenRecord* records = static_cast<TokenRecord*>(malloc(kChunkTokens * sizeof(TokenRecord)));
    if (records == nullptr) return -1;
    m_pChunks[m_nChunks++] = Chunk{records, nullptr, 0};
  }
  char* copy = AllocateText(length + 1);
  if (copy == nullptr) return -1;
  memcpy(copy, text, length);
  copy[length] = '\0';
  Store(m_pChunks[m_nCount >> kChunkShift], slot, copy, line, type);
  // The count rises last, so every failure above leaves the tokens as they were; a chunk already
  // added waits for the next call.
  return m_nCount++;
}

const CGParseToken* CGTokenArena::BuildViews(int c, int slot) const {
  Chunk& chunk = m_pChunks[c];
  if (chunk.pViews == nullptr) {
    void* views = aligned_alloc(alignof(CGParseToken), kChunkTokens * sizeof(CGParseToken));
    if (views == nullptr) return nullptr;
    chunk.pViews = static_cast<CGParseToken*>(views);
  }
  // Every record the chunk holds so far, so that a reader walking forward builds once per chunk.
  const int end = c == (m_nCount - 1) >> kChunkShift ? ((m_nCount - 1) & (kChunkTokens - 1)) + 1 : kChunkTokens;
  // With 2050 tokens chunk 1 ends at (2049 & 2047) + 1 = 2, while chunk 0 is built in full. Views
  // built earlier are kept, so their addresses stay valid.
  for (int k = chunk.nViews; k < end; ++k) {
    const TokenRecord& record = chunk.pRecords[k];
    new (chunk.pViews + k) CGParseToken(CGParseToken::ArenaText{}, record.pszText, record.nLine, record.nType);
  }
  if (end > chunk.nViews) chunk.nViews = end;
  return slot < chunk.nViews ? chunk.pViews + slot : nullptr;
}

void CGTokenArena::Truncate(int n) {
  if (n < 0 || n >= m_nCount) return;
  m_nCount = n;
  // Views past the new end would show the old tokens when slots are filled again.
  for (int c = 0; c < m_nChunks; ++c) {
    const int first = c << kChunkShift;
    // Cut to 2050 tokens, chunk 1 keeps at most 2 views; a chunk wholly past the end keeps none.
    if (m_pChunks[c].nViews > n - first) m_pChunks[c].nViews = n - first > 0 ? n - first : 0;
  }
}

void CGTokenArena::Clear() {
  for (int c = 0; c < m_nChunks; ++c) {
    free(m_pChunks[c].pRecords);
    free(m_pChunks[c].pViews);
  }
  free(m_pChunks);
  m_pChunks = nullptr;
  m_nChunks = 0;
  m_nChunkCapacity = 0;
  m_nCount = 0;
  while (m_pTextBlocks != nullptr) {
    // The link lies inside the block, so it is read before the block is freed.
    TextBlock* next = m_pTextBlocks->pNext;
    free(m_pTextBlocks);
    m_pTextBlocks = next;
  }
  m_pFreeText = nullptr;
  m_nFreeText = 0;
  m_nNextTextBlockSize = kFirstTextBlockSize;
}

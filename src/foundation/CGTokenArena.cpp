#include "foundation/CGTokenArena.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Arena tokens are never destroyed one by one: their strings point into the text blocks and own
// nothing, so freeing the chunks and the blocks ends them.

namespace {

constexpr size_t kFirstTextBlockSize = 16 * 1024;
constexpr size_t kLargestTextBlockSize = 1024 * 1024;
constexpr int kFirstChunkCapacity = 16;

}  // namespace

CGTokenArena::CGTokenArena()
    : m_ppChunks(nullptr),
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
    const size_t header = sizeof(TextBlock);
    if (size > SIZE_MAX - header) return nullptr;
    size_t blockSize = m_nNextTextBlockSize;
    if (blockSize < header + size) blockSize = header + size;
    TextBlock* block = static_cast<TextBlock*>(malloc(blockSize));
    if (block == nullptr) return nullptr;
    block->pNext = m_pTextBlocks;
    m_pTextBlocks = block;
    m_pFreeText = reinterpret_cast<char*>(block) + header;
    m_nFreeText = blockSize - header;
    if (m_nNextTextBlockSize < kLargestTextBlockSize) m_nNextTextBlockSize *= 2;
  }
  char* p = m_pFreeText;
  m_pFreeText += size;
  m_nFreeText -= size;
  return p;
}

int CGTokenArena::AddSlow(const char* text, size_t length, int line, int type) {
  if (m_nCount == INT_MAX || length == SIZE_MAX) return -1;
  const int slot = m_nCount & (kChunkTokens - 1);
  if (slot == 0 && (m_nCount >> kChunkShift) == m_nChunks) {
    if (m_nChunks == m_nChunkCapacity) {
      const int capacity = m_nChunkCapacity == 0 ? kFirstChunkCapacity : m_nChunkCapacity * 2;
      CGParseToken** chunks =
          static_cast<CGParseToken**>(realloc(m_ppChunks, static_cast<size_t>(capacity) * sizeof(CGParseToken*)));
      if (chunks == nullptr) return -1;
      m_ppChunks = chunks;
      m_nChunkCapacity = capacity;
    }
    void* chunk = aligned_alloc(alignof(CGParseToken), kChunkTokens * sizeof(CGParseToken));
    if (chunk == nullptr) return -1;
    m_ppChunks[m_nChunks++] = static_cast<CGParseToken*>(chunk);
  }
  char* copy = AllocateText(length + 1);
  if (copy == nullptr) return -1;
  memcpy(copy, text, length);
  copy[length] = '\0';
  new (m_ppChunks[m_nCount >> kChunkShift] + slot) CGParseToken(CGParseToken::ArenaText{}, copy, line, type);
  return m_nCount++;
}

void CGTokenArena::Clear() {
  for (int c = 0; c < m_nChunks; ++c) free(m_ppChunks[c]);
  free(m_ppChunks);
  m_ppChunks = nullptr;
  m_nChunks = 0;
  m_nChunkCapacity = 0;
  m_nCount = 0;
  while (m_pTextBlocks != nullptr) {
    TextBlock* next = m_pTextBlocks->pNext;
    free(m_pTextBlocks);
    m_pTextBlocks = next;
  }
  m_pFreeText = nullptr;
  m_nFreeText = 0;
  m_nNextTextBlockSize = kFirstTextBlockSize;
}

/*
 * Builds integers byte by byte, so neither alignment nor the host's byte order matters. Callers
 * confirm a range with Has before reading it, and must keep the data alive because the reader only
 * borrows it.
 */
#pragma once
// Little-endian reads from a file in memory that fail instead of reading past its end.

#include <cstddef>
#include <cstdint>

class CByteReader {
 public:
  CByteReader(const uint8_t* data, size_t size) : m_pData(data), m_size(size) {}

  // Subtracts rather than adding offset and count, whose sum could wrap round.
  bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
  uint8_t U8(size_t offset) const { return m_pData[offset]; }
  uint16_t U16(size_t offset) const {
    return static_cast<uint16_t>(m_pData[offset] | m_pData[offset + 1] << 8);
  }
  uint32_t U32(size_t offset) const {
    return static_cast<uint32_t>(m_pData[offset]) | static_cast<uint32_t>(m_pData[offset + 1]) << 8 |
           static_cast<uint32_t>(m_pData[offset + 2]) << 16 | static_cast<uint32_t>(m_pData[offset + 3]) << 24;
  }
  const uint8_t* At(size_t offset) const { return m_pData + offset; }
  size_t Size() const { return m_size; }

 private:
  const uint8_t* m_pData;
  size_t m_size;
};

#pragma once
// Builds RIFF files byte by byte for the reader tests.

#include <cstdint>
#include <string>

namespace riff {

inline std::string Le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

inline std::string Le32(uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A chunk with its size and, when the size is odd, its pad byte.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id + Le32(uint32_t(body.size())) + body;
  if (body.size() & 1) c += '\0';
  return c;
}

// A chunk whose size field says size, whatever the body holds.
inline std::string ChunkClaiming(const std::string& id, uint32_t size, const std::string& body) {
  return id + Le32(size) + body;
}

inline std::string Form(const std::string& type, const std::string& chunks) {
  return Chunk("RIFF", type + chunks);
}

// A format chunk body: tag, channels, rate, bits; the block alignment and byte rate follow.
inline std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                          bool withExtraSize) {
  const uint16_t align = uint16_t(channels * bits / 8);
  std::string f = Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) +
                  Le16(bits);
  if (withExtraSize) f += Le16(0);
  return f;
}

}  // namespace riff

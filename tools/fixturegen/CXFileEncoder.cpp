/*
 * Builds a token-encoded X file by appending to one string, and separately packs a finished file
 * into compressed blocks. The chained calls return the encoder and their bytes land in call order,
 * with no check of nesting or grammar, so the caller must pair each Open with a Close. Compress
 * uses no encoder state and reports failure as an empty string.
 */
#include "CXFileEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kWindowSize = 32768;

// Low byte first, whatever the host's order: 0x1234 is appended as 34 12.
void PutWord(std::string* out, uint16_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>(value >> 8));
}

void PutDWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

CXFileEncoder::CXFileEncoder(bool doubles)
    : m_bDoubles(doubles), m_file(doubles ? "xof 0303bin 0064" : "xof 0303bin 0032") {}

CXFileEncoder& CXFileEncoder::Open(const std::string& type, const std::string& name) {
  PutWord(&m_file, kName);
  PutDWord(&m_file, static_cast<uint32_t>(type.size()));
  m_file += type;
  if (!name.empty()) {
    PutWord(&m_file, kName);
    PutDWord(&m_file, static_cast<uint32_t>(name.size()));
    m_file += name;
  }
  return Token(kOpenBrace);
}

CXFileEncoder& CXFileEncoder::Close() { return Token(kCloseBrace); }

CXFileEncoder& CXFileEncoder::Reference(const std::string& name) {
  Token(kOpenBrace).Token(kName).DWord(static_cast<uint32_t>(name.size()));
  m_file += name;
  return Token(kCloseBrace);
}

CXFileEncoder& CXFileEncoder::Integers(const std::vector<uint32_t>& values) {
  Token(kIntegerList).DWord(static_cast<uint32_t>(values.size()));
  for (uint32_t v : values) DWord(v);
  return *this;
}

CXFileEncoder& CXFileEncoder::Floats(const std::vector<double>& values) {
  // The count is in elements, not bytes, so it is the same for 4-byte and 8-byte floats.
  Token(kFloatList).DWord(static_cast<uint32_t>(values.size()));
  for (double v : values) {
    if (m_bDoubles) {
      char bytes[8];
      std::memcpy(bytes, &v, sizeof bytes);
      m_file.append(bytes, sizeof bytes);
    } else {
      const float f = static_cast<float>(v);
      char bytes[4];
      std::memcpy(bytes, &f, sizeof bytes);
      m_file.append(bytes, sizeof bytes);
    }
  }
  return *this;
}

CXFileEncoder& CXFileEncoder::String(const std::string& text) {
  Token(kString).DWord(static_cast<uint32_t>(text.size()));
  m_file += text;
  return Token(kSemicolon);
}

CXFileEncoder& CXFileEncoder::Token(uint16_t token) {
  PutWord(&m_file, token);
  return *this;
}

CXFileEncoder& CXFileEncoder::DWord(uint32_t value) {
  PutDWord(&m_file, value);
  return *this;
}

CXFileEncoder& CXFileEncoder::Bytes(const std::string& bytes) {
  m_file += bytes;
  return *this;
}

std::string CXFileEncoder::Compress(const std::string& file, size_t blockSize) {
  // A block's uncompressed length is stored in 16 bits, which caps blockSize at 0xFFFF; zero would
  // keep the loop below from advancing.
  if (file.size() < kHeaderSize || file.compare(0, 4, "xof ") != 0 || blockSize == 0 || blockSize > 0xFFFF) return "";
  const std::string format = file.substr(8, 4);
  if (format != "txt " && format != "bin ") return "";
  std::string out = file.substr(0, kHeaderSize);
  out.replace(8, 4, format == "txt " ? "tzip" : "bzip");
  // The stored size covers the whole uncompressed file, its 16 header bytes included.
  PutDWord(&out, static_cast<uint32_t>(file.size()));
  for (size_t at = kHeaderSize; at < file.size(); at += blockSize) {
    const size_t length = std::min(blockSize, file.size() - at);
    z_stream stream{};
    // Negative window bits select raw deflate, without zlib's own header and checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // Each block is a fresh stream, so the source bytes before it are loaded as its dictionary, up
    // to the window size. With blockSize 256 the first block starts at 16 and has no history; the
    // second starts at 272 and has 256 bytes.
    const size_t history = std::min(at - kHeaderSize, kWindowSize);
    bool ok = history == 0 || deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(file.data() + at - history),
                                                   static_cast<uInt>(history)) == Z_OK;
    std::string packed(deflateBound(&stream, static_cast<uLong>(length)), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + at));
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // A single call must finish the block, which is why the buffer was sized with deflateBound.
    ok = ok && deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(packed.size() - stream.avail_out);
    deflateEnd(&stream);
    // The 2 is the CK signature, counted in the stored block size. Testing after deflateEnd frees
    // the stream on failure too.
    if (!ok || packed.size() + 2 > 0xFFFF) return "";
    PutWord(&out, static_cast<uint16_t>(length));
    PutWord(&out, static_cast<uint16_t>(packed.size() + 2));
    out += "CK" + packed;
  }
  return out;
}

#pragma once
// Writes X files in the binary token format, and packs any X file into the MSZIP-compressed
// form: the encodings our text fixtures do not show. Used by the mesh fixture generator and by
// the tests that build damaged files from sound ones.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CXFileEncoder {
 public:
  // The binary tokens, as the format defines them.
  enum : uint16_t {
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kComma = 19,
    kSemicolon = 20,
    kTemplate = 31,
    kDword = 41,
    kArray = 52,
  };

  // A file with the header "xof 0303bin 0032", or "... 0064" for 64-bit floats.
  explicit CXFileEncoder(bool doubles = false);

  // An object's type, its name when given, and its opening brace.
  CXFileEncoder& Open(const std::string& type, const std::string& name = "");
  CXFileEncoder& Close();
  // "{ name }".
  CXFileEncoder& Reference(const std::string& name);
  CXFileEncoder& Integers(const std::vector<uint32_t>& values);
  CXFileEncoder& Floats(const std::vector<double>& values);
  // A string and the separator that ends it.
  CXFileEncoder& String(const std::string& text);
  CXFileEncoder& Token(uint16_t token);
  CXFileEncoder& DWord(uint32_t value);
  CXFileEncoder& Bytes(const std::string& bytes);

  const std::string& File() const { return m_file; }

  // The MSZIP form of a whole text or binary file ("txt " becomes "tzip", "bin " "bzip"), in
  // blocks of at most blockSize uncompressed bytes, each free to refer into those before it.
  // Empty when the file has no X header or zlib fails.
  static std::string Compress(const std::string& file, size_t blockSize);

 private:
  bool m_bDoubles;
  std::string m_file;
};

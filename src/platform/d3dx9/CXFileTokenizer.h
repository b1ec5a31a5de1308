#pragma once
// The tokens of an X file's body, text or binary, as one stream. The numbers of a binary list
// come one token each, so that the reader does not care how a writer grouped them. A token that
// would run past the end of the file is an error token, and so is every token after it.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CXFileTokenizer {
 public:
  enum class CKind {
    kEnd,
    kError,
    kWord,     // a name or a keyword; in a text file also every number
    kInteger,  // binary files only
    kFloat,    // binary files only
    kString,
    kGuid,
    kOpen,
    kClose,
    kSeparator,  // ';' or ','
    kOther,      // other punctuation and the type keywords of template definitions
  };

  struct CToken {
    CToken() = default;
    explicit CToken(CKind k) : kind(k) {}

    CKind kind = CKind::kEnd;
    std::string_view text;  // words and strings
    uint32_t integer = 0;
    double real = 0.0;
  };

  // body: the file after its 16-byte header. doubles: the binary floats are 64-bit.
  CXFileTokenizer(const uint8_t* body, size_t size, bool binary, bool doubles);

  CToken Next();
  const CToken& Peek();
  // At least as many numbers as the rest of the file can hold, so that a count above it is wrong.
  size_t RemainingNumbers() const;

 private:
  CToken Read();
  CToken ReadText();
  CToken ReadBinary();
  bool Has(size_t count) const { return count <= m_size - m_pos; }
  uint16_t Word(size_t at) const;
  uint32_t DWord(size_t at) const;

  const uint8_t* m_pBody;
  size_t m_size;
  size_t m_pos = 0;
  bool m_bBinary;
  bool m_bDoubles;
  bool m_bFailed = false;
  // The rest of the binary list being handed out.
  uint32_t m_uListLeft = 0;
  bool m_bListOfFloats = false;
  bool m_bPeeked = false;
  CToken m_peeked;
};

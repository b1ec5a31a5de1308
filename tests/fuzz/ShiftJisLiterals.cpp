// Copies a UTF-8 C++ source with the non-ASCII text of its string and character literals written
// as octal escapes of their Shift-JIS (CP932) bytes, so that a compiler without
// -fexec-charset=CP932 builds the same bytes into the program. Comments and code are copied as
// they are. Usage: ShiftJisLiterals <in> <out>

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The CP932 bytes of a UTF-8 run, or false when a character has none.
bool ToShiftJis(iconv_t cd, const std::string& utf8, std::string* out) {
  std::string in = utf8;
  char* pIn = in.data();
  size_t nIn = in.size();
  std::string buffer(in.size() * 2 + 8, '\0');
  char* pOut = buffer.data();
  size_t nOut = buffer.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == static_cast<size_t>(-1)) return false;
  buffer.resize(buffer.size() - nOut);
  *out = buffer;
  return true;
}

// Three octal digits always, so that a digit after the escape cannot join it.
void AppendOctal(std::string* out, unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\%03o", c);
  *out += escape;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class CConverter {
 public:
  CConverter(const std::string& text, iconv_t cd) : m_text(text), m_cd(cd) {}

  bool Run(std::string* out) {
    size_t i = 0;
    const size_t n = m_text.size();
    while (i < n) {
      const char c = m_text[i];
      if (c == '/' && i + 1 < n && m_text[i + 1] == '/') {
        const size_t end = m_text.find('\n', i);
        i = Copy(out, i, end == std::string::npos ? n : end);
      } else if (c == '/' && i + 1 < n && m_text[i + 1] == '*') {
        const size_t end = m_text.find("*/", i + 2);
        i = Copy(out, i, end == std::string::npos ? n : end + 2);
      } else if (c == 'R' && i + 1 < n && m_text[i + 1] == '"' && (i == 0 || !IsIdentifierChar(m_text[i - 1]))) {
        if (!RawLiteral(out, &i)) return false;
      } else if (c == '"' || (c == '\'' && (i == 0 || !IsNumberTail(i)))) {
        if (!Literal(out, &i, c)) return false;
      } else {
        *out += c;
        ++i;
      }
    }
    return true;
  }

 private:
  size_t Copy(std::string* out, size_t from, size_t to) {
    out->append(m_text, from, to - from);
    return to;
  }

  // A quote inside a number (1'000) separates digits.
  bool IsNumberTail(size_t i) const {
    size_t j = i;
    while (j > 0 && IsIdentifierChar(m_text[j - 1])) --j;
    return j < i && std::isdigit(static_cast<unsigned char>(m_text[j]));
  }

  // Escapes the pending non-ASCII run of a literal.
  bool Flush(std::string* out, std::string* run) {
    if (run->empty()) return true;
    std::string bytes;
    if (!ToShiftJis(m_cd, *run, &bytes)) return false;
    for (unsigned char b : bytes) AppendOctal(out, b);
    run->clear();
    return true;
  }

  bool Literal(std::string* out, size_t* pI, char quote) {
    size_t i = *pI;
    *out += m_text[i++];
    std::string run;
    while (i < m_text.size() && m_text[i] != quote && m_text[i] != '\n') {
      const unsigned char c = static_cast<unsigned char>(m_text[i]);
      if (c >= 0x80) {
        run += static_cast<char>(c);
        ++i;
        continue;
      }
      if (!Flush(out, &run)) return false;
      if (c == '\\' && i + 1 < m_text.size()) {
        *out += m_text[i++];
      }
      *out += m_text[i++];
    }
    if (!Flush(out, &run)) return false;
    if (i < m_text.size()) *out += m_text[i++];
    *pI = i;
    return true;
  }

  // R"delim( ... )delim": no escapes inside, so its non-ASCII text cannot be rewritten.
  bool RawLiteral(std::string* out, size_t* pI) {
    const size_t open = m_text.find('(', *pI);
    if (open == std::string::npos) return false;
    const std::string close = ")" + m_text.substr(*pI + 2, open - *pI - 2) + "\"";
    const size_t end = m_text.find(close, open);
    if (end == std::string::npos) return false;
    for (size_t k = open; k < end; ++k)
      if (static_cast<unsigned char>(m_text[k]) >= 0x80) return false;
    *pI = Copy(out, *pI, end + close.size());
    return true;
  }

  const std::string& m_text;
  iconv_t m_cd;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <in> <out>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "no UTF-8 to CP932 conversion here\n");
    return 1;
  }
  std::string converted;
  const bool ok = CConverter(text.str(), cd).Run(&converted);
  iconv_close(cd);
  if (!ok) {
    std::fprintf(stderr, "%s: a literal has text without a Shift-JIS form\n", argv[1]);
    return 1;
  }
  // Written whole to a temporary name so that an interrupted build leaves no half file.
  const std::string temporary = std::string(argv[2]) + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << converted;
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", temporary.c_str());
      return 1;
    }
  }
  return std::rename(temporary.c_str(), argv[2]) == 0 ? 0 : 1;
}

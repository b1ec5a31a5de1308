#include "platform/win32/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts the whole text, replacing each unconvertible input character by `replacement`, so
// that a stray byte never ends the conversion. A bad Shift-JIS byte is skipped alone; a UTF-8
// character is skipped with its continuation bytes.
std::string Convert(const char* to, const char* from, const char* text, const char* replacement) {
  const bool utf8Source = std::strcmp(from, "UTF-8") == 0;
  std::string out;
  if (!text) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char buffer[256];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t done = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (done != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a lead byte cut off at the end.
    out += replacement;
    do {
      ++in;
      --inLeft;
    } while (utf8Source && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Win32_AnsiToUtf8(const char* text) { return Convert("UTF-8", "CP932", text, "\xEF\xBF\xBD"); }

std::string Win32_Utf8ToAnsi(const char* text) { return Convert("CP932", "UTF-8", text, "?"); }

#include "foundation/Numeric.h"

#include <cstdlib>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int Atol(const char* text) {
  while (IsSpace(*text)) ++text;
  int64_t sign = 1;
  if (*text == '-' || *text == '+') sign = *text++ == '-' ? -1 : 1;
  int64_t magnitude = 0;
  for (; IsDigit(*text); ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > 2147483648LL) magnitude = 2147483648LL;
  }
  const int64_t value = sign * magnitude;
  if (value > 2147483647LL) return 2147483647;
  return static_cast<int>(value);
}

int ParseInt(const char* text) {
  if (text[0] != '0' || text[1] != 'x') return Atol(text);
  uint32_t value = 0;
  for (const char* p = text + 2; HexValue(*p) >= 0; ++p) {
    if (value > 0x0FFFFFFFu) return -1;  // beyond 32 bits: 0xFFFFFFFF, as strtoul saturates
    value = value * 16 + static_cast<uint32_t>(HexValue(*p));
  }
  return static_cast<int>(value);
}

double Atof(const char* text) {
  // Only the decimal forms: no hexadecimal floats, infinities or NaNs, which the C library here
  // would read but the game's never did.
  const char* p = text;
  while (IsSpace(*p)) ++p;
  if (*p == '-' || *p == '+') ++p;
  if (!IsDigit(*p) && *p != '.') return 0.0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0.0;
  return strtod(text, nullptr);
}

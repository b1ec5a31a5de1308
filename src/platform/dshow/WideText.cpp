/*
 * Converts CP932 text to UTF-16 through iconv, compares wide names with ASCII ones, and encodes
 * wide paths as UTF-8.
 */
#include "platform/dshow/WideText.h"

#include <iconv.h>

#include <cstring>
#include <vector>

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (CodePage != CP_ACP || !lpMultiByteStr || cchWideChar < 0) return 0;
  // A negative length includes the terminator, so it is converted and counted too: "ab" with -1
  // gives 3 units.
  size_t inLength = cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  std::vector<char> out(inLength * 4 + 4);
  char* in = const_cast<char*>(lpMultiByteStr);
  char* outPtr = out.data();
  size_t inLeft = inLength;
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // An invalid or cut-off character fails the whole conversion; no partial text is delivered.
  if (r == static_cast<size_t>(-1)) return 0;
  size_t units = (out.size() - outLeft) / 2;
  if (cchWideChar == 0) return static_cast<int>(units);
  if (units > static_cast<size_t>(cchWideChar)) return 0;
  // Units are assembled low byte first, whatever the byte order of the machine.
  for (size_t i = 0; i < units; ++i)
    lpWideCharStr[i] = static_cast<WCHAR>(static_cast<unsigned char>(out[2 * i]) |
                                          static_cast<unsigned char>(out[2 * i + 1]) << 8);
  return static_cast<int>(units);
}

bool WideEqualsAscii(LPCWSTR wide, const char* ascii) {
  for (;; ++wide, ++ascii) {
    // Comparing before testing for the end stops at the shorter string, so neither is read past
    // its terminator.
    if (*wide != static_cast<unsigned char>(*ascii)) return false;
    if (*ascii == 0) return true;
  }
}

std::string WidePathToUtf8(LPCWSTR wide) {
  std::string path;
  for (; *wide; ++wide) {
    char32_t c = *wide;
    if (c >= 0xD800 && c < 0xDC00) {
      // At the end of the string this reads the terminator, which fails the range test below.
      char32_t low = wide[1];
      if (low < 0xDC00 || low >= 0xE000) return {};
      // Each half carries ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++wide;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return {};
    }
    // Done on decoded characters, because in CP932 the byte 0x5C can also be the second half of a
    // character.
    if (c == '\\') c = '/';
    if (c < 0x80) {
      path += static_cast<char>(c);
    } else if (c < 0x800) {
      path += static_cast<char>(0xC0 | (c >> 6));
      path += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Six bits go into each following byte: U+3042 becomes E3 81 82.
      path += static_cast<char>(0xE0 | (c >> 12));
      path += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      path += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      path += static_cast<char>(0xF0 | (c >> 18));
      path += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      path += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      path += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return path;
}

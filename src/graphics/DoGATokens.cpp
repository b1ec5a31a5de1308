/*
 * Steps over comment tokens by index, so a caller reads on by passing the returned index plus one.
 */
#include "graphics/DoGATokens.h"

namespace {

int IsTokenText(const CMIRKAN2& reader, int i, const char* text) {
  CGString token;
  return reader.GetToken(i, token) >= 0 && token == text;
}

}  // namespace

int SkipDoGAComments(const CMIRKAN2& reader, int i) {
  const int count = reader.GetTokenCount();
  if (i < 0) return -1;
  while (i < count && IsTokenText(reader, i, "/*")) {
    ++i;
    while (i < count && !IsTokenText(reader, i, "*/")) ++i;
    if (i >= count) return -1;
    ++i;
  }
  return i < count ? i : -1;
}

int ReadDoGAToken(const CMIRKAN2& reader, int i, CGString& text) {
  text.SetString("");
  const int at = SkipDoGAComments(reader, i);
  if (at < 0) return -1;
  reader.GetToken(at, text);
  return at;
}

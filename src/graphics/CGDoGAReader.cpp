/*
 * Steps over whole comments, several in a row too, so a three-token comment at index 0 leads to
 * index 3.
 */
#include "graphics/CGDoGAReader.h"

const CGParseToken* CGDoGAReader::ReadDoGAToken(int i, int& at) const {
  const CGParseToken* token = PeekToken(i);
  while (token != nullptr && token->GetText() == "/*") {
    do token = PeekToken(++i);
    while (token != nullptr && token->GetText() != "*/");
    if (token != nullptr) token = PeekToken(++i);
  }
  at = token != nullptr ? i : -1;
  return token;
}

/*
 * Walks a braced block token by token, hands each entry to a callback and logs what stops it. The
 * position travels as a token index: each step takes one and returns the next, or -1 on failure.
 */
#include "framework/data/CGBlockGrammar.h"

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"

CGBlockGrammar::CGBlockGrammar(const char* pszEndOfFile, const char* pszUnknown, const Entry* pEntries,
                               int nEntries)
    : m_pszEndOfFile(pszEndOfFile), m_pszUnknown(pszUnknown), m_pEntries(pEntries), m_nEntries(nEntries) {}

int CGBlockGrammar::Exec(const CMIRKAN2& reader, int i, EntryReader pfnRead, void* pContext) const {
  const int nBraceLine = reader.GetTokenLine(i);
  i = reader.JudgeToken(i, "{");
  if (i < 0) return -1;
  for (;;) {
    const CGParseToken* pToken = reader.GetTokenAt(i);
    if (!pToken) return -1;
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") return i + 1;
    // An empty token is taken as the end of the file, so a missing "}" cannot keep the loop going.
    if (strToken.GetLength() == 0) {
      WriteErrorLog("%s", m_pszEndOfFile);
      return -1;
    }
    int nEntry = -1;
    for (int e = 0; e < m_nEntries && nEntry < 0; e++) {
      if (strToken == m_pEntries[e].pszKeyword) nEntry = e;
    }
    if (nEntry < 0) {
      WriteErrorLog(m_pszUnknown, pToken->GetLine(), TextOf(strToken));
      return -1;
    }
    // The callback must return the index past its entry; returning the same index would read that
    // entry again without end.
    i = pfnRead(pContext, nEntry, i);
    if (i < 0) {
      WriteErrorLog(m_pEntries[nEntry].pszFailure, TextOf(reader.GetFileName()), nBraceLine);
      return -1;
    }
  }
}

// nFound is written only on a match, so check for -1 before using it.
int CGBlockGrammar::GetKeyword(const CMIRKAN2& reader, int i, const char* const* ppszWords, int nWords,
                               const char* pszFailure, int& nFound) {
  CGString strWord;
  const int nNext = reader.GetToken(i, strWord);
  if (nNext < 0) return -1;
  for (int n = 0; n < nWords; n++) {
    if (strWord == ppszWords[n]) {
      nFound = n;
      return nNext;
    }
  }
  WriteErrorLog(pszFailure, reader.GetTokenLine(i), TextOf(strWord));
  return -1;
}

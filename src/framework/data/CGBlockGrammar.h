#pragma once

#include "foundation/CMIRKAN2.h"

// The grammar the blocks of the property and time-chart languages share: a "{", entries each
// opened by one of the block's keywords, and the closing "}"; and the keyword reader, which finds
// a token among a list of words. Each reader keeps its entry readers and hands them in, so the
// walk never needs to know the reader's class.
class CGBlockGrammar {
 public:
  struct Entry {
    const char* pszKeyword;
    const char* pszFailure;  // the file name and the line of the block's "{"
  };
  // Reads entry nEntry from its keyword at i; the index after the entry, or -1.
  using EntryReader = int (*)(void* pContext, int nEntry, int i);

  // The texts and the entries are kept, not copied.
  CGBlockGrammar(const char* pszEndOfFile, const char* pszUnknown, const Entry* pEntries, int nEntries);

  // From the block's "{" at i to the index after its "}", or -1 after the lines.
  int Exec(const CMIRKAN2& reader, int i, EntryReader pfnRead, void* pContext) const;
  // The same with a callable taking (entry, index).
  template <typename Read>
  int Exec(const CMIRKAN2& reader, int i, Read& read) const {
    return Exec(reader, i, &CallRead<Read>, &read);
  }

  // The position of token i among the words into nFound; the index after the token, or -1 after
  // the line pszFailure (the token's line and text).
  static int GetKeyword(const CMIRKAN2& reader, int i, const char* const* ppszWords, int nWords,
                        const char* pszFailure, int& nFound);

 private:
  template <typename Read>
  static int CallRead(void* pContext, int nEntry, int i) {
    return (*static_cast<Read*>(pContext))(nEntry, i);
  }

  const char* m_pszEndOfFile;
  const char* m_pszUnknown;  // the token's line and text
  const Entry* m_pEntries;
  int m_nEntries;
};

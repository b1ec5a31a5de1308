#pragma once
// A RotSequence word other than X, Y or Z is refused with a line instead of being stored as -1.
// Commands are read by grammar (one reader per argument form) from one keyword table.

#include "foundation/CGLogFile.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/CMIRKAN2.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMTCFrameSpec.h"

// The reader of the MovTimeChart block: each entry names a move time chart and lists its timed
// commands, which become command records filed under frame specs or events. The charts are kept
// in a table by name until the owner takes them.
class CGMTCDataReader : public CMIRKAN2 {
 public:
  CGMTCDataReader();
  ~CGMTCDataReader() override;

  int ExecMovTimeChart(int i);
  int OnMovTimeChartMover(int i);
  int GetFrameSpec(int i, CGMTCFrameSpec& spec) const;
  int GetAxis(int i, int& nAxis) const;
  int GetCoordType(int i, int& nType) const;

  // The chart table: a chart set under a name replaces one of that name; an absent name yields
  // an empty chart.
  int SetMTCData(const CGString& strName, const CGMTCData& chart);
  CGMTCData& GetMTCData(const CGString& strName);
  const CGStringHash<CGMTCData>& GetMTCDataTable() const { return m_hashMTCData; }
  // Empties the table (charts deleted).
  int ClearMTCData();

 protected:
  // The position of token i among the words; -1 after the line pszFailure (token line, text).
  int GetKeyword(int i, const char* const* ppszWords, int nWords, const char* pszFailure, int& nFound) const;

  // The entries of one block and its lines; Reader is the reader class whose entry readers run.
  template <typename Reader>
  struct BlockGrammar {
    struct Entry {
      const char* pszKeyword;
      int (Reader::*pfnRead)(int);
      const char* pszFailure;  // the file name and the line of the block's "{"
    };
    const char* pszEndOfFile;
    const char* pszUnknown;  // the token's line and text
    Entry entries[2];
  };
  // From the block's "{" to after its "}", each entry run by its reader.
  template <typename Reader>
  int ExecBlock(int i, const BlockGrammar<Reader>& grammar);

 private:
  // ( F , arguments ): one letter per argument after the frame spec (see the keyword table).
  int ReadCommand(int i, int nKind, const char* pszArguments, CGMTCData& chart);
  int ReadReplicator(int i, int nKind, CGMTCData& chart);
  int ReadClipArea(int i, int nAxis, CGMTCData& chart);
  int ReadRotSequence(int i, CGMTCData& chart);
  int GetRotAxis(int i, int& nAxis) const;
  int FileComSet(const CGMTCFrameSpec& spec, CGComSet* pComSet, CGMTCData& chart);

  CGStringHash<CGMTCData> m_hashMTCData;
};

template <typename Reader>
int CGMTCDataReader::ExecBlock(int i, const BlockGrammar<Reader>& grammar) {
  const int nBraceLine = GetTokenLine(i);
  i = JudgeToken(i, "{");
  if (i < 0) return -1;
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") return i + 1;
    if (strToken.GetLength() == 0) {
      WriteErrorLog("%s", grammar.pszEndOfFile);
      return -1;
    }
    const typename BlockGrammar<Reader>::Entry* pEntry = nullptr;
    for (const auto& entry : grammar.entries) {
      if (strToken == entry.pszKeyword) pEntry = &entry;
    }
    if (!pEntry) {
      WriteErrorLog(grammar.pszUnknown, pToken->GetLine(), strToken.GetString());
      return -1;
    }
    i = (static_cast<Reader*>(this)->*pEntry->pfnRead)(i);
    if (i < 0) {
      const char* pszFile = GetFileName().GetString();
      WriteErrorLog(pEntry->pszFailure, pszFile ? pszFile : "", nBraceLine);
      return -1;
    }
  }
}

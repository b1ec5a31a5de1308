#pragma once
// A RotSequence word other than X, Y or Z is refused with a line instead of being stored as -1.
// Commands are read by grammar (one reader per argument form) from one keyword table; the block
// walk and the keyword reader are CGBlockGrammar's, shared with the property reader.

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

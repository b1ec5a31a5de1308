#pragma once

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"

// Which move time chart drives a component: the stage builds one time-chart mover per mover
// description of a property.
class CGMoverDesc : public CGObject {
 public:
  enum {
    TIMECHART = 0,
    EMBEDDED = 1,
  };

  CGMoverDesc();
  CGMoverDesc(const CGMoverDesc&) = delete;
  ~CGMoverDesc() override;

  virtual int CopyMembers(const CGMoverDesc& source);
  virtual int Release();
  virtual int Clear();
  virtual int Initialize();
  virtual int ConfigureTimeChart(const CGString& strChartName);
  virtual int ConfigureTimeChart(const char* pszChartName);
  virtual int ConfigureEmbedded(int nId);
  virtual int SetType(int nType);
  virtual int GetType() const;
  virtual int SetTimeChartName(const CGString& strName);
  virtual int SetTimeChartName(const char* pszName);
  virtual int SetTimeChartIndex(int nIndex);
  virtual const CGString& GetTimeChartName() const;
  virtual int GetTimeChartIndex() const;
  virtual int SetEmbeddedId(int nId);
  virtual int GetEmbeddedId() const;
  // The chart index from the chart name table; 0, after a line naming this description, when the
  // description names no chart (an Embedded one never does).
  virtual int NameResolve(CGStringHash<int>& mtcNames);
  virtual CGMoverDesc& operator=(const CGMoverDesc& source);

  const CGString& GetName() const { return m_strName; }
  int SetName(const CGString& strName);

 private:
  CGString m_strName;
  int m_nType;
  CGString m_strTimeChartName;
  int m_nTimeChartIndex;
  int m_nEmbeddedId;
};

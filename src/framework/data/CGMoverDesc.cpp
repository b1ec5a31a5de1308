/*
 * Holds a named mover description that is either a time chart, known by name until NameResolve
 * turns that name into an index, or an embedded mover known by its id. The Configure calls reset
 * the other fields first, so no value of the previous kind is left behind, while the description's
 * own name stays.
 */
#include "framework/data/CGMoverDesc.h"

#include "foundation/CGLogFile.h"

CGMoverDesc::CGMoverDesc() { Clear(); }

CGMoverDesc::~CGMoverDesc() { Release(); }

int CGMoverDesc::Clear() {
  m_nType = -1;
  m_strTimeChartName.SetString("");
  m_nTimeChartIndex = -1;
  m_nEmbeddedId = 0;
  return 1;
}

// Goes further than Clear by dropping the description's own name as well.
int CGMoverDesc::Release() {
  Clear();
  m_strName.Release();
  return 1;
}

int CGMoverDesc::Initialize() { return Release(); }

int CGMoverDesc::CopyMembers(const CGMoverDesc& source) {
  if (&source == this) return 1;
  // Both names are copied before the numbers, so a failed name copy returns with the type, index
  // and id still unchanged.
  if (!m_strName.Assign(source.m_strName) || !m_strTimeChartName.Assign(source.m_strTimeChartName)) return 0;
  m_nType = source.m_nType;
  m_nTimeChartIndex = source.m_nTimeChartIndex;
  m_nEmbeddedId = source.m_nEmbeddedId;
  return 1;
}

CGMoverDesc& CGMoverDesc::operator=(const CGMoverDesc& source) {
  if (!CopyMembers(source)) WriteErrorLog("CGMoverDesc::operator= : オブジェクトの内容複製に失敗しました。\n");
  return *this;
}

int CGMoverDesc::ConfigureTimeChart(const CGString& strChartName) {
  Clear();
  m_nType = TIMECHART;
  if (!SetTimeChartName(strChartName)) {
    WriteErrorLog("CGMoverDesc::ConfigureTimeChar : タイムチャート名の設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGMoverDesc::ConfigureTimeChart(const char* pszChartName) { return ConfigureTimeChart(CGString(pszChartName)); }

int CGMoverDesc::ConfigureEmbedded(int nId) {
  Clear();
  m_nType = EMBEDDED;
  m_nEmbeddedId = nId;
  return 1;
}

int CGMoverDesc::SetType(int nType) {
  m_nType = nType;
  return 1;
}

int CGMoverDesc::GetType() const { return m_nType; }

int CGMoverDesc::SetTimeChartName(const CGString& strName) { return m_strTimeChartName.Assign(strName); }

int CGMoverDesc::SetTimeChartName(const char* pszName) { return m_strTimeChartName.SetString(pszName); }

int CGMoverDesc::SetTimeChartIndex(int nIndex) {
  m_nTimeChartIndex = nIndex;
  return 1;
}

const CGString& CGMoverDesc::GetTimeChartName() const { return m_strTimeChartName; }

int CGMoverDesc::GetTimeChartIndex() const { return m_nTimeChartIndex; }

int CGMoverDesc::SetEmbeddedId(int nId) {
  m_nEmbeddedId = nId;
  return 1;
}

int CGMoverDesc::GetEmbeddedId() const { return m_nEmbeddedId; }

// Fails only when no chart name is set. A chart name missing from the table gives index -1 but
// still returns 1, so the result alone doesn't tell whether the chart was found.
int CGMoverDesc::NameResolve(CGStringHash<int>& mtcNames) {
  if (m_strTimeChartName.GetLength() == 0) {
    m_nTimeChartIndex = -1;
    const char* pszName = m_strName.GetString();
    WriteErrorLog("CGMoverDesc::NameResolve : MoverDesc [%s] にタイムチャート名が指定されていません。\n",
                  pszName ? pszName : "");
    return 0;
  }
  m_nTimeChartIndex = mtcNames.IsExist(m_strTimeChartName) ? mtcNames.Get(m_strTimeChartName) : -1;
  return 1;
}

int CGMoverDesc::SetName(const CGString& strName) { return m_strName.Assign(strName); }

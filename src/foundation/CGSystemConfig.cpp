/*
 * Keeps one shared set of start-up settings and fills it from a file. LoadConfig hands the file to
 * a CGConfigReader, whose Initialize, ReadFile and Exec must succeed in that order; the first step
 * to fail is logged and ends the load with 0. The setters store flags unchecked, and pointers from
 * GetInstance are dead after ReleaseInstance.
 */
#include "foundation/CGSystemConfig.h"

#include <new>

#include "foundation/CGConfigReader.h"
#include "foundation/CGLogFile.h"

namespace {
CGSystemConfig* s_pSystemConfig = nullptr;
}  // namespace

CGSystemConfig* CGSystemConfig::GetInstance() {
  if (!s_pSystemConfig) s_pSystemConfig = new (std::nothrow) CGSystemConfig;
  return s_pSystemConfig;
}

int CGSystemConfig::ReleaseInstance() {
  delete s_pSystemConfig;
  s_pSystemConfig = nullptr;
  return 1;
}

CGSystemConfig::CGSystemConfig()
    : m_nForce16bit(0), m_nGDIText(0), m_nFullScreen(0), m_nStencilDepth16bit(0) {}

CGSystemConfig::~CGSystemConfig() = default;

int CGSystemConfig::LoadConfig(const char* pszFileName) {
  if (!ReadConfig(pszFileName)) {
    // Comes on top of the message of the failed step, so a failed load logs at least two lines.
    WriteErrorLog("CGSystemConfig::LoadConfig : 読み込みに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGSystemConfig::ReadConfig(const char* pszFileName) {
  // The reader is local, so it is destroyed on every way out.
  CGConfigReader reader;
  if (!reader.Initialize()) {
    WriteErrorLog("CGSystemConfig::LoadConfig : 初期化に失敗しました。\n");
    return 0;
  }
  if (!reader.ReadFile(pszFileName)) {
    WriteErrorLog("CGSystemConfig::LoadConfig : ファイルの読み込みに失敗しました。\n");
    return 0;
  }
  if (!reader.Exec()) {
    WriteErrorLog("CGSystemConfig::LoadConfig : スクリプトの処理に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGSystemConfig::SetPath(const char* pszPath) {
  return m_strPath.SetString(pszPath) ? 1 : 0;
}

int CGSystemConfig::SetForce16bit(int nFlag) {
  m_nForce16bit = nFlag;
  return 1;
}

int CGSystemConfig::SetGDIText(int nFlag) {
  m_nGDIText = nFlag;
  return 1;
}

int CGSystemConfig::SetFullScreen(int nFlag) {
  m_nFullScreen = nFlag;
  return 1;
}

int CGSystemConfig::SetStencilDepth16bit(int nFlag) {
  m_nStencilDepth16bit = nFlag;
  return 1;
}

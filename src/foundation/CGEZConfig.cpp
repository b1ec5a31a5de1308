/*
 * Keeps two hash tables under the same keys, one for the values and one for the condition texts.
 * Reading a file fills both; saving collects the keys from the value table, sorts them and lets
 * the condition decide which are written. The overloads without a file name use the one stored by
 * SetFilename and pass on to those that take a name. A failure is logged and returned as 0.
 */
#include "foundation/CGEZConfig.h"

#include <cstdio>

#include "foundation/CGLogFile.h"
#include "foundation/CGStringList.h"
#include "foundation/CLineRead.h"
#include "platform/CRT.h"

namespace {
const char kDelimiters[] = "=\r\n\t #";
// ReadFile gives this condition to the keys it reads, and SaveFile with nAll 0 writes only keys
// that have it.
const char kSaveCondition[] = "Save";
const int kBuckets = 10;
}  // namespace

CGEZConfig::CGEZConfig() : m_Values(kBuckets), m_Conditions(kBuckets) {}

CGEZConfig::~CGEZConfig() = default;

// Forgets the file name along with the tables, so SetFilename has to come after this call.
int CGEZConfig::Initialize() {
  m_Values.Clear();
  m_Conditions.Clear();
  m_strFileName.Release();
  m_Values.Create(kBuckets);
  m_Conditions.Create(kBuckets);
  return 1;
}

int CGEZConfig::SetFilename(const char* pszFileName) {
  if (!pszFileName) {
    WriteErrorLog("CGEZConfig::SetFilename : ファイル名に NULL が指定されました。\n");
    return 0;
  }
  return m_strFileName.SetString(pszFileName) ? 1 : 0;
}

// An absent key and an empty value give the same result, so callers cannot tell them apart here.
const char* CGEZConfig::GetValue(const char* pszKey) {
  static const char kEmpty[] = "";
  if (!pszKey || !m_Values.IsExist(pszKey)) return kEmpty;
  const char* pszValue = m_Values.Get(pszKey).GetString();
  return pszValue ? pszValue : kEmpty;
}

int CGEZConfig::SetKeywordCondition(const char* pszKey, const char* pszCondition) {
  if (!pszKey) {
    WriteErrorLog("CGEZConfig::SetKeywordCondition : 名称に NULL が指定されました。\n");
    return 0;
  }
  if (!pszCondition) {
    WriteErrorLog("CGEZConfig::SetKeywordCondition : 状態文字列に NULL が指定されました。\n");
    return 0;
  }
  // A condition can be set only for a key that already has a value.
  if (!m_Values.IsExist(pszKey)) {
    WriteErrorLog("CGEZConfig::SetKeywordCondition : 指定された名称が不正です。\n");
    return 0;
  }
  return m_Conditions.Set(pszKey, CGString(pszCondition));
}

int CGEZConfig::ReadFile(const char* pszFileName) {
  if (!pszFileName) {
    WriteErrorLog("CGEZConfig::ReadFile : ファイル名に NULL が指定されました。\n");
    return 0;
  }
  CLineRead reader;
  if (!reader.SetTokenHeader(kDelimiters)) {
    WriteErrorLog("CGEZConfig::ReadFile : 区切り文字の設定に失敗しました。\n");
    return 0;
  }
  if (!reader.Open(pszFileName)) {
    WriteErrorLog("CGEZConfig::ReadFile : ファイルを開けませんでした。\n");
    return 0;
  }
  while (reader.Read(1)) {
    // Lines with fewer than two tokens are passed over, and tokens after the second are ignored:
    // "A 1 2" stores "1" under "A".
    if (reader.GetTokenCount() < 2) continue;
    const char* pszKey = reader.GetToken(0);
    // The value goes in first, because SetKeywordCondition refuses a key that m_Values does not
    // hold.
    if (!m_Values.Set(pszKey, CGString(reader.GetToken(1))) || !SetKeywordCondition(pszKey, kSaveCondition)) {
      WriteErrorLog("CGEZConfig::ReadFile : キーワードの条件設定に失敗しました。\n");
      return 0;
    }
  }
  // A line that cannot be split (an unclosed quote) fails the file after the reader's own lines,
  // rather than passing for its end.
  const int nComplete = reader.IsEndOfFile();
  if (!reader.Close()) {
    WriteErrorLog("CGEZConfig::Read : ファイルを閉じられませんでした。\n");
    return 0;
  }
  // Entries stored before a bad line stay in the tables even when this returns 0.
  return nComplete;
}

int CGEZConfig::ReadFile() {
  if (m_strFileName.GetLength() == 0) {
    WriteErrorLog("CGEZConfig::ReadFile : ファイル名が指定されていません。\n");
    return 0;
  }
  if (!ReadFile(m_strFileName.GetString())) {
    WriteErrorLog("CGEZConfig::ReadFile : ファイルの読み込みに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGEZConfig::SaveFile(const char* pszFileName, int nAll) {
  if (!pszFileName) {
    WriteErrorLog("CGEZConfig::SaveFile : ファイル名に NULL が指定されました。\n");
    return 0;
  }
  CGStringList keys(10);
  // The keys come out bucket by bucket, in hash order; the sort below gives the file an order that
  // does not depend on the hashing.
  for (int b = 0; b < m_Values.GetBucketCount(); ++b) {
    const auto* pBucket = m_Values.GetBucket(b);
    for (int i = 0; i < pBucket->GetCount(); ++i) {
      if (keys.Add(pBucket->GetAt(i)->GetKey().GetString()) < 0) {
        WriteErrorLog("CGEZConfig::SaveFile : キーの取得に失敗しました。\n");
        return 0;
      }
    }
  }
  if (!keys.Sort()) {
    WriteErrorLog("CGEZConfig::SaveFile : キーのソートに失敗しました。\n");
    return 0;
  }
  // Mode "w" empties an existing file, so the keys are gathered and sorted beforehand: a failure
  // up there leaves the old file as it was.
  FILE* pFile = AnsiFileOpen(pszFileName, "w");
  if (!pFile) {
    WriteErrorLog("CGEZConfig::SaveFile : ファイルを開けませんでした。\n");
    return 0;
  }
  for (int i = 0; i < keys.GetCount(); ++i) {
    const char* pszKey = keys.Get(i);
    // The condition is looked up only when nAll is 0.
    if (nAll == 0 && !(m_Conditions.Get(pszKey) == kSaveCondition)) continue;
    fprintf(pFile, "%s %s\n", pszKey, GetValue(pszKey));
  }
  fclose(pFile);
  return 1;
}

int CGEZConfig::SaveFile(int nAll) {
  if (m_strFileName.GetLength() == 0) {
    WriteErrorLog("CGEZConfig::SaveFile : ファイル名が指定されていません。\n");
    return 0;
  }
  if (!SaveFile(m_strFileName.GetString(), nAll)) {
    WriteErrorLog("CGEZConfig::SaveFile : ファイルを保存できませんでした。\n");
    return 0;
  }
  return 1;
}

// Saves with nAll 0. A failure in the innermost overload is logged three times, once per level,
// with the actual cause first.
int CGEZConfig::SaveFile() {
  if (!SaveFile(0)) {
    WriteErrorLog("CGEZConfig::SaveFile : ファイルの保存に失敗しました。\n");
    return 0;
  }
  return 1;
}

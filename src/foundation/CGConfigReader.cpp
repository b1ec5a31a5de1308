/*
 * Walks the tokens of the settings text and hands each value found to CGSystemConfig. Exec has the
 * base class take in the wanted block names, then starts each block handler at the index held in
 * m_hashBlockIndex. The block handlers supply keyword tables to ExecBlock, which calls one keyword
 * handler after another. The token index is the parse position: each handler receives it and
 * returns the next one, and a -1 from any of them travels up until Exec turns it into 0.
 */
#include "foundation/CGConfigReader.h"

#include "foundation/CGLogFile.h"
#include "foundation/CGSystemConfig.h"

CGConfigReader::CGConfigReader() = default;

CGConfigReader::~CGConfigReader() = default;

int CGConfigReader::Exec() {
  DPtrArray<CGString> blocks(10);
  if (blocks.Add(CGString("DoGA_LSeries_Settings")) < 0 || blocks.Add(CGString("ScreenSettings")) < 0) return 0;
  if (!TakeInBlockTop(blocks, 0)) return 0;
  // A block that is absent is skipped and is no error. The existence test comes first, so the
  // index is looked up only for a block that was found.
  if (IsBlockExist("DoGA_LSeries_Settings") &&
      ExecDoGA_LSeries_Settings(m_hashBlockIndex.Get("DoGA_LSeries_Settings")) == -1) {
    WriteErrorLog("CGConfigReader::Exec : DoGA_LSeries_Settings ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  if (IsBlockExist("ScreenSettings") && ExecScreenSettings(m_hashBlockIndex.Get("ScreenSettings")) == -1) {
    WriteErrorLog("CGConfigReader::Exec : ScreenSettings ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

// Shared loop of both block handlers. With "{" at index 5 and one "FullScreen = value" entry, the
// keyword is at 6, its handler returns 9, "}" is found there and the result is 10. The two handler
// names serve only the log lines.
int CGConfigReader::ExecBlock(int nIndex, const char* pszBraceHandler, const char* pszHandler,
                              const Keyword* pKeywords, int nKeywords) {
  if (IsToken(nIndex, "{") == -1) {
    WriteErrorLog("CGConfigReader::%s : 開始ブレースがありません。\n", pszBraceHandler);
    return -1;
  }
  int i = nIndex + 1;
  CGString strToken;
  for (;;) {
    // GetToken's result is tested only for failure and i stays put, because the keyword handlers
    // expect the index of the keyword itself.
    if (GetToken(i, strToken) == -1) return -1;
    if (strToken == "}") return i + 1;
    const Keyword* pKeyword = nullptr;
    for (int k = 0; k < nKeywords && !pKeyword; ++k) {
      if (strToken == pKeywords[k].pszName) pKeyword = &pKeywords[k];
    }
    if (pKeyword) {
      // The handler's result is the next position, so a handler must return an index past its own
      // keyword or this loop would not advance.
      i = (this->*pKeyword->pfnHandler)(i);
      if (i == -1) {
        WriteErrorLog("CGConfigReader::%s : %s 設定に失敗しました。\n", pszHandler, pKeyword->pszName);
        return -1;
      }
    } else if (strToken == "") {
      // An empty token here is taken as the end of the input, so a block that lacks its "}" fails.
      WriteErrorLog("CGConfigReader::%s : 不正なEOFが検出されました。\n", pszHandler);
      return -1;
    } else {
      // An unknown keyword fails the block, and through it Exec; it is not skipped.
      WriteErrorLog("CGConfigReader::%s : %d行目 不正なコマンド [%s] が指定されています。\n", pszHandler,
                    GetTokenLine(i), strToken.GetString());
      return -1;
    }
  }
}

int CGConfigReader::ExecDoGA_LSeries_Settings(int nIndex) {
  static const Keyword kKeywords[] = {{"Path", &CGConfigReader::OnDoGA_LSeries_SettingsPath}};
  // The brace line spells the block "Doga".
  return ExecBlock(nIndex, "ExecDoga_LSeries_Settings", "ExecDoGA_LSeries_Settings", kKeywords, 1);
}

int CGConfigReader::ExecScreenSettings(int nIndex) {
  // The 4 passed below is the length of this table. A new row needs a higher count as well, or the
  // search never reaches it.
  static const Keyword kKeywords[] = {
      {"Force16bit", &CGConfigReader::OnScreenSettingsForce16bit},
      {"GDIText", &CGConfigReader::OnScreenSettingsGDIText},
      {"FullScreen", &CGConfigReader::OnScreenSettingsFullScreen},
      {"StencilDepth16bit", &CGConfigReader::OnScreenSettingsStencilDepth16bit},
  };
  return ExecBlock(nIndex, "ExecScreenSettings", "ExecScreenSettings", kKeywords, 4);
}

// Takes the index of the keyword, not of the "=": for a keyword at 6 it checks 7 and returns 8.
int CGConfigReader::JudgeEquals(int nIndex, const char* pszHandler) {
  if (IsToken(nIndex + 1, "=") == -1) {
    WriteErrorLog("CGConfigReader::%s : %d行目 '=' がありません。\n", pszHandler, GetTokenLine(nIndex + 1));
    return -1;
  }
  return nIndex + 2;
}

int CGConfigReader::OnDoGA_LSeries_SettingsPath(int nIndex) {
  const int nValue = JudgeEquals(nIndex, "OnDoGA_LSeries_SettingsPath");
  if (nValue == -1) return -1;
  CGString strPath;
  const int nNext = GetToken(nValue, strPath);
  if (nNext == -1) return -1;
  CGSystemConfig* pConfig = CGSystemConfig::GetInstance();
  if (!pConfig || !pConfig->SetPath(strPath.GetString())) {
    WriteErrorLog("CGConfigReader::OnDoGA_LSeries_SettingsPath : Pathを設定できませんでした。\n");
    return -1;
  }
  return nNext;
}

// Common body of the four switch keywords, which differ only in the setter passed as pfnSet and in
// the names used for logging. A setter that returns 0 fails the keyword.
int CGConfigReader::OnScreenSettingsSwitch(int nIndex, const char* pszHandler, const char* pszKeyword,
                                           int (CGSystemConfig::*pfnSet)(int)) {
  const int nValue = JudgeEquals(nIndex, pszHandler);
  if (nValue == -1) return -1;
  int nFlag = 0;
  const int nNext = GetBool(nValue, nFlag);
  if (nNext == -1) return -1;
  CGSystemConfig* pConfig = CGSystemConfig::GetInstance();
  if (!pConfig || !(pConfig->*pfnSet)(nFlag)) {
    WriteErrorLog("CGConfigReader::%s : %sを設定できませんでした。\n", pszHandler, pszKeyword);
    return -1;
  }
  return nNext;
}

int CGConfigReader::OnScreenSettingsForce16bit(int nIndex) {
  return OnScreenSettingsSwitch(nIndex, "OnScreenSettingsForce16bit", "Force16bit",
                                &CGSystemConfig::SetForce16bit);
}

int CGConfigReader::OnScreenSettingsGDIText(int nIndex) {
  return OnScreenSettingsSwitch(nIndex, "OnScreenSettingsGDIText", "GDIText",
                                &CGSystemConfig::SetGDIText);
}

int CGConfigReader::OnScreenSettingsFullScreen(int nIndex) {
  return OnScreenSettingsSwitch(nIndex, "OnScreenSettingsFullScreen", "FullScreen",
                                &CGSystemConfig::SetFullScreen);
}

int CGConfigReader::OnScreenSettingsStencilDepth16bit(int nIndex) {
  return OnScreenSettingsSwitch(nIndex, "OnScreenSettingsStencilDepth16bit", "StencilDepth16bit",
                                &CGSystemConfig::SetStencilDepth16bit);
}

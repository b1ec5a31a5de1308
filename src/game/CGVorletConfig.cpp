/*
 * Defines the game settings as global ints and fills them from a keyword file. One macro list
 * expands here into both the variables and a table of key, address, kind and default, which keeps
 * the two in step. ReadFile has the base class parse the file, then converts values through that
 * table; ResetSettings walks the same table to restore the defaults.
 */
#include "game/CGVorletConfig.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CMIRKAN2.h"

#define VORLET_DEFINE_SETTING(key, kind, value) int key = value;
VORLET_GAME_SETTINGS(VORLET_DEFINE_SETTING)
#undef VORLET_DEFINE_SETTING

namespace {

enum SettingKind { INTEGER, ON_OFF, TRUE_FALSE, STAGE_WORD };

struct Setting {
  const char* pszKey;
  int* pnValue;
  SettingKind eKind;
  int nDefault;
};

// VIEW_HEIGHT becomes {"VIEW_HEIGHT", &VIEW_HEIGHT, INTEGER, 480}, so renaming a setting also
// renames its key in the file.
#define VORLET_SETTING_ROW(key, kind, value) {#key, &key, kind, value},
const Setting kSettings[] = {VORLET_GAME_SETTINGS(VORLET_SETTING_ROW)};
#undef VORLET_SETTING_ROW

// The words of STARTING_STAGE, by stage code from 1.
const char* const kStageWords[] = {"STAGEOPERATABLE", "TITLE",  "STAGE1", "STAGE2", "STAGE3",
                                   "STAGE4",          "STAGE5", "STAGE6", "ENDING"};

CGVorletConfig* s_pVorletConfig = nullptr;

void ConvertSetting(const Setting& setting, const char* pszValue) {
  switch (setting.eKind) {
    case INTEGER:
      // atoi of the 32-bit runtime: values beyond its long saturate.
      if (pszValue[0] != '\0') *setting.pnValue = CMIRKAN2::Atol(pszValue);
      break;
    case ON_OFF:
      // Matching is exact; any other text keeps the current value.
      if (strcmp(pszValue, "OFF") == 0) *setting.pnValue = 0;
      if (strcmp(pszValue, "ON") == 0) *setting.pnValue = 1;
      break;
    case TRUE_FALSE:
      if (strcmp(pszValue, "TRUE") == 0) *setting.pnValue = 1;
      if (strcmp(pszValue, "FALSE") == 0) *setting.pnValue = 0;
      break;
    case STAGE_WORD:
      *setting.pnValue = 2;
      // An unknown word leaves the 2 set above, the title. "STAGE3" sits at index 4 and gives 5,
      // so the word order must follow the stage codes.
      for (size_t i = 0; i < sizeof(kStageWords) / sizeof(kStageWords[0]); ++i) {
        if (strcmp(pszValue, kStageWords[i]) == 0) *setting.pnValue = static_cast<int>(i) + 1;
      }
      break;
  }
}

}  // namespace

CGVorletConfig* CGVorletConfig::GetInstance() {
  if (!s_pVorletConfig) s_pVorletConfig = new (std::nothrow) CGVorletConfig;
  return s_pVorletConfig;
}

int CGVorletConfig::ReleaseInstance() {
  delete s_pVorletConfig;
  s_pVorletConfig = nullptr;
  return 1;
}

CGVorletConfig::~CGVorletConfig() = default;

int CGVorletConfig::ReadFile(const char* pszFileName) {
  // A failed read returns before any setting is touched.
  if (!CGEZConfig::ReadFile(pszFileName)) {
    WriteErrorLog("CGVorletConfig::ReadFile : ファイルの読み込みに失敗しました。\n");
    return 0;
  }
  for (const Setting& setting : kSettings) ConvertSetting(setting, GetValue(setting.pszKey));
  return 1;
}

void CGVorletConfig::ResetSettings() {
  // Only the globals change; the key table already read stays as it is.
  for (const Setting& setting : kSettings) *setting.pnValue = setting.nDefault;
}

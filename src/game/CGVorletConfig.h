#pragma once
// The game settings: the keyword file "Resource/system.dat" read once at start-up, its known keys
// copied into the process-wide settings below. A key that is absent, or a switch whose value is
// not accepted, leaves its built-in value.

#include "foundation/CGEZConfig.h"

// The settings in reading order: key (also the name of the setting), kind of value, default.
#define VORLET_GAME_SETTINGS(X) \
  X(SCREEN_WIDTH, INTEGER, 800) \
  X(SCREEN_HEIGHT, INTEGER, 600) \
  X(VIEW_WIDTH, INTEGER, 800) \
  X(VIEW_HEIGHT, INTEGER, 480) \
  X(BGM_SWITCH, ON_OFF, 1) \
  X(DEFAULT_JIKI_LEFT, INTEGER, 3) \
  X(INFINITE_JIKI_LEFT, TRUE_FALSE, 0) \
  X(STARTING_STAGE, STAGE_WORD, 2) \
  X(SMALL_EXPLODE, INTEGER, 8000) \
  X(BLADE_FREEZE, INTEGER, 32) \
  X(BLADE_CAPACITY, INTEGER, 1024) \
  X(BLADE_COST, INTEGER, 256) \
  X(BLADE_RECOVERY, INTEGER, 2) \
  X(BLADE_ITEM_RECOVERY, INTEGER, 1) \
  X(LASER_ENERGY, INTEGER, 4) \
  X(LASER_POWER, INTEGER, 300) \
  X(SHOT_POWER, INTEGER, 100) \
  X(MISSILE_POWER, INTEGER, 1000) \
  X(BLADE_POWER, INTEGER, 2000) \
  X(DEFAULT_SHOT_LEVEL, INTEGER, 0) \
  X(DEFAULT_CREDIT_LAST, INTEGER, 3) \
  X(STAGE1_MBOSS, INTEGER, 3100) \
  X(STAGE1_BOSS, INTEGER, 6150) \
  X(STAGE2_MBOSS, INTEGER, 3800) \
  X(STAGE2_BOSS, INTEGER, 8500) \
  X(STAGE3_MBOSS, INTEGER, 4000) \
  X(STAGE3_BOSS, INTEGER, 8500) \
  X(STAGE4_MBOSS1, INTEGER, 50) \
  X(STAGE4_MBOSS2, INTEGER, 1200) \
  X(STAGE4_MBOSS3, INTEGER, 2560) \
  X(STAGE4_BOSS, INTEGER, 3800) \
  X(STAGE5_MBOSS1, INTEGER, 3500) \
  X(STAGE5_MBOSS2, INTEGER, 6000) \
  X(STAGE5_BOSS, INTEGER, 9000) \
  X(STAGE6_MBOSS, INTEGER, 3000) \
  X(STAGE6_BOSS, INTEGER, 4500) \
  X(MOVIE_TEXTURE, ON_OFF, 0) \
  X(STAGE_MOTION_BLUR, ON_OFF, 0) \
  X(FLOW_BREAK_MOTION_BLUR, ON_OFF, 1) \
  X(BOMB_MOTION_BLUR, ON_OFF, 0)

#define VORLET_DECLARE_SETTING(key, kind, value) extern int key;
VORLET_GAME_SETTINGS(VORLET_DECLARE_SETTING)
#undef VORLET_DECLARE_SETTING

class CGVorletConfig : public CGEZConfig {
 public:
  // Created on first use, not initialised; null when it cannot be allocated.
  static CGVorletConfig* GetInstance();
  static int ReleaseInstance();

  ~CGVorletConfig() override;

  using CGEZConfig::ReadFile;
  // Reads the key table, then copies every known key into its setting.
  int ReadFile(const char* pszFileName) override;

  // Every setting back to its built-in value, as at the start of the run.
  static void ResetSettings();
};

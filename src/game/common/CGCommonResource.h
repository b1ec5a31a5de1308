#pragma once
// The indexes of the resources every screen shares, held for the whole process: the common stage
// fills them from the common lists of each screen, the components that draw or play a common
// resource read them, and they fall back to 0 when the screen is released. A name the lists do
// not hold stays 0.

class CGAVConfig;
class CGDGConfig;

class CGCommonResource {
 public:
  // The kinds of name table an index is looked up in.
  enum EKind { KIND_WAV, KIND_RENDER_TARGET, KIND_SPRITE, KIND_3DOBJECT, KIND_TEXT_WINDOW };
  // The common list an index comes from.
  enum EList { LIST_STAGE_COMMON, LIST_JIKI };

  // Every index, in the order of the lists.
  enum EIndex {
    // "Resource/Common/StageCommon.cfg": sound effects.
    WAV_ITEM_GET,
    WAV_BOMB,
    WAV_MBOMB,
    WAV_FLOW_STOCK,
    WAV_JIKI_APPEAR,
    WAV_CURSOR,
    WAV_CURSOR_DECIDE,
    // Render targets.
    RT_BLUR_BUFFER1,
    RT_BLUR_BUFFER2,
    // Sprites; the names ending in 0 or 00 are the first of a run of consecutive indexes.
    SPR_EXPLODE_S00,
    SPR_EXPLODE_M00,
    SPR_MUZZLE00,
    SPR_PULSE,
    SPR_BALOON_N_NORMAL,
    SPR_BALOON_N_FLASH,
    SPR_BALOON_B_NORMAL,
    SPR_BALOON_B_FLASH,
    SPR_F_LEFT,
    SPR_F_LEFT_OBJECT,
    SPR_F_SCORE,
    SPR_SCORE_0,
    SPR_BLACK_MASK,
    SPR_MASK_LOGO,
    SPR_MASK_CHARACTER,
    SPR_MASK_CHARACTER_Z,
    SPR_MASK_MESSAGE,
    SPR_GAME_OVER,
    SPR_GO_YES,
    SPR_GO_NO,
    SPR_STAGE_CLEAR,
    SPR_CLEAR_0,
    SPR_CLICK_TO_NEXT,
    SPR_PAUSE,
    SPR_RET_TO_GAME,
    SPR_GIVE_UP_GAME,
    SPR_ESPSCORE_0,
    SPR_SMOKE_M0,
    SPR_FLOW_BREAK_READY,
    SPR_POWER_UP,
    SPR_MAX_POWER,
    // 3D objects.
    OBJ_MIDDLE_PULSE,
    OBJ_ITEM_FLOW,
    OBJ_ITEM_POWER_UP,
    OBJ_INVINCIBLE_FIELD,
    OBJ_PIECE0,
    OBJ_PIECE1,
    OBJ_PIECE2,
    OBJ_PIECE3,
    OBJ_BOOST00,
    OBJ_JIKI_TAIL,
    // Text windows.
    TW_STANDARD_FONT,
    TW_BALOON_FONT,
    // "Resource/Common/KoruneCommon.cfg": sound effects.
    WAV_SHOT,
    WAV_BLADE,
    WAV_KORUNE_BOMB,
    WAV_KORUNE_SWING,
    WAV_KORUNE_DOWN,
    // 3D objects; "Shot" is the first of the shot's three frames.
    OBJ_JIKI_KORUNE,
    OBJ_MISSILE,
    OBJ_BLADE0,
    OBJ_LASER,
    OBJ_SHOT,
    // Sprites.
    SPR_TTBACK_KORUNE,
    SPR_KORUNE_BOMB_CUT,
    SPR_FS_FICON_MAIN,
    SPR_FS_FICON_SUB,
    SPR_FS_IMAGIN_FLOW,
    SPR_FS_POWER,
    SPR_FS_FBSTOCK,
    SPR_FS_FBSTOCK_OBJ,
    SPR_FS_POWER_GAUGE,
    SPR_FS_FLOW_GAUGE,
    SPR_FS_FLOW_GAUGE_OBJ,
    SPR_FS_BLADE,
    SPR_FS_BLADE_GAUGE,
    INDEX_COUNT
  };

  // The items' models by item code: 0 "ItemFlow", 1 "ItemPowerUp".
  enum { ITEM_MODEL_COUNT = 2 };

  struct SEntry {
    EList list;
    EKind kind;
    const char* pszName;
  };

  // The index kept for the name of entry n; 0 outside the entries.
  static int Get(int n);
  // The list, table and name entry n is looked up by; null outside the entries.
  static const SEntry* GetEntry(int n);
  // The 3D object of an item code; 0 outside the list.
  static int GetItemModel(int nCode);
  static int GetItemModelCount();

  // Looks every name of the list up in the tables the two readers just filled. 1.
  static int Fill(EList list, CGDGConfig* pGraphics, CGAVConfig* pMedia);
  // Every index back to 0 and the item-model list emptied, as before the first screen.
  static int Clear();
};

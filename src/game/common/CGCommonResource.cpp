/*
 * Turns the resource names in one fixed table into numeric indexes and hands those out from static
 * arrays. Fill takes readers that have already run their lists, walks the table once and stores
 * each result at the position of its entry, so the table's order must match EIndex line by line.
 * Get and GetItemModel then only read arrays, with no search by name. The arrays are shared by the
 * whole process and nothing here locks them. A reader that comes before Fill or after Clear gets
 * 0.
 */
#include "game/common/CGCommonResource.h"

#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

namespace {

using E = CGCommonResource;

// In the order of the indexes.
const CGCommonResource::SEntry s_aEntries[CGCommonResource::INDEX_COUNT] = {
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "ItemGet"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "Bomb"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "MBomb"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "FlowStock"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "JikiAppear"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "Cursor"},
    {E::LIST_STAGE_COMMON, E::KIND_WAV, "CursorDecide"},
    {E::LIST_STAGE_COMMON, E::KIND_RENDER_TARGET, "BlurBuffer1"},
    {E::LIST_STAGE_COMMON, E::KIND_RENDER_TARGET, "BlurBuffer2"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "ExplodeS00"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "ExplodeM00"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "Muzzle00"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "Pulse"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "BaloonNNormal"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "BaloonNFlash"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "BaloonBNormal"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "BaloonBFlash"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "F_LEFT"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "F_LEFT_OBJECT"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "F_SCORE"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "SCORE_0"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "BlackMask"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "MaskLogo"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "MaskCharacter"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "MaskCharacterZ"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "MaskMessage"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "GameOver"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "GO_Yes"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "GO_No"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "StageClear"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "Clear_0"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "ClickToNext"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "Pause"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "RetToGame"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "GiveUpGame"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "ESPSCORE_0"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "SmokeM0"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "FlowBreakReady"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "PowerUp"},
    {E::LIST_STAGE_COMMON, E::KIND_SPRITE, "MaxPower"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "MiddlePulse"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "ItemFlow"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "ItemPowerUp"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "InvincibleField"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "Piece0"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "Piece1"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "Piece2"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "Piece3"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "Boost00"},
    {E::LIST_STAGE_COMMON, E::KIND_3DOBJECT, "JikiTail"},
    {E::LIST_STAGE_COMMON, E::KIND_TEXT_WINDOW, "StandardFont"},
    {E::LIST_STAGE_COMMON, E::KIND_TEXT_WINDOW, "BaloonFont"},
    {E::LIST_JIKI, E::KIND_WAV, "Shot"},
    {E::LIST_JIKI, E::KIND_WAV, "Blade"},
    {E::LIST_JIKI, E::KIND_WAV, "KoruneBomb"},
    {E::LIST_JIKI, E::KIND_WAV, "KoruneSwing"},
    {E::LIST_JIKI, E::KIND_WAV, "KoruneDown"},
    {E::LIST_JIKI, E::KIND_3DOBJECT, "Jiki_Korune"},
    {E::LIST_JIKI, E::KIND_3DOBJECT, "Missile"},
    {E::LIST_JIKI, E::KIND_3DOBJECT, "Blade0"},
    {E::LIST_JIKI, E::KIND_3DOBJECT, "Laser"},
    {E::LIST_JIKI, E::KIND_3DOBJECT, "Shot"},
    {E::LIST_JIKI, E::KIND_SPRITE, "TTBack_korune"},
    {E::LIST_JIKI, E::KIND_SPRITE, "KoruneBombCut"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FIconMain"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FIconSub"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_ImaginFlow"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_Power"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FBStock"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FBStockObj"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_PowerGauge"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FlowGauge"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_FlowGaugeObj"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_Blade"},
    {E::LIST_JIKI, E::KIND_SPRITE, "FS_BladeGauge"},
};

// Parallel to s_aEntries: slot n holds the number found for the name of entry n. Inserting an
// entry in the table without the matching enumerator shifts every later index.
int s_anIndexes[CGCommonResource::INDEX_COUNT] = {};
int s_anItemModels[CGCommonResource::ITEM_MODEL_COUNT] = {};
// Stays 0 until the stage's common list has been filled, which makes GetItemModel refuse every
// code before then.
int s_nItemModelCount = 0;

// Guards both arrays, so a negative number or INDEX_COUNT itself never reaches them.
bool IsIndex(int n) { return n >= 0 && n < CGCommonResource::INDEX_COUNT; }

}  // namespace

// The answer 0 covers a number out of range, an entry not yet filled and a name the list lacked; a
// caller cannot tell these apart.
int CGCommonResource::Get(int n) { return IsIndex(n) ? s_anIndexes[n] : 0; }

// The pointer leads into the constant table, so it stays valid for the whole process and does not
// depend on Fill or Clear.
const CGCommonResource::SEntry* CGCommonResource::GetEntry(int n) { return IsIndex(n) ? &s_aEntries[n] : nullptr; }

// Checked against the current count and not the array size: code 1 gives 0 before the common list
// is filled and the "ItemPowerUp" model afterwards.
int CGCommonResource::GetItemModel(int nCode) {
  return nCode >= 0 && nCode < s_nItemModelCount ? s_anItemModels[nCode] : 0;
}

int CGCommonResource::GetItemModelCount() { return s_nItemModelCount; }

// Missing names do not make this fail; 0 comes back only for a null reader, and then before any
// index has changed.
int CGCommonResource::Fill(EList list, CGDGConfig* pGraphics, CGAVConfig* pMedia) {
  if (!pGraphics || !pMedia) return 0;
  for (int n = 0; n < INDEX_COUNT; n++) {
    const SEntry& entry = s_aEntries[n];
    // Entries of the other list keep their values, so filling LIST_JIKI after LIST_STAGE_COMMON
    // adds to the earlier indexes and does not wipe them.
    if (entry.list != list) continue;
    // A missing name reads as 0 from the tables.
    switch (entry.kind) {
      // The kind selects the table, which is why one name can serve twice: "Shot" is looked up
      // among the sounds for WAV_SHOT and among the 3D objects for OBJ_SHOT.
      case KIND_WAV: s_anIndexes[n] = pMedia->GetWavMap().Get(entry.pszName); break;
      case KIND_RENDER_TARGET: s_anIndexes[n] = pGraphics->GetRenderTargetTable().Get(entry.pszName); break;
      case KIND_SPRITE: s_anIndexes[n] = pGraphics->GetSpriteTable().Get(entry.pszName); break;
      case KIND_3DOBJECT: s_anIndexes[n] = pGraphics->Get3DObjectTable().Get(entry.pszName); break;
      case KIND_TEXT_WINDOW: s_anIndexes[n] = pGraphics->GetTWTable().Get(entry.pszName); break;
    }
  }
  // These are copies, so they must be taken after the loop has stored both object indexes. The
  // position is the item code, and the count becomes 2 even when a model's name was missing and
  // its copy is 0.
  if (list == LIST_STAGE_COMMON) {
    s_anItemModels[0] = s_anIndexes[OBJ_ITEM_FLOW];
    s_anItemModels[1] = s_anIndexes[OBJ_ITEM_POWER_UP];
    s_nItemModelCount = ITEM_MODEL_COUNT;
  }
  return 1;
}

// Clears both lists together; a screen that needs only one of them again still has to call Fill
// for each.
int CGCommonResource::Clear() {
  for (int& nIndex : s_anIndexes) nIndex = 0;
  for (int& nModel : s_anItemModels) nModel = 0;
  s_nItemModelCount = 0;
  return 1;
}

/*
 * Turns the moment an enemy is destroyed into score, explosion, items, popup and debris. DoEffect
 * lets the base class apply the hit, compares the destroyed flag before and after, and on a change
 * runs the reward steps in order. Score and drop count come from the enemy's data and its distance
 * to the ship. Each effect is a separate component handed to the stage, which owns it once the
 * request succeeds; otherwise it is deleted here. An effect that cannot be made is skipped and
 * does not undo the kill.
 */
#include "game/objects/CGCmpEnemyCommon.h"

#include <climits>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Numeric.h"
#include "foundation/Random.h"
#include "framework/components/CGCmp2DAnim.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/objects/CGCmpBlastRing.h"
#include "game/objects/CGCmpItem.h"
#include "game/objects/CGCmpPiece.h"
#include "game/objects/CGCmpScorePopup.h"
#include "game/objects/CGCmpSmoke.h"
#include "media/CGWaveManager.h"

namespace {

// By distance / 10: sixteen times within 130 units, once from 200 on.
const int s_anMultipliers[CGCmpEnemyCommon::MULTIPLIER_COUNT] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                                                 16, 16, 14, 12, 10, 8,  6,  4,  2,  1};

// The explosion's sprite run: 16 patterns of 4 frames, 64 frames in all, on the smoke's layer.
constexpr int kExplodeLayer = 16;
constexpr int kExplodeLifetime = 64;
constexpr int kExplodePatterns = 16;
constexpr int kExplodeFramesPerPattern = 4;
constexpr int kSmallSmokes = 3;
constexpr int kLargeFlashes = 7;
constexpr int kLargeSmokes = 15;
constexpr int kPieces = 4;

// Without a wave manager the sound is skipped silently and the kill goes on.
void PlayWav(int nResource) {
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  if (pWaves) pWaves->Play(CGCommonResource::Get(nResource), 0);
}

// Requests the effect or, when it cannot stand in the stage, deletes it.
void RequestOrDelete(CGStage* pStage, int nCategory, CGComponent* pEffect, int nFromCategory, int bForce) {
  // Decides ownership: after this call the caller must not touch pEffect, which belongs to the
  // stage or is already gone. A null stage also ends in the delete.
  if (!pStage || !pStage->Request(nCategory, pEffect, nFromCategory, 0, bForce)) delete pEffect;
}

// Builds one explosion sprite at the position of pAt, drifting at the given velocity and fading
// from 0.7. The caller owns the result and gets null when memory runs out.
CGCmp2DAnim* NewFlash(const CGComponent* pAt, float fVelX, float fVelY) {
  CGCmp2DAnim* pFlash = new (std::nothrow) CGCmp2DAnim();
  if (!pFlash) return nullptr;
  pFlash->Initialize();
  pFlash->Configure(CGCommonResource::Get(CGCommonResource::SPR_EXPLODE_S00), 2.0f, 2.0f, kExplodeLayer,
                    kExplodeLifetime, kExplodePatterns, kExplodeFramesPerPattern, 1);
  pFlash->SetPos(pAt->GetPos(0), pAt->GetPos(1), pAt->GetPos(2), 0.0f, 0.0f, 0.0f);
  pFlash->SetVel(0, fVelX);
  pFlash->SetVel(1, fVelY);
  pFlash->SetAlpha(0.7f);
  pFlash->SetAlphaVel(-0.02f);
  pFlash->SetAlphaMode(2);
  return pFlash;
}

void RequestSmokes(CGComponent* pAt, int nCount) {
  for (int i = 0; i < nCount; i++) {
    CGCmpSmoke* pSmoke = new (std::nothrow) CGCmpSmoke();
    // Running out of memory ends the whole batch, while a smoke that fails to initialise costs
    // only itself.
    if (!pSmoke) return;
    if (!pSmoke->Initialize()) {
      delete pSmoke;
      continue;
    }
    pSmoke->SetPos(pAt->GetPos(0), pAt->GetPos(1), pAt->GetPos(2), 0.0f, 0.0f, 0.0f);
    RequestOrDelete(pAt->GetStage(), CGStage::CATEGORY_EXPLOSION, pSmoke, CGStage::CATEGORY_OUTSIDE, 0);
  }
}

}  // namespace

// The qualified call runs the script class's own Initialize and no override of it.
CGCmpEnemyCommon::CGCmpEnemyCommon() { CGCmpScript::Initialize(); }

CGCmpEnemyCommon::~CGCmpEnemyCommon() = default;

// Adds only the log line; the kill is handled in the overload that takes just the list.
int CGCmpEnemyCommon::DoEffect(CGComponent* pSource, CGComSetList* pList) {
  if (!CGComponent::DoEffect(pSource, pList)) {
    WriteErrorLog("CGCmpEnemy::DoEffect : 影響を受ける処理の途中でエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpEnemyCommon::DoEffect(CGComSetList* pList) {
  // Must be read before the base call, which may set the flag. Only a change from not destroyed to
  // 1 during this call pays out.
  const int bWasDestroyed = m_bDestroyed;
  if (!CGComponent::DoEffect(pList)) {
    WriteErrorLog("CGCmpEnemy::DoEffect : 影響を受ける処理の途中でエラーが発生しました。\n");
    return 0;
  }
  if (GetShield() > 0) return 1;
  // A kill is handled once, by the effect that destroyed the enemy: one that stays at shield 0
  // with damage off, or that is hit again before the stage removes it, does not score again.
  if (bWasDestroyed == 1 || m_bDestroyed != 1) return 1;
  // Worked out once and shared, so the popup is given the same amount that was added to the
  // player's score, even if the distance to the ship changes later.
  const int64_t llScore = GetKillScore();
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (pStatus) pStatus->AddScore(llScore);
  // The return values of these four steps are ignored on purpose of order alone: a failed one does
  // not keep the next from running.
  Explode();
  DropItems();
  RequestScorePopup(llScore);
  RequestPieces();
  return 1;
}

// Distance 135 gives 13.5, entry 13 and a multiplier of 14; 199 gives entry 19 and 2; 200 gives
// 20, which fails the test and takes the last entry, 1. Zero and negative distances use entry 0.
// The range test must come before the cast, since converting NaN or a value too large for int is
// undefined.
int CGCmpEnemyCommon::GetDistanceMultiplier(float fDistance) {
  const double dIndex = static_cast<double>(fDistance) * 0.1;
  // Written so that NaN and every distance from 200 on take the last entry.
  if (!(dIndex < MULTIPLIER_COUNT - 1)) return s_anMultipliers[MULTIPLIER_COUNT - 1];
  return s_anMultipliers[dIndex > 0.0 ? static_cast<int>(dIndex) : 0];
}

int64_t CGCmpEnemyCommon::GetKillScore() {
  // The class name is needed: a plain GetScore would reach the override below, which calls this
  // method again without end.
  const int64_t llBase = CGCmpScript::GetScore();
  CGComponent* pJiki = m_pStage ? m_pStage->GetJiki(0) : nullptr;
  if (!pJiki) return llBase;
  // The product is taken in 64 bits because it can leave the int range: a base of 200,000,000 at
  // 16 times is 3,200,000,000, above INT_MAX.
  return llBase * GetDistanceMultiplier(GetDistance(pJiki));
}

int CGCmpEnemyCommon::GetScore() {
  const int64_t llScore = GetKillScore();
  if (llScore > INT_MAX) return INT_MAX;
  if (llScore < INT_MIN) return INT_MIN;
  return static_cast<int>(llScore);
}

// Chooses by the Shield setting in the property, not by the shield left, which is 0 or less at a
// kill. An enemy without a property gets the small explosion.
int CGCmpEnemyCommon::Explode() {
  CGProp* pProp = GetProp();
  if (!pProp || pProp->GetShield() < SMALL_EXPLODE) return ExplodeSmall();
  return ExplodeLarge();
}

int CGCmpEnemyCommon::ExplodeSmall() {
  // The single flash drifts at -4 on axis 0 and 0 on axis 1, where the large explosion picks
  // random velocities.
  CGCmp2DAnim* pFlash = NewFlash(this, -4.0f, 0.0f);
  if (pFlash) RequestOrDelete(m_pStage, CGStage::CATEGORY_EXPLOSION, pFlash, CGStage::CATEGORY_OUTSIDE, 0);
  RequestSmokes(this, kSmallSmokes);
  PlayWav(CGCommonResource::WAV_BOMB);
  return 1;
}

int CGCmpEnemyCommon::ExplodeLarge() {
  for (int i = 0; i < kLargeFlashes; i++) {
    const float fVelX = GetRandomFloat(-4.0f, 0.0f, 8.0f);
    const float fVelY = GetRandomFloat(-4.0f, 0.0f, 8.0f);
    CGCmp2DAnim* pFlash = NewFlash(this, fVelX, fVelY);
    if (pFlash) RequestOrDelete(m_pStage, CGStage::CATEGORY_EXPLOSION, pFlash, CGStage::CATEGORY_OUTSIDE, 0);
  }
  RequestSmokes(this, kLargeSmokes);
  // Two rings tilted by 22.5 and 60 degrees about the first rotation axis, so they spread in
  // different planes from the same point.
  const float afTilts[2] = {static_cast<float>(GetPI() / 8.0), static_cast<float>(GetPI() / 3.0)};
  for (float fTilt : afTilts) {
    CGCmpBlastRing* pRing = new (std::nothrow) CGCmpBlastRing();
    if (!pRing) break;
    // The mode has to be set before the request, as a ring without one removes itself on its first
    // Move.
    if (!pRing->Initialize() || !pRing->SetMode(CGCmpBlastRing::MODE_3D)) {
      delete pRing;
      continue;
    }
    pRing->SetPos(GetPos(0), GetPos(1), GetPos(2), fTilt, 0.0f, 0.0f);
    RequestOrDelete(m_pStage, CGStage::CATEGORY_EFFECT, pRing, CGStage::CATEGORY_OUTSIDE, 0);
  }
  PlayWav(CGCommonResource::WAV_MBOMB);
  return 1;
}

int CGCmpEnemyCommon::ExplodeExtra() { return ExplodeLarge(); }

// Starts from one item, takes a positive code from a programmed item property instead, and lets
// the shower rule replace either. A code of 100 is cut to 64, but on an enemy whose Shield setting
// is 50000 the answer is 30, because the shower count overrides the code before the cap.
int CGCmpEnemyCommon::GetDropCount() {
  CGPropManager* pManager = CGPropManager::GetInstance();
  const CGProp* pItem = pManager ? pManager->GetPropByIndex(GetItemCode()) : nullptr;
  int nCount = 1;
  if (pItem && pItem->GetType() == CGProp::PROGRAMMED && pItem->GetCode() > 0) nCount = pItem->GetCode();
  CGProp* pProp = GetProp();
  if (pProp && pProp->GetShield() >= SHOWER_SHIELD) nCount = SHOWER_DROP_COUNT;
  // The code comes from data: a stray large number must not flood the field.
  return nCount > MAX_DROP_COUNT ? MAX_DROP_COUNT : nCount;
}

int CGCmpEnemyCommon::DropItems() {
  const int nCount = GetDropCount();
  for (int i = 0; i < nCount; i++) {
    CGCmpItem* pItem = new (std::nothrow) CGCmpItem();
    if (!pItem) return 0;
    if (!pItem->Initialize() || !pItem->Configure(CGCmpItem::KIND_FLOW)) {
      delete pItem;
      continue;
    }
    // Items start at the enemy's global position but at depth 0, whatever the enemy's own depth
    // is.
    pItem->SetPos(GetGlobalPos(0), GetGlobalPos(1), 0.0f, GetGlobalPos(3), GetGlobalPos(4), GetGlobalPos(5));
    // Of the effects of a kill, only the items are requested with bForce set.
    RequestOrDelete(m_pStage, CGStage::CATEGORY_ITEM, pItem, GetMoveCategory(), 1);
  }
  return 1;
}

int CGCmpEnemyCommon::RequestScorePopup(int64_t llScore) {
  CGCmpScorePopup* pPopup = new (std::nothrow) CGCmpScorePopup();
  if (!pPopup) return 0;
  pPopup->Initialize();
  // The popup takes an int, so a larger score shows as INT_MAX while the player still received the
  // full amount.
  pPopup->SetScore(llScore > INT_MAX ? INT_MAX : llScore < INT_MIN ? INT_MIN : static_cast<int>(llScore));
  pPopup->SetPos(GetPos(0), GetPos(1), GetPos(2), 0.0f, 0.0f, 0.0f);
  RequestOrDelete(m_pStage, CGStage::CATEGORY_EFFECT, pPopup, GetMoveCategory(), 0);
  return 1;
}

// The debris pieces all start at the enemy's position with no rotation; one that fails to
// initialise is skipped and the rest still come.
int CGCmpEnemyCommon::RequestPieces() {
  for (int i = 0; i < kPieces; i++) {
    CGCmpPiece* pPiece = new (std::nothrow) CGCmpPiece();
    if (!pPiece) return 0;
    if (!pPiece->Initialize()) {
      delete pPiece;
      continue;
    }
    pPiece->SetPos(GetPos(0), GetPos(1), GetPos(2), 0.0f, 0.0f, 0.0f);
    RequestOrDelete(m_pStage, CGStage::CATEGORY_EFFECT, pPiece, GetMoveCategory(), 0);
  }
  return 1;
}

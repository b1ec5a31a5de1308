/*
 * Runs a collectable item from its burst out of a kill to its pickup or its exit from the field.
 * Configure gives it a kind, a hit box and a drawer, and has to succeed before the item can be
 * shown or touched properly. Move then applies the first-frame burst, lets MoveMagnet bend the
 * path for one character, and updates the transforms. MoveMagnet also keeps the m_bMagnet flag,
 * which Draw reads to show a field around the item. CreateReflectComSets turns the item's power
 * into flow for the other side.
 */
#include "game/objects/CGCmpItem.h"

#include <cmath>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/drawers/CGDrw3DObject.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/common/CGCommonResource.h"
#include "game/common/CGStageCommon.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"

namespace {

// The pull toward the ship: 20000 / d² units per frame² within this distance.
constexpr float kMagnetReach = 200.0f;
constexpr float kMagnetStrength = 20000.0f;
// Half the edge of the hit box, which is a cube of 64 units centred on the item.
constexpr float kHalfBox = 32.0f;
// Beyond these the item has left the field.
constexpr float kLeftEdge = -500.0f;
constexpr float kRightEdge = 600.0f;
constexpr float kVerticalEdge = 300.0f;

// A draw of nine bits scaled to [0, 1) in floating point.
float NineBitUnit() { return static_cast<float>(Rand() & 511) / 512.0f; }

}  // namespace

CGCmpItem::CGCmpItem() { ResetItemMembers(); }

CGCmpItem::~CGCmpItem() { CGCmpItem::Release(); }

void CGCmpItem::ResetItemMembers() {
  m_nMoveCounter = 0;
  m_nItemKind = KIND_NONE;
  m_nDrawLayer = LAYER_ITEM;
  m_bMagnet = 0;
}

int CGCmpItem::ResetMembers() {
  ResetItemMembers();
  return 1;
}

int CGCmpItem::Release() {
  const int nResult = CGComponent::Release();
  m_nItemKind = KIND_NONE;
  m_nDrawLayer = LAYER_ITEM;
  m_bMagnet = 0;
  return nResult;
}

int CGCmpItem::Initialize() {
  m_nItemKind = KIND_NONE;
  m_bMagnet = 0;
  return 1;
}

int CGCmpItem::SetItemCode(int nCode) {
  m_nItemKind = nCode;
  return 1;
}

int CGCmpItem::GetItemCode() { return m_nItemKind; }

// Unknown codes are refused before anything is allocated. A failure further on returns 0 but
// leaves the parts already attached in place, so the caller should discard the item rather than
// configure it again.
int CGCmpItem::Configure(int nCode) {
  if (nCode != KIND_FLOW && nCode != KIND_POWERUP) {
    WriteErrorLog("CGCmpItem::Configure : 不正なコード番号[%d]が指定されました。\n", nCode);
    return 0;
  }
  m_nDrawLayer = LAYER_ITEM;
  CGHitAreaModel* pModel = new (std::nothrow) CGHitAreaModel();
  if (!pModel) return 0;
  // The model belongs to the item only once SetHitAreaModel has accepted it; until then this
  // method must delete it. The drawer below follows the same rule with AddDrawer, where a negative
  // result means refusal.
  if (!pModel->SetBox(-kHalfBox, -kHalfBox, -kHalfBox, kHalfBox, kHalfBox, kHalfBox) || !SetHitAreaModel(0, pModel)) {
    delete pModel;
    return 0;
  }
  if (!SetItemCode(nCode)) return 0;
  // Only the flow kind gets its shield and power set here. CreateReflectComSets later reads that
  // power as the amount of flow to send.
  if (nCode == KIND_FLOW) {
    if (!SetShield(0)) return 0;
    SetPower(FLOW_POWER);
  }
  CGDrw3DObject* pDrawer = new (std::nothrow) CGDrw3DObject();
  if (!pDrawer) return 0;
  if (!pDrawer->SetComponent(this) || AddDrawer(pDrawer) < 0) {
    delete pDrawer;
    return 0;
  }
  // The common stage fills the model list; a screen that has not read it leaves model 0.
  return pDrawer->Configure(CGCommonResource::GetItemModel(nCode), 1.0f, 1.0f, 1.0f, 1.0f);
}

int CGCmpItem::PickUp() {
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  if (pWaves) pWaves->Play(CGCommonResource::Get(CGCommonResource::WAV_ITEM_GET), 0);
  SetExist(0);
  return 1;
}

// Sets an acceleration toward the ship whose size is 20000 / d². With the ship 30 units away in x
// and 40 in y, fSquare is 2500 and the distance 50, so the pull is 8, split into 4.8 and 6.4. At
// the reach of 200 units it has dropped to 0.5.
int CGCmpItem::MoveMagnet() {
  CGComponent* pJiki = m_pStage ? m_pStage->GetJiki(0) : nullptr;
  if (!pJiki) return 1;
  float afDiff[3];
  float fSquare = 0.0f;
  for (int nAxis = 0; nAxis < 3; nAxis++) {
    afDiff[nAxis] = pJiki->GetPos(nAxis) - GetPos(nAxis);
    fSquare += afDiff[nAxis] * afDiff[nAxis];
  }
  // On the ship there is no direction to pull in.
  if (fSquare < 1.0f) return 1;
  const float fDistance = std::sqrt(fSquare);
  if (fDistance > kMagnetReach) {
    m_bMagnet = 0;
    return 1;
  }
  m_bMagnet = 1;
  for (int nAxis = 0; nAxis < 3; nAxis++) SetAcc(nAxis, afDiff[nAxis] * (kMagnetStrength / fSquare) / fDistance);
  return 1;
}

int CGCmpItem::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  if (m_nMoveCounter == 0) {
    // The burst out of the kill; the draws in this order.
    AddVel(0, 2.0f * (1.0f + NineBitUnit()));
    // A steady pull to the left. From a standing start the burst gives an x speed of 2 up to 4, so
    // the item turns back after 20 to 40 frames at normal time scale.
    SetAcc(0, -0.1f);
    // The vertical speed runs from -4 to just under 4 and replaces any earlier one, while the x
    // burst is added to what the item already had.
    SetVel(1, NineBitUnit() * 8.0f - 4.0f);
    for (int nAxis = 3; nAxis < 6; nAxis++) SetVel(nAxis, static_cast<float>(Rand()) * kRandUnit * 0.1f);
  }
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  // The magnet works for character code 1 only. It has to come before CalculateNextState so that
  // its acceleration counts in the same frame.
  if (pStatus && pStatus->GetCharacterCode() == 1) MoveMagnet();
  if (!CalculateNextState(fTimeScale)) {
    WriteErrorLog("CGCmpItem::Move : CalculateNextState に失敗しました。\n");
    return 0;
  }
  if (!PrepareLocalTransformMatrix()) {
    WriteErrorLog("CGCmpItem::Move : PrepareLocalTransformMatrix に失敗しました。\n");
    return 0;
  }
  if (!ComposeSlaveTransforms()) {
    WriteErrorLog("CGCmpItem::Move : ComposeTransformMatrix に失敗しました。\n");
    return 0;
  }
  if (!SavePrevPosition()) {
    WriteErrorLog("CGCmpItem::Move : SavePrevPosition に失敗しました。\n");
    return 0;
  }
  const float fX = GetGlobalPos(0);
  const float fY = GetGlobalPos(1);
  if (fX < kLeftEdge || fX > kRightEdge || fY < -kVerticalEdge || fY > kVerticalEdge) SetExist(0);
  m_nMoveCounter++;
  return 1;
}

// The pickup is counted on the stage before the set is built, so the count rises even if the set
// cannot be made.
int CGCmpItem::CreateReflectComSets(CGComSetList* pList) {
  CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage);
  if (pStage) pStage->AddItemCount();
  CGComSet* pComSet = CreateComSet_ImaginationFlow(GetPower());
  // A negative result from AddOwned means the list did not take the set, so it is deleted here;
  // deleting a null pointer does nothing.
  if (!pComSet || !pList || pList->AddOwned(pComSet) < 0) {
    delete pComSet;
    WriteErrorLog("CGCmpScript::CreateReflectComSets : ImaginationFlow送信の ComSet 作成に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpItem::DrawQueue() {
  const int anLayers[2] = {m_nDrawLayer, LAYER_FIELD};
  for (int nLayer : anLayers) {
    if (!m_pStage || !m_pStage->RegistDrawQueue(nLayer, this)) {
      WriteErrorLog("CGCmpItem::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
      return 0;
    }
  }
  // The loop above returns when there is no stage, so m_pStage is not null here.
  if (g_DrawHitArea == 1 && !m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this)) {
    WriteErrorLog("CGCmpItem::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpItem::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  if (nLayer == m_nDrawLayer) return DrawByDrawers(dwElapsed, fTimeScale, nLayer);
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  if (nLayer == LAYER_FIELD && m_bMagnet == 1) {
    // Culling is turned off so that both sides of the field's surface show, and the earlier mode
    // is put back for whatever is drawn next.
    const BOOL nCull = pDG->GetCullMode();
    pDG->SetCullMode(0);
    pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_INVINCIBLE_FIELD), GetGlobalPos(0), GetGlobalPos(1),
                      GetGlobalPos(2), GetGlobalPos(3), GetGlobalPos(4), GetGlobalPos(5), 255, 1.0f, 1.0f, 1.0f,
                      0.7f);
    pDG->SetCullMode(nCull);
  }
  if (nLayer == CGStage::LAYER_DEBUG && g_DrawHitArea == 1) {
    DrawHitArea();
    DrawDebugInfo3D();
  }
  return 1;
}

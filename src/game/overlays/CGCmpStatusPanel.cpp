/*
 * Paints the panel from two sources: the player status supplies the flow and shot values, and the
 * stage's ship supplies the blade. DrawQueue registers the layer, then Draw lays each gauge's
 * frame before its bar so that the bar ends up on top. The blade values pass from GetShipBlade
 * into the two static helpers, which choose the bar's length and colour. A missing ship still
 * leaves a complete panel with an empty blade bar.
 */
#include "game/overlays/CGCmpStatusPanel.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/COverlayDraw.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

const D3DCOLOR kGreen = 0xFF6BFF9F;
const D3DCOLOR kRed = 0xFFFF8080;

}  // namespace

CGCmpStatusPanel::CGCmpStatusPanel() = default;

CGCmpStatusPanel::~CGCmpStatusPanel() { CGCmpStatusPanel::Release(); }

int CGCmpStatusPanel::ResetMembers() { return 1; }

int CGCmpStatusPanel::Release() { return CGComponent::Release(); }

int CGCmpStatusPanel::Initialize() { return CGComponent::Initialize() ? 1 : 0; }

int CGCmpStatusPanel::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  CountFrame();
  return 1;
}

float CGCmpStatusPanel::BladeBarScale(int nEnergy) {
  // A blade without capacity has an empty bar, not an endless one.
  if (BLADE_CAPACITY == 0) return 0.0f;
  // A full blade gives 139 * 0.2 = 27.8 and a half full one 13.9. The energy is not clamped here.
  return static_cast<float>(nEnergy) / static_cast<float>(BLADE_CAPACITY) * 139.0f * 0.2f;
}

D3DCOLOR CGCmpStatusPanel::BladeBarColour(int bShip, int nEnergy, int bSwinging) {
  if (!bShip) return kGreen;
  // Red tells the player that a press would start no swing now: one is still running, or the
  // energy is below BLADE_COST.
  return bSwinging || nEnergy < BLADE_COST ? kRed : kGreen;
}

// The outputs are written only when the stage's ship is a CGCmpJikiKorune. With no stage, no ship
// or another kind of ship they keep the caller's values.
int CGCmpStatusPanel::GetShipBlade(int* pnEnergy, int* pbSwinging) {
  CGCmpJikiKorune* pJiki = m_pStage ? dynamic_cast<CGCmpJikiKorune*>(m_pStage->GetJiki(0)) : nullptr;
  if (!pJiki) return 0;
  *pnEnergy = pJiki->GetBladeEnergy();
  *pbSwinging = pJiki->IsBladeSwinging();
  return 1;
}

int CGCmpStatusPanel::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != DRAW_LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pDG || !pStatus) return 1;
  const int nW = COverlayDraw::ViewWidth();
  auto sprite = [pDG](int nIndex, int nX, int nY, float fScaleX, D3DCOLOR color) {
    pDG->DrawSprite(nIndex, nX, nY, 0.0f, fScaleX, 1.0f, color, 0.0f);
  };
  const D3DCOLOR white = 0xFFFFFFFF;
  sprite(pDG->GetSpriteIndex("FS_FIconMain"), 2, 428, 1.0f, white);
  sprite(pDG->GetSpriteIndex("FS_FIconSub"), nW - 233, 428, 1.0f, white);
  sprite(pDG->GetSpriteIndex("FS_ImaginFlow"), 58, 431, 1.0f, white);
  sprite(pDG->GetSpriteIndex("FS_FBStock"), nW - 180, 431, 1.0f, white);
  const int nStock = pDG->GetSpriteIndex("FS_FBStockObj");
  // One icon per stocked level, 40 apart; a level of 0 draws none.
  for (int i = 0; i < pStatus->GetFlowLevel(); i++) sprite(nStock, nW - 180 + 40 * i, 450, 1.0f, white);
  sprite(pDG->GetSpriteIndex("FS_Power"), 236, 461, 1.0f, white);
  const int nPower = pDG->GetSpriteIndex("FS_PowerGauge");
  for (int i = 0; i < pStatus->GetShotLevel(); i++) sprite(nPower, 273 + 10 * i, 460, 1.0f, white);
  const int nBar = pDG->GetSpriteIndex("FS_FlowGaugeObj");
  sprite(pDG->GetSpriteIndex("FS_FlowGauge"), 69, 445, 1.0f, white);
  // A gauge value of 100 gives an x scale of 20. The bar starts 2 units inside its frame on both
  // axes, as the blade's bar does.
  sprite(nBar, 71, 447, static_cast<float>(pStatus->GetFlowGauge()) * 0.2f, kGreen);
  sprite(pDG->GetSpriteIndex("FS_Blade"), 58, 460, 1.0f, white);
  sprite(pDG->GetSpriteIndex("FS_BladeGauge"), 88, 462, 1.0f, white);
  int nEnergy = 0;
  int bSwinging = 0;
  const int bShip = GetShipBlade(&nEnergy, &bSwinging);
  // GetShipBlade is virtual, and an override may write the energy before it returns 0, so the
  // value is cleared again here.
  if (!bShip) nEnergy = 0;
  sprite(nBar, 90, 464, BladeBarScale(nEnergy), BladeBarColour(bShip, nEnergy, bSwinging));
  return 1;
}

int CGCmpStatusPanel::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(DRAW_LAYER, this)) {
    WriteErrorLog("CGCmpStatusPanel::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

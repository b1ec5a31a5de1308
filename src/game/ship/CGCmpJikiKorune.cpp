/*
 * Flies the player's ship from the input device and runs its shots, missiles, blade and laser. The
 * base class's Move calls the move of the current state; in the normal state steering comes first,
 * then the weapons, the blade and the laser. Blade energy links the last two: swings and the laser
 * drain it, while time and items refill it. Damage and items arrive through ExecComSet, where a
 * stocked flow level can turn a miss into a blast. Draw shows the resulting state layer by layer
 * and changes none of it.
 */
#include "game/ship/CGCmpJikiKorune.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/Random.h"
#include "framework/components/CGCmp2DAnim.h"
#include "framework/core/CGComSet.h"
#include "framework/stage/CGStage.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/common/CGStageCommon.h"
#include "game/objects/CGCmpFlowBreakBlast.h"
#include "game/objects/CGCmpMessage.h"
#include "game/objects/CGCmpSmoke.h"
#include "game/ship/CGCmpJikiMissile.h"
#include "game/ship/CGCmpKoruneSmoke.h"
#include "game/ship/CGCmpShot.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRestRoll = -1.2f;
constexpr float kRollStep = 0.06f;
// Together with the resting roll this allows -1.6 to -0.8.
constexpr float kRollLimit = 0.4f;
// A half turn of about 3.14 takes eight steps of this size.
constexpr float kTurnStep = 0.4f;
// The swing frames that share one phase of the cut: frames 0 and 1 use phase 0, frames 2 and 3
// phase 1. The hit box and the drawn blade both divide by it, so they change together.
constexpr int kBladeHalf = 2;

enum {
  BUTTON_SHOT = 0,
  BUTTON_TURN = 1,
  BUTTON_BLADE = 2,
};

float U() { return static_cast<float>(DrawUnit()); }

// Without a wave manager the game goes on silently.
void Play(int nIndex) {
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  if (pManager) pManager->Play(nIndex, 0);
}

// Half the view, rounded toward zero, as the bounds of the field.
void ViewHalves(int* pnHalfWidth, int* pnHalfHeight) {
  *pnHalfWidth = 0;
  *pnHalfHeight = 0;
  CGScreenMode* pScreen = CGScreenMode::GetInstance();
  // The halves stay 0 without a screen mode, and MoveNormal's clamp then holds the ship at the
  // origin.
  if (!pScreen) return;
  const RECT* pView = pScreen->GetViewRect();
  *pnHalfWidth = (pView->right - pView->left) / 2;
  *pnHalfHeight = (pView->bottom - pView->top) / 2;
}

// Adds without passing the cap or falling below 0, also for settings near the int range.
int AddCapped(int nValue, int nAdd, int nCap) {
  // The sum is formed in 64 bits so that it cannot overflow. With a cap of 100, 90 + 20 gives 100
  // and 5 - 10 gives 0. A negative cap counts as 0, because std::clamp requires its lower bound
  // not to exceed the upper one.
  const long long llSum = static_cast<long long>(nValue) + nAdd;
  return static_cast<int>(std::clamp<long long>(llSum, 0, std::max(nCap, 0)));
}

// The blade's box for each phase of the cut, facing right, relative to the ship.
constexpr float kBladeBoxes[6][6] = {
    {-35, -41, -100, 15, 14, 100},   {-30, -109, -100, 61, 19, 100},  {-21, -107, -100, 108, 32, 100},
    {-21, -105, -100, 141, 65, 100}, {-21, -54, -100, 144, 110, 100}, {-28, -7, -100, 91, 105, 100},
};

// Restores a render state when the draw that switched it ends.
class CCullOff {
 public:
  // Reads the current mode through pDG, so the pointer must not be null; the draw methods test it
  // before they create this object.
  explicit CCullOff(CDGControl* pDG) : m_pDG(pDG), m_nPrevious(pDG->GetCullMode()) { m_pDG->SetCullMode(0); }
  ~CCullOff() { m_pDG->SetCullMode(m_nPrevious); }
  CCullOff(const CCullOff&) = delete;
  CCullOff& operator=(const CCullOff&) = delete;

 private:
  CDGControl* m_pDG;
  int m_nPrevious;
};

}  // namespace

// The cost and the drain start at a valid 1 until Initialize reads the settings.
// ResetKoruneMembers leaves both alone, so a reset keeps the values already read.
CGCmpJikiKorune::CGCmpJikiKorune() : m_nBladeCost(1), m_nLaserEnergy(1) { ResetKoruneMembers(); }

CGCmpJikiKorune::~CGCmpJikiKorune() = default;

void CGCmpJikiKorune::ResetKoruneMembers() {
  m_nHoldFireCount = 0;
  m_nShotCooldown = 0;
  m_nMissileCooldown = 0;
  // -1 means that no swing is running; a swing counts up from 0.
  m_nBladeSwing = -1;
  m_nBladeEnergy = BLADE_CAPACITY;
  m_bOverheat = 0;
  m_bBladeCharge = 0;
  m_bLaserActive = 0;
  m_nLaserJitterX = 0;
  m_nLaserJitterY = 0;
  m_fLaserWidth = 0.0f;
  m_fFieldAngleA = 0.0f;
  m_fFieldAngleB = 0.0f;
  m_fFieldAngleC = 0.0f;
  m_nFieldAlpha = 0;
  m_nFieldAlphaStep = 0;
  m_fFieldScale = 1.0f;
  m_nFacing = 1;
  m_bTurning = 0;
}

int CGCmpJikiKorune::ResetMembers() {
  CGCmpJiki::ResetMembers();
  ResetKoruneMembers();
  return 1;
}

int CGCmpJikiKorune::Release() {
  ResetKoruneMembers();
  m_BladeHitArea.Release();
  m_LaserHitArea.Release();
  return CGCmpJiki::Release();
}

// A cost of 0 would make swings free, and a negative one would add energy with each swing, so
// anything below 1 is replaced.
int CGCmpJikiKorune::GetBladeCost() {
  if (BLADE_COST > 0) return BLADE_COST;
  WriteDebugLog("CGCmpJikiKorune::GetBladeCost : BLADE_COST %d は 0 以下なので 1 として扱います。\n", BLADE_COST);
  return 1;
}

// The laser ends when its drain has emptied the blade energy. With a drain of 0 it would burn
// forever, hence the minimum of 1.
int CGCmpJikiKorune::GetLaserEnergy() {
  if (LASER_ENERGY > 0) return LASER_ENERGY;
  WriteDebugLog("CGCmpJikiKorune::GetLaserEnergy : LASER_ENERGY %d は 0 以下なので 1 として扱います。\n", LASER_ENERGY);
  return 1;
}

int CGCmpJikiKorune::Initialize() {
  if (!CGCmpJiki::Initialize()) return 0;
  ResetKoruneMembers();
  // Set after the reset, which zeroes both. The step must not be 0, or the field would stop
  // pulsing in MoveCommon.
  m_nFieldAlpha = 255;
  m_nFieldAlphaStep = 6;
  SetShield(0);
  SetPower(0);
  SetEnableAttacking(1);
  // The ship starts untouchable but able to attack. CGCmpJiki::Move raises this flag when the
  // invincibility has run out.
  SetEnableDamaging(0);
  CGHitAreaModel* pBox = new (std::nothrow) CGHitAreaModel;
  if (!pBox) return 0;
  pBox->SetBox(-2.0f, -2.0f, -2.0f, 2.0f, 2.0f, 2.0f);
  // A box that is refused still belongs to this method and is deleted; one that is accepted is
  // left to the component.
  if (!SetHitAreaModel(0, pBox)) {
    delete pBox;
    return 0;
  }
  // Roll about z first, then pitch about x, then the turn about y.
  if (!SetRotSequence(2, 0, 1)) return 0;
  // The settings are checked once here, so a bad value is logged at initialization and not on each
  // frame.
  m_nBladeCost = GetBladeCost();
  m_nLaserEnergy = GetLaserEnergy();
  return 1;
}

// Blade energy is kept across the change, while a running swing, an open laser and an overheat are
// dropped at once.
int CGCmpJikiKorune::SetState(int nState) {
  CGCmpJiki::SetState(nState);
  // Every change of state stops the weapons and faces the ship right.
  m_nBladeSwing = -1;
  m_nHoldFireCount = 0;
  m_nShotCooldown = 0;
  m_nMissileCooldown = 0;
  m_bOverheat = 0;
  m_bBladeCharge = 0;
  m_bLaserActive = 0;
  m_fLaserWidth = 0.0f;
  m_nFacing = 1;
  m_bTurning = 0;
  return 1;
}

int CGCmpJikiKorune::MoveAppear(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  // The approach was set for steps of time scale 1, whatever the stage's scale.
  if (!CalculateNextState(1.0f)) return 0;
  if (m_nFrameCount == 25) Play(CGCommonResource::Get(CGCommonResource::WAV_JIKI_APPEAR));
  // The frame counter runs on into the normal state. It is then past the burst window of FireShot,
  // so no volley leaves before the first press.
  if (m_nFrameCount == 60) SetState(JIKISTATE_NORMAL);
  return 1;
}

// The hold count is updated first because the speed below and the choice of weapon in MoveWeapons
// both depend on it.
int CGCmpJikiKorune::MoveNormal(DWORD dwElapsed, float fTimeScale) {
  if (g_DIControl.IsHold(BUTTON_SHOT))
    m_nHoldFireCount++;
  else
    m_nHoldFireCount = 0;

  if (g_DIControl.IsTrigger(BUTTON_TURN)) {
    // Facing is 1 for right and 0 for left, so subtracting from 1 flips it. The body follows over
    // the next frames, but shots take the new direction at once.
    m_nFacing = 1 - m_nFacing;
    Play(CGCommonResource::Get(CGCommonResource::WAV_KORUNE_SWING));
  }

  // Each direction on its own: a diagonal moves the full speed on both axes.
  const float fSpeed = IsHoldFire() ? 3.0f : 10.0f;
  const int bUp = g_DIControl.IsUp();
  const int bDown = g_DIControl.IsDown();
  if (g_DIControl.IsRight()) AddPos(0, fSpeed);
  if (g_DIControl.IsLeft()) AddPos(0, -fSpeed);
  if (bUp) AddPos(1, fSpeed);
  if (bDown) AddPos(1, -fSpeed);

  int bArrived = 0;
  PosTo(5, m_nFacing == 1 ? 0.0f : kPi, kTurnStep, &bArrived);
  // Draw leaves out the exhaust while this is set, since neither the flames nor the tails fit a
  // ship in mid-turn.
  m_bTurning = bArrived ? 0 : 1;

  int nHalfWidth = 0;
  int nHalfHeight = 0;
  ViewHalves(&nHalfWidth, &nHalfHeight);
  // The field's origin is the middle of the view: at 640 by 480 the ship stays within -320 to 320
  // and -240 to 240.
  SetPos(0, std::clamp(GetPos(0), static_cast<float>(-nHalfWidth), static_cast<float>(nHalfWidth)));
  SetPos(1, std::clamp(GetPos(1), static_cast<float>(-nHalfHeight), static_cast<float>(nHalfHeight)));

  float fRoll = GetPos(3);
  // Up and down held together cancel out, and the roll then stays where it is instead of returning
  // to rest.
  if (bUp) fRoll -= kRollStep;
  if (bDown) fRoll += kRollStep;
  if (!bUp && !bDown) {
    // Within one step of rest the roll snaps to it; stepping on would swing back and forth around
    // the value. From -1.02 it goes to -1.08, while -1.17 becomes -1.2 directly.
    if (std::fabs(fRoll - kRestRoll) <= kRollStep)
      fRoll = kRestRoll;
    else
      fRoll += fRoll < kRestRoll ? kRollStep : -kRollStep;
  }
  SetPos(3, std::clamp(fRoll, kRestRoll - kRollLimit, kRestRoll + kRollLimit));

  // An overheated ship smokes on every second frame, 24 units behind its centre on the side away
  // from its facing.
  if (m_bOverheat == 1 && m_nFrameCount % 2 == 0 && m_pStage) {
    CGCmpKoruneSmoke* pSmoke = new (std::nothrow) CGCmpKoruneSmoke;
    const float fX = GetPos(0) + (m_nFacing == 1 ? -24.0f : 24.0f);
    // The stage takes the smoke over when Request succeeds. If an earlier call in the chain fails,
    // the object is still ours and is deleted; deleting null is harmless.
    if (!pSmoke || !pSmoke->Initialize() || !pSmoke->SetPos(fX, GetPos(1), GetPos(2)) ||
        !m_pStage->Request(CGStage::CATEGORY_EFFECT, pSmoke, m_nMoveCategory, dwElapsed, 0)) {
      delete pSmoke;
      WriteErrorLog("CGCmpJikiKorune::MoveNormal : ロックＥＳＰの出現に失敗しました。\n");
    }
  }

  // The order matters within a frame. Shots are decided before a new swing begins, so they can
  // still leave on the frame of the blade press, and a laser released by MoveBlade is drained and
  // widened by MoveLaser in the same frame.
  MoveWeapons(dwElapsed, fTimeScale);
  MoveBlade(dwElapsed, fTimeScale);
  MoveLaser(dwElapsed, fTimeScale);
  CheckDebugKeys();
  return 1;
}

int CGCmpJikiKorune::MoveClearTurn(DWORD /*dwElapsed*/, float fTimeScale) {
  // The base class may have raised both flags just before this call, so they are cleared on each
  // frame of the clear sequence.
  SetEnableAttacking(0);
  SetEnableDamaging(0);
  int bArrived = 0;
  PosTo(5, 0.0f, kTurnStep, &bArrived);
  m_bTurning = bArrived ? 0 : 1;
  if (bArrived) {
    m_bTurning = 0;
    Play(CGCommonResource::Get(CGCommonResource::WAV_JIKI_APPEAR));
    // SetState restarts the state's frame count and stops the weapons; the movement below still
    // runs for this frame.
    SetState(JIKISTATE_CLEARLEAVE);
  }
  return CalculateNextState(fTimeScale);
}

int CGCmpJikiKorune::MoveClearLeave(DWORD /*dwElapsed*/, float fTimeScale) {
  SetEnableAttacking(0);
  SetEnableDamaging(0);
  SetAcc(0, 0.4f);
  return CalculateNextState(fTimeScale);
}

int CGCmpJikiKorune::MoveLost(DWORD /*dwElapsed*/, float fTimeScale) {
  StopMove();
  if (!CalculateNextState(fTimeScale)) return 0;
  // The wreck stays for LOST_FRAMES so that the explosion can play before the ship leaves the
  // stage.
  if (m_nFramesInState > LOST_FRAMES) {
    SetExist(0);
    // Makes the same call as the end of the laser in MoveLaser. A ship lost in mid-beam does not
    // get there, because SetState has already cleared the laser flag.
    if (CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage)) pStage->SetMotionBlur(0, 8, 1);
  }
  return 1;
}

int CGCmpJikiKorune::MoveCommon(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  // The alpha bounces between 0 and 255. With the step of 6, 255 becomes 261, is cut back to 255
  // and falls from the next frame on; clamping before the step turns keeps it in range.
  m_nFieldAlpha += m_nFieldAlphaStep;
  if (m_nFieldAlpha > 255) {
    m_nFieldAlpha = 255;
    m_nFieldAlphaStep = -m_nFieldAlphaStep;
  } else if (m_nFieldAlpha < 0) {
    m_nFieldAlpha = 0;
    m_nFieldAlphaStep = -m_nFieldAlphaStep;
  }
  m_fFieldAngleA += 0.05f;
  m_fFieldAngleC += 0.1f;
  // The field shrinks as the protection runs out: 180 frames left give a scale of 3.0, 90 give 1.5
  // and 0 gives 0.
  m_fFieldScale = std::max(0.0f, static_cast<float>(m_nInvincibility) * (1.0f / 180.0f)) * 3.0f;
  return 1;
}

int CGCmpJikiKorune::CheckDebugKeys() {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStatus) return 1;
  // The high bit means that the key is down now. The digits are tried upwards, so with several
  // keys held the highest one sets the shot level.
  for (int nDigit = 0; nDigit <= 6; nDigit++)
    if (GetAsyncKeyState(VK_NUMPAD0 + nDigit) & 0x8000) pStatus->SetShotLevel(nDigit);
  return 1;
}

int CGCmpJikiKorune::IsHoldFire() const { return m_nHoldFireCount >= HOLD_FIRE_FRAMES ? 1 : 0; }

int CGCmpJikiKorune::IsBladeSwinging() const { return m_nBladeSwing >= 0 ? 1 : 0; }

// True in the freeze after the cut, while IsBladeSwinging still reports a swing.
int CGCmpJikiKorune::IsBladeStrokeOver() const { return m_nBladeSwing > BLADE_CUT_FRAMES - 1 ? 1 : 0; }

int CGCmpJikiKorune::CanFlowBreak() const {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  return pStatus && pStatus->GetFlowLevel() >= 1 ? 1 : 0;
}

int CGCmpJikiKorune::IsLaserActive() const { return m_bLaserActive; }

int CGCmpJikiKorune::GetBladeEnergy() const { return m_nBladeEnergy; }

int CGCmpJikiKorune::SetBladeEnergy(int nEnergy) {
  // Stored as given. The next recovery or item passes it through AddCapped, which brings it into 0
  // to BLADE_CAPACITY.
  m_nBladeEnergy = nEnergy;
  return 1;
}

// ---- damage, miss and the flow gauge ----------------------------------------------------------

int CGCmpJikiKorune::ExecComSet(CGComSet* pComSet) {
  if (!pComSet) {
    WriteErrorLog("CGCmpJikiKorune::ExecComSet : ComSet に NULL が指定されました。\n");
    return 0;
  }
  switch (pComSet->GetKind()) {
    case COMSET_DAMAGE:
      return ExecComSet_Damage(pComSet);
    case COMSET_IMAGINATIONFLOW:
      return ExecComSet_RequestSendEValueA(pComSet);
    default:
      return CGCmpScript::ExecComSet(pComSet);
  }
}

int CGCmpJikiKorune::ExecComSet_Damage(CGComSet* pComSet) {
  // A hit on an untouchable ship counts as handled, so the sender sees success.
  if (GetEnableDamaging() == 0) return 1;
  const CGRandomInt* pAmount = pComSet->GetIntParam(0);
  if (!pAmount) return 0;
  const int nAmount = pAmount->GetValue();
  // A shield of 5 goes to 2 after 3 damage and to 0 after 8. Negative amounts are ignored, so
  // damage cannot heal.
  if (nAmount > 0) m_nShield = m_nShield > nAmount ? m_nShield - nAmount : 0;
  // Initialize leaves the shield at 0, so unless something raises it the first hit is a miss.
  if (m_nShield <= 0) return Miss();
  return 1;
}

int CGCmpJikiKorune::Miss() {
  // CanFlowBreak returns 0 without a player status, which is why the status is used below without
  // a test. The base miss is the path that ends the ship and clears the stage's no-miss mark; the
  // blast path does neither.
  if (!CanFlowBreak()) return CGCmpJiki::Miss();
  // A flow level in stock is spent on a screen-wide blast instead of the ship.
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  m_nInvincibility = FLOW_BREAK_INVINCIBLE_FRAMES;
  // Holding fire saves stock: from level 3 it leaves 2, while a miss without hold fire takes the
  // level to 0.
  pStatus->SetFlowLevel(IsHoldFire() ? std::max(0, pStatus->GetFlowLevel() - 1) : 0);
  pStatus->SetFlowGauge(0);
  // Stops further hits at once. The base Move lifts the protection when the new invincibility has
  // counted down; attacking stays as it was.
  SetEnableDamaging(0);
  if (m_pStage) {
    CGCmpFlowBreakBlast* pBlast = new (std::nothrow) CGCmpFlowBreakBlast;
    if (!pBlast || !pBlast->Initialize() || !pBlast->SetPos(GetPos(0), GetPos(1), GetPos(2), 0.0f, 0.0f, 0.0f) ||
        !m_pStage->Request(CGStage::CATEGORY_BOMB, pBlast, CGStage::CATEGORY_OUTSIDE, 0, 0)) {
      // A blast that cannot be created is dropped quietly; the level is spent and the ship is
      // still saved.
      delete pBlast;
    }
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_KORUNE_BOMB));
  return 1;
}

int CGCmpJikiKorune::Explode() {
  const float fX = GetPos(0);
  const float fY = GetPos(1);
  const float fZ = GetPos(2);
  if (m_pStage) {
    // Each piece is built on its own, so one that fails is skipped and the rest of the explosion
    // still appears.
    for (int i = 0; i < 7; i++) {
      CGCmp2DAnim* pAnim = new (std::nothrow) CGCmp2DAnim;
      if (!pAnim || !pAnim->Initialize() ||
          !pAnim->Configure(CGCommonResource::Get(CGCommonResource::SPR_EXPLODE_M00), 2.0f, 2.0f, 16, 64, 16, 4, 1)) {
        delete pAnim;
        continue;
      }
      pAnim->SetPos(fX, fY, fZ, 0.0f, 0.0f, 0.0f);
      // With U between 0 and 1 each component lies between -4 and 4. Two separate statements fix
      // which random number goes to x and which to y.
      const float fVelX = -4.0f + 8.0f * U();
      const float fVelY = -4.0f + 8.0f * U();
      pAnim->SetVel(0, fVelX);
      pAnim->SetVel(1, fVelY);
      pAnim->SetAlpha(0.7f);
      // From 0.7 the alpha reaches 0 after 35 steps of 0.02.
      pAnim->SetAlphaVel(-0.02f);
      pAnim->SetAlphaMode(2);
      if (!m_pStage->Request(CGStage::CATEGORY_EXPLOSION, pAnim, CGStage::CATEGORY_OUTSIDE, 0, 0)) delete pAnim;
    }
    for (int i = 0; i < 15; i++) {
      CGCmpSmoke* pSmoke = new (std::nothrow) CGCmpSmoke;
      if (!pSmoke || !pSmoke->Initialize() || !pSmoke->SetPos(fX, fY, fZ) ||
          !m_pStage->Request(CGStage::CATEGORY_EXPLOSION, pSmoke, CGStage::CATEGORY_OUTSIDE, 0, 0)) {
        delete pSmoke;
      }
    }
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_KORUNE_DOWN));
  return 1;
}

int CGCmpJikiKorune::ExecComSet_RequestSendEValueA(CGComSet* pComSet) {
  // The blade recovers before the flow value is checked, so a flow failure below does not take the
  // recovery back.
  m_nBladeEnergy = AddCapped(m_nBladeEnergy, BLADE_ITEM_RECOVERY, BLADE_CAPACITY);
  const CGRandomInt* pValue = pComSet ? pComSet->GetIntParam(0) : nullptr;
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStatus || !pValue) {
    WriteErrorLog("CGCmpJikiKorune::ExecComSet_RequestSendEValueA : フローレベル設定に失敗しました。\n");
    return 0;
  }
  const int nGauge = AddCapped(pStatus->GetFlowGauge(), pValue->GetValue(), FLOW_GAUGE_MAX);
  if (!pStatus->SetFlowGauge(nGauge)) {
    WriteErrorLog("CGCmpJikiKorune::ExecComSet_RequestSendEValueA : フローレベル設定に失敗しました。\n");
    return 0;
  }
  // At a full stock FlowOverflow leaves the gauge full, so each later item comes through here
  // again and can still raise the shot level.
  if (nGauge == FLOW_GAUGE_MAX && !FlowOverflow()) {
    WriteErrorLog("CGCmpJikiKorune::ExecComSet_RequestSendEValueA : フロー超過処理で失敗が返りました。\n");
    return 0;
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_ITEM_GET));
  return 1;
}

int CGCmpJikiKorune::FlowOverflow() {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStatus) return 0;
  // The shot level rises first, whether or not there is room for another flow level.
  if (pStatus->GetShotLevel() < SHOT_LEVEL_MAX && !pStatus->AddShotLevel(1)) return 0;
  if (pStatus->GetFlowLevel() >= FLOW_LEVEL_MAX) return 1;
  // The gauge is emptied as the level goes up, so the next level needs a full gauge again. The
  // chain stops at the first call that fails, and calls already made are not undone.
  if (!pStatus->AddScore(10000) || !pStatus->SetFlowGauge(0) || !pStatus->SetFlowLevel(pStatus->GetFlowLevel() + 1)) {
    return 0;
  }
  if (m_pStage) {
    // The message is decoration: if it cannot be created the level still counts and the method
    // still succeeds.
    CGCmpMessage* pMessage = new (std::nothrow) CGCmpMessage;
    if (!pMessage || !pMessage->Initialize() || !pMessage->SetCode(CGCmpMessage::CODE_FLOW_BREAK_READY) ||
        !m_pStage->Request(CGStage::CATEGORY_EFFECT, pMessage, m_nMoveCategory, 0, 0)) {
      delete pMessage;
    }
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_FLOW_STOCK));
  return 1;
}

// ---- weapons ---------------------------------------------------------------------------------

int CGCmpJikiKorune::RequestShot(DWORD dwElapsed, float fX, float fY, float fRz, float fVelX, float fVelY) {
  // The callers ignore the result: a shot that cannot be created is missing from its volley, and
  // the others still fly.
  if (!m_pStage) return 0;
  CGCmpShot* pShot = new (std::nothrow) CGCmpShot;
  // Request comes last, so the stage receives a shot that is already placed and moving. Until it
  // accepts, the shot is deleted here on failure.
  if (!pShot || !pShot->Initialize() || !pShot->SetPos(fX, fY, GetPos(2), 0.0f, 0.0f, fRz) ||
      !pShot->SetVel(0, fVelX) || !pShot->SetVel(1, fVelY) ||
      !m_pStage->Request(CGStage::CATEGORY_JIKISHOT, pShot, m_nMoveCategory, dwElapsed, 0)) {
    delete pShot;
    return 0;
  }
  return 1;
}

// Works like RequestShot but starts at the ship's own position and adds an acceleration, which
// bends the missile's path.
int CGCmpJikiKorune::RequestMissile(DWORD dwElapsed, float fRz, float fVelX, float fVelY, float fAccX, float fAccY) {
  if (!m_pStage) return 0;
  CGCmpJikiMissile* pMissile = new (std::nothrow) CGCmpJikiMissile;
  if (!pMissile || !pMissile->Initialize() || !pMissile->SetPos(GetPos(0), GetPos(1), GetPos(2), 0.0f, 0.0f, fRz) ||
      !pMissile->SetVel(0, fVelX) || !pMissile->SetVel(1, fVelY) || !pMissile->SetAcc(0, fAccX) ||
      !pMissile->SetAcc(1, fAccY) ||
      !m_pStage->Request(CGStage::CATEGORY_JIKISHOT, pMissile, m_nMoveCategory, dwElapsed, 0)) {
    delete pMissile;
    return 0;
  }
  return 1;
}

// Firing is blocked during the cut alone; in the freeze that follows it the ship may shoot
// although the swing is not over.
int CGCmpJikiKorune::MoveWeapons(DWORD dwElapsed, float fTimeScale) {
  // Nothing leaves the ship while the blade cuts.
  if (m_nBladeSwing >= 0 && m_nBladeSwing < BLADE_CUT_FRAMES) return 1;
  if (IsHoldFire()) {
    FireHoldShot(dwElapsed, fTimeScale);
    FireMissile(dwElapsed, fTimeScale);
  } else {
    FireShot(dwElapsed, fTimeScale);
  }
  return 1;
}

int CGCmpJikiKorune::FireShot(DWORD dwElapsed, float /*fTimeScale*/) {
  // A press restarts the burst, except during its first four frames.
  if (g_DIControl.IsTrigger(BUTTON_SHOT) && m_nFrameCount > 3) SetFrameCount(0);
  // One press gives four volleys, at counts 0, 3, 6 and 9. The shared frame counter times them, so
  // whoever resets it starts a burst. The frames in between run down the cooldown that
  // FireHoldShot left behind.
  if (m_nFrameCount > 10 || m_nFrameCount % 3 != 0) {
    m_nShotCooldown = std::max(0, m_nShotCooldown - 1);
    return 1;
  }
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  const int nLevel = pStatus ? pStatus->GetShotLevel() : 0;
  const int bRight = m_nFacing == 1;
  const float fS = bRight ? 1.0f : -1.0f;
  const float fBase = bRight ? 0.0f : kPi;
  // The spread shots are turned by 0.2 from their facing. Their speed of 24 is split by the same
  // angle into about 23.5 along x and 4.8 along y, so picture and path agree.
  const float fSpread = bRight ? 0.2f : kPi - 0.2f;
  const float fX = GetPos(0) + 10.0f * fS;
  const float fY = GetPos(1);
  const float fSpreadVelX = fS * 24.0f * std::cos(0.2f);
  const float fSpreadVelY = 24.0f * std::sin(0.2f);
  // The straight pairs draw their height before their speed.
  auto straight = [&](float fLow, float fSpan) {
    const float fShotY = fY + fLow + fSpan * U();
    const float fVelX = fS * (22.0f + 4.0f * U());
    RequestShot(dwElapsed, fX, fShotY, fBase, fVelX, 0.0f);
  };
  // For U from 0 to 1 the upper shot leaves 8 to 24 above the ship and the lower one 12 to 20
  // below it, each at a speed of 22 to 26. Both go out at any level, and each level from 1 to 3
  // adds two more, up to eight a volley.
  straight(8.0f, 16.0f);
  straight(-20.0f, 8.0f);
  if (nLevel >= 1) {
    RequestShot(dwElapsed, fX, fY + 32.0f, fSpread, fSpreadVelX, fSpreadVelY);
    RequestShot(dwElapsed, fX, fY - 32.0f, -fSpread, fSpreadVelX, -fSpreadVelY);
  }
  if (nLevel >= 2) {
    straight(0.0f, 16.0f);
    straight(-12.0f, 8.0f);
  }
  if (nLevel >= 3) {
    RequestShot(dwElapsed, fX, fY + 40.0f, fSpread, fSpreadVelX, fSpreadVelY);
    RequestShot(dwElapsed, fX, fY - 40.0f, -fSpread, fSpreadVelX, -fSpreadVelY);
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_SHOT));
  return 1;
}

int CGCmpJikiKorune::FireHoldShot(DWORD dwElapsed, float /*fTimeScale*/) {
  if (!g_DIControl.IsHold(BUTTON_SHOT) || m_nShotCooldown != 0) {
    m_nShotCooldown = std::max(0, m_nShotCooldown - 1);
    return 1;
  }
  // Firing sets 4 and the next four frames count it down, so a held button shoots on every fifth
  // frame.
  m_nShotCooldown = 4;
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  const int nLevel = pStatus ? pStatus->GetShotLevel() : 0;
  const float fS = m_nFacing == 1 ? 1.0f : -1.0f;
  const float fBase = m_nFacing == 1 ? 0.0f : kPi;
  const float fX = GetPos(0) + 10.0f * fS;
  const float fY = GetPos(1);
  RequestShot(dwElapsed, fX, fY + 8.0f, fBase, 16.0f * fS, 0.0f);
  RequestShot(dwElapsed, fX, fY - 8.0f, fBase, 16.0f * fS, 0.0f);
  if (nLevel >= 2) {
    RequestShot(dwElapsed, fX, fY + 16.0f, fBase, 16.0f * fS, 0.0f);
    RequestShot(dwElapsed, fX, fY - 16.0f, fBase, 16.0f * fS, 0.0f);
  }
  Play(CGCommonResource::Get(CGCommonResource::WAV_SHOT));
  return 1;
}

int CGCmpJikiKorune::FireMissile(DWORD dwElapsed, float /*fTimeScale*/) {
  if (!g_DIControl.IsHold(BUTTON_SHOT) || m_nMissileCooldown != 0) {
    m_nMissileCooldown = std::max(0, m_nMissileCooldown - 1);
    return 1;
  }
  // A cooldown of 12 gives one salvo in 13 frames. It also runs at shot level 0, where no missile
  // leaves.
  m_nMissileCooldown = 12;
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  const int nLevel = pStatus ? pStatus->GetShotLevel() : 0;
  const float fS = m_nFacing == 1 ? 1.0f : -1.0f;
  const float fBase = m_nFacing == 1 ? 0.0f : kPi;
  // Each missile first backs away, then accelerates forward past the ship.
  auto pair = [&](float fBack) {
    // The random numbers go into locals first because C++ does not fix the order in which function
    // arguments are evaluated.
    const float fU1 = U();
    const float fU2 = U();
    // Backing away at 10 against an acceleration of 0.5, a missile turns forward after 20 steps at
    // time scale 1; the pair with 8 needs 16. The vertical acceleration opposes the vertical speed
    // and pulls the two back together.
    RequestMissile(dwElapsed, fBase, -fBack * fS, 3.0f + fU1, 0.5f * fS, -0.08f - 0.1f * fU2);
    const float fU3 = U();
    const float fU4 = U();
    RequestMissile(dwElapsed, fBase, -fBack * fS, -3.0f - fU3, 0.5f * fS, 0.08f + 0.1f * fU4);
  };
  // Shot level 1 brings one pair and level 3 a second one, so a salvo has at most four missiles.
  if (nLevel >= 1) pair(10.0f);
  if (nLevel >= 3) pair(8.0f);
  return 1;
}

int CGCmpJikiKorune::MoveBlade(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  // The laser blocks both recovery and new swings until it has closed.
  if (m_bLaserActive == 1) return 1;
  const int bHeld = g_DIControl.IsHold(BUTTON_BLADE);
  const int bPressed = g_DIControl.IsTrigger(BUTTON_BLADE);
  m_nBladeEnergy = AddCapped(m_nBladeEnergy, BLADE_RECOVERY, BLADE_CAPACITY);
  // The ship cools down at half the capacity, after which a held swing can release the laser
  // again.
  if (m_nBladeEnergy >= BLADE_CAPACITY / 2) m_bOverheat = 0;
  // Letting go at any moment of the swing gives up the laser; pressing again in the same swing
  // does not bring the charge back.
  if (!bHeld) m_bBladeCharge = 0;
  int bStarted = 0;
  // The press itself counts, so holding the button does not repeat the swing. The cost is paid at
  // the start and is not returned.
  if (bPressed && m_nBladeSwing < 0 && m_nBladeEnergy >= m_nBladeCost) {
    m_bBladeCharge = 1;
    m_nBladeEnergy -= m_nBladeCost;
    Play(CGCommonResource::Get(CGCommonResource::WAV_BLADE));
    bStarted = 1;
  }
  // On the starting frame the counter is still -1, so bStarted is needed to let the swing through;
  // the increment below then makes it 0, the first frame of the cut.
  if (m_nBladeSwing < 0 && !bStarted) return 1;
  m_nBladeSwing++;
  // A freeze that the settings make shorter than the cut still ends the swing.
  if (m_nBladeSwing < BLADE_FREEZE + BLADE_CUT_FRAMES) return 1;
  m_nBladeSwing = -1;
  if (m_bBladeCharge == 1 && bHeld && m_bOverheat == 0) {
    // A swing held to its end releases the laser, once per overheat.
    m_bOverheat = 1;
    // MoveBlade returns at its first line from now on, which stops the recovery while the beam
    // drains the energy.
    m_bLaserActive = 1;
    m_bBladeCharge = 0;
    Play(CGCommonResource::Get(CGCommonResource::WAV_KORUNE_BOMB));
    if (BOMB_MOTION_BLUR)
      if (CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage)) pStage->StartMotionBlur(160);
  }
  return 1;
}

int CGCmpJikiKorune::MoveLaser(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (m_bLaserActive != 1) return 1;
  m_nBladeEnergy = std::max(0, m_nBladeEnergy - m_nLaserEnergy);
  // The mask leaves 0 to 15, so the picture shakes by -8 to 7 on each axis.
  m_nLaserJitterX = (Rand() & 15) - 8;
  m_nLaserJitterY = (Rand() & 15) - 8;
  // The beam opens by 0.1 a frame, taking about ten frames to full width, and closes at the same
  // pace once the energy is gone. An item taken meanwhile raises the energy and widens it again.
  if (m_nBladeEnergy > 0)
    m_fLaserWidth = std::min(1.0f, m_fLaserWidth + 0.1f);
  else
    m_fLaserWidth = std::max(0.0f, m_fLaserWidth - 0.1f);
  // The laser stays active until it is both empty and closed. The exact comparison holds because
  // std::max returns the 0.0f itself at the end.
  if (m_nBladeEnergy == 0 && m_fLaserWidth == 0.0f) {
    m_bLaserActive = 0;
    if (CGStageCommon* pStage = dynamic_cast<CGStageCommon*>(m_pStage)) pStage->SetMotionBlur(0, 8, 1);
  }
  return 1;
}

// Returns this ship's own box, rebuilt on each call, so the caller must not delete it and should
// not keep it across frames. The values are relative to the ship.
CGHitAreaModel* CGCmpJikiKorune::GetBladeHitArea() {
  const int nPhase = m_nBladeSwing / kBladeHalf;
  if (nPhase >= 0 && nPhase < 6) {
    const float* b = kBladeBoxes[nPhase];
    m_BladeHitArea.SetBox(b[0], b[1], b[2], b[3], b[4], b[5]);
  } else {
    // From swing frame 12 on the cut has no phase left and the box shrinks to a point.
    m_BladeHitArea.SetBox(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  // The box is mirrored about the ship's centre before it is shifted towards the facing side; the
  // other order would need the opposite shift. For phase 0 the x range -35 to 15 becomes -20 to 30
  // facing right and -30 to 20 facing left.
  if (m_nFacing != 1) m_BladeHitArea.MirrorX();
  const float fShift = m_nFacing == 1 ? 15.0f : -15.0f;
  m_BladeHitArea.AddValue(0, fShift);
  m_BladeHitArea.AddValue(3, fShift);
  return &m_BladeHitArea;
}

// Covers x from 20 to 920 facing right and from -920 to -20 facing left. The height is 240
// throughout: neither the beam's width nor its jitter changes the box.
CGHitAreaModel* CGCmpJikiKorune::GetLaserHitArea() {
  m_LaserHitArea.SetBox(0.0f, -120.0f, -100.0f, 900.0f, 120.0f, 100.0f);
  if (m_nFacing != 1) m_LaserHitArea.MirrorX();
  const float fShift = m_nFacing == 1 ? 20.0f : -20.0f;
  m_LaserHitArea.AddValue(0, fShift);
  m_LaserHitArea.AddValue(3, fShift);
  return &m_LaserHitArea;
}

// ---- drawing ---------------------------------------------------------------------------------

int CGCmpJikiKorune::DrawQueue() {
  if (!m_pStage) return 1;
  for (int nLayer : {13, 14, 15, 17, 29}) m_pStage->RegistDrawQueue(nLayer, this);
  return 1;
}

int CGCmpJikiKorune::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  // A lost ship disappears at once although the component exists for some time after; the
  // explosion is made of separate objects.
  if (m_nState == JIKISTATE_NONE || m_nState == JIKISTATE_LOST) return 1;
  if (nLayer == 13) DrawBody();
  if (nLayer == CGStage::LAYER_SORTED && !m_bTurning) DrawExhaust();
  if (CanFlowBreak()) DrawFlowBreakReady();
  if (nLayer == 15) {
    // The field follows the damage flag and not the countdown, so it also appears in the clear
    // states, which clear the flag.
    if (GetEnableDamaging() == 0) DrawInvincibleField();
    // Slow flight is for dodging, so the small hit box is shown to the player then.
    if (IsHoldFire()) DrawHitArea();
  }
  if (nLayer == 14) {
    DrawBlade();
    DrawLaser();
  }
  if (nLayer == CGStage::LAYER_DEBUG) DrawDebugInfo3D();
  return 1;
}

int CGCmpJikiKorune::DrawBody() {
  // Blinks two frames on, two off while it cannot be hit.
  if (GetEnableDamaging() == 0 && (m_nFramesInState / 2) % 2 == 1) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_JIKI_KORUNE), GetPos(0), GetPos(1), GetPos(2),
                    GetPos(3), GetPos(4), GetPos(5), 255, 1.0f, 1.0f, 1.0f, 1.0f);
  return 1;
}

int CGCmpJikiKorune::DrawInvincibleField() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  CCullOff cull(pDG);
  const int nField = CGCommonResource::Get(CGCommonResource::OBJ_INVINCIBLE_FIELD);
  pDG->Draw3DObject(nField, GetPos(0), GetPos(1), GetPos(2), m_fFieldAngleA, m_fFieldAngleB, m_fFieldAngleC,
                    m_nFieldAlpha, 1.0f, 1.0f, 1.0f, m_fFieldScale);
  // The second draw swaps the first two angles. MoveCommon turns the first and leaves the second
  // at 0, so the two fields tumble about different axes.
  pDG->Draw3DObject(nField, GetPos(0), GetPos(1), GetPos(2), m_fFieldAngleB, m_fFieldAngleA, m_fFieldAngleC,
                    m_nFieldAlpha, 1.0f, 1.0f, 1.0f, m_fFieldScale);
  return 1;
}

int CGCmpJikiKorune::DrawExhaust() {
  if (m_bExist != 1) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const float fX = GetPos(0);
  const float fY = GetPos(1);
  const float fZ = GetPos(2);
  // The two nozzles sit 12 units either side of the centre and follow the ship's roll. At the
  // resting roll of -1.2 they stand about 4.3 apart from the centre in y and 11.2 in z.
  const float fR = -GetPos(3);
  float afPoints[2][3] = {{fX, fY + 12.0f * std::cos(fR), fZ - 12.0f * std::sin(fR)},
                          {fX, fY - 12.0f * std::cos(fR), fZ + 12.0f * std::sin(fR)}};
  // The farther nozzle first.
  if (afPoints[1][2] < afPoints[0][2]) std::swap(afPoints[0], afPoints[1]);
  for (const float* p : afPoints) {
    if (m_nFacing == 1) {
      // The flame models must have consecutive indices: the frame count picks one of three and
      // changes it every three frames.
      const int nFlame = CGCommonResource::Get(CGCommonResource::OBJ_BOOST00) + (m_nFramesInState / 3) % 3;
      const float fScaleX = 1.0f + 0.1f * static_cast<float>(m_nFrameCount % 3);
      pDG->Draw3DObject(nFlame, p[0] - 20.0f, p[1], p[2], 0.0f, 0.0f, 0.0f, 255, fScaleX, 1.0f, 1.0f, 1.0f);
    } else {
      const float fScaleX = 1.0f + 0.2f * static_cast<float>((m_nFramesInState / 2) % 3);
      const int nTail = CGCommonResource::Get(CGCommonResource::OBJ_JIKI_TAIL);
      // Facing left, each nozzle gets two tails turned by 45 degrees either way. They stretch
      // through 1.0, 1.2 and 1.4, two frames each.
      pDG->Draw3DObject(nTail, p[0] + 13.0f, p[1] + 3.0f, p[2], 0.0f, 0.0f, -kPi / 4.0f, 255, fScaleX, 1.0f, 1.0f,
                        1.0f);
      pDG->Draw3DObject(nTail, p[0] + 13.0f, p[1] - 3.0f, p[2], 0.0f, 0.0f, kPi / 4.0f, 255, fScaleX, 1.0f, 1.0f, 1.0f);
    }
  }
  return 1;
}

int CGCmpJikiKorune::DrawFlowBreakReady() {
  // The flow level's banner already tells the player; the ship adds no mark of its own.
  return 1;
}

int CGCmpJikiKorune::DrawBlade() {
  if (m_nBladeSwing < 0 || m_nBladeSwing >= BLADE_CUT_FRAMES) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  // Facing left, the blade is mirrored by an x scale of -1. That reverses the winding of its
  // triangles, so culling would hide the wrong faces.
  CCullOff cull(pDG);
  const float fS = m_nFacing == 1 ? 1.0f : -1.0f;
  // The models of the phases follow OBJ_BLADE0 in order. The phase and the shift of 15 are the
  // same as in GetBladeHitArea and must change with it, or the blade would hit where it is not
  // seen.
  pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_BLADE0) + m_nBladeSwing / kBladeHalf,
                    GetPos(0) + 15.0f * fS, GetPos(1), GetPos(2), 0.0f, 0.0f, 0.0f, 255, fS, 1.0f, 1.0f, 1.0f);
  return 1;
}

int CGCmpJikiKorune::DrawLaser() {
  if (m_bLaserActive != 1) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  CCullOff cull(pDG);
  // The mode is saved so that whatever is drawn after the beam blends as before; the culling is
  // restored by its scope.
  const int nAlphaMode = pDG->GetAlphaMode();
  pDG->SetAlphaMode(2);
  // Facing left the beam is drawn from x - 40 while its hit box begins at x - 20, so the 20 units
  // nearest the ship cut without being shown. Kept so: the play was tuned with it.
  const float fS = m_nFacing == 1 ? 1.0f : -1.0f;
  const float fX = GetPos(0) + static_cast<float>(m_nLaserJitterX) + (m_nFacing == 1 ? 20.0f : -40.0f);
  // The width scales the beam's height in the picture, so it opens and closes around the ship's
  // line of fire.
  pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_LASER), fX,
                    GetPos(1) + static_cast<float>(m_nLaserJitterY), GetPos(2), 0.0f, 0.0f, 0.0f, 255, fS,
                    m_fLaserWidth, 1.0f, 1.0f);
  pDG->SetAlphaMode(nAlphaMode);
  return 1;
}

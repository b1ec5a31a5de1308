#pragma once
// The heroine's ship: steering, facing, roll, drawing, the reaction to damage, the flow gauge fed
// by items and the flow break that replaces a death while flow levels are in stock; in its normal
// state it fires shots and missiles, swings the blade and releases the laser.

#include "framework/core/CGHitAreaModel.h"
#include "game/ship/CGCmpJiki.h"

class CGCmpJikiKorune : public CGCmpJiki {
 public:
  enum {
    HOLD_FIRE_FRAMES = 20,
    BLADE_CUT_FRAMES = 12,
    FLOW_GAUGE_MAX = 316,
    FLOW_LEVEL_MAX = 3,
    SHOT_LEVEL_MAX = 4,
    FLOW_BREAK_INVINCIBLE_FRAMES = 270,
    LOST_FRAMES = 40,
  };

  CGCmpJikiKorune();
  ~CGCmpJikiKorune() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  int ExecComSet(CGComSet* pComSet) override;
  int ExecComSet_Damage(CGComSet* pComSet) override;

  int SetState(int nState) override;
  int MoveAppear(DWORD dwElapsed, float fTimeScale) override;
  int MoveNormal(DWORD dwElapsed, float fTimeScale) override;
  int MoveClearTurn(DWORD dwElapsed, float fTimeScale) override;
  int MoveClearLeave(DWORD dwElapsed, float fTimeScale) override;
  int MoveLost(DWORD dwElapsed, float fTimeScale) override;
  int MoveCommon(DWORD dwElapsed, float fTimeScale) override;
  int Miss() override;
  int Explode() override;

  virtual int DrawBody();
  virtual int DrawBlade();
  virtual int DrawLaser();
  virtual int DrawInvincibleField();
  virtual int DrawExhaust();
  virtual int DrawFlowBreakReady();
  // The ImaginationFlow an item sends back: blade energy and flow gauge.
  virtual int ExecComSet_RequestSendEValueA(CGComSet* pComSet);

  // Weapon steps of the normal state, in this order; each returns 1.
  int MoveWeapons(DWORD dwElapsed, float fTimeScale);
  int MoveBlade(DWORD dwElapsed, float fTimeScale);
  int MoveLaser(DWORD dwElapsed, float fTimeScale);
  int FireShot(DWORD dwElapsed, float fTimeScale);
  int FireHoldShot(DWORD dwElapsed, float fTimeScale);
  int FireMissile(DWORD dwElapsed, float fTimeScale);
  // A full flow gauge: shot level, and a flow level while fewer than three are in stock.
  int FlowOverflow();
  // The number-pad keys 0 to 6 set the shot level while held.
  int CheckDebugKeys();

  int IsHoldFire() const;
  int IsBladeSwinging() const;
  // The swing runs but no longer cuts.
  int IsBladeStrokeOver() const;
  int CanFlowBreak() const;
  int IsLaserActive() const;
  // Updated to the current swing phase or beam and the facing, relative to the ship.
  CGHitAreaModel* GetBladeHitArea();
  CGHitAreaModel* GetLaserHitArea();
  int GetBladeEnergy() const;

  int GetHoldFireCount() const { return m_nHoldFireCount; }
  int GetShotCooldown() const { return m_nShotCooldown; }
  int GetMissileCooldown() const { return m_nMissileCooldown; }
  int GetBladeSwing() const { return m_nBladeSwing; }
  int SetBladeEnergy(int nEnergy);
  int IsOverheat() const { return m_bOverheat; }
  int IsBladeCharged() const { return m_bBladeCharge; }
  float GetLaserWidth() const { return m_fLaserWidth; }
  int GetLaserJitterX() const { return m_nLaserJitterX; }
  int GetLaserJitterY() const { return m_nLaserJitterY; }
  float GetFieldScale() const { return m_fFieldScale; }
  int GetFieldAlpha() const { return m_nFieldAlpha; }
  int GetFacing() const { return m_nFacing; }
  int IsTurning() const { return m_bTurning; }

  // The weapon settings as the ship uses them: a cost or drain of 0 or less would give free
  // swings or an endless laser, so it is taken as 1, with a line in the debug log.
  static int GetBladeCost();
  static int GetLaserEnergy();

 protected:
  void ResetKoruneMembers();
  // A new weapon of the kind at the position, requested into the player-shot category; 0 when
  // it cannot be made or requested.
  int RequestShot(DWORD dwElapsed, float fX, float fY, float fRz, float fVelX, float fVelY);
  int RequestMissile(DWORD dwElapsed, float fRz, float fVelX, float fVelY, float fAccX, float fAccY);

  int m_nHoldFireCount;
  int m_nShotCooldown;
  int m_nMissileCooldown;
  int m_nBladeSwing;
  int m_nBladeEnergy;
  CGHitAreaModel m_BladeHitArea;
  int m_bOverheat;
  int m_bBladeCharge;
  int m_bLaserActive;
  int m_nLaserJitterX;
  int m_nLaserJitterY;
  float m_fLaserWidth;
  CGHitAreaModel m_LaserHitArea;
  float m_fFieldAngleA;
  float m_fFieldAngleB;
  float m_fFieldAngleC;
  int m_nFieldAlpha;
  int m_nFieldAlphaStep;
  float m_fFieldScale;
  int m_nFacing;
  int m_bTurning;
  // The checked settings, read when the ship is initialised.
  int m_nBladeCost;
  int m_nLaserEnergy;
};

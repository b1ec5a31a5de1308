// The common stage with the heroine's ship on the real device: the blade's and the laser's hit
// passes over the two grids, the ship the stage makes, and the blade gauge that reads it.

#include <gtest/gtest.h>

#include <memory>

#include "CStageCommonFixture.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGHitAreaModel.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/CGCmpStatusPanel.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

// The ship with its weapons set by hand and nothing else of its behaviour.
class CArmedJiki : public CGCmpJikiKorune {
 public:
  int Initialize() override { return CGCmpScript::Initialize(); }
  int Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) override { return CountFrame(); }
  int EvaluateMoveResult() override { return 1; }
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override { return 1; }
  int DrawQueue() override { return 1; }
  void SetSwing(int nSwing) { m_nBladeSwing = nSwing; }
  void SetLaser(int bActive) { m_bLaserActive = bActive; }
};

class CArmedScreen : public CGCommonTestScreen {
 public:
  using CGCommonTestScreen::CGCommonTestScreen;
  int AppearJiki() override {
    auto* pJiki = new CArmedJiki();
    if (!pJiki->Initialize() || !Request(CATEGORY_JIKI, pJiki)) return 0;
    m_pJiki = pJiki;
    return 1;
  }
  CArmedJiki* Jiki() { return static_cast<CArmedJiki*>(m_pJiki); }
};

class StageCommonWeaponTest : public CStageCommonFixture {
 protected:
  // A target over the whole view, so that every weapon's box meets it in many cells of the grid.
  static CGCmpScript* Target(CGStage* pStage, int nCategory) {
    auto* pTarget = new CGCmpScript();
    EXPECT_EQ(pTarget->Initialize(), 1);
    auto* pBox = new CGHitAreaModel();
    pBox->SetBox(-1000.0f, -1000.0f, -1000.0f, 1000.0f, 1000.0f, 1000.0f);
    pTarget->AddHitAreaModel(pBox);
    pTarget->SetShield(100000);
    pTarget->SetEnableDamaging(1);
    EXPECT_EQ(pStage->Request(nCategory, pTarget), 1);
    return pTarget;
  }
};

// Whatever the cells a target stands in, each pass damages it once: the blade with BLADE_POWER
// while its stroke cuts, the laser with LASER_POWER while it is active, both in one frame.
TEST_F(StageCommonWeaponTest, EachPassDamagesATargetOncePerFrame) {
  struct Case {
    const char* pszName;
    int nSwing, bLaser, nDamage;
  } kCases[] = {
      {"no weapon", -1, 0, 0},
      {"the blade's first frame cuts", 0, 0, 2000},
      {"the blade's last cutting frame", 11, 0, 2000},
      {"the stroke is over", 12, 0, 0},
      {"the laser", -1, 1, 300},
      {"blade and laser in one frame", 0, 1, 2300},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    auto pScreen = StartScreen<CArmedScreen>();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->AppearJiki(), 1);
    CGCmpScript* pEnemy = Target(pScreen.get(), CGStage::CATEGORY_ENEMY);
    CGCmpScript* pShot = Target(pScreen.get(), CGStage::CATEGORY_ENESHOT);
    pScreen->Jiki()->SetSwing(c.nSwing);
    pScreen->Jiki()->SetLaser(c.bLaser);
    ASSERT_EQ(pScreen->Move(16), 1) << ErrorLog();
    EXPECT_EQ(pEnemy->GetShield(), 100000 - c.nDamage);
    EXPECT_EQ(pShot->GetShield(), 100000 - c.nDamage);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A dead ship's blade cuts nothing; its laser, not tied to the ship's life, still strikes.
TEST_F(StageCommonWeaponTest, ADeadShipsBladeCutsNothing) {
  auto pScreen = StartScreen<CArmedScreen>();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_EQ(pScreen->AppearJiki(), 1);
  CGCmpScript* pEnemy = Target(pScreen.get(), CGStage::CATEGORY_ENEMY);
  pScreen->Jiki()->SetSwing(0);
  pScreen->Jiki()->SetLaser(1);
  pScreen->Jiki()->SetExist(0);
  ASSERT_EQ(pScreen->ClearHitGrids(), 1);
  ASSERT_EQ(pScreen->RegistHitGrid(CGStage::CATEGORY_ENEMY), 1);
  ASSERT_EQ(pScreen->HitCheckBlade(), 1);
  EXPECT_EQ(pEnemy->GetShield(), 100000);
  ASSERT_EQ(pScreen->HitCheckLaser(), 1);
  EXPECT_EQ(pEnemy->GetShield(), 100000 - LASER_POWER);
}

}  // namespace

namespace {

class StageCommonShipTest : public CStageCommonFixture {};

// The screen's ship is the heroine's, made in its appearing state in the ship's category; a new
// one replaces the old, and a hero the game does not have makes none.
TEST_F(StageCommonShipTest, AppearJikiMakesTheHeroinesShip) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_EQ(pScreen->AppearJiki(), 1) << ErrorLog();
  auto* pFirst = dynamic_cast<CGCmpJikiKorune*>(pScreen->GetJiki(0));
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetMoveCategory(), CGStage::CATEGORY_JIKI);
  EXPECT_EQ(pFirst->GetState(), 0);
  // It starts left of its resting place and flies right.
  EXPECT_LT(pFirst->GetCoordinate()->GetPos(0), -120.0f);
  ASSERT_EQ(pScreen->AppearJiki(), 1);
  EXPECT_EQ(pFirst->IsExist(), 0);
  EXPECT_NE(pScreen->GetJiki(0), pFirst);
  EXPECT_EQ(ErrorLog(), "");

  CGPlayerStatus::GetInstance()->SetCharacterCode(2);
  CGComponent* pSecond = pScreen->GetJiki(0);
  EXPECT_EQ(pScreen->AppearJiki(), 0);
  EXPECT_EQ(pSecond->IsExist(), 0);
  EXPECT_EQ(pScreen->GetJiki(0), nullptr);
  EXPECT_EQ(ErrorLog(), "[error] CGStageCommon::AppearJiki : 自機キャラの構築に失敗しました。\n");
}

}  // namespace

namespace {

class CPanelProbe : public CGCmpStatusPanel {
 public:
  using CGCmpStatusPanel::GetShipBlade;
};

// The blade gauge reads the stage's own ship: its energy and whether it swings; no ship, no bar.
TEST_F(StageCommonShipTest, TheBladeGaugeReadsTheStagesShip) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  CPanelProbe panel;
  ASSERT_EQ(panel.Initialize(), 1);
  panel.SetStage(pScreen.get());
  int nEnergy = -1, bSwinging = -1;
  EXPECT_EQ(panel.GetShipBlade(&nEnergy, &bSwinging), 0);
  ASSERT_EQ(pScreen->AppearJiki(), 1);
  auto* pJiki = static_cast<CGCmpJikiKorune*>(pScreen->GetJiki(0));
  pJiki->SetBladeEnergy(300);
  EXPECT_EQ(panel.GetShipBlade(&nEnergy, &bSwinging), 1);
  EXPECT_EQ(nEnergy, 300);
  EXPECT_EQ(bSwinging, pJiki->IsBladeSwinging());
}

}  // namespace

// Items and the flow break's caption on the common stage itself, with the player's ship: what a
// touched item gives the ship and the stage, and the motion blur the caption asks of the stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CObjectsFixture.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGStageCommon.h"
#include "game/objects/CGCmpBlastRing.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "game/objects/CGCmpFlowBreakBlast.h"
#include "game/objects/CGCmpFlowBreakCaption.h"
#include "game/objects/CGCmpItem.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

// A screen of the game whose event script is the test's.
class CTestCommonStage : public CGStageCommon {
 public:
  int ExecEvent(int /*nStep*/) override { return m_onEvent ? m_onEvent(this) : 1; }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  std::function<int(CTestCommonStage*)> m_onEvent;
};

class CommonStageObjectsTest : public CObjectsFixture {
 protected:
  CommonStageObjectsTest() { m_bOwnStage = false; }
  void SetUp() override {
    CObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    m_pCommon = new CTestCommonStage();
    ASSERT_EQ(m_pCommon->Initialize(), 1) << ErrorLog();
    CGPropManager::GetInstance()->Initialize();
    CGPropReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile((std::string(VORLET_FIXTURES_DIR) + "/game/objects/ObjectsProp.cfg").c_str()), 1);
    ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
    PlayedSounds();
    ASSERT_EQ(TakeErrorLog(), "");
  }
  void TearDown() override {
    delete m_pCommon;
    CObjectsFixture::TearDown();
  }
  // The ship flown in and past its first invincible frames.
  CGCmpJikiKorune* ArrivedShip() {
    EXPECT_EQ(m_pCommon->AppearJiki(), 1);
    for (int i = 0; i < CGCmpJiki::INVINCIBLE_FRAMES + 1; i++) EXPECT_EQ(m_pCommon->Move(16), 1);
    PlayedSounds();
    return m_pCommon->GetOwnJiki();
  }
  // A component of the objects' properties at (x, y) in the category, built as the stage builds.
  CGCmpScript* Place(const char* pszProp, int nCategory, float fX, float fY) {
    CGProp* pProp = CGPropManager::GetInstance()->GetProp(pszProp);
    CGCmpScript* pComponent = nCategory == CGStage::CATEGORY_ENEMY ? m_pCommon->ConfigureEnemy(pProp, 1)
                                                                     : m_pCommon->ConfigureComponent(pProp, 1);
    if (!pComponent) return nullptr;
    pComponent->SetPos(fX, fY, 0.0f);
    pComponent->PrepareLocalTransformMatrix();
    if (!m_pCommon->Request(nCategory, pComponent)) {
      delete pComponent;
      return nullptr;
    }
    return pComponent;
  }
  CTestCommonStage* m_pCommon = nullptr;
};

TEST_F(CommonStageObjectsTest, AnItemTouchingTheShipFeedsItsFlowAndBladeAndCountsForTheStage) {
  ASSERT_EQ(m_pCommon->AppearJiki(), 1);
  CGCmpJikiKorune* pShip = m_pCommon->GetOwnJiki();
  ASSERT_NE(pShip, nullptr);
  // The ship flies in from beyond the left edge of the field: items there leave at once.
  for (int i = 0; i < 61; i++) ASSERT_EQ(m_pCommon->Move(16), 1);
  ASSERT_NEAR(pShip->GetPos(0), -120.0f, 5.0f);
  // No regain of its own this frame, and a recovery per item that stands out.
  BLADE_RECOVERY = 0;
  BLADE_ITEM_RECOVERY = 7;
  ASSERT_EQ(pShip->SetBladeEnergy(100), 1);
  CGPlayerStatus::GetInstance()->SetFlowGauge(20);
  PlayedSounds();
  // Dropped right on the ship before the frame moves.
  CGCmpItem* pItem = nullptr;
  m_pCommon->m_onEvent = [&](CTestCommonStage* pStage) {
    if (pItem) return 1;
    pItem = new CGCmpItem();
    pItem->Initialize();
    pItem->Configure(CGCmpItem::KIND_FLOW);
    pItem->SetPos(pShip->GetPos(0), pShip->GetPos(1), 0.0f);
    return pStage->Request(CGStage::CATEGORY_ITEM, pItem);
  };
  ASSERT_EQ(m_pCommon->Move(16), 1);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->IsExist(), 0);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetFlowGauge(), 20 + CGCmpItem::FLOW_POWER);
  EXPECT_EQ(pShip->GetBladeEnergy(), 107);
  EXPECT_EQ(m_pCommon->GetItemCount(), 1);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"ItemGet"});
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(CommonStageObjectsTest, TheCaptionStartsTheMotionBlurOnlyWhenTheSettingIsOn) {
  for (int bBlur : {1, 0}) {
    SCOPED_TRACE(bBlur);
    FLOW_BREAK_MOTION_BLUR = bBlur;
    CGCmpMotionBlur* pBlur = m_pCommon->GetMotionBlur();
    ASSERT_NE(pBlur, nullptr);
    ASSERT_EQ(m_pCommon->StopMotionBlur(), 1);
    auto* pCaption = new CGCmpFlowBreakCaption();
    ASSERT_EQ(pCaption->Initialize(), 1);
    ASSERT_EQ(pCaption->Enter(0.0f, 304.0f), 1);
    ASSERT_EQ(m_pCommon->Request(CGStage::CATEGORY_EFFECT, pCaption), 1);
    ASSERT_EQ(pCaption->Move(16, 1.0f), 1);
    EXPECT_EQ(pBlur->IsActive(), bBlur);
    // It slides to its place and rests there, then swells and fades, and lets the blur die out.
    int nFrames = 1;
    while (pCaption->IsExist() == 1 && nFrames < 200) {
      ASSERT_EQ(pCaption->Move(16, 1.0f), 1);
      nFrames++;
      if (nFrames == 30) {
        EXPECT_NEAR(pCaption->GetPos(0), 0.0f, 1e-3);
        EXPECT_NEAR(pCaption->GetPos(1), 304.0f, 1e-3);
      }
    }
    EXPECT_EQ(nFrames, 30 + 40 + 20);
  }
  FLOW_BREAK_MOTION_BLUR = 1;
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(CommonStageObjectsTest, AKillNextToTheShipScoresSixteenTimes) {
  CGCmpJikiKorune* pShip = ArrivedShip();
  ASSERT_NE(pShip, nullptr);
  CGPlayerStatus::GetInstance()->SetScore(0);
  auto* pEnemy = dynamic_cast<CGCmpEnemyCommon*>(
      Place("Popcorn", CGStage::CATEGORY_ENEMY, pShip->GetPos(0) + 60.0f, pShip->GetPos(1) + 80.0f));
  ASSERT_NE(pEnemy, nullptr);
  CGComSetList list(1);
  list.AddOwned(CreateComSet_Damage(1000));
  ASSERT_EQ(pEnemy->DoEffect(&list), 1);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetScore(), 16 * 100);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Bomb"});
  EXPECT_EQ(TakeErrorLog(), "");
}

// The ship is struck in the frame's hit passes with a flow level in stock: its flow break strikes
// 31 frames from that frame on, rings three times and shows its caption under a motion blur.
TEST_F(CommonStageObjectsTest, AShipStruckWithAFlowLevelInStockBreaksTheFlowInstead) {
  CGCmpJikiKorune* pShip = ArrivedShip();
  ASSERT_NE(pShip, nullptr);
  CGPlayerStatus::GetInstance()->SetFlowLevel(1);
  CGCmpScript* pAnvil = Place("Anvil", CGStage::CATEGORY_ENEMY, 100.0f, 36.0f);
  ASSERT_NE(pAnvil, nullptr);
  ASSERT_NE(Place("Popcorn", CGStage::CATEGORY_ENESHOT, pShip->GetPos(0), pShip->GetPos(1)), nullptr);
  PlayedSounds();
  std::vector<int> blows;
  size_t nRings = 0;
  int nLast = pAnvil->GetShield();
  for (int nFrame = 0; nFrame < 50; nFrame++) {
    ASSERT_EQ(m_pCommon->Move(16), 1);
    ASSERT_EQ(m_pCommon->GetOwnJiki(), pShip);
    if (pAnvil->GetShield() != nLast) {
      EXPECT_EQ(nLast - pAnvil->GetShield(), CGCmpFlowBreakBlast::BLAST_POWER);
      blows.push_back(nFrame);
      nLast = pAnvil->GetShield();
    }
    nRings = std::max(nRings, LiveOf<CGCmpBlastRing>(*m_pCommon, CGStage::CATEGORY_EFFECT).size());
    ASSERT_EQ(m_pCommon->RemoveDeadComponents(), 1);
  }
  ASSERT_EQ(blows.size(), 31u);
  EXPECT_EQ(blows.front(), 0);
  EXPECT_EQ(blows.back(), 30);
  EXPECT_EQ(nRings, 3u);
  EXPECT_EQ(LiveOf<CGCmpFlowBreakCaption>(*m_pCommon, CGStage::CATEGORY_EFFECT).size(), 1u);
  EXPECT_EQ(m_pCommon->GetMotionBlur()->IsActive(), 1);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetFlowLevel(), 0);
  const std::vector<std::string> sounds = PlayedSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "KoruneBomb"), sounds.end());
  EXPECT_EQ(TakeErrorLog(), "");
}

}  // namespace

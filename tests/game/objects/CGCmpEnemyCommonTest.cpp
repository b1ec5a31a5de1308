// The game's enemy: the score by distance to the ship, the explosion by the property's shield, the
// item drops, the popup and the debris a kill brings, once per kill.

#include "game/objects/CGCmpEnemyCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <memory>

#include "CObjectsFixture.h"
#include "framework/components/CGCmp2DAnim.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/objects/CGCmpBlastRing.h"
#include "game/objects/CGCmpItem.h"
#include "game/objects/CGCmpPiece.h"
#include "game/objects/CGCmpScorePopup.h"
#include "game/objects/CGCmpSmoke.h"
#include "graphics/CDGControl.h"

namespace {

class EnemyCommonTest : public CObjectsFixture {
 protected:
  // A Damage of the amount, straight on the enemy as the blade pass strikes.
  static int Strike(CGComponent* pTarget, int nAmount) {
    CGComSetList list(1);
    list.AddOwned(CreateComSet_Damage(nAmount));
    return pTarget->DoEffect(&list);
  }
  static int64_t Score() { return CGPlayerStatus::GetInstance()->GetScore(); }
};

TEST_F(EnemyCommonTest, TheScoreGrowsTheCloserToTheShipTheKillIs) {
  struct Case {
    const char* what;
    bool bShip;
    float fDx, fDy;
    int nMultiplier;
  };
  const Case cases[] = {
      {"on the ship", true, 0.0f, 0.0f, 16},
      {"just inside 130", true, 129.9f, 0.0f, 16},
      {"at 130", true, 130.0f, 0.0f, 14},
      {"just inside 140", true, 0.0f, -139.9f, 14},
      {"at 150", true, -150.0f, 0.0f, 10},
      {"at 195, along a slant", true, 117.0f, 156.0f, 2},
      {"at 200", true, 200.0f, 0.0f, 1},
      {"far away", true, 5000.0f, 0.0f, 1},
      {"no ship", false, 0.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One stage for the whole test: a stage's release empties the graphics and the sounds.
    CObjectStage& stage = Fresh();
    if (c.bShip) {
      ASSERT_NE(stage.Ship(-100.0f, 20.0f), nullptr);
    }
    CGCmpEnemyCommon* pEnemy = stage.Enemy("Popcorn", -100.0f + c.fDx, 20.0f + c.fDy);
    ASSERT_NE(pEnemy, nullptr);
    EXPECT_EQ(pEnemy->GetScore(), 100 * c.nMultiplier);
    CGPlayerStatus::GetInstance()->SetScore(0);
    ASSERT_EQ(Strike(pEnemy, 1000), 1);
    EXPECT_EQ(Score(), 100 * c.nMultiplier);
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, TheMultiplierTableCoversEveryTenUnits) {
  const int expected[] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 14, 12, 10, 8, 6, 4, 2, 1, 1, 1};
  for (int i = 0; i < static_cast<int>(std::size(expected)); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CGCmpEnemyCommon::GetDistanceMultiplier(10.0f * static_cast<float>(i)), expected[i]);
    EXPECT_EQ(CGCmpEnemyCommon::GetDistanceMultiplier(10.0f * static_cast<float>(i) + 9.9f),
              expected[std::min(i, 20)]);
  }
  EXPECT_EQ(CGCmpEnemyCommon::GetDistanceMultiplier(std::numeric_limits<float>::infinity()), 1);
  EXPECT_EQ(CGCmpEnemyCommon::GetDistanceMultiplier(std::numeric_limits<float>::quiet_NaN()), 1);
}

// A huge Score setting close to the ship: sixteen times it does not fit an int.
TEST_F(EnemyCommonTest, TheKillScoreIsComputedInSixtyFourBits) {
  ASSERT_NE(m_pStage->Ship(0.0f, 0.0f), nullptr);
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Popcorn", 10.0f, 0.0f);
  ASSERT_NE(pEnemy, nullptr);
  pEnemy->SetScore(INT_MAX);
  EXPECT_EQ(pEnemy->GetKillScore(), 16LL * INT_MAX);
  EXPECT_EQ(pEnemy->GetScore(), INT_MAX);
  ASSERT_EQ(Strike(pEnemy, 1000), 1);
  EXPECT_EQ(Score(), 16LL * INT_MAX);
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, AShotKillsTheEnemyAndTheKillBringsItsEffects) {
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Popcorn", 100.0f, 50.0f);
  ASSERT_NE(pEnemy, nullptr);
  ASSERT_NE(m_pStage->Fire("Needle", CGStage::CATEGORY_JIKISHOT, 100.0f, 50.0f), nullptr);
  ASSERT_EQ(m_pStage->Frame(), 1);
  // Swept after the frame; what it left moves on.
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_ENEMY), 0);
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(m_pStage->Of<CGCmp2DAnim>(CGStage::CATEGORY_EXPLOSION).size(), 1u);
  EXPECT_EQ(m_pStage->Of<CGCmpSmoke>(CGStage::CATEGORY_EXPLOSION).size(), 3u);
  EXPECT_EQ(m_pStage->Of<CGCmpItem>(CGStage::CATEGORY_ITEM).size(), 1u);
  EXPECT_EQ(m_pStage->Of<CGCmpScorePopup>(CGStage::CATEGORY_EFFECT).size(), 1u);
  EXPECT_EQ(m_pStage->Of<CGCmpPiece>(CGStage::CATEGORY_EFFECT).size(), 4u);
  EXPECT_TRUE(m_pStage->Of<CGCmpBlastRing>(CGStage::CATEGORY_EFFECT).empty());
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Bomb"});
  CGCmpScorePopup* pPopup = m_pStage->Of<CGCmpScorePopup>(CGStage::CATEGORY_EFFECT)[0];
  EXPECT_EQ(pPopup->GetScore(), 100);
  // The popup was requested behind the enemy's category: it first moves in the next frame.
  EXPECT_FLOAT_EQ(pPopup->GetPos(1), 50.0f);
  // The flash moved once in the frame of the kill, the item once at once (forced).
  CGCmp2DAnim* pFlash = m_pStage->Of<CGCmp2DAnim>(CGStage::CATEGORY_EXPLOSION)[0];
  EXPECT_FLOAT_EQ(pFlash->GetPos(0), 96.0f);
  EXPECT_EQ(pFlash->GetFrameCount(), 1);
  EXPECT_EQ(pFlash->GetCurrentPattern(), m_pDG->GetSpriteIndex("ExplodeS00"));
  EXPECT_EQ(pFlash->GetLayer(), 16);
  EXPECT_EQ(pFlash->IsProjected(), 1);
  EXPECT_EQ(pFlash->GetAlphaMode(), 2);
  EXPECT_EQ(m_pStage->Of<CGCmpItem>(CGStage::CATEGORY_ITEM)[0]->GetMoveCounter(), 1);
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, TheKillIsHandledOnlyByTheEffectThatDestroyedTheEnemy) {
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Popcorn", 0.0f, 0.0f);
  ASSERT_NE(pEnemy, nullptr);
  ASSERT_EQ(Strike(pEnemy, 60), 1);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_EFFECT), 0);
  ASSERT_EQ(Strike(pEnemy, 60), 1);
  EXPECT_EQ(Score(), 100);
  const int nEffects = m_pStage->Count(CGStage::CATEGORY_EFFECT);
  EXPECT_EQ(nEffects, 5);
  // Blows that land before the stage removes it, by the blade and by a shot.
  ASSERT_EQ(Strike(pEnemy, 60), 1);
  CGCmpScript* pShot = m_pStage->Fire("Needle", CGStage::CATEGORY_JIKISHOT, 0.0f, 0.0f);
  ASSERT_NE(pShot, nullptr);
  ASSERT_EQ(m_pStage->OnAffect(pShot, pEnemy), 1);
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_EFFECT), nEffects);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Bomb"});
  EXPECT_EQ(TakeErrorLog(), "");
}

// Shield 0 from its property and deaf to damage: the shield test alone would find it dead at
// every effect and score it each time.
TEST_F(EnemyCommonTest, AnEnemyBornDeadAndDeafToDamageNeverScores) {
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Husk", 0.0f, 0.0f);
  ASSERT_NE(pEnemy, nullptr);
  ASSERT_EQ(pEnemy->GetShield(), 0);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Strike(pEnemy, 100), 1);
    CGCmpScript* pShot = m_pStage->Fire("Needle", CGStage::CATEGORY_JIKISHOT, 0.0f, 0.0f);
    ASSERT_EQ(m_pStage->OnAffect(pShot, pEnemy), 1);
  }
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(pEnemy->IsExist(), 1);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_EFFECT), 0);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_EXPLOSION), 0);
  EXPECT_TRUE(PlayedSounds().empty());
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, TheShieldSettingChoosesASmallOrALargeExplosion) {
  struct Case {
    const char* pszProp;
    int nSmallExplode;
    bool bLarge;
  };
  const Case cases[] = {
      {"Frigate", 8000, false}, {"Cruiser", 8000, true},       {"Cruiser", 8001, false},
      {"Frigate", 7999, true},  {"Dreadnought", 8000, true},  {"Popcorn", 8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszProp) + " against " + std::to_string(c.nSmallExplode));
    SMALL_EXPLODE = c.nSmallExplode;
    // One stage for the whole test: a stage's release empties the graphics and the sounds.
    CObjectStage& stage = Fresh();
    CGCmpEnemyCommon* pEnemy = stage.Enemy(c.pszProp, 30.0f, -20.0f);
    ASSERT_NE(pEnemy, nullptr);
    ASSERT_EQ(Strike(pEnemy, 1000000), 1);
    const std::vector<CGCmp2DAnim*> flashes = stage.Of<CGCmp2DAnim>(CGStage::CATEGORY_EXPLOSION);
    EXPECT_EQ(flashes.size(), c.bLarge ? 7u : 1u);
    EXPECT_EQ(stage.Of<CGCmpSmoke>(CGStage::CATEGORY_EXPLOSION).size(), c.bLarge ? 15u : 3u);
    const std::vector<CGCmpBlastRing*> rings = stage.Of<CGCmpBlastRing>(CGStage::CATEGORY_EFFECT);
    ASSERT_EQ(rings.size(), c.bLarge ? 2u : 0u);
    if (c.bLarge) {
      EXPECT_EQ(rings[0]->GetMode(), CGCmpBlastRing::MODE_3D);
      EXPECT_FLOAT_EQ(rings[0]->GetPos(3), static_cast<float>(3.141592653589793 / 8));
      EXPECT_FLOAT_EQ(rings[1]->GetPos(3), static_cast<float>(3.141592653589793 / 3));
      // Velocities drawn from -4 to 4 on x and y; they moved once already.
      for (CGCmp2DAnim* pFlash : flashes) {
        EXPECT_GE(pFlash->GetVel(0), -4.0f);
        EXPECT_LT(pFlash->GetVel(0), 4.0f);
        EXPECT_GE(pFlash->GetVel(1), -4.0f);
        EXPECT_LT(pFlash->GetVel(1), 4.0f);
      }
    } else {
      EXPECT_FLOAT_EQ(flashes[0]->GetVel(0), -4.0f);
      EXPECT_FLOAT_EQ(flashes[0]->GetVel(1), 0.0f);
    }
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{c.bLarge ? "MBomb" : "Bomb"});
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, TheItemsDroppedFollowTheItemPropertyAndTheShield) {
  CGPropManager::GetInstance()->GetProp("Popcorn")->SetCode(5);
  struct Case {
    const char* what;
    const char* pszProp;
    const char* pszItem;
    size_t nItems;
  };
  const Case cases[] = {
      {"no item named", "Popcorn", nullptr, 1},
      {"an item property of code 5", "Popcorn", "FlowFive", 5},
      {"an item property of code 0", "Popcorn", "FlowNone", 1},
      {"a script property, whatever its code", "Popcorn", "Popcorn", 1},
      {"a code of 1000 from data, capped", "Popcorn", "FlowFlood", 64},
      {"shield 50000 or more, no item", "Dreadnought", nullptr, 30},
      {"shield 50000 or more over code 5", "Dreadnought", "FlowFive", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One stage for the whole test: a stage's release empties the graphics and the sounds.
    CObjectStage& stage = Fresh();
    CGCmpEnemyCommon* pEnemy = stage.Enemy(c.pszProp, 50.0f, 40.0f, c.pszItem);
    ASSERT_NE(pEnemy, nullptr);
    EXPECT_EQ(pEnemy->GetDropCount(), static_cast<int>(c.nItems));
    ASSERT_EQ(Strike(pEnemy, 1000000), 1);
    const std::vector<CGCmpItem*> items = stage.Of<CGCmpItem>(CGStage::CATEGORY_ITEM);
    ASSERT_EQ(items.size(), c.nItems);
    for (CGCmpItem* pItem : items) {
      EXPECT_EQ(pItem->GetItemKind(), CGCmpItem::KIND_FLOW);
      EXPECT_EQ(pItem->GetPower(), CGCmpItem::FLOW_POWER);
      // Placed at the kill and moved once at once.
      EXPECT_EQ(pItem->GetMoveCounter(), 1);
      EXPECT_GT(pItem->GetPos(0), 50.0f);
      EXPECT_NEAR(pItem->GetPos(1), 40.0f, 4.0f);
      EXPECT_FLOAT_EQ(pItem->GetPos(2), 0.0f);
    }
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EnemyCommonTest, AFailingCommandFailsTheEffectWithTheEnemysLine) {
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Popcorn", 0.0f, 0.0f);
  ASSERT_NE(pEnemy, nullptr);
  CGCmpScript* pShot = m_pStage->Fire("Needle", CGStage::CATEGORY_JIKISHOT, 0.0f, 0.0f);
  ASSERT_NE(pShot, nullptr);
  // A position record on an axis that does not exist cannot be executed; the framework's own
  // lines for it come first, from a plain component.
  auto list = [] {
    auto* pList = new CGComSetList(1);
    pList->AddOwned(CreateComSet_SetPos(7, CGRandomFloat(1.0f, 0.0f, 0.0f)));
    return std::unique_ptr<CGComSetList>(pList);
  };
  CGCmpScript plain;
  plain.Initialize();
  ASSERT_EQ(plain.DoEffect(list().get()), 0);
  const std::string strFramework = TakeErrorLog();
  ASSERT_NE(strFramework, "");
  const std::string strOwn = ErrorLine("CGCmpEnemy::DoEffect : 影響を受ける処理の途中でエラーが発生しました。\n");
  EXPECT_EQ(pEnemy->DoEffect(list().get()), 0);
  EXPECT_EQ(TakeErrorLog(), strFramework + strOwn);
  EXPECT_EQ(pEnemy->DoEffect(pShot, list().get()), 0);
  EXPECT_EQ(TakeErrorLog(), strFramework + strOwn +
                                ErrorLine("CGComponent::DoEffect : 影響を受ける処理でエラーが返りました。\n") + strOwn);
  EXPECT_EQ(Score(), 0);
}

}  // namespace

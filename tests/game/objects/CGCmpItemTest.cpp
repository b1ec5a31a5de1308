// Items: the burst out of a kill, the drift to the left and off the field, the pull toward the
// ship, the configuration by code and what a touch of the ship sends it.

#include "game/objects/CGCmpItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CObjectsFixture.h"
#include "foundation/Random.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/drawers/CGDrw3DObject.h"
#include "game/CGPlayerStatus.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

// Most items here are locals that a test drives by hand through Move, MoveMagnet or Draw. Item()
// hands its item over instead: once Request takes it the stage holds the pointer, and the test
// must not delete it.
class ItemTest : public CObjectsFixture {
 protected:
  // A flow item at (x, y) in the stage's item category, not yet moved.
  CGCmpItem* Item(float fX, float fY) {
    auto* pItem = new CGCmpItem();
    EXPECT_EQ(pItem->Initialize(), 1);
    EXPECT_EQ(pItem->Configure(CGCmpItem::KIND_FLOW), 1);
    pItem->SetPos(fX, fY, 0.0f);
    EXPECT_EQ(m_pStage->Request(CGStage::CATEGORY_ITEM, pItem), 1);
    return pItem;
  }
};

TEST_F(ItemTest, TheShipPullsAnItemWithinTwoHundredUnits) {
  struct Case {
    const char* what;
    float fDx, fDy;
    int bMagnet;
    float fAccX, fAccY;
  };
  // The acceleration before the pull: what an item keeps when it is not pulled.
  const float fKeptX = -0.1f;
  // Neither kept value is zero, so a pull shows as a replacement: in the first case the Y
  // acceleration must become 0, not stay at 0.25.
  const float fKeptY = 0.25f;
  const Case cases[] = {
      {"150 units ahead: 20000 / 150^2", 150.0f, 0.0f, 1, 0.888889f, 0.0f},
      {"at 200: 0.5", 0.0f, -200.0f, 1, 0.0f, -0.5f},
      {"at 100 on a slant: 2 along it", 60.0f, 80.0f, 1, 1.2f, 1.6f},
      {"at 20: 50", -20.0f, 0.0f, 1, -50.0f, 0.0f},
      {"at 250: not pulled", 250.0f, 0.0f, 0, fKeptX, fKeptY},
      {"just beyond 200", 200.1f, 0.0f, 0, fKeptX, fKeptY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One stage for the whole test: a stage's release empties the graphics and the sounds.
    CObjectStage& stage = Fresh();
    CShipStandIn* pShip = stage.Ship(10.0f + c.fDx, -30.0f + c.fDy);
    CGCmpItem item;
    item.Initialize();
    item.Configure(CGCmpItem::KIND_FLOW);
    // MoveMagnet finds the ship through this stage. The item is not requested into it, because the
    // stage would then hold a pointer to a local that dies with this pass of the loop.
    item.SetStage(&stage);
    item.SetPos(10.0f, -30.0f, 0.0f);
    item.SetAcc(0, fKeptX);
    item.SetAcc(1, fKeptY);
    ASSERT_NE(pShip, nullptr);
    ASSERT_EQ(item.MoveMagnet(), 1);
    EXPECT_EQ(item.IsMagnet(), c.bMagnet);
    EXPECT_NEAR(item.GetAcc(0), c.fAccX, 1e-5);
    EXPECT_NEAR(item.GetAcc(1), c.fAccY, 1e-5);
    EXPECT_FLOAT_EQ(item.GetAcc(2), 0.0f);
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(ItemTest, APulledItemThatFallsBackOrSitsOnTheShipKeepsItsLastPull) {
  CShipStandIn* pShip = m_pStage->Ship(150.0f, 0.0f);
  ASSERT_NE(pShip, nullptr);
  CGCmpItem item;
  item.Initialize();
  item.SetStage(m_pStage);
  ASSERT_EQ(item.MoveMagnet(), 1);
  ASSERT_EQ(item.IsMagnet(), 1);
  const float fPull = item.GetAcc(0);
  EXPECT_NEAR(fPull, 20000.0f / (150.0f * 150.0f), 1e-6);
  // Beyond 200 the flag drops and the acceleration stays.
  pShip->SetPos(0, 260.0f);
  ASSERT_EQ(item.MoveMagnet(), 1);
  EXPECT_EQ(item.IsMagnet(), 0);
  EXPECT_FLOAT_EQ(item.GetAcc(0), fPull);
  // Closer than one unit there is no direction: nothing changes, the flag included.
  pShip->SetPos(0, 100.0f);
  ASSERT_EQ(item.MoveMagnet(), 1);
  const float fNear = item.GetAcc(0);
  // The distance is now sqrt(0.36 + 0.49), about 0.92. The pull kept from 100 units is 20000 /
  // 10000 = 2 on X; the same formula here would give over 23000.
  pShip->SetPos(0, 0.6f);
  pShip->SetPos(1, 0.7f);
  ASSERT_EQ(item.MoveMagnet(), 1);
  EXPECT_EQ(item.IsMagnet(), 1);
  EXPECT_FLOAT_EQ(item.GetAcc(0), fNear);
  EXPECT_FLOAT_EQ(item.GetAcc(1), 0.0f);
  EXPECT_FALSE(std::isnan(item.GetAcc(0)));
  // Without a ship nothing happens either.
  Fresh();
  ASSERT_EQ(item.MoveMagnet(), 1);
  EXPECT_EQ(item.IsMagnet(), 1);
  EXPECT_FLOAT_EQ(item.GetAcc(0), fNear);
}

// The burst's draws are nine bits each scaled in floating point: an integer division would give
// a speed of exactly 2 and a climb of exactly -4 every time.
TEST_F(ItemTest, TheFirstMoveBurstsTheItemOutInTheGivenRanges) {
  CGPlayerStatus::GetInstance()->SetCharacterCode(0);
  SRand(123456);
  float fMinX = 10.0f, fMaxX = -10.0f, fMinY = 10.0f, fMaxY = -10.0f, fMaxSpin = 0.0f;
  for (int i = 0; i < 500; i++) {
    CGCmpItem item;
    item.Initialize();
    item.Configure(CGCmpItem::KIND_FLOW);
    ASSERT_EQ(item.Move(16, 1.0f), 1);
    // One step taken: the velocity has had its first -0.1.
    const float fVelX = item.GetVel(0) + 0.1f;
    const float fVelY = item.GetVel(1);
    // The allowance covers the rounding of taking off 0.1 and adding it back. The top is never
    // reached: the largest draw gives 2 * (1 + 511 / 512), about 3.996.
    ASSERT_GE(fVelX, 2.0f - 1e-5f);
    ASSERT_LT(fVelX, 4.0f);
    ASSERT_GE(fVelY, -4.0f);
    ASSERT_LT(fVelY, 4.0f);
    ASSERT_FLOAT_EQ(item.GetAcc(0), -0.1f);
    for (int nAxis = 3; nAxis < 6; nAxis++) {
      ASSERT_GE(item.GetVel(nAxis), 0.0f);
      ASSERT_LT(item.GetVel(nAxis), 0.1f);
      fMaxSpin = std::max(fMaxSpin, item.GetVel(nAxis));
    }
    fMinX = std::min(fMinX, fVelX);
    fMaxX = std::max(fMaxX, fVelX);
    fMinY = std::min(fMinY, fVelY);
    fMaxY = std::max(fMaxY, fVelY);
  }
  // The asserts in the loop would also hold for a constant; these demand draws close to both ends.
  // A speed under 2.05 needs a draw of 12 or less out of 0 to 511, since 2 * (1 + 12 / 512) is
  // about 2.047 and 13 already gives 2.051.
  EXPECT_LT(fMinX, 2.05f);
  EXPECT_GT(fMaxX, 3.95f);
  EXPECT_LT(fMinY, -3.9f);
  EXPECT_GT(fMaxY, 3.9f);
  EXPECT_GT(fMaxSpin, 0.099f);
  // The five draws in order: speed, climb, the three spins.
  SRand(123456);
  const int nSpeed = Rand() & 511;
  const int nClimb = Rand() & 511;
  const int anSpin[3] = {Rand(), Rand(), Rand()};
  SRand(123456);
  CGCmpItem item;
  item.Initialize();
  ASSERT_EQ(item.Move(16, 1.0f), 1);
  EXPECT_FLOAT_EQ(item.GetVel(0), 2.0f * (1.0f + static_cast<float>(nSpeed) / 512.0f) - 0.1f);
  EXPECT_FLOAT_EQ(item.GetVel(1), static_cast<float>(nClimb) / 512.0f * 8.0f - 4.0f);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(item.GetVel(3 + i), anSpin[i] / 32767.0 * 0.1, 1e-7);
  // Later moves draw nothing: the next draw is the sixth of the sequence.
  SRand(123456);
  for (int i = 0; i < 5; i++) Rand();
  const int nSixth = Rand();
  SRand(123456);
  CGCmpItem again;
  again.Initialize();
  ASSERT_EQ(again.Move(16, 1.0f), 1);
  ASSERT_EQ(again.Move(16, 1.0f), 1);
  EXPECT_EQ(Rand(), nSixth);
}

// With a start speed v from 2 to 4 and 0.1 lost per move, the item stops after about v / 0.1 moves
// and v^2 / 0.2 units: 20 moves and 20 units at the slowest, 40 moves and 80 units at the fastest.
// The slack in the checks takes up the stepwise motion and the rounding.
TEST_F(ItemTest, AnItemFliesRightStopsAndDriftsLeftOffTheField) {
  CGPlayerStatus::GetInstance()->SetCharacterCode(0);
  for (unsigned int nSeed : {1u, 123456u, 777u, 4242u}) {
    SCOPED_TRACE(nSeed);
    SRand(nSeed);
    CGCmpItem item;
    item.Initialize();
    item.Configure(CGCmpItem::KIND_FLOW);
    // From 100 the flight reaches about 180 at most, far from the right edge, so the item can
    // leave only on the left, at the top or at the bottom.
    item.SetPos(100.0f, 0.0f, 0.0f);
    float fFarthest = 100.0f;
    int nStop = -1;
    int nMoves = 0;
    // The limit ends the loop should the item never leave; the IsExist check below then fails
    // instead of the test hanging.
    while (item.IsExist() == 1 && nMoves < 1000) {
      ASSERT_EQ(item.Move(16, 1.0f), 1);
      nMoves++;
      fFarthest = std::max(fFarthest, item.GetPos(0));
      if (nStop < 0 && item.GetVel(0) <= 0.0f) nStop = nMoves;
    }
    EXPECT_GE(fFarthest - 100.0f, 20.0f - 2.0f);
    EXPECT_LE(fFarthest - 100.0f, 80.0f + 2.0f);
    EXPECT_GE(nStop, 20);
    EXPECT_LE(nStop, 41);
    // Out at the left edge, or at the top or bottom for a steep climb.
    EXPECT_EQ(item.IsExist(), 0);
    EXPECT_TRUE(item.GetGlobalPos(0) < -500.0f || std::fabs(item.GetGlobalPos(1)) > 300.0f);
  }
}

// No seed is needed, since the places hold for any burst. The first move goes at most 4 units
// along either axis: 590 ends no further than 594, -510 no further right than -506, and 310 no
// lower than 306.
TEST_F(ItemTest, AnItemLeavingTheFieldOnAnySideEndsItself) {
  CGPlayerStatus::GetInstance()->SetCharacterCode(0);
  struct Case {
    const char* what;
    float fX, fY;
    int bExist;
  };
  const Case cases[] = {
      {"inside", 0.0f, 0.0f, 1},          {"near the right edge", 590.0f, 0.0f, 1},
      {"past the left edge", -510.0f, 0.0f, 0}, {"past the right edge", 605.0f, 0.0f, 0},
      {"above", 0.0f, 310.0f, 0},         {"below", 0.0f, -310.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpItem item;
    item.Initialize();
    item.Configure(CGCmpItem::KIND_FLOW);
    item.SetPos(c.fX, c.fY, 0.0f);
    // Leaving the field is no failure: Move returns 1 in these cases too, and the end shows only
    // in IsExist.
    ASSERT_EQ(item.Move(16, 1.0f), 1);
    EXPECT_EQ(item.IsExist(), c.bExist);
  }
}

TEST_F(ItemTest, ConfigureSetsUpTheKindOfTheCodeAndRefusesOthers) {
  struct Case {
    int nCode;
    int nResult;
    int nPower;
    const char* pszModel;
  };
  const Case cases[] = {{0, 1, 5, "ItemFlow"}, {1, 1, 0, "ItemPowerUp"}, {2, 0, 0, nullptr}, {-1, 0, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCode);
    CGCmpItem item;
    ASSERT_EQ(item.Initialize(), 1);
    // A mark that shows whether Configure touches the shield: code 0 must set it to 0, while code
    // 1 leaves the 7.
    item.SetShield(7);
    ASSERT_EQ(item.Configure(c.nCode), c.nResult);
    if (!c.nResult) {
      EXPECT_EQ(TakeErrorLog(), ErrorLine("CGCmpItem::Configure : 不正なコード番号[" + std::to_string(c.nCode) +
                                          "]が指定されました。\n"));
      EXPECT_EQ(item.GetItemKind(), CGCmpItem::KIND_NONE);
      EXPECT_EQ(item.GetDrawerCount(), 0);
      continue;
    }
    EXPECT_EQ(item.GetItemKind(), c.nCode);
    EXPECT_EQ(item.GetItemCode(), c.nCode);
    EXPECT_EQ(item.GetPower(), c.nPower);
    EXPECT_EQ(item.GetShield(), c.nCode == 0 ? 0 : 7);
    EXPECT_EQ(item.GetDrawLayer(), CGCmpItem::LAYER_ITEM);
    ASSERT_EQ(item.GetHitAreaModelCount(), 1);
    const float* pfBox = item.GetHitAreaModel(0)->GetParams();
    EXPECT_EQ(std::vector<float>(pfBox, pfBox + 6), (std::vector<float>{-32, -32, -32, 32, 32, 32}));
    ASSERT_EQ(item.GetDrawerCount(), 1);
    auto* pDrawer = dynamic_cast<CGDrw3DObject*>(item.GetDrawer(0));
    ASSERT_NE(pDrawer, nullptr);
    EXPECT_EQ(pDrawer->GetPattern(), m_pDG->Get3DObjectIndex(c.pszModel));
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

// A screen that has not read the common list has no item models: the item takes model 0.
TEST_F(ItemTest, AnEmptyItemModelListGivesModelZero) {
  CGCommonResource::Clear();
  ASSERT_EQ(CGCommonResource::GetItemModelCount(), 0);
  for (int nCode : {0, 1}) {
    CGCmpItem item;
    item.Initialize();
    ASSERT_EQ(item.Configure(nCode), 1);
    EXPECT_EQ(dynamic_cast<CGDrw3DObject*>(item.GetDrawer(0))->GetPattern(), 0);
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(ItemTest, TouchingTheShipSendsTheItemsPowerAsImaginationFlow) {
  for (int nCode : {0, 1}) {
    SCOPED_TRACE(nCode);
    CGCmpItem item;
    item.Initialize();
    item.Configure(nCode);
    CGComSetList list(4);
    ASSERT_EQ(item.CreateReflectComSets(&list), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetKind(), COMSET_IMAGINATIONFLOW);
    ASSERT_NE(list.GetAt(0)->GetIntParam(0), nullptr);
    // The power set by Configure travels as the first integer parameter. Code 1 has power 0 and
    // still sends its set, with 0 in it.
    EXPECT_EQ(list.GetAt(0)->GetIntParam(0)->GetValue(), nCode == 0 ? 5 : 0);
  }
  CGCmpItem item;
  EXPECT_EQ(item.CreateReflectComSets(nullptr), 0);
  EXPECT_EQ(TakeErrorLog(),
            ErrorLine("CGCmpScript::CreateReflectComSets : ImaginationFlow送信の ComSet 作成に失敗しました。\n"));
}

TEST_F(ItemTest, ThePulledItemIsDrawnInsideTheField) {
  CGCmpItem* pItem = Item(40.0f, 10.0f);
  // The item enters both queues although nothing pulls it yet; whether anything appears on the
  // field layer is decided in Draw.
  ASSERT_EQ(m_pStage->DrawQueue(), 1);
  EXPECT_EQ(*m_pStage->GetDrawQueue(CGCmpItem::LAYER_ITEM), std::vector<CGComponent*>{pItem});
  EXPECT_EQ(*m_pStage->GetDrawQueue(CGCmpItem::LAYER_FIELD), std::vector<CGComponent*>{pItem});
  EXPECT_TRUE(m_pStage->GetDrawQueue(CGStage::LAYER_DEBUG)->empty());
  ASSERT_EQ(pItem->Move(16, 1.0f), 1);
  // The model on its layer; nothing around it while not pulled.
  ASSERT_EQ(pItem->Draw(16, 1.0f, CGCmpItem::LAYER_ITEM), 1);
  EXPECT_FALSE(Draws().empty());
  ASSERT_EQ(pItem->Draw(16, 1.0f, CGCmpItem::LAYER_FIELD), 1);
  EXPECT_TRUE(Draws().empty());
  ASSERT_NE(m_pStage->Ship(100.0f, 10.0f), nullptr);
  ASSERT_EQ(pItem->MoveMagnet(), 1);
  ASSERT_EQ(pItem->IsMagnet(), 1);
  // The mode is set to 1 before the draw and read back after it, which holds Draw to leaving the
  // caller's mode as it found it.
  m_pDG->SetCullMode(1);
  ASSERT_EQ(pItem->Draw(16, 1.0f, CGCmpItem::LAYER_FIELD), 1);
  const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
  EXPECT_EQ(m_pDG->GetCullMode(), 1);
  m_pDG->SetCullMode(0);
  // The reference uses the item's own global position and angles. Its world matrices can match
  // byte for byte only because the item has not moved since its Draw.
  m_pDG->Draw3DObject(m_pDG->Get3DObjectIndex("InvincibleField"), pItem->GetGlobalPos(0), pItem->GetGlobalPos(1),
                      pItem->GetGlobalPos(2), pItem->GetGlobalPos(3), pItem->GetGlobalPos(4), pItem->GetGlobalPos(5),
                      255, 1.0f, 1.0f, 1.0f, 0.7f);
  const std::vector<D3D9Testing::CRecordedDraw> expected = Draws();
  // Two empty recordings would compare as equal, so the reference must hold something. Equal sizes
  // then let one index run through both.
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); i++) {
    EXPECT_EQ(got[i].vertices, expected[i].vertices);
    EXPECT_EQ(0, std::memcmp(&got[i].world, &expected[i].world, sizeof(D3DMATRIX)));
  }
  // DrawQueue reads this global, so it goes back to 0 right after the call. The ship is in the
  // stage too but stays out of the debug queue, as its own DrawQueue adds nothing.
  g_DrawHitArea = 1;
  ASSERT_EQ(m_pStage->DrawQueue(), 1);
  g_DrawHitArea = 0;
  EXPECT_EQ(*m_pStage->GetDrawQueue(CGStage::LAYER_DEBUG), std::vector<CGComponent*>{pItem});
  EXPECT_EQ(TakeErrorLog(), "");
}

}  // namespace

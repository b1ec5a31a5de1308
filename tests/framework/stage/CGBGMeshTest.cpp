/*
 * Exercises the grid that sorts components into cells, and the stage's hit checks that read those
 * cells. The parameterised tests give a grid bad bounds, then boxes inside, beside and far beyond
 * its area. The hit tests share a fixture in which enemies are handed to the stage, the grid is
 * filled from category 9, and a shot is then checked against the cells. The cells hold what the
 * fill entered, so enemies, their slaves and extra models have to be in place before it. Shield
 * values afterwards tell how many exchanges took place.
 */
#include "framework/stage/CGBGMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "StageTestSupport.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGHitAreaModel.h"

namespace {

class GridTest : public CStageTest {};

// One refused call to Initialize. The maximum has to lie strictly above the minimum, and a cell
// count of zero is reported with the same line as a bad size on that axis: 0 columns gives the X
// line, 0 rows the Y line.
struct InitCase {
  const char* name;
  float fMinX, fMinY, fMaxX, fMaxY;
  int nColumns, nRows;
  const char* pszLine;
};

const InitCase kInitCases[] = {
    {"MaxXBelowMinX", 10, 0, -10, 100, 20, 20, "[error] CGBGMesh::Initialize : Ｘ方向サイズ指定に誤りがあります。\n"},
    {"ZeroWidth", 10, 0, 10, 100, 20, 20, "[error] CGBGMesh::Initialize : Ｘ方向サイズ指定に誤りがあります。\n"},
    {"NegativeHeight", 0, 10, 100, -10, 20, 20, "[error] CGBGMesh::Initialize : Ｙ方向サイズ指定に誤りがあります。\n"},
    {"ZeroHeight", 0, 10, 100, 10, 20, 20, "[error] CGBGMesh::Initialize : Ｙ方向サイズ指定に誤りがあります。\n"},
    {"NaNWidth", std::nanf(""), 0, 100, 100, 20, 20, "[error] CGBGMesh::Initialize : Ｘ方向サイズ指定に誤りがあります。\n"},
    {"NoColumns", 0, 0, 100, 100, 0, 20, "[error] CGBGMesh::Initialize : Ｘ方向サイズ指定に誤りがあります。\n"},
    {"NoRows", 0, 0, 100, 100, 20, 0, "[error] CGBGMesh::Initialize : Ｙ方向サイズ指定に誤りがあります。\n"},
};

class GridInitTest : public GridTest, public ::testing::WithParamInterface<InitCase> {};

// Comparisons such as max <= min are false for NaN, so that form of check alone would accept the
// NaN row; the table expects a refusal. Comparing the whole log also proves that no second line
// was written.
TEST_P(GridInitTest, RefusedWithItsLineAndNoCells) {
  const InitCase& c = GetParam();
  CGBGMesh grid;
  EXPECT_EQ(grid.Initialize(c.fMinX, c.fMinY, c.fMaxX, c.fMaxY, c.nColumns, c.nRows), 0);
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(ErrorLog(), c.pszLine);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridInitTest, ::testing::ValuesIn(kInitCases),
                         [](const ::testing::TestParamInfo<InitCase>& info) { return info.param.name; });

// A box and its expected first and last cells, both inclusive. An index is the distance from the
// grid's minimum divided by the cell size, cut toward zero: x -10 gives 390 / 40 = 9.75, column 9,
// and y 10 gives 250 / 24 = 10.4, row 10. A first index is held within 0..20 and a last one to at
// most 19, so a box right of the grid ends as 20..19, which is empty.
struct RangeCase {
  const char* name;
  float fX0, fY0, fX1, fY1;
  int nColumn0, nRow0, nColumn1, nRow1;
};

const float kInf = std::numeric_limits<float>::infinity();

// A grid over x -400..400 and y -240..240 in 20 x 20 cells of 40 x 24.
const RangeCase kRangeCases[] = {
    {"Inside", -10, -10, 10, 10, 9, 9, 10, 10},
    // Less than one cell width left of the grid: truncation toward zero puts it in column 0.
    {"JustLeftOfTheGrid", -450, 0, -410, 10, 0, 10, 0, 10},
    {"OneCellLeftOfTheGrid", -480, 0, -440, 10, 0, 10, -1, 10},
    {"RightOfTheGrid", 410, 0, 450, 10, 20, 10, 19, 10},
    {"AboveTheGrid", 0, 250, 10, 260, 10, 20, 10, 19},
    {"PastTheRightEdge", 380, 0, 500, 10, 19, 10, 19, 10},
    {"CoversEverything", -1e30f, -1e30f, 1e30f, 1e30f, 0, 0, 19, 19},
    {"BeyondTheIntRange", 1e30f, 0, 2e30f, 10, 20, 10, 19, 10},
    {"Infinite", -kInf, 0, kInf, 10, 0, 10, 19, 10},
    {"NotANumber", std::nanf(""), 0, std::nanf(""), 10, 0, 10, -1, 10},
};

class GridRangeTest : public GridTest, public ::testing::WithParamInterface<RangeCase> {};

// A box that touches no cell is not a failure: the call still returns 1, and the caller has to
// recognise the empty range by first > last. NaN ends as 0..-1, so an undefined position selects
// no column.
TEST_P(GridRangeTest, CellRange) {
  const RangeCase& c = GetParam();
  CGBGMesh grid;
  ASSERT_EQ(grid.Initialize(-400, -240, 400, 240, 20, 20), 1);
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  EXPECT_EQ(grid.GetCellRange(c.fX0, c.fY0, c.fX1, c.fY1, &c0, &r0, &c1, &r1), 1);
  EXPECT_EQ(c0, c.nColumn0);
  EXPECT_EQ(r0, c.nRow0);
  EXPECT_EQ(c1, c.nColumn1);
  EXPECT_EQ(r1, c.nRow1);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// A stage whose enemy grid covers x -400..400, y -240..240 in 20 x 20 cells.
class HitCheckTest : public CStageTest {
 protected:
  // The registry slot uses the same number 9 as Enemy's Request and the RegistHitGrid call in
  // Fill; the three have to stay equal.
  void SetUp() override {
    CStageTest::SetUp();
    ASSERT_EQ(m_stage.GetEnemyGrid()->Initialize(-400, -240, 400, 240, 20, 20), 1);
    CGBGMesh::Register(9, m_stage.GetEnemyGrid());
  }
  // The box is given around the component's own origin, so the enemy covers its position plus and
  // minus fHalf. The pointer returned is for inspection: the enemy has been handed to the stage
  // and the tests do not delete it.
  CGCmpScript* Enemy(float fX, float fY, float fHalf, int nShield, int nPower) {
    auto* pEnemy = new CGCmpScript();
    pEnemy->SetPos(fX, fY, 0);
    pEnemy->SetShield(nShield);
    pEnemy->SetPower(nPower);
    auto* pModel = new CGHitAreaModel();
    pModel->SetBox(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
    pEnemy->AddHitAreaModel(pModel);
    m_stage.Request(9, pEnemy);
    return pEnemy;
  }
  // Unlike an enemy, a shot is not requested from the stage; the test owns it and passes it
  // straight to the check as the attacker.
  std::unique_ptr<CGCmpScript> Shot(float fX, float fY, float fHalfX, float fHalfY, int nShield, int nPower) {
    auto pShot = std::make_unique<CGCmpScript>();
    pShot->SetPos(fX, fY, 0);
    pShot->SetShield(nShield);
    pShot->SetPower(nPower);
    auto* pModel = new CGHitAreaModel();
    pModel->SetBox(-fHalfX, -fHalfY, -1, fHalfX, fHalfY, 1);
    pShot->AddHitAreaModel(pModel);
    return pShot;
  }
  // Clearing comes first, so that entries from an earlier fill are not doubled. The result is 1
  // when both steps succeed, and a failed clear skips the registration.
  int Fill() { return m_stage.ClearHitGrids() && m_stage.RegistHitGrid(9); }

  CTestStage m_stage;
};

// An enemy on the line between columns 9 and 10 in row 10, a shot covering both cells.
TEST_F(HitCheckTest, ATargetInTwoCellsIsListedTwiceAndAffectedTwiceWhileBothSurvive) {
  CGCmpScript* pEnemy = Enemy(0, 12, 8, 10, 1);
  ASSERT_EQ(Fill(), 1);
  auto pShot = Shot(0, 12, 10, 4, 10, 2);
  DArray<CGComponent*> hits(10);
  ASSERT_EQ(m_stage.GetHittingComponents(pShot.get(), m_stage.GetEnemyGrid(), &hits), 1);
  EXPECT_EQ(hits.GetCount(), 2);
  ASSERT_EQ(m_stage.ExecuteHitCheck(pShot.get(), m_stage.GetEnemyGrid()), 1);
  // The enemy spans x -8..8, which is columns 9 and 10, and so is met once in each cell. Two
  // exchanges cost it 2 * 2 of its 10 shield and cost the shot 2 * 1.
  EXPECT_EQ(pEnemy->GetShield(), 6);
  EXPECT_EQ(pShot->GetShield(), 8);
}

TEST_F(HitCheckTest, WhenTheFirstExchangeKillsTheSecondEntryDoesNothing) {
  CGCmpScript* pEnemy = Enemy(0, 12, 8, 10, 1);
  ASSERT_EQ(Fill(), 1);
  auto pShot = Shot(0, 12, 10, 4, 1, 3);
  ASSERT_EQ(m_stage.ExecuteHitCheck(pShot.get(), m_stage.GetEnemyGrid()), 1);
  EXPECT_EQ(pShot->IsExist(), 0);
  // The shot's single shield point is gone after the first exchange. A second one would have left
  // the enemy at 10 - 6 = 4 instead of 7.
  EXPECT_EQ(pEnemy->GetShield(), 7);
}

TEST_F(HitCheckTest, ADeadEnemyEarlyInTheListKeepsNoOneOutOfTheGrid) {
  CGCmpScript* pDead = Enemy(100, 100, 4, 1, 0);
  pDead->SetExist(0);
  CGCmpScript* pAlive = Enemy(100, 100, 4, 5, 0);
  ASSERT_EQ(Fill(), 1);
  auto pShot = Shot(100, 100, 2, 2, 5, 1);
  DArray<CGComponent*> hits(10);
  m_stage.GetHittingComponents(pShot.get(), m_stage.GetEnemyGrid(), &hits);
  // Both boxes lie wholly in column 12, row 14, so one hit means that the dead enemy was left out
  // and not that the live one was counted twice.
  ASSERT_EQ(hits.GetCount(), 1);
  EXPECT_EQ(hits.GetAt(0), pAlive);
}

TEST_F(HitCheckTest, AnEnemyWithTwoModelsInDifferentCellsIsHitThroughEither) {
  // The body in the cell of column 10, the wing in that of column 15, both in row 10.
  CGCmpScript* pEnemy = Enemy(20, 12, 4, 10, 0);
  auto* pWing = new CGHitAreaModel();
  pWing->SetBox(196, -4, -4, 204, 4, 4);
  pEnemy->AddHitAreaModel(pWing);
  ASSERT_EQ(Fill(), 1);
  for (float fX : {20.0f, 220.0f}) {
    SCOPED_TRACE(fX);
    auto pShot = Shot(fX, 12, 1, 1, 5, 1);
    ASSERT_EQ(m_stage.ExecuteHitCheck(pShot.get(), m_stage.GetEnemyGrid()), 1);
  }
  EXPECT_EQ(pEnemy->GetShield(), 8);
  // This shot lies between the body, which ends at x 24, and the wing, which begins at 216. One
  // box drawn around both models would be hit here.
  auto pMiss = Shot(120, 12, 1, 1, 5, 1);
  ASSERT_EQ(m_stage.ExecuteHitCheck(pMiss.get(), m_stage.GetEnemyGrid()), 1);
  EXPECT_EQ(pEnemy->GetShield(), 8);
}

TEST_F(HitCheckTest, BoxesOutsideTheGridAreFoundByNoCheck) {
  CGCmpScript* pLeft = Enemy(-415, 12, 4, 5, 0);  // max x -411: column 0
  CGCmpScript* pFar = Enemy(-460, 12, 4, 5, 0);   // max x -456: no cell
  ASSERT_EQ(Fill(), 1);
  auto pNear = Shot(-415, 12, 2, 2, 5, 1);
  ASSERT_EQ(m_stage.ExecuteHitCheck(pNear.get(), m_stage.GetEnemyGrid()), 1);
  auto pAway = Shot(-460, 12, 2, 2, 5, 1);
  // Shot and enemy overlap at x -460, but neither box gets a column, so they do not meet. At -415
  // both are cut to column 0 and the hit counts, although that place is outside the grid too.
  ASSERT_EQ(m_stage.ExecuteHitCheck(pAway.get(), m_stage.GetEnemyGrid()), 1);
  EXPECT_EQ(pLeft->GetShield(), 4);
  EXPECT_EQ(pFar->GetShield(), 5);
}

TEST_F(HitCheckTest, SlavesAreEnteredAndMarksClearedWhenCollected) {
  CGCmpScript* pOwner = Enemy(0, 12, 2, 5, 0);
  auto* pSlave = new CGCmpScript();
  pSlave->SetShield(5);
  auto* pModel = new CGHitAreaModel();
  pModel->SetBox(-2, -2, -2, 2, 2, 2);
  pSlave->AddHitAreaModel(pModel);
  pSlave->SetPos(50, 12, 0);
  pOwner->AddSlave(pSlave, 0);
  // The mark is set beforehand to show that a leftover one does not keep the slave from being hit.
  // The slave was not requested itself; the fill reaches it through its owner.
  pSlave->SetHitCheckMark(1);
  ASSERT_EQ(Fill(), 1);
  auto pShot = Shot(50, 12, 1, 1, 5, 1);
  ASSERT_EQ(m_stage.ExecuteHitCheck(pShot.get(), m_stage.GetEnemyGrid()), 1);
  EXPECT_EQ(pSlave->GetShield(), 4);
  EXPECT_EQ(pSlave->GetHitCheckMark(), 0);
  EXPECT_EQ(pOwner->GetShield(), 5);
}

TEST_F(HitCheckTest, TheCategoryCheckAffectsEachTargetOnceAndClearsIt) {
  auto* pItem = new CGCmpScript();
  auto* pModel = new CGHitAreaModel();
  pModel->SetBox(-5, -5, -5, 5, 5, 5);
  pItem->AddHitAreaModel(pModel);
  m_stage.Request(3, pItem);
  auto pShip = Shot(2, 2, 3, 3, 5, 0);
  CGHitAreaModel reach;
  reach.SetBox(-3, -3, -3, 3, 3, 3);
  // This overload takes a reach model and a category number in place of a grid, so no fill is
  // needed. The item goes although the ship's power is 0.
  ASSERT_EQ(m_stage.ExecuteHitCheck(pShip.get(), &reach, 3), 1);
  EXPECT_EQ(pItem->IsExist(), 0);
}

TEST_F(HitCheckTest, HitCheckRunsEveryAttackerOfACategory) {
  CGCmpScript* pEnemy = Enemy(20, 12, 4, 10, 0);
  ASSERT_EQ(Fill(), 1);
  for (int i = 0; i < 3; i++) {
    auto* pShot = new CGCmpScript();
    pShot->SetPos(20, 12, 0);
    pShot->SetShield(1);
    pShot->SetPower(1);
    auto* pModel = new CGHitAreaModel();
    pModel->SetBox(-1, -1, -1, 1, 1, 1);
    pShot->AddHitAreaModel(pModel);
    m_stage.Request(6, pShot);
  }
  // Three shots of power 1 take the enemy from 10 to 7. They may enter the stage after the fill,
  // because the cells hold the targets and the attackers come from category 6.
  ASSERT_EQ(m_stage.HitCheck(m_stage.GetMoveCategory(6), m_stage.GetEnemyGrid()), 1);
  EXPECT_EQ(pEnemy->GetShield(), 7);
  EXPECT_EQ(m_stage.ExecuteHitCheck(nullptr, m_stage.GetEnemyGrid()), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGStage::ExecuteHitCheck : pComponentにNULLが指定されました。\n");
}

TEST_F(HitCheckTest, ADestroyedGridLeavesTheRegistry) {
  auto pGrid = std::make_unique<CGBGMesh>();
  pGrid->Initialize(0, 0, 10, 10, 2, 2);
  CGBGMesh::Register(10, pGrid.get());
  EXPECT_EQ(CGBGMesh::GetRegistered(10), pGrid.get());
  // Destruction has to empty the grid's slot, or the registry would hand out a dangling pointer.
  pGrid.reset();
  EXPECT_EQ(CGBGMesh::GetRegistered(10), nullptr);
  EXPECT_EQ(CGBGMesh::GetRegistered(16), nullptr);
  EXPECT_EQ(CGBGMesh::Register(-1, nullptr), 0);
}

TEST_F(GridTest, AGridWithoutCellsCoversNothing) {
  CGBGMesh grid;
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  ASSERT_EQ(grid.GetCellRange(-1, -1, 1, 1, &c0, &r0, &c1, &r1), 1);
  EXPECT_GT(c0, c1);
  EXPECT_GT(r0, r1);
  DArray<CGComponent*> list(10);
  // The argument order differs between the two calls: GetCellRange writes column, row, column,
  // row, while GetComponentList takes both columns and then both rows.
  EXPECT_EQ(grid.GetComponentList(c0, c1, r0, r1, 1, &list), 1);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(HitCheckTest, ClearKeepsTheCellsStorage) {
  for (int i = 0; i < 40; i++) Enemy(0, 0, 1, 1, 0);
  ASSERT_EQ(Fill(), 1);
  // Boxes of x and y -1..1 straddle the corner shared by four cells, so cell (10, 10) receives all
  // 40 enemies. Keeping its capacity lets the next fill reuse the memory without allocating.
  std::vector<CGComponent*>* pCell = m_stage.GetEnemyGrid()->GetCell(10, 10);
  ASSERT_EQ(pCell->size(), 40u);
  const size_t nCapacity = pCell->capacity();
  m_stage.ClearHitGrids();
  EXPECT_EQ(pCell->size(), 0u);
  EXPECT_EQ(pCell->capacity(), nCapacity);
}

}  // namespace

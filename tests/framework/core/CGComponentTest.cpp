/*
 * Exercises a component through probes and small helpers that write their calls to a CallLog or
 * counter owned by the test. The tests attach slaves, movers, drawers, replicators and hit area
 * models, then run a move, draw, exchange or release and compare the notes with the expected
 * order. Failures are checked twice: by the returned value and by the exact text of the error log,
 * whose lines run from the innermost failing call outwards. Attached objects are created with new
 * because the component takes them over; where a refusal leaves ownership with the caller, a
 * unique_ptr holds the model instead.
 */
#include "framework/core/CGComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StageTestSupport.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/drawers/CGDrawer.h"
#include "framework/motion/CGEnemyReplicator.h"
#include "framework/motion/CGMover.h"

namespace {

// A mover and a drawer that note their calls.
class CNoteMover : public CGMover {
 public:
  CNoteMover(const char* pszName, CallLog* pLog, int nResult = 1) : m_strName(pszName), m_pLog(pLog), m_nResult(nResult) {}
  int Mover(DWORD /*dwElapsed*/, float /*fTimeScale*/) override {
    // The note is written before the result is returned, so a mover that fails still shows up in
    // the log.
    m_pLog->push_back(m_strName);
    return m_nResult;
  }
  std::string m_strName;
  CallLog* m_pLog;
  int m_nResult;
};

class CNoteDrawer : public CGDrawer {
 public:
  CNoteDrawer(CallLog* pLog, int nResult = 1) : m_pLog(pLog), m_nResult(nResult) {}
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) override {
    // The layer becomes part of the entry, so a draw on layer 29 reads "draw29".
    m_pLog->push_back("draw" + std::to_string(nLayer));
    return m_nResult;
  }
  CallLog* m_pLog;
  int m_nResult;
};

// A replicator that never fires and notes its deletion.
class CNoteReplicator : public CGEnemyReplicator {
 public:
  explicit CNoteReplicator(int* pnDeleted) : m_pnDeleted(pnDeleted) { SetCounts(100, 100, 0); }
  // The counter lives outside the object so that it can be read after the deletion; it has to
  // outlive the replicator.
  ~CNoteReplicator() override { ++*m_pnDeleted; }
  int* m_pnDeleted;
};

// The component's own lists within reach, to make them refuse to grow.
class CTightProbe : public CProbe {
 public:
  CTightProbe() : CProbe("tight", nullptr) {}
  using CProbe::m_aHitAreaModels;
  using CProbe::m_aReplicators;
  // Replaces the real drawing with a count, which lets a test see whether DrawByDrawers reached
  // this call.
  int DrawHitArea() override {
    m_nHitAreaDraws++;
    return 1;
  }
  int m_nHitAreaDraws = 0;
};

class ComponentTest : public CStageTest {};

TEST_F(ComponentTest, ConstructionState) {
  CProbe component("c", nullptr);
  EXPECT_EQ(component.IsExist(), 1);
  // A fresh component belongs to no category and no stage; both are filled in when it is attached,
  // as the AddSlave test below shows.
  EXPECT_EQ(component.GetMoveCategory(), -1);
  EXPECT_EQ(component.GetStage(), nullptr);
  EXPECT_EQ(component.GetEnableDamaging(), 1);
  EXPECT_EQ(component.GetEnableAttacking(), 1);
  EXPECT_EQ(component.GetAlpha(), 1.0f);
  EXPECT_EQ(component.GetFrameCount(), 0);
}

// Slaves, then movers, then replicators; the frame is counted last.
TEST_F(ComponentTest, MoveRunsSlavesThenMoversAndCountsItsFrame) {
  CallLog log;
  CProbe owner("owner", &log);
  CProbe* pSlave = new CProbe("slave", &log);
  CProbe* pDeadSlave = new CProbe("dead", &log);
  pDeadSlave->SetExist(0);
  // The dead slave goes in first: the "slave" entry then proves that a dead one is skipped without
  // ending the loop.
  owner.AddSlave(pDeadSlave, 1);
  owner.AddSlave(pSlave, 1);
  owner.AddMover(new CNoteMover("m1", &log));
  owner.AddMover(new CNoteMover("m2", &log));
  ASSERT_EQ(owner.Move(16, 1.0f), 1);
  EXPECT_EQ(log, (CallLog{"owner", "slave", "m1", "m2"}));
  EXPECT_EQ(owner.GetFrameCount(), 1);
  // With counting off the second move still runs, but the count stays at 1.
  owner.SetFrameCounting(0);
  owner.Move(16, 1.0f);
  EXPECT_EQ(owner.GetFrameCount(), 1);
}

TEST_F(ComponentTest, AFailingMoverStopsTheMoveBeforeTheFrameIsCounted) {
  CallLog log;
  CProbe owner("owner", &log);
  // Result 0 marks failure. Move passes it on at once, so the second mover leaves no entry and the
  // frame count stays 0.
  owner.AddMover(new CNoteMover("bad", &log, 0));
  owner.AddMover(new CNoteMover("never", &log));
  EXPECT_EQ(owner.Move(16, 1.0f), 0);
  EXPECT_EQ(log, (CallLog{"owner", "bad"}));
  EXPECT_EQ(owner.GetFrameCount(), 0);
}

TEST_F(ComponentTest, SetHitAreaModelFillsWithEmptyEntriesAndKeepsTheSameModel) {
  CProbe component("c", nullptr);
  CGHitAreaModel* pFirst = new CGHitAreaModel();
  component.AddHitAreaModel(pFirst);
  CGHitAreaModel* pFourth = new CGHitAreaModel();
  // One entry exists, so index 3 needs entries 1 and 2 filled with null first, giving a count of
  // 4.
  EXPECT_EQ(component.SetHitAreaModel(3, pFourth), 1);
  EXPECT_EQ(component.GetHitAreaModelCount(), 4);
  EXPECT_EQ(component.GetHitAreaModel(1), nullptr);
  EXPECT_EQ(component.GetHitAreaModel(2), nullptr);
  // The model already stored there stays (and is not deleted, which ASan would see).
  EXPECT_EQ(component.SetHitAreaModel(3, pFourth), 1);
  EXPECT_EQ(component.GetHitAreaModel(3), pFourth);
  // A different one replaces and deletes it.
  EXPECT_EQ(component.SetHitAreaModel(0, new CGHitAreaModel()), 1);
  // The replacement was allocated while the first model still existed, so the two addresses cannot
  // coincide.
  EXPECT_NE(component.GetHitAreaModel(0), pFirst);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ComponentTest, SetHitAreaModelRefusesANegativeIndex) {
  CProbe component("c", nullptr);
  // A refused model stays with the caller, so the unique_ptr must keep it; a release() here would
  // leak it.
  auto model = std::make_unique<CGHitAreaModel>();
  EXPECT_EQ(component.SetHitAreaModel(-1, model.get()), 0);
  EXPECT_EQ(component.GetHitAreaModelCount(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGComponent::SetHitAreaModel : 負のインデックス番号が指定されました。\n");
}

TEST_F(ComponentTest, HitAreaListsThatCannotGrowFailWithTheirLines) {
  CTightProbe component;
  // Growth 0 has to be set while the list is still empty, so that even the first entry finds no
  // room.
  component.m_aHitAreaModels.SetGrowth(0);
  auto model = std::make_unique<CGHitAreaModel>();
  EXPECT_EQ(component.SetHitAreaModel(0, model.get()), 0);
  // Failure is -1 here and 0 in SetHitAreaModel, because 0 would be a valid index for an add.
  EXPECT_EQ(component.AddHitAreaModel(model.get()), -1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::SetHitAreaModel : 当たり判定モデルの配列の補間に失敗しました。\n"
            "[error] CGComponent::AddHitAreaModel : 当たり判定モデルの追加に失敗しました。\n");
}

TEST_F(ComponentTest, GetHitAreaModelOutsideTheListIsNullWithALine) {
  CProbe component("c", nullptr);
  component.AddHitAreaModel(new CGHitAreaModel());
  // With one model stored only index 0 is valid; -1 and 1 are the nearest misses on either side.
  EXPECT_EQ(component.GetHitAreaModel(-1), nullptr);
  EXPECT_EQ(component.GetHitAreaModel(1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGHitAreaModel::GetHitAreaModel : 負のインデックス番号が指定されました。\n"
            "[error] CGHitAreaModel::GetHitAreaModel : 指定されたインデックス番号が大きすぎます。\n");
}

TEST_F(ComponentTest, AddReplicatorDeletesWhatItCannotStore) {
  CTightProbe component;
  component.m_aReplicators.SetGrowth(0);
  int nDeleted = 0;
  // Unlike a refused hit area model, a refused replicator is deleted by the call, so the caller
  // must not touch it again.
  EXPECT_EQ(component.AddReplicator(new CNoteReplicator(&nDeleted)), -1);
  EXPECT_EQ(nDeleted, 1);
  EXPECT_EQ(ErrorLog(),
            "[error] DArray_Macro::DARRAY_SEARCHINDEX : 配列に新規要素を追加できませんでした。\n"
            "[error] CGComponent::AddReplicator : レプリケータの追加に失敗しました。\n");
}

// The handler leaves the deletion to AddReplicator: a second delete would show under ASan.
TEST_F(ComponentTest, AReplicatorCommandThatCannotAddDeletesOnce) {
  CTightProbe component;
  component.m_aReplicators.SetGrowth(0);
  float afValues[REPLICATOR_FLOAT_COUNT] = {};
  std::unique_ptr<CGComSet> record(CreateComSet_ReplicatorEnemy(1, 1, 1, 0, 0, "Mote", afValues, 0, 1, "", -2));
  // The failure climbs through three levels, array, AddReplicator and command handler, and each
  // adds its own line.
  EXPECT_EQ(component.ExecComSet(record.get()), 0);
  EXPECT_EQ(component.GetReplicatorCount(), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] DArray_Macro::DARRAY_SEARCHINDEX : 配列に新規要素を追加できませんでした。\n"
            "[error] CGComponent::AddReplicator : レプリケータの追加に失敗しました。\n"
            "[error] CGComponent::ExecComSet_ReplicatorEnemy : AddReplicatorに失敗しました。\n");
}

TEST_F(ComponentTest, ReleaseDeletesEverythingOwnedAndResets) {
  int nDeleted = 0;
  CallLog deleted;
  CProbe component("c", nullptr);
  CProbe* pSlave = new CProbe("slave", nullptr);
  // The slave writes its name here when it is deleted, so this log is declared before the
  // component.
  pSlave->m_pDeleted = &deleted;
  component.AddSlave(pSlave, 1);
  component.AddReplicator(new CNoteReplicator(&nDeleted));
  component.AddHitAreaModel(new CGHitAreaModel());
  CallLog log;
  component.AddMover(new CNoteMover("m", &log));
  component.AddDrawer(new CNoteDrawer(&log));
  // Cleared beforehand, so that the final IsExist() of 1 shows a reset by Release and not just the
  // starting value.
  component.SetExist(0);
  EXPECT_EQ(component.Release(), 1);
  EXPECT_EQ(nDeleted, 1);
  EXPECT_EQ(deleted, CallLog{"slave"});
  EXPECT_EQ(component.GetReplicatorCount(), 0);
  EXPECT_EQ(component.GetMoverCount(), 0);
  EXPECT_EQ(component.GetDrawerCount(), 0);
  EXPECT_EQ(component.GetHitAreaModelCount(), 0);
  EXPECT_EQ(component.IsExist(), 1);
}

TEST_F(ComponentTest, AddSlaveGivesTheChildTheOwnersCategoryAndStage) {
  CTestStage stage;
  CProbe* pOwner = new CProbe("owner", nullptr);
  // This must precede AddSlave: the child takes category 9 and the stage from its owner at the
  // moment it is added.
  stage.Request(9, pOwner);
  CProbe* pChild = new CProbe("child", nullptr);
  // The result 0 is the index of the first slave, and the argument 1 comes back as the child's
  // relative flag.
  EXPECT_EQ(pOwner->AddSlave(pChild, 1), 0);
  EXPECT_EQ(pChild->GetMoveCategory(), 9);
  EXPECT_EQ(pChild->GetStage(), &stage);
  EXPECT_EQ(pChild->IsRelativeToParent(), 1);
}

TEST_F(ComponentTest, DrawersDrawInOrderAndHitBoxesOnlyOnLayer29WithTheSwitch) {
  CallLog log;
  CTightProbe component;
  component.AddDrawer(new CNoteDrawer(&log));
  component.AddDrawer(new CNoteDrawer(&log));
  // The switch is global state. Layer 13 shows that it is not enough by itself, and the last draw
  // shows that layer 29 is not enough either.
  g_DrawHitArea = 1;
  EXPECT_EQ(component.DrawByDrawers(16, 1.0f, 13), 1);
  EXPECT_EQ(component.m_nHitAreaDraws, 0);
  EXPECT_EQ(component.DrawByDrawers(16, 1.0f, 29), 1);
  EXPECT_EQ(component.m_nHitAreaDraws, 1);
  // Turning the switch off also keeps it from carrying over into later tests.
  g_DrawHitArea = 0;
  EXPECT_EQ(component.DrawByDrawers(16, 1.0f, 29), 1);
  EXPECT_EQ(component.m_nHitAreaDraws, 1);
  // Two drawers times three draws give six entries: the switch affects the hit boxes only, not the
  // drawers.
  EXPECT_EQ(log, (CallLog{"draw13", "draw13", "draw29", "draw29", "draw29", "draw29"}));
}

TEST_F(ComponentTest, TheFirstFailingDrawerEndsTheDraw) {
  CallLog log;
  CProbe component("c", nullptr);
  component.AddDrawer(new CNoteDrawer(&log, 0));
  component.AddDrawer(new CNoteDrawer(&log));
  EXPECT_EQ(component.DrawByDrawers(16, 1.0f, 3), 0);
  EXPECT_EQ(log, CallLog{"draw3"});
}

TEST_F(ComponentTest, TheHitExchangeOfPlainComponentsHasNoEffect) {
  CProbe attacker("a", nullptr);
  CProbe target("t", nullptr);
  EXPECT_EQ(attacker.DoAffect(&target), 1);
  EXPECT_EQ(attacker.DoAffect(nullptr), 0);
  target.SetExist(0);
  // A dead target counts as success with nothing done; a null target fails as long as the attacker
  // is alive.
  EXPECT_EQ(attacker.DoAffect(&target), 1);
  attacker.SetExist(0);
  EXPECT_EQ(attacker.DoAffect(nullptr), 1);  // dead: nothing checked
  CProbe live("l", nullptr);
  EXPECT_EQ(live.DoEffect(nullptr, nullptr), 0);
  EXPECT_EQ(live.DoReflect(nullptr, nullptr), 0);
  // Three lines only: the calls on dead components write nothing.
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::DoAffect : ターゲットが NULL です。\n"
            "[error] CGComponent::DoEffect : 影響元コンポーネントが NULL です。\n"
            "[error] CGComponent::DoReflect : 反映元コンポーネントが NULL です。\n");
}

TEST_F(ComponentTest, AFailingRecordInTheExchangeWritesTheChainOfLines) {
  CProbe target("t", nullptr);
  CProbe source("s", nullptr);
  CGComSetList list(10);
  // Axis 6 lies just past the valid range 0 to 5, so the record is well formed but fails when it
  // is carried out.
  list.AddOwned(CreateComSet_SetPos(6, CGRandomFloat(1, 0, 0)));
  // The source is a real component, so the failure comes from the record and not from the null
  // check. DoEffect adds two lines of its own.
  EXPECT_EQ(target.DoEffect(&source, &list), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::SetPos : 値の設定に失敗しました。\n"
            "[error] CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n"
            "[error] CGComponent::DoEffect : 影響を受ける処理でエラーが発生しました。\n"
            "[error] CGComponent::DoEffect : 影響を受ける処理でエラーが返りました。\n");
}

TEST_F(ComponentTest, TakeInCoordinateCopiesAndRefusesNull) {
  CProbe component("c", nullptr);
  CGCoordinate coord;
  coord.SetPos(1, 2, 3);
  coord.SetVel(0, 4.0f);
  coord.SetAlpha(0.5f);
  coord.SetCoordType(CGCoordinate::XYPOLAR);
  // The values are read back through the component, covering position, velocity, alpha and
  // coordinate type.
  EXPECT_EQ(component.TakeInCoordinate(&coord), 1);
  EXPECT_EQ(component.GetPos(2), 3.0f);
  EXPECT_EQ(component.GetVel(0), 4.0f);
  EXPECT_EQ(component.GetAlpha(), 0.5f);
  EXPECT_EQ(component.GetCoordinate()->GetCoordType(), CGCoordinate::XYPOLAR);
  EXPECT_EQ(component.TakeInCoordinate(nullptr), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGComponent::TakeInCoordinate : pCoord に NULL が指定されました。\n");
}

TEST_F(ComponentTest, DebugInfoNeedsItsFlagAndAStage) {
  CProbe component("c", nullptr);
  // With the flag off the call succeeds without looking for a stage, which is why no line is
  // logged for it.
  EXPECT_EQ(component.DrawDebugInfo(0, 0), 1);
  component.SetDebugInfo(1);
  EXPECT_EQ(component.DrawDebugInfo(0, 0), 0);
  CTestStage stage;
  component.SetStage(&stage);
  // With a stage present the next requirement fails instead: no font index can be obtained.
  EXPECT_EQ(component.DrawDebugInfo(0, 0), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::DrawDebugInfo : ステージを取得できませんでした。\n"
            "[error] CGComponent::DrawDebugInfo : フォントのインデックス番号を取得できませんでした。\n");
}

TEST_F(ComponentTest, DistanceAndAngle) {
  CProbe a("a", nullptr);
  CProbe b("b", nullptr);
  b.SetPos(3, 4, 0);
  // The offsets 3 and 4 give 5. Below, a target straight along +y gives a quarter turn, about
  // 1.5708.
  EXPECT_EQ(a.GetDistance(&b), 5.0f);
  b.SetPos(0, 10, 0);
  EXPECT_NEAR(a.GetAngleTo(&b), 1.5707963f, 1e-6);
}

}  // namespace

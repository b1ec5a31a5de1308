/*
 * Lets an owner component in a stage fire replicators and checks what units come out, when, where
 * and with which alpha, heading and sound. The stage moves its categories in ascending order; the
 * owner's move runs its replicators, which build units through the stage and request them into
 * their target category or hang them on the owner as slaves. A unit whose category has already had
 * its turn is moved inside the request itself. A replicator that has finished or failed is deleted
 * by the owner, whose own move still succeeds. The property and wave managers are shared by all
 * tests, so the fixtures set them up anew.
 */
#include "framework/motion/CGReplicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../media/WaveFiles.h"
#include "StageTestSupport.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/components/CGCmpEneShot.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGComSet.h"
#include "framework/motion/CGEneShotReplicator.h"
#include "framework/motion/CGEnemyReplicator.h"
#include "media/CGWaveManager.h"

namespace {

class ReplicatorTest : public CStageTest {
 protected:
  // The motion properties must be read before a replicator fires, because the names it is given,
  // such as Mote, are looked up in the property manager at that point.
  void SetUp() override {
    CStageTest::SetUp();
    ASSERT_EQ(ReadMotionProps(), 1);
  }
  // An owner in category 9 at the given place, carrying a shot replicator of motes.
  CGEneShotReplicator* Owner(float fX, float fAlpha) {
    m_pOwner = new CGCmpScript();
    m_pOwner->SetPos(fX, 0, 0);
    m_pOwner->SetAlpha(fAlpha);
    EXPECT_EQ(m_stage.Request(9, m_pOwner), 1);
    auto* pReplicator = new CGEneShotReplicator();
    // Initialize comes before the setters because it wipes the counts, the property name and the
    // slave and target settings.
    pReplicator->Initialize();
    pReplicator->SetMoveCategory(10);
    pReplicator->SetPropName("Mote");
    // An index of -2 keeps the firings silent; -1 would look for a sound by its name.
    pReplicator->SetWavIndex(-2);
    // The answer is the index of the entry taken, which is 0 for the owner's first replicator.
    EXPECT_EQ(m_pOwner->AddReplicator(pReplicator), 0);
    return pReplicator;
  }
  // The units of category 10 in the order they were requested.
  std::vector<CGComponent*> Units() const {
    std::vector<CGComponent*> units;
    for (CGComponent* p = m_stage.GetMoveCategory(10)->GetHead(); p; p = p->GetNextInCategory()) units.push_back(p);
    return units;
  }

  CTestStage m_stage;
  CGCmpScript* m_pOwner = nullptr;
};

struct FiringCase {
  const char* name;
  int nRepeat, nInterval, nUnits;
  float fBaseX, fUnitStepX, fFireStepX;
  float fBaseAlpha, fFireStepAlpha;
  float fOwnerX, fOwnerAlpha;
  int nFrames;
  // Each unit: the frame (from 1) it was made in, its x and its alpha.
  struct Unit {
    int nFrame;
    float fX;
    float fAlpha;
  };
  std::vector<Unit> units;
  // The frame after which the replicator is gone.
  int nDeletedAfter;
};

// An owner at 100 with a fire step of 5 and an interval of 10 makes units at 100, 105 and 110 in
// frames 1, 11 and 21. The replicator goes after frame 30, since the last interval is waited out
// too. An interval or a repeat of 0 gives one firing and ends in frame 1. Unit steps count from
// the base offset: 100 - 10 + 10 * i gives 90, 100 and 110.
const FiringCase kFiringCases[] = {
    {"Repeat3Interval10", 3, 10, 1, 0, 0, 5, 0, 0, 100, 1, 35, {{1, 100, 1}, {11, 105, 1}, {21, 110, 1}}, 30},
    {"Repeat5Interval0FiresOnce", 5, 0, 2, 0, 0, 5, 0, 0, 0, 1, 5, {{1, 0, 1}, {1, 0, 1}}, 1},
    {"Repeat0FiresOnce", 0, 5, 1, 0, 0, 0, 0, 0, 0, 1, 5, {{1, 0, 1}}, 1},
    {"UnitStepsFromABaseOffset", 1, 1, 3, -10, 10, 0, 0, 0, 100, 1, 2, {{1, 90, 1}, {1, 100, 1}, {1, 110, 1}}, 1},
    {"BaseAlphaAddsToTheOwnersClamped", 1, 1, 1, 0, 0, 0, 0.5f, 0, 0, 1, 1, {{1, 0, 1}}, 1},
    // A fire-step alpha of -0.2 is stored as 0 and does not fade later firings.
    {"NegativeFireStepAlphaIsZero", 2, 1, 1, 0, 0, 0, 0.5f, -0.2f, 0, 0.25f, 3, {{1, 0, 0.75f}, {2, 0, 0.75f}}, 2},
};

class FiringTest : public ReplicatorTest, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(FiringTest, UnitsAppearInTheirFramesAtTheirPlaces) {
  const FiringCase& c = GetParam();
  CGEneShotReplicator* pReplicator = Owner(c.fOwnerX, c.fOwnerAlpha);
  pReplicator->SetCounts(c.nRepeat, c.nInterval, c.nUnits);
  pReplicator->SetBasePos(c.fBaseX, 0, 0, 0, 0, 0);
  // An initialized replicator has a base alpha of 1, which would hide the alpha cases behind the
  // clamp, so each case sets its own.
  pReplicator->SetBaseAlpha(c.fBaseAlpha);
  pReplicator->SetUnitStepPos(c.fUnitStepX, 0, 0, 0, 0, 0);
  pReplicator->SetUnitStepAlpha(0);
  pReplicator->SetFireStepPos(c.fFireStepX, 0, 0, 0, 0, 0);
  pReplicator->SetFireStepAlpha(c.fFireStepAlpha);
  // The setter itself stores 0 for the negative value. If -0.2 were kept, the second unit of that
  // case would have an alpha of 0.55 and not 0.75.
  if (c.fFireStepAlpha < 0) {
    EXPECT_EQ(pReplicator->GetFireStep()->GetAlpha(), 0.0f);
  }
  int nGoneAfter = -1;
  for (int nFrame = 1; nFrame <= c.nFrames; nFrame++) {
    ASSERT_EQ(m_stage.Move(16), 1);
    // Only the first frame with an empty entry is noted; -1 remains if the replicator outlives the
    // run.
    if (nGoneAfter == -1 && m_pOwner->GetReplicator(0) == nullptr) nGoneAfter = nFrame;
  }
  EXPECT_EQ(nGoneAfter, c.nDeletedAfter);
  const std::vector<CGComponent*> units = Units();
  ASSERT_EQ(units.size(), c.units.size());
  for (size_t i = 0; i < units.size(); i++) {
    SCOPED_TRACE(i);
    // Made in frame k and moved in it (category 10 follows 9), then in every later one.
    EXPECT_EQ(units[i]->GetFrameCount(), c.nFrames - c.units[i].nFrame + 1);
    // The units have moved up to 35 times by now, so this holds only while the mote's own motion
    // leaves X and alpha alone.
    EXPECT_EQ(units[i]->GetPos(0), c.units[i].fX);
    EXPECT_EQ(units[i]->GetAlpha(), c.units[i].fAlpha);
    EXPECT_NE(dynamic_cast<CGCmpEneShot*>(units[i]), nullptr);
  }
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Replicator, FiringTest, ::testing::ValuesIn(kFiringCases),
                         [](const ::testing::TestParamInfo<FiringCase>& info) { return info.param.name; });

TEST_F(ReplicatorTest, AFinishedReplicatorsEntryIsReusedByTheNextOne) {
  CGEneShotReplicator* pFirst = Owner(0, 1);
  pFirst->SetCounts(1, 1, 1);
  ASSERT_EQ(m_stage.Move(16), 1);
  ASSERT_EQ(m_pOwner->GetReplicator(0), nullptr);
  auto* pNext = new CGEneShotReplicator();
  // A finished replicator leaves an empty entry behind. The next one takes index 0 again and the
  // count stays at 1, so the list does not grow with every replicator fired.
  EXPECT_EQ(m_pOwner->AddReplicator(pNext), 0);
  EXPECT_EQ(m_pOwner->GetReplicatorCount(), 1);
}

// A player that climbs 10 a frame in category 1, which moves before the owner's category 9.
class AimTest : public ReplicatorTest {
 protected:
  // The player has already moved when the owner fires, so it stands at Y 10, 20 and 30 for the
  // three firings. The heading is element 1 of the velocity, and the fire step adds 0.25 to it
  // from one firing to the next.
  CGEneShotReplicator* Aimed(int nMode) {
    m_pPlayer = new CProbe("player", nullptr);
    m_pPlayer->SetPos(100, 0, 0);
    m_pPlayer->m_onMove = [](CProbe* p) { return p->AddPos(1, 10.0f); };
    m_stage.Request(1, m_pPlayer);
    CGEneShotReplicator* pReplicator = Owner(0, 1);
    pReplicator->SetCounts(3, 1, 1);
    pReplicator->SetTargetMode(nMode);
    pReplicator->SetFireStepVel(0, 0.25f, 0, 0, 0, 0);
    return pReplicator;
  }
  CProbe* m_pPlayer = nullptr;
};

TEST_F(AimTest, ModeOneKeepsTheFirstHeadingPlusTheFireStep) {
  Aimed(1);
  for (int i = 0; i < 3; i++) ASSERT_EQ(m_stage.Move(16), 1);
  const std::vector<CGComponent*> units = Units();
  ASSERT_EQ(units.size(), 3u);
  // The player is at (100, 10) for the first firing, which gives a heading of about 0.1. The later
  // units get 0.35 and 0.6 although the player has climbed on.
  const float fFirst = std::atan2(10.0f, 100.0f);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(units[i]->GetVel(1), fFirst + 0.25f * i, 1e-6) << i;
}

// The heading is taken anew each time, and the fire step still comes on top: the second unit gets
// atan2(20, 100) + 0.25.
TEST_F(AimTest, ModeTwoAimsAtEveryFiring) {
  Aimed(2);
  for (int i = 0; i < 3; i++) ASSERT_EQ(m_stage.Move(16), 1);
  const std::vector<CGComponent*> units = Units();
  ASSERT_EQ(units.size(), 3u);
  for (int i = 0; i < 3; i++)
    EXPECT_NEAR(units[i]->GetVel(1), std::atan2(10.0f * (i + 1), 100.0f) + 0.25f * i, 1e-6) << i;
}

TEST_F(AimTest, WithoutAPlayerNothingIsAimed) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetTargetMode(2);
  // The target mode alone does not make a replicator aim. With no player in the stage this answers
  // 0, and the unit keeps a heading of 0.
  EXPECT_EQ(pReplicator->IsAiming(&m_stage), 0);
  ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_EQ(Units()[0]->GetVel(1), 0.0f);
}

TEST_F(ReplicatorTest, RelativeSlavesKeepTheBasePlaceAndFollowTheOwnersMatrix) {
  CGEneShotReplicator* pReplicator = Owner(100, 1);
  m_pOwner->SetPos(100, 50, 0, 0, 0, 1.5707964f);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetBasePos(10, 0, 0, 0, 0, 0);
  pReplicator->SetSlave(1);
  pReplicator->SetSlaveRelative(1);
  ASSERT_EQ(m_stage.Move(16), 1);
  ASSERT_EQ(m_stage.Move(16), 1);
  // Slaves are not linked into category 10. They hang in the owner's slave list and report the
  // owner's category, 9.
  EXPECT_TRUE(Units().empty());
  ASSERT_EQ(m_pOwner->GetSlaves()->GetCount(), 1);
  CGComponent* pSlave = m_pOwner->GetSlaves()->GetAt(0);
  EXPECT_EQ(pSlave->GetMoveCategory(), 9);
  EXPECT_EQ(pSlave->GetStage(), &m_stage);
  // The slave's own position stays the base offset; the owner's place enters only through its
  // matrix. The owner at (100, 50) is turned a quarter circle, so the offset (10, 0) becomes (0,
  // 10) and the global place is (100, 60).
  EXPECT_EQ(pSlave->GetPos(0), 10.0f);
  EXPECT_NEAR(pSlave->GetGlobalPos(0), 100.0f, 1e-4);
  EXPECT_NEAR(pSlave->GetGlobalPos(1), 60.0f, 1e-4);
  // The owner moves: the slave follows on the next frame.
  m_pOwner->SetPos(1, 80.0f);
  ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_NEAR(pSlave->GetGlobalPos(0), 100.0f, 1e-4);
  EXPECT_NEAR(pSlave->GetGlobalPos(1), 90.0f, 1e-4);
}

TEST_F(ReplicatorTest, SlavesThatAreNotRelativeArePlacedFromTheOwner) {
  CGEneShotReplicator* pReplicator = Owner(100, 1);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetBasePos(10, 0, 0, 0, 0, 0);
  pReplicator->SetSlave(1);
  pReplicator->SetSlaveRelative(0);
  ASSERT_EQ(m_stage.Move(16), 1);
  ASSERT_EQ(m_pOwner->GetSlaves()->GetCount(), 1);
  // Without the relative flag the owner's place is added once, when the slave is built: 100 + 10.
  // It is still held in the slave list.
  EXPECT_EQ(m_pOwner->GetSlaves()->GetAt(0)->GetPos(0), 110.0f);
  EXPECT_EQ(m_pOwner->GetSlaves()->GetAt(0)->IsRelativeToParent(), 0);
}

TEST_F(ReplicatorTest, AnEnemyReplicatedByPropCodeCarriesNoItem) {
  m_pOwner = new CGCmpScript();
  m_stage.Request(12, m_pOwner);
  auto* pReplicator = new CGEnemyReplicator();
  pReplicator->Initialize();
  pReplicator->SetMoveCategory(9);
  pReplicator->SetCounts(1, 1, 1);
  // The property is chosen by its code here, and no name is set; a replicator needs one of the
  // two.
  pReplicator->SetPropCode(CGPropManager::GetInstance()->GetPropIndex("Mote"));
  pReplicator->SetWavIndex(-2);
  m_pOwner->AddReplicator(pReplicator);
  ASSERT_EQ(m_stage.Move(16), 1);
  auto* pEnemy = dynamic_cast<CGCmpEnemy*>(m_stage.GetMoveCategory(9)->GetHead());
  ASSERT_NE(pEnemy, nullptr);
  EXPECT_EQ(pEnemy->GetItemCode(), -1);
  EXPECT_EQ(pEnemy->GetShield(), 1);
  // Requested from category 12 into 9: moved at once, then not again in that frame.
  EXPECT_EQ(pEnemy->GetFrameCount(), 1);
}

TEST_F(ReplicatorTest, AReplicatorWithoutPropertyFailsAndIsDeletedWithTwoLines) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetPropName("");
  ASSERT_EQ(m_stage.Move(16), 1);
  // The failure stays with the replicator: the owner deletes it and the stage's move still answers
  // 1.
  EXPECT_EQ(m_pOwner->GetReplicator(0), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGEneShotReplicator : 特性コード・特性名称が設定されていません。\n"
            "[error] CGComponent::ProcessReplicators : レプリケーション処理中にエラーが発生しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケータを削除します。\n");
}

// A unit whose first, immediate move fails: the stage unlinks it and the replicator deletes it
// once; the owner deletes the replicator and goes on.
TEST_F(ReplicatorTest, AUnitWhoseImmediateMoveFailsIsUnlinkedAndDeletedOnce) {
  CGMTCData* pChart = nullptr;
  AddChartProp("Broken", &pChart);
  // The record sits in the Initialize list, so the unit is built without trouble and fails on its
  // first step, as there is no axis 6.
  pChart->AddEventComSet(CGMTCFrameSpec::EVENT_INITIALIZE, CreateComSet_SetPos(6, CGRandomFloat(1, 0, 0)));
  CGPropManager::GetInstance()->NameResolve();
  m_pOwner = new CGCmpScript();
  // Category 11 moves after 10, so the unit has missed its turn and is moved inside the request.
  // That is what lets the replicator see the failure.
  m_stage.Request(11, m_pOwner);
  auto* pReplicator = new CGEneShotReplicator();
  pReplicator->Initialize();
  pReplicator->SetMoveCategory(10);
  // Two units are asked for, but the log shows one failed request: the first failure ends the
  // firing.
  pReplicator->SetCounts(1, 1, 2);
  pReplicator->SetPropName("Broken");
  pReplicator->SetWavIndex(-2);
  m_pOwner->AddReplicator(pReplicator);
  ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_EQ(m_stage.Count(10), 0);
  EXPECT_EQ(m_pOwner->GetReplicator(0), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::SetPos : 値の設定に失敗しました。\n"
            "[error] CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n"
            "[error] CGEneShotReplicator::ExecReplication : リクエストに失敗しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケーション処理中にエラーが発生しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケータを削除します。\n");
  // Another move and a sweep would run into the deleted unit if a category still linked to it.
  ASSERT_EQ(m_stage.Move(16), 1);
  ASSERT_EQ(m_stage.RemoveDeadComponents(), 1);
}

// A stage whose shot builder gives out after a number of units.
class CRationedStage : public CTestStage {
 public:
  CGComponent* BuildEneShot(CGReplicatorSheet* pSheet, int bByName) override {
    // The count drops on every call, so after the first unit all further requests get null.
    if (m_nLeft-- <= 0) return nullptr;
    return CTestStage::BuildEneShot(pSheet, bByName);
  }
  int m_nLeft = 1;
};

TEST_F(ReplicatorTest, UnitsBuiltBeforeAFailureStayInTheStage) {
  CRationedStage stage;
  m_pOwner = new CGCmpScript();
  stage.Request(9, m_pOwner);
  auto* pReplicator = new CGEneShotReplicator();
  pReplicator->Initialize();
  pReplicator->SetMoveCategory(10);
  pReplicator->SetCounts(1, 1, 3);
  pReplicator->SetPropName("Mote");
  m_pOwner->AddReplicator(pReplicator);
  ASSERT_EQ(stage.Move(16), 1);
  // Three units were asked for. The first is in the stage, the second fails, and the third is not
  // tried. The unit already requested is not taken back.
  EXPECT_EQ(stage.Count(10), 1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGEneShotReplicator::ExecReplication : コンポーネントの構築に失敗しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケーション処理中にエラーが発生しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケータを削除します。\n");
}

// A shot whose first move clears the whole stage, while its replicator is still firing.
class CClearingShot : public CGCmpEneShot {
 public:
  // The shot destroys its own category along with the rest and then goes on in its base class, so
  // the stage must only mark components while it is moving and delete them later.
  int Move(DWORD dwElapsed, float fTimeScale) override {
    if (GetStage()) GetStage()->DestroyMoveCategory(-1);
    return CGCmpEneShot::Move(dwElapsed, fTimeScale);
  }
};

class CClearingStage : public CTestStage {
 public:
  CGCmpEneShot* NewEneShot() override {
    auto* pShot = new CClearingShot();
    pShot->Initialize();
    return pShot;
  }
};

TEST_F(ReplicatorTest, AStageClearedWhileAReplicatorFiresIsSweptAfterTheFrame) {
  CClearingStage stage;
  m_pOwner = new CGCmpScript();
  // The owner sits in a later category than its shots, so each shot moves, and clears the stage,
  // while the replicator's loop over the units is still running.
  stage.Request(11, m_pOwner);
  stage.Request(3, new CGCmpScript());
  auto* pReplicator = new CGEneShotReplicator();
  pReplicator->Initialize();
  pReplicator->SetMoveCategory(10);
  pReplicator->SetCounts(2, 1, 3);
  pReplicator->SetPropName("Mote");
  m_pOwner->AddReplicator(pReplicator);
  ASSERT_EQ(stage.Move(16), 1);
  // Every unit was built, requested and moved at once; nothing was deleted mid-frame.
  EXPECT_EQ(stage.Count(10), 3);
  // The owner is marked dead but can still be read, because the memory goes only in
  // RemoveDeadComponents. The drawing in between has to cope with dead components.
  EXPECT_EQ(m_pOwner->IsExist(), 0);
  ASSERT_EQ(stage.DrawQueue(), 1);
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  for (int n = 0; n < CGStage::MOVE_CATEGORY_COUNT; n++) EXPECT_EQ(stage.Count(n), 0) << n;
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ReplicatorTest, AnUnregisteredPropertyNameFailsTheBuild) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetPropName("Nobody");
  ASSERT_EQ(m_stage.Move(16), 1);
  // The failure passes through the manager, the stage, the replicator and the owner, and each adds
  // its own lines in that order.
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetProp : 特性 Nobody は登録されていません。\n"
            "[error] CGStage::BuildEneShot : Prop を取得できませんでした。\n"
            "[error] CGEneShotReplicator::ExecReplication : コンポーネントの構築に失敗しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケーション処理中にエラーが発生しました。\n"
            "[error] CGComponent::ProcessReplicators : レプリケータを削除します。\n");
}

TEST_F(ReplicatorTest, WithoutAStageNothingFires) {
  CGCmpScript owner;
  auto* pReplicator = new CGEneShotReplicator();
  pReplicator->Initialize();
  pReplicator->SetCounts(1, 1, 1);
  owner.AddReplicator(pReplicator);
  // The owner belongs to no stage, so its move succeeds without running the replicator, which
  // stays in place. Calling ExecReplication directly with a null stage is refused and logged.
  EXPECT_EQ(owner.Move(16, 1.0f), 1);
  EXPECT_EQ(owner.GetReplicator(0), pReplicator);
  EXPECT_EQ(pReplicator->ExecReplication(nullptr, &owner, 9, 16, 1.0f, 0), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGEnemyReplicator : ステージにNULLが指定されました。\n");
}

TEST_F(ReplicatorTest, ReleaseKeepsPropCodeSoundAndCategory) {
  CGEneShotReplicator replicator;
  replicator.SetPropCode(3);
  replicator.SetWavIndex(4);
  replicator.SetMoveCategory(10);
  replicator.SetCounts(2, 3, 4);
  replicator.SetPropName("Mote");
  replicator.SetSlave(1);
  replicator.SetSlaveRelative(0);
  replicator.SetTargetMode(2);
  // Everything is set before this call to show what it clears. Code, sound index and category
  // survive, so a reused replicator keeps them unless they are set again, while the slave flags,
  // the target mode and the counts return to their defaults.
  EXPECT_EQ(replicator.Initialize(), 1);
  EXPECT_EQ(replicator.GetPropCode(), 3);
  EXPECT_EQ(replicator.GetWavIndex(), 4);
  EXPECT_EQ(replicator.GetMoveCategory(), 10);
  EXPECT_EQ(replicator.GetRepeat(), 0);
  EXPECT_EQ(replicator.GetPropName().GetLength(), 0);
  EXPECT_EQ(replicator.GetSlave(), 0);
  EXPECT_EQ(replicator.GetSlaveRelative(), 1);
  EXPECT_EQ(replicator.GetTargetMode(), 0);
  EXPECT_EQ(replicator.GetBase()->GetAlpha(), 1.0f);
}

class ReplicatorSoundTest : public ReplicatorTest {
 protected:
  // The manager gets its window before Initialize, and the sound is added after it. The sound must
  // land on index 0, because a later test relies on index 9 being unused.
  void SetUp() override {
    ReplicatorTest::SetUp();
    m_pManager = CGWaveManager::GetInstance();
    m_pManager->SetWindow(TestWindow());
    ASSERT_EQ(m_pManager->Initialize(16), 1);
    const std::string file = m_folder.Write("shot.wav", PcmWave(1, 22050, 16, "abcdefgh"));
    ASSERT_EQ(m_pManager->AddWav(file.c_str(), "shot", 2), 0);
  }
  // The wave manager is a singleton, so it is released and loses its window here; otherwise later
  // tests would start with this sound still loaded.
  void TearDown() override {
    m_pManager->Release();
    m_pManager->SetWindow(nullptr);
    ReplicatorTest::TearDown();
  }
  CRecordingSound m_sound;
  CGWaveManager* m_pManager = nullptr;
};

TEST_F(ReplicatorSoundTest, AHeldSoundPlaysOncePerFiring) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  // Three firings of two units, two frames apart, fit into the six frames. Three voices and not
  // six show that the sound belongs to the firing, not to the unit.
  pReplicator->SetCounts(3, 2, 2);
  pReplicator->SetWavIndex(-1);
  pReplicator->SetWavName("shot");
  for (int i = 0; i < 6; i++) ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_EQ(m_sound.PlayedVoices().size(), 3u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ReplicatorSoundTest, ASoundTheManagerDoesNotHoldKeepsEveryFiringSilent) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  pReplicator->SetCounts(3, 1, 1);
  pReplicator->SetWavIndex(-1);
  pReplicator->SetWavName("hush");
  for (int i = 0; i < 3; i++) ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_EQ(Units().size(), 3u);
  EXPECT_TRUE(m_sound.PlayedVoices().empty());
  // A name the manager does not hold is taken as silence and leaves no error, unlike an index that
  // cannot be played.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ReplicatorSoundTest, AnIndexThatCannotPlayIsLoggedAndTheFiringStands) {
  CGEneShotReplicator* pReplicator = Owner(0, 1);
  pReplicator->SetCounts(1, 1, 1);
  pReplicator->SetWavIndex(9);
  ASSERT_EQ(m_stage.Move(16), 1);
  EXPECT_EQ(Units().size(), 1u);
  const std::string log = ErrorLog();
  // Only these two lines are looked for, so other lines around them in the log do not matter.
  EXPECT_NE(log.find("[error] CGReplicator::DpPlayWav : 音声の再生に失敗しました。index=9\n"
                     "[error] CGEneShotRepolicator::ExecReplication : 音声の再生に失敗しました。\n"),
            std::string::npos)
      << log;
}

}  // namespace

/*
 * Exercises the scripted component from a single hit up to whole builds by the stage. The first
 * tests make components in code and let DoAffect or a lone Damage record change shield, flash and
 * existence; a stage comes in where queueing or the frame order matters. The build tests first
 * load the shared motion properties, then let the stage turn a property or sheet into a component
 * with its movers, drawers and layers. Failures are checked through the return value and the exact
 * log text, where the innermost call reports first and its callers follow.
 */
#include "framework/components/CGCmpScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StageTestSupport.h"
#include "framework/components/CGCmpEneShot.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponentSheet.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGEneSheet.h"
#include "framework/drawers/CGDrawer.h"
#include "framework/motion/CGMovTimeChart.h"
#include "framework/motion/CGReplicatorSheet.h"

namespace {

// Holds the two helpers that the hit tests, the damage table and the build tests share.
class ScriptTest : public CStageTest {
 protected:
  // The caller owns the result, so it must not be handed to a stage as well: the stage deletes
  // what it holds. Tests that need a component on a stage make it with plain new.
  static std::unique_ptr<CGCmpScript> Script(int nShield, int nPower) {
    auto pScript = std::make_unique<CGCmpScript>();
    pScript->SetShield(nShield);
    pScript->SetPower(nPower);
    return pScript;
  }
  // Runs one Damage record straight on the component, with no attacker, so nothing is sent back
  // and only the receiving side is measured. The record stays owned here and is freed after the
  // call.
  static int Damage(CGCmpScript* pScript, int nAmount) {
    std::unique_ptr<CGComSet> record(CreateComSet_Damage(nAmount));
    return pScript->ExecComSet(record.get());
  }
};

// One DoAffect call settles both directions: the enemy goes from 10 to 10 - 2 = 8, the shot from 4
// to 4 - 3 = 1. A caller that also ran it from the enemy's side would apply the hit twice.
TEST_F(ScriptTest, EachSideOfAHitTakesTheOthersPower) {
  auto pShot = Script(4, 2);
  auto pEnemy = Script(10, 3);
  EXPECT_EQ(pShot->DoAffect(pEnemy.get()), 1);
  EXPECT_EQ(pEnemy->GetShield(), 8);
  EXPECT_EQ(pShot->GetShield(), 1);
  EXPECT_EQ(pEnemy->GetHitFlash(), 1);
  EXPECT_EQ(pShot->GetHitFlash(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// The hit takes the enemy from 5 to 0 and kills it, yet its power of 3 still brings the shot from
// 4 to 1. A second shot meeting the dead enemy keeps its 4, and DoAffect still returns 1, so that
// result does not tell whether anything was hit.
TEST_F(ScriptTest, ADyingTargetStillAnswersButADeadOneIsIgnored) {
  auto pShot = Script(4, 5);
  auto pEnemy = Script(5, 3);
  EXPECT_EQ(pShot->DoAffect(pEnemy.get()), 1);
  EXPECT_EQ(pEnemy->IsExist(), 0);
  EXPECT_EQ(pShot->GetShield(), 1);  // the dying target still answered
  auto pOther = Script(4, 5);
  EXPECT_EQ(pOther->DoAffect(pEnemy.get()), 1);
  EXPECT_EQ(pOther->GetShield(), 4);
}

// Switching attacking off does not shorten the list: it still holds one record, of the empty kind.
// The enemy keeps 10 and does not flash, while its own answer still costs the shot 3 of its 4.
TEST_F(ScriptTest, EnableAttackingOffSendsAnEmptyRecord) {
  auto pShot = Script(4, 2);
  auto pEnemy = Script(10, 3);
  pShot->SetEnableAttacking(0);
  CGComSetList list(10);
  ASSERT_EQ(pShot->CreateEffectComSets(&list), 1);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetAt(0)->GetKind(), COMSET_EMPTY);
  EXPECT_EQ(pShot->DoAffect(pEnemy.get()), 1);
  EXPECT_EQ(pEnemy->GetShield(), 10);
  EXPECT_EQ(pEnemy->GetHitFlash(), 0);
  EXPECT_EQ(pShot->GetShield(), 1);
}

// The switch blocks the damage as a whole: three hits of 100 against a shield of 1 neither lower
// it, destroy the component nor light the flash, and the record still counts as executed.
TEST_F(ScriptTest, EnableDamagingOffKeepsTheShieldWithoutFlash) {
  auto pRock = Script(1, 5);
  pRock->SetEnableDamaging(0);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Damage(pRock.get(), 100), 1);
  EXPECT_EQ(pRock->GetShield(), 1);
  EXPECT_EQ(pRock->IsExist(), 1);
  EXPECT_EQ(pRock->GetHitFlash(), 0);
}

// One Damage record against a fresh component: the shield before, the amount, and the state
// expected afterwards.
struct DamageCase {
  const char* name;
  int nShield;
  int nDamage;
  int nShieldAfter;
  int nDestroyed;
  int nFlash;
};

// The shield stops at 0, so 5 - 7 gives 0 and not -2, and reaching exactly 0 already destroys. The
// flash follows the amount, not the outcome: damage 0 on shield 0 destroys without a flash. A
// negative amount does not heal, so 3 stays 3.
const DamageCase kDamageCases[] = {
    {"ShieldFiveDamageSeven", 5, 7, 0, 1, 1},
    {"ShieldFiveDamageFive", 5, 5, 0, 1, 1},
    {"ShieldFiveDamageFour", 5, 4, 1, 0, 1},
    {"ShieldZeroDamageZero", 0, 0, 0, 1, 0},
    {"ShieldThreeDamageZero", 3, 0, 3, 0, 0},
    {"ShieldThreeNegativeDamage", 3, -4, 3, 0, 0},
    // Made in code, a component keeps shield 0: any Damage destroys it.
    {"MadeInCodeAnyDamage", 0, 1, 0, 1, 1},
    {"DamageNearTheIntRange", 5, 2147483647, 0, 1, 1},
};

class DamageTest : public ScriptTest, public ::testing::WithParamInterface<DamageCase> {};

// Destroyed and existing are checked as opposites: a component whose shield ran out must stop
// existing within the same call.
TEST_P(DamageTest, ShieldDestroyedFlash) {
  const DamageCase& c = GetParam();
  auto pScript = Script(c.nShield, 0);
  EXPECT_EQ(Damage(pScript.get(), c.nDamage), 1);
  EXPECT_EQ(pScript->GetShield(), c.nShieldAfter);
  EXPECT_EQ(pScript->IsDestroyed(), c.nDestroyed);
  EXPECT_EQ(pScript->IsExist(), c.nDestroyed ? 0 : 1);
  EXPECT_EQ(pScript->GetHitFlash(), c.nFlash);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Script, DamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(ScriptTest, ANewComponentHasTheResetValues) {
  CGCmpScript script;
  EXPECT_EQ(script.GetShield(), 0);
  EXPECT_EQ(script.GetItemCode(), -1);
  EXPECT_EQ(script.GetUserCode(), -1);
  EXPECT_EQ(script.GetProp(), nullptr);
  EXPECT_EQ(script.GetDrawLayerCount(), 0);
}

// The result is the layer's index in the component's list. Adding 13 a second time returns its old
// index 0 and leaves the count at 2, so the component is not queued twice on one layer.
TEST_F(ScriptTest, AddDrawLayerKeepsEachLayerOnce) {
  CGCmpScript script;
  EXPECT_EQ(script.AddDrawLayer(13), 0);
  EXPECT_EQ(script.AddDrawLayer(17), 1);
  EXPECT_EQ(script.AddDrawLayer(13), 0);
  EXPECT_EQ(script.GetDrawLayerCount(), 2);
}

// The component queues itself on its own layers, and on layer 29 only while the hit area display
// is on. With 30 layers the highest usable one is 29, so layer 30 makes the whole DrawQueue fail.
TEST_F(ScriptTest, DrawQueueRegistersItsLayersAndTheHitBoxLayer) {
  CTestStage stage;
  auto* pScript = new CGCmpScript();
  pScript->AddDrawLayer(13);
  pScript->AddDrawLayer(17);
  stage.Request(9, pScript);
  ASSERT_EQ(stage.DrawQueue(), 1);
  EXPECT_EQ(stage.GetDrawQueue(13)->size(), 1u);
  EXPECT_EQ(stage.GetDrawQueue(17)->size(), 1u);
  EXPECT_EQ(stage.GetDrawQueue(29)->size(), 0u);
  // The switch is global, so it goes back to 0 right after the pass to keep the hit boxes out of
  // later tests.
  g_DrawHitArea = 1;
  ASSERT_EQ(stage.DrawQueue(), 1);
  g_DrawHitArea = 0;
  EXPECT_EQ(stage.GetDrawQueue(29)->size(), 1u);
  pScript->AddDrawLayer(30);
  EXPECT_EQ(stage.DrawQueue(), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage::RegistDrawQueue : 描画レイヤー数 30 に対し、描画レイヤー 30 が指定されました。\n"
            "[error] CGCmpScript::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
}

// The flash set in a frame's hit checks lasts until the next Move.
TEST_F(ScriptTest, TheHitFlashLastsUntilTheNextMove) {
  CTestStage stage;
  auto* pEnemy = new CGCmpScript();
  pEnemy->SetShield(10);
  stage.Request(9, pEnemy);
  auto pShot = Script(1, 1);
  // The order is that of a frame: move, hit checks, queue, sweep. The flash has to outlive the
  // queueing so that it can be drawn, and the next Move clears it.
  ASSERT_EQ(stage.Move(16), 1);
  pShot->DoAffect(pEnemy);
  EXPECT_EQ(pEnemy->GetHitFlash(), 1);
  ASSERT_EQ(stage.DrawQueue(), 1);
  EXPECT_EQ(pEnemy->GetHitFlash(), 1);
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  ASSERT_EQ(stage.Move(16), 1);
  EXPECT_EQ(pEnemy->GetHitFlash(), 0);
}

// Adds the loaded motion properties and a stage of its own for each test; the tests look up names
// such as Twin, Dart and Mote without adding them.
class ScriptBuildTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ASSERT_EQ(ReadMotionProps(), 1);
  }
  CTestStage m_stage;
};

// Both charts' Destruct lists run in description order in the frame of death, and a replicator
// one of them starts fires at once.
TEST_F(ScriptBuildTest, DestructListsRunInDescriptionOrderInTheFrameOfDeath) {
  // The build takes shield 5, power 3 and two movers from the property. The hit area model must be
  // a different object from the property's, so that components built from one property do not
  // share it.
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGComponent* pBuilt = m_stage.BuildComponent(pManager->GetProp("Twin"), 1);
  ASSERT_NE(pBuilt, nullptr);
  auto* pTwin = static_cast<CGCmpScript*>(pBuilt);
  EXPECT_EQ(pTwin->GetMoverCount(), 2);
  EXPECT_EQ(pTwin->GetShield(), 5);
  EXPECT_EQ(pTwin->GetPower(), 3);
  ASSERT_EQ(pTwin->GetHitAreaModelCount(), 1);
  EXPECT_NE(pTwin->GetHitAreaModel(0), pManager->GetProp("Twin")->GetHitAreaModel(0));
  // Starting at 50 makes the order visible: SetPos 1 and then AddPos 10 end at 11, whereas the
  // reverse would pass through 60 and end at 1.
  pTwin->SetPos(50, 0, 0);
  ASSERT_EQ(m_stage.Request(9, pTwin), 1);
  ASSERT_EQ(m_stage.Move(16), 1);
  // The frame's hit checks kill it; the stage's evaluation runs the lists.
  auto pShot = Script(1, 9);
  // Power 9 against shield 5 kills the component, but its lists wait for EvaluateMoveResults,
  // which must therefore run before the sweep removes it.
  pShot->DoAffect(pTwin);
  ASSERT_EQ(pTwin->IsExist(), 0);
  ASSERT_EQ(m_stage.EvaluateMoveResults(), 1);
  EXPECT_EQ(pTwin->GetPos(0), 11.0f);  // SetPos 1, then AddPos 10
  ASSERT_EQ(m_stage.Count(10), 2);
  // The pellet starts from the position the lists left behind, 11, and has already made its first
  // step of 2.
  CGComponent* pPellet = m_stage.GetMoveCategory(10)->GetHead();
  EXPECT_EQ(pPellet->GetFrameCount(), 1);  // moved on the spot
  EXPECT_NEAR(pPellet->GetPos(0), 11.0f + 2.0f, 1e-5);
  EXPECT_EQ(ErrorLog(), "");
  // The sweep takes the dead component out of category 9, while the two pellets it fired live on
  // in category 10.
  ASSERT_EQ(m_stage.RemoveDeadComponents(), 1);
  EXPECT_EQ(m_stage.Count(9), 0);
  EXPECT_EQ(m_stage.Count(10), 2);
}

// A component given fewer movers than its property names: the event is checked against the list.
TEST_F(ScriptBuildTest, OnCustomEventChecksTheMoverIndex) {
  // The property names two movers but only the first is added. Its list still runs and sets x to
  // 1, the missing index 1 is logged, and the event returns 1 all the same.
  CGCmpScript twin;
  twin.SetProp(CGPropManager::GetInstance()->GetProp("Twin"));
  auto* pOnly = new CGMovTimeChart();
  pOnly->SetMTCData(CGPropManager::GetInstance()->GetMTCData("TwinLeft"));
  twin.AddMover(pOnly);
  EXPECT_EQ(twin.OnCustomEvent(CGCmpScript::EVENT_DESTRUCT), 1);
  EXPECT_EQ(twin.GetPos(0), 1.0f);
  EXPECT_EQ(ErrorLog(),
            "[error] CGCmpScript::OnCustomEvent : イベントID[1]について、[1]個目のMoverが存在しません。\n");
}

TEST_F(ScriptBuildTest, AFailingEventListIsLoggedAndTheOthersRun) {
  CGMTCData* pChart = nullptr;
  const int nProp = AddChartProp("Fragile", &pChart);
  // Axis 6 lies past the last one, 5, so this SetPos fails when the list runs. The second mover's
  // AddPos still executes, taking x from 0 to 10.
  pChart->AddEventComSet(CGMTCFrameSpec::EVENT_DESTRUCT, CreateComSet_SetPos(6, CGRandomFloat(0, 0, 0)));
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->AddMoverDesc(nProp, "TwinRight");
  // Names have to be resolved after the last description is added, since the build below passes 0
  // and so does not look things up by name.
  ASSERT_EQ(pManager->NameResolve(), 1);
  CGComponent* pBuilt = m_stage.BuildComponent(pManager->GetPropByIndex(nProp), 0);
  ASSERT_NE(pBuilt, nullptr);
  m_stage.Request(9, pBuilt);
  auto* pScript = static_cast<CGCmpScript*>(pBuilt);
  EXPECT_EQ(pScript->OnCustomEvent(CGCmpScript::EVENT_DESTRUCT), 1);
  EXPECT_EQ(pScript->GetPos(0), 10.0f);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::SetPos : 値の設定に失敗しました。\n"
            "[error] CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n"
            "[error] CGCmpScript::OnCustomEvent : イベントID[1]について、[0]個目のMoverで処理に失敗しました。\n");
}

TEST_F(ScriptBuildTest, WithoutAPropAnEventDoesNothing) {
  CGCmpScript script;
  EXPECT_EQ(script.OnCustomEvent(CGCmpScript::EVENT_DESTRUCT), 1);
}

// The mover description itself exists; only the chart it names does not. The build then gives up
// on the whole component and returns null instead of one without its mover, with a log line from
// each level.
TEST_F(ScriptBuildTest, AMoverWhoseChartWasNeverRegisteredIsRefusedAtTheBuild) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  const int nProp = pManager->AddProp("Lost");
  pManager->GetPropByIndex(nProp)->SetType(CGProp::SCRIPT);
  pManager->GetMoverDescByIndex(pManager->AddMoverDesc("LostPath"))->ConfigureTimeChart("NoSuchChart");
  pManager->AddMoverDesc(nProp, "LostPath");
  CGReplicatorSheet sheet;
  sheet.SetPropName("Lost");
  EXPECT_EQ(m_stage.BuildEneShot(&sheet, 1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetMTCData : MTCData NoSuchChart は登録されていません。\n"
            "[error]  CGStage::ConfigureMover : TimeChartMoverのConfigureに失敗しました。\n"
            "[error] CGStage::ConfigureMovers : Mover構築に失敗しました。\n"
            "[error] CGStage::ConfigureProp : Moverの構築に失敗しました。\n");
}

// By name, the item name wins over the item code: Mote's property index is stored and 42 is
// ignored. By code, the property comes from the sheet's property code and 42 is taken as it
// stands.
TEST_F(ScriptBuildTest, EnemiesAndShotsTakeInTheSheet) {
  CGReplicatorSheet sheet;
  sheet.SetPropName("Dart");
  sheet.GetCoordinate()->SetPos(5, 6, 7);
  sheet.GetCoordinate()->SetVel(0, 2.0f);
  sheet.SetItemName("Mote");
  sheet.SetItemCode(42);
  std::unique_ptr<CGComponent> pEnemy(m_stage.BuildEnemy(&sheet, 1));
  ASSERT_NE(dynamic_cast<CGCmpEnemy*>(pEnemy.get()), nullptr);
  EXPECT_EQ(pEnemy->GetPos(1), 6.0f);
  EXPECT_EQ(pEnemy->GetVel(0), 2.0f);
  EXPECT_EQ(static_cast<CGCmpEnemy*>(pEnemy.get())->GetItemCode(),
            CGPropManager::GetInstance()->GetPropIndex("Mote"));
  EXPECT_EQ(static_cast<CGCmpEnemy*>(pEnemy.get())->GetScore(), 300);
  sheet.SetPropCode(CGPropManager::GetInstance()->GetPropIndex("Dart"));
  std::unique_ptr<CGComponent> pByCode(m_stage.BuildEnemy(&sheet, 0));
  EXPECT_EQ(static_cast<CGCmpEnemy*>(pByCode.get())->GetItemCode(), 42);
  std::unique_ptr<CGComponent> pShot(m_stage.BuildEneShot(&sheet, 1));
  ASSERT_NE(dynamic_cast<CGCmpEneShot*>(pShot.get()), nullptr);
  EXPECT_EQ(pShot->GetPos(2), 7.0f);
  CGCmpEnemy enemy;
  CGCmpEneShot shot;
  EXPECT_EQ(enemy.TakeInSheetInfo(nullptr, 1), 0);
  EXPECT_EQ(shot.TakeInSheetInfo(nullptr), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGCmpEnemy::TakeInSheetInfo : 指定された Sheet が NULL です。\n"
            "[error] CGCmpEneShot::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
}

// Position and the z rotation, axis 5, come from the sheet. Unlike the replicator sheet above, the
// item code 3 is taken over whether the property is found by name or by code.
TEST_F(ScriptBuildTest, AnEnemyMapSheetPlacesTheEnemyAndGivesItsItem) {
  CGEneSheet sheet;
  ASSERT_EQ(sheet.SetPropName("Dart"), 1);
  sheet.m_nPropCode = CGPropManager::GetInstance()->GetPropIndex("Dart");
  sheet.m_fX = -50;
  sheet.m_fY = 120;
  sheet.m_fRz = 0.5f;
  sheet.m_nItemCode = 3;
  for (int bByName : {1, 0}) {
    SCOPED_TRACE(bByName);
    std::unique_ptr<CGComponent> pBuilt(m_stage.BuildEnemy(&sheet, bByName));
    auto* pEnemy = dynamic_cast<CGCmpEnemy*>(pBuilt.get());
    ASSERT_NE(pEnemy, nullptr);
    EXPECT_EQ(pEnemy->GetPos(0), -50.0f);
    EXPECT_EQ(pEnemy->GetPos(1), 120.0f);
    EXPECT_EQ(pEnemy->GetPos(5), 0.5f);
    EXPECT_EQ(pEnemy->GetItemCode(), 3);
    EXPECT_EQ(pEnemy->GetMoverCount(), 1);
  }
  // Setting a name does not check that such a property exists; the build is what fails.
  ASSERT_EQ(sheet.SetPropName("Nobody"), 1);
  EXPECT_EQ(m_stage.BuildEnemy(&sheet, 1), nullptr);
  CGCmpEnemy enemy;
  EXPECT_EQ(enemy.TakeInSheetInfo(static_cast<const CGEneSheet*>(nullptr)), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetProp : 特性 Nobody は登録されていません。\n"
            "[error] CGStage::BuildEnemy : Prop を取得できませんでした。\n"
            "[error] CGCmpEnemy::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
}

TEST_F(ScriptBuildTest, APlainComponentSheetPlacesAScriptComponent) {
  CGComponentSheet sheet;
  ASSERT_EQ(sheet.SetPropName("Mote"), 1);
  // A name of 64 characters does not fit and is refused whole, not cut short, so the earlier name
  // stays in place.
  EXPECT_EQ(sheet.SetPropName(std::string(64, 'x').c_str()), 0);
  EXPECT_STREQ(sheet.m_szPropName, "Mote");
  sheet.m_nPropCode = CGPropManager::GetInstance()->GetPropIndex("Mote");
  sheet.m_fZ = 9;
  sheet.m_fRy = 0.25f;
  for (int bByName : {1, 0}) {
    SCOPED_TRACE(bByName);
    std::unique_ptr<CGComponent> pBuilt(m_stage.BuildComponent(&sheet, bByName));
    ASSERT_NE(dynamic_cast<CGCmpScript*>(pBuilt.get()), nullptr);
    EXPECT_EQ(pBuilt->GetPos(2), 9.0f);
    EXPECT_EQ(pBuilt->GetPos(4), 0.25f);
  }
  // The sheet still carries the valid name Mote, but a build by code ignores it, so the unknown
  // code 99 yields null.
  sheet.m_nPropCode = 99;
  EXPECT_EQ(m_stage.BuildComponent(&sheet, 0), nullptr);
  CProbe probe("p", nullptr);
  EXPECT_EQ(probe.TakeInSheetInfo(static_cast<const CGComponentSheet*>(nullptr)), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage::BuildComponent : Prop を取得できませんでした。\n"
            "[error] CGComponent::TakeInSheetInfo : 指定された Sheet が NULL です。\n");
}

// A stage whose solid drawers are plain drawers, to see the layers the builder hands out.
class CPlainDrawer : public CGDrawer {
 public:
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override { return 1; }
};

// Ignores the description it is handed, so any layers found on the drawers must have been added by
// the stage's shared build code.
class CDrawerStage : public CTestStage {
 public:
  CGDrawer* ConfigureDrawer3DObject(CGDrawerDesc* /*pDesc*/, int /*bByName*/) override { return new CPlainDrawer(); }
};

TEST_F(ScriptBuildTest, DrawerLayersEnterTheDrawerAndOnceTheComponent) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  const int nProp = pManager->AddProp("Lamp");
  pManager->GetPropByIndex(nProp)->SetType(CGProp::SCRIPT);
  // Layer 17 appears in both. Each drawer keeps its own two layers, while the component holds the
  // union in order of first appearance: 13, 17, 20.
  const std::vector<std::pair<const char*, std::vector<int>>> descs = {{"Body", {13, 17}}, {"Glow", {17, 20}}};
  for (const auto& [pszName, layers] : descs) {
    CGDrawerDesc* pDesc = pManager->GetDrawerDescByIndex(pManager->AddDrawerDesc(pszName));
    // Type 0 sends the build to ConfigureDrawer3DObject, the method CDrawerStage replaces.
    pDesc->SetType(0);
    for (int nLayer : layers) pDesc->AddLayer(nLayer);
    pManager->AddDrawerDesc(nProp, pszName);
  }
  CDrawerStage stage;
  std::unique_ptr<CGComponent> pBuilt(stage.BuildComponent(pManager->GetPropByIndex(nProp), 1));
  auto* pLamp = dynamic_cast<CGCmpScript*>(pBuilt.get());
  ASSERT_NE(pLamp, nullptr);
  ASSERT_EQ(pLamp->GetDrawLayerCount(), 3);
  EXPECT_EQ(pLamp->GetDrawLayer(0), 13);
  EXPECT_EQ(pLamp->GetDrawLayer(1), 17);
  EXPECT_EQ(pLamp->GetDrawLayer(2), 20);
  ASSERT_EQ(pLamp->GetDrawerCount(), 2);
  EXPECT_EQ(pLamp->GetDrawer(1)->GetLayerCount(), 2);
  EXPECT_EQ(pLamp->GetDrawer(1)->GetLayer(0), 17);
  EXPECT_EQ(pLamp->GetDrawer(0)->GetComponent(), pLamp);
  // The plain stage makes real drawers, which find no 3D object for the unnamed pattern, and says so.
  EXPECT_EQ(m_stage.BuildComponent(pManager->GetPropByIndex(nProp), 1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage::ConfigureDrawer3DObject : パターンのインデックス番号を取得できませんでした。\n"
            "[error] CGStage::ConfigureDrawers : Drawer構築に失敗しました。\n"
            "[error] CGStage::ConfigureProp : Drawerの構築に失敗しました。\n");
}

// A programmed property gives null without a log line, so null alone does not mean an error; a
// null property gives null too, but is logged.
TEST_F(ScriptBuildTest, AProgrammedPropertyYieldsNoComponentSilently) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  const int nProp = pManager->AddProp("Camera");
  pManager->GetPropByIndex(nProp)->SetType(CGProp::PROGRAMMED);
  EXPECT_EQ(m_stage.BuildComponent(pManager->GetPropByIndex(nProp), 1), nullptr);
  EXPECT_EQ(m_stage.BuildComponent(static_cast<CGProp*>(nullptr), 1), nullptr);
  EXPECT_EQ(ErrorLog(), "[error] CGStage::BuildComponent : Prop に NULL が指定されました。\n");
}

}  // namespace

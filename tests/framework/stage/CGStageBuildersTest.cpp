// The stage's builders over a property file read the way a screen reads it: drawers with their
// patterns and layers, hit-area clones, plain component sheets, and the file reading itself.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeNameLookup.h"
#include "StageTestSupport.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGEneSheet.h"
#include "framework/drawers/CGDrw2DAnim.h"
#include "framework/drawers/CGDrw3DObject.h"
#include "framework/core/CGComponentSheet.h"

namespace {

// Layer names are Shift-JIS in a property file: the literals below are turned into it.
const char kProps[] =
    "ComponentProperty\n"
    "{\n"
    "  ScriptComponent ( Bare )\n"
    "  {\n"
    "    Shield ( 4 )\n"
    "  }\n"
    "  ScriptComponent ( Twin )\n"
    "  {\n"
    "    Drawer ( TwoLayers )\n"
    "    Drawer ( OnePlate )\n"
    "    HitArea ( -1 , -1 , -1 , 1 , 1 , 1 )\n"
    "    EnableAttacking ( FALSE )\n"
    "    Shield ( 7 )\n"
    "    Power ( 2 )\n"
    "    Score ( 500 )\n"
    "  }\n"
    "  ScriptComponent ( Puff )\n"
    "  {\n"
    "    Drawer ( Forever )\n"
    "  }\n"
    "  EmbeddedComponent ( Built ) = ( 1 )\n"
    "}\n"
    "DrawerDesc\n"
    "{\n"
    "  Solid ( TwoLayers ) =\n"
    "  {\n"
    "    FirstPattern = Body\n"
    "    Scale = ( 1.5 , 2 , 2.5 , 0.5 )\n"
    "    PatternCount = 3\n"
    "    PatternInterval = 4\n"
    "    Layer = ３Ｄオブジェクト\n"
    "    ForceCoord = ( FALSE , FALSE , TRUE , FALSE , FALSE , FALSE )\n"
    "    ForceCoordValue = ( 0 , 0 , -2 , 0 , 0 , 0 )\n"
    "  }\n"
    "  Solid ( OnePlate ) =\n"
    "  {\n"
    "    FirstPattern = Body\n"
    "    Layer = ３Ｄオブジェクト\n"
    "  }\n"
    "  Sprite ( Forever ) =\n"
    "  {\n"
    "    FirstPattern = Smoke\n"
    "    Scale = ( 0.5 , 0.25 )\n"
    "    Layer = 'αを使った２Ｄ画像'\n"
    "    Frames = 0\n"
    "    SPCount = 2\n"
    "    SPStep = 3\n"
    "  }\n"
    "}\n";

// Prepares the property manager for the builder tests. The manager is a singleton holding what was
// read, and the stage builds from its properties and descriptions, either by name or by stored
// code.
class StageBuildersTest : public CStageTest {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    // The lookup gives Body the index 5 and Smoke the index 2. It is installed before the file is
    // read, because building by code relies on pattern codes that the descriptions already hold by
    // then.
    m_names.m_objects = {{"Body", 5}};
    m_names.m_sprites = {{"Smoke", 2}};
    CGPropManager::GetInstance()->SetGraphicsLookup(&m_names);
    const std::string strFile = m_folder.Write("Props.cfg", kProps);
    ASSERT_EQ(m_stage.ReadPropData(strFile.c_str()), 1) << ErrorLog();
    // A file gives a drawer one layer and a property one box: the second layer and the two
    // further models are the program's.
    ASSERT_GE(Desc("TwoLayers")->AddLayer(16), 0);
    // Slot 0 holds the box from the file, x -1..1; these fill slots 1 and 2 with x -2..2 and
    // -4..4. The models go to the property and are not deleted here.
    for (int i = 1; i <= 2; i++) {
      auto* pModel = new CGHitAreaModel();
      pModel->SetBox(-2.0f * i, -2, -2, 2.0f * i, 2, 2);
      ASSERT_EQ(Prop("Twin")->SetHitAreaModel(i, pModel), 1);
    }
  }
  // The manager outlives the fixture, so it has to let go of m_names before that member is
  // destroyed.
  void TearDown() override {
    CGPropManager::GetInstance()->SetGraphicsLookup(nullptr);
    CStageTest::TearDown();
  }
  // Looks the property up again on each call. The pointer belongs to the manager, and reading
  // another file empties the manager, so it should not be kept across a read.
  CGProp* Prop(const char* pszName) { return CGPropManager::GetInstance()->GetProp(pszName); }
  CGDrawerDesc* Desc(const char* pszName) { return CGPropManager::GetInstance()->GetDrawerDesc(pszName); }
  // The error log's lines written since the last call.
  std::string NewLines() {
    // Works as long as the log file just grows: a file shorter than m_nSeen would make substr
    // throw. Moving m_nSeen to the end is what lets several checks in one test see just their own
    // lines.
    const std::string strLog = ErrorLog();
    const std::string strNew = strLog.substr(m_nSeen);
    m_nSeen = strLog.size();
    return strNew;
  }
  size_t m_nSeen = 0;

  CFakeNameLookup m_names;
  CTestStage m_stage;
};

TEST_F(StageBuildersTest, APropWithoutMoversAndDrawersQueuesOnNoLayer) {
  CGComponent* pComponent = m_stage.BuildComponent(Prop("Bare"), 0);
  ASSERT_NE(pComponent, nullptr) << ErrorLog();
  auto* pScript = dynamic_cast<CGCmpScript*>(pComponent);
  ASSERT_NE(pScript, nullptr);
  EXPECT_EQ(pScript->GetMoverCount(), 0);
  EXPECT_EQ(pScript->GetDrawerCount(), 0);
  EXPECT_EQ(pScript->GetDrawLayerCount(), 0);
  EXPECT_EQ(pScript->GetShield(), 4);
  ASSERT_EQ(m_stage.Request(12, pComponent), 1);
  ASSERT_EQ(m_stage.DrawQueue(), 1);
  for (int n = 0; n < CGStage::DRAW_LAYER_COUNT; n++) {
    // The debug layer is left out, so the test says nothing about what is queued there.
    if (n == CGStage::LAYER_DEBUG) continue;
    EXPECT_TRUE(m_stage.GetDrawQueue(n)->empty()) << "layer " << n;
  }
}

TEST_F(StageBuildersTest, DrawersTakeTheirLayersOnceAndTheirDescriptionsSettings) {
  // Both ways of finding a pattern have to give the same component: 0 takes the code stored in the
  // description, 1 asks the lookup for the name.
  for (int bByName : {0, 1}) {
    SCOPED_TRACE(bByName);
    auto* pTwin = dynamic_cast<CGCmpScript*>(m_stage.BuildComponent(Prop("Twin"), bByName));
    ASSERT_NE(pTwin, nullptr) << ErrorLog();
    ASSERT_EQ(pTwin->GetDrawerCount(), 2);
    // The component holds layers 13 and 16 once; each drawer its own.
    ASSERT_EQ(pTwin->GetDrawLayerCount(), 2);
    // The first drawer is on layers 13 and 16 and the second on 13 alone. Simply adding them up
    // would give three entries with 13 twice, and the component would then stand twice in that
    // layer's queue.
    EXPECT_EQ(pTwin->GetDrawLayer(0), 13);
    EXPECT_EQ(pTwin->GetDrawLayer(1), 16);
    auto* pFirst = dynamic_cast<CGDrw3DObject*>(pTwin->GetDrawer(0));
    auto* pSecond = dynamic_cast<CGDrw3DObject*>(pTwin->GetDrawer(1));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetLayerCount(), 2);
    EXPECT_EQ(pSecond->GetLayerCount(), 1);
    EXPECT_EQ(pFirst->GetPattern(), 5);
    // Three patterns four draws apart: the ninth draw shows the third.
    for (int i = 0; i < 8; i++) pFirst->Draw(16, 1.0f, 5);
    EXPECT_EQ(pFirst->GetCurrentPattern(), 5);
    // These values come from the property itself and not from a drawer description.
    EXPECT_EQ(pTwin->GetEnableAttacking(), 0);
    EXPECT_EQ(pTwin->GetPower(), 2);
    EXPECT_EQ(pTwin->GetScore(), 500);
    // The component was not requested from the stage, so the test still owns it.
    delete pTwin;
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageBuildersTest, HitAreaModelsAreIndependentClones) {
  CGProp* pProp = Prop("Twin");
  CGComponent* pComponent = m_stage.BuildComponent(pProp, 0);
  ASSERT_NE(pComponent, nullptr);
  ASSERT_EQ(pComponent->GetHitAreaModelCount(), 3);
  for (int i = 0; i < 3; i++) {
    // A shared model would let one component change the box of its property, and with it the box
    // of components built later.
    EXPECT_NE(pComponent->GetHitAreaModel(i), pProp->GetHitAreaModel(i));
    float afBefore[CGHitAreaModel::VALUE_COUNT];
    // GetParams points at the model's own values, so they have to be copied before the clone is
    // overwritten; comparing through the pointer alone would compare the model with itself.
    std::memcpy(afBefore, pProp->GetHitAreaModel(i)->GetParams(), sizeof(afBefore));
    pComponent->GetHitAreaModel(i)->SetBox(9, 9, 9, 10, 10, 10);
    EXPECT_EQ(std::memcmp(afBefore, pProp->GetHitAreaModel(i)->GetParams(), sizeof(afBefore)), 0) << "model " << i;
  }
  delete pComponent;
}

TEST_F(StageBuildersTest, ASpriteTakesItsSettingsAndFramesZeroLivesOn) {
  auto* pDrawer = dynamic_cast<CGDrw2DAnim*>(m_stage.ConfigureDrawer(Desc("Forever"), 1));
  ASSERT_NE(pDrawer, nullptr) << ErrorLog();
  EXPECT_EQ(pDrawer->GetPattern(), 2);
  // 0 is a setting of its own and has to arrive unchanged, not be replaced by some default length.
  EXPECT_EQ(pDrawer->GetFrames(), 0);
  // The description in the file gives no such setting, so 1 is what a drawer gets without one.
  EXPECT_EQ(pDrawer->GetProject(), 1);
  delete pDrawer;
}

// A pattern the graphics object no longer holds by name, or a code of -1, fails the drawer and
// the build that needs it.
TEST_F(StageBuildersTest, APatternThatCannotBeFoundFailsTheDrawer) {
  // The file has been read by now, so the descriptions keep the codes they got. Emptying the
  // lookup breaks the search by name and leaves building by code intact.
  m_names.m_objects.clear();
  m_names.m_sprites.clear();
  struct Case {
    const char* pszDesc;
    const char* pszLine;
  };
  const Case cases[] = {
      {"OnePlate", "[error] CGStage::ConfigureDrawer3DObject : パターンのインデックス番号を取得できませんでした。\n"},
      {"Forever", "[error] CGStage::ConfigureDrawerSprite : パターンのインデックス番号を取得できませんでした。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszDesc);
    EXPECT_EQ(m_stage.ConfigureDrawer(Desc(c.pszDesc), 1), nullptr);
    EXPECT_EQ(NewLines(), c.pszLine);
    // Without this the build by code would still succeed with the stored index. Both ways report
    // the same line, so the log does not tell which of them failed.
    Desc(c.pszDesc)->SetPatternCode(-1);
    EXPECT_EQ(m_stage.ConfigureDrawer(Desc(c.pszDesc), 0), nullptr);
    EXPECT_EQ(NewLines(), c.pszLine);
  }
  // Both drawers of Twin use Body, yet one drawer line appears: the build stops at the first
  // failure. Each level then adds its own line, from the drawer up to the property, and no
  // half-built component is returned.
  EXPECT_EQ(m_stage.BuildComponent(Prop("Twin"), 1), nullptr);
  EXPECT_EQ(NewLines(),
            "[error] CGStage::ConfigureDrawer3DObject : パターンのインデックス番号を取得できませんでした。\n"
            "[error] CGStage::ConfigureDrawers : Drawer構築に失敗しました。\n"
            "[error] CGStage::ConfigureProp : Drawerの構築に失敗しました。\n");
}

TEST_F(StageBuildersTest, NullArgumentsAndOtherDrawerTypes) {
  // BuildComponent is overloaded for properties and sheets, so a bare nullptr would be ambiguous
  // and the cast picks the overload.
  EXPECT_EQ(m_stage.BuildComponent(static_cast<CGProp*>(nullptr), 0), nullptr);
  EXPECT_EQ(m_stage.ConfigureDrawer(nullptr, 0), nullptr);
  EXPECT_EQ(m_stage.ConfigureMover(nullptr, 0), nullptr);
  EXPECT_EQ(m_stage.ConfigureMovers(nullptr, Prop("Bare"), 0), 0);
  EXPECT_EQ(m_stage.ConfigureDrawers(nullptr, Prop("Bare"), 0), 0);
  // A component on the stack will do, since the null property is refused before anything is
  // attached to it.
  CGCmpScript script;
  EXPECT_EQ(m_stage.ConfigureMovers(&script, nullptr, 0), 0);
  EXPECT_EQ(m_stage.ConfigureDrawers(&script, nullptr, 0), 0);
  EXPECT_EQ(NewLines(),
            "[error] CGStage::BuildComponent : Prop に NULL が指定されました。\n"
            "[error] CGStage::ConfigureDrawer : DrawerDesc に NULL が指定されました。\n"
            "[error] CGStage::ConfigureMover : MoverDesc に NULL が指定されました。\n"
            "[error] CGStage::ConfigureMovers : 指定された Component が NULL です。\n"
            "[error] CGStage::ConfigureDrawers : 指定された Component が NULL です。\n"
            "[error] CGStage::ConfigureMovers : 指定された Prop が NULL です。\n"
            "[error] CGStage::ConfigureDrawers : 指定された Prop が NULL です。\n");
  // A type other than Solid and Sprite makes no drawer, silently.
  CGDrawerDesc desc;
  // No line is written for this null, so a caller that treats null as a failure has to report it
  // itself.
  desc.SetType(7);
  EXPECT_EQ(m_stage.ConfigureDrawer(&desc, 0), nullptr);
  EXPECT_EQ(NewLines(), "");
}

TEST_F(StageBuildersTest, AComponentSheetPlacesItsComponentByNameOrCode) {
  CGComponentSheet sheet{};
  std::strcpy(sheet.m_szPropName, "Bare");
  // Name and code point at different properties, so the property of the finished component shows
  // which of the two was used.
  sheet.m_nPropCode = CGPropManager::GetInstance()->GetPropIndex("Twin");
  sheet.m_fX = 10;
  sheet.m_fY = -20;
  sheet.m_fZ = 30;
  sheet.m_fRz = 0.5f;
  struct Case {
    int bByName;
    const char* pszProp;
  };
  for (const Case& c : {Case{1, "Bare"}, Case{0, "Twin"}}) {
    SCOPED_TRACE(c.pszProp);
    auto* pComponent = dynamic_cast<CGCmpScript*>(m_stage.BuildComponent(&sheet, c.bByName));
    ASSERT_NE(pComponent, nullptr) << ErrorLog();
    EXPECT_STREQ(pComponent->GetProp()->GetName().GetString(), c.pszProp);
    EXPECT_EQ(pComponent->GetPos(0), 10.0f);
    EXPECT_EQ(pComponent->GetPos(1), -20.0f);
    EXPECT_EQ(pComponent->GetPos(2), 30.0f);
    // Slots 0 to 2 hold the position, and the sheet's m_fRz arrives in slot 5.
    EXPECT_EQ(pComponent->GetPos(5), 0.5f);
    delete pComponent;
  }
  // Neither name nor code registered; a programmed property yields nothing without a line.
  std::strcpy(sheet.m_szPropName, "Nobody");
  // -1 is the index GetPropIndex returns for an unknown name. The search by name logs a line in
  // the manager and one in the stage, the search by code just the stage's line, and a null sheet
  // gives that same stage line.
  sheet.m_nPropCode = -1;
  EXPECT_EQ(m_stage.BuildComponent(&sheet, 1), nullptr);
  EXPECT_EQ(m_stage.BuildComponent(&sheet, 0), nullptr);
  EXPECT_EQ(m_stage.BuildComponent(static_cast<CGComponentSheet*>(nullptr), 0), nullptr);
  std::strcpy(sheet.m_szPropName, "Built");
  EXPECT_EQ(m_stage.BuildComponent(&sheet, 1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetProp : 特性 Nobody は登録されていません。\n"
            "[error] CGStage::BuildComponent : Prop を取得できませんでした。\n"
            "[error] CGStage::BuildComponent : Prop を取得できませんでした。\n"
            "[error] CGStage::BuildComponent : Prop を取得できませんでした。\n");
}

TEST_F(StageBuildersTest, AnEnemyMapSheetNamingAnUnregisteredPropBuildsNothing) {
  CGEneSheet sheet;
  // Setting the name does not check that it is registered; the failure shows when the enemy is
  // built, with the manager's line before the stage's.
  ASSERT_EQ(sheet.SetPropName("Phantom"), 1);
  EXPECT_EQ(m_stage.BuildEnemy(&sheet, 1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetProp : 特性 Phantom は登録されていません。\n"
            "[error] CGStage::BuildEnemy : Prop を取得できませんでした。\n");
}

// Starts without the property file and name lookup of the fixture above, so the tests decide
// themselves what the manager holds.
class ReadPropDataTest : public CStageTest {
 protected:
  CTestStage m_stage;
};

TEST_F(ReadPropDataTest, ReadingEmptiesTheManagerAndReportsEachFailure) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  // Registered beforehand to show that reading replaces the content instead of adding to it: Fresh
  // gets index 0, the first one, and Stale is gone.
  pManager->AddProp("Stale");
  const std::string strGood = m_folder.Write("Good.cfg",
                                             "ComponentProperty\n{\n  ScriptComponent ( Fresh )\n  {\n  }\n}\n");
  ASSERT_EQ(m_stage.ReadPropData(strGood.c_str()), 1) << ErrorLog();
  EXPECT_EQ(pManager->GetPropIndex("Stale"), -1);
  EXPECT_EQ(pManager->GetPropIndex("Fresh"), 0);
  EXPECT_EQ(ErrorLog(), "");

  const std::string strMissing = m_folder.Path("Missing.cfg");
  EXPECT_EQ(m_stage.ReadPropData(strMissing.c_str()), 0);
  // The manager is emptied even though the file cannot be opened, so a failed read loses the
  // properties read before.
  EXPECT_EQ(pManager->GetPropCount(), 0);
  const std::string strMissingLog = ErrorLog();
  EXPECT_EQ(strMissingLog, "[error] CLineRead::Open : ファイル[" + strMissing +
                               "]を開けませんでした。\n"
                               "[error] CGStage::ReadPropData : ファイルの読み込みに失敗しました。\n");
  // Marks where the log ends now, so that the broken file's lines can be compared without the ones
  // above.
  const size_t nSeen = strMissingLog.size();

  // The first entry stays registered when a later one breaks the file.
  const std::string strBroken = m_folder.Write(
      "Broken.cfg", "ComponentProperty\n{\n  ScriptComponent ( Kept )\n  {\n  }\n  Nonsense ( 1 )\n}\n");
  EXPECT_EQ(m_stage.ReadPropData(strBroken.c_str()), 0);
  EXPECT_EQ(pManager->GetPropIndex("Kept"), 0);
  EXPECT_EQ(ErrorLog().substr(nSeen),
            "[error] CGPropReader::ExecComponentProperty : 6行目 不正なコマンド [Nonsense] が指定されています。\n"
            "[error] CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。\n"
            "[error] CGStage::ReadPropData : ファイルの解釈に失敗しました。\n");
}

}  // namespace

/*
 * Exercises the registry that holds properties, mover descriptions, drawer descriptions and time
 * charts: how names map to indexes, what a missing name reports, and how one resolving pass turns
 * names into numbers. The tests share a singleton, which the fixture deletes after each test so
 * that no entry leaks into the next. Entries are added first, NameResolve then fills in their
 * numbers, and the numbers are read back through the entries. Where the error log is checked, it
 * is compared as a whole, so an extra line fails the test just like a missing one.
 */
#include "framework/data/CGPropManager.h"

#include <gtest/gtest.h>

#include "../foundation/TestFolder.h"
#include "FakeNameLookup.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/core/CGSoundNameLookup.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"

namespace {

class PropManagerTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    m_pManager = CGPropManager::GetInstance();
    ASSERT_NE(m_pManager, nullptr);
  }
  void TearDown() override {
    // The manager goes before the base fixture is torn down, the reverse of the order in SetUp.
    // Deleting it also drops whatever lookups a test has set.
    CGPropManager::DeleteInstance();
    CErrorLogTest::TearDown();
  }
  CGPropManager* m_pManager = nullptr;
};

// Adding "a" before the deletion makes the last check meaningful: the name can be unknown
// afterwards only if the new instance starts empty.
TEST_F(PropManagerTest, OneInstanceUntilDeleted) {
  EXPECT_EQ(CGPropManager::GetInstance(), m_pManager);
  EXPECT_EQ(m_pManager->AddProp("a"), 0);
  EXPECT_EQ(CGPropManager::DeleteInstance(), 1);
  // The old pointer is dead after DeleteInstance and has to be fetched again. TearDown then
  // deletes this second instance.
  m_pManager = CGPropManager::GetInstance();
  EXPECT_EQ(m_pManager->GetPropIndex("a"), -1);
}

// A repeated name does not replace the earlier entry. The name table points to the newest one,
// index 1, while the first stays reachable by index 0 only.
TEST_F(PropManagerTest, SameNameTwiceKeepsBothEntries) {
  const int nFirst = m_pManager->AddProp("Zako");
  const int nSecond = m_pManager->AddProp("Zako");
  EXPECT_EQ(nFirst, 0);
  EXPECT_EQ(nSecond, 1);
  EXPECT_EQ(m_pManager->GetPropIndex("Zako"), 1);
  EXPECT_EQ(m_pManager->GetProp("Zako"), m_pManager->GetPropByIndex(1));
  ASSERT_NE(m_pManager->GetPropByIndex(0), nullptr);
  EXPECT_EQ(m_pManager->GetPropByIndex(0)->GetName(), "Zako");
  // An index outside the list, on either side, gives null and logs nothing, as the empty log below
  // confirms.
  EXPECT_EQ(m_pManager->GetPropByIndex(2), nullptr);
  EXPECT_EQ(m_pManager->GetPropByIndex(-1), nullptr);
  EXPECT_EQ(ErrorLog(), "");
}

// Each kind of entry is looked up both by name and by index, because clearing only the list or
// only the name table would leave the two out of step.
TEST_F(PropManagerTest, InitializeForgetsEverything) {
  m_pManager->AddProp("p");
  m_pManager->AddMoverDesc("m");
  m_pManager->AddDrawerDesc("d");
  m_pManager->AddMTCData("c");
  ASSERT_EQ(m_pManager->Initialize(), 1);
  EXPECT_EQ(m_pManager->GetPropIndex("p"), -1);
  EXPECT_EQ(m_pManager->GetMoverDescIndex("m"), -1);
  EXPECT_EQ(m_pManager->GetDrawerDescIndex("d"), -1);
  EXPECT_EQ(m_pManager->GetMTCDataIndex("c"), -1);
  EXPECT_EQ(m_pManager->GetMoverDescByIndex(0), nullptr);
  EXPECT_EQ(m_pManager->GetDrawerDescByIndex(0), nullptr);
  EXPECT_EQ(m_pManager->GetMTCDataByIndex(0), nullptr);
  // Numbering starts again at 0, also for "c", a name that was in use before the reset.
  EXPECT_EQ(m_pManager->AddProp("q"), 0);
  EXPECT_EQ(m_pManager->AddMTCData("c"), 0);
}

// The getters that return an entry by name log an error when it is missing, while the index
// lookups just answer -1. Property indexes 0 and 3 are both refused here because no property has
// been added.
TEST_F(PropManagerTest, NamedGettersReportWhatIsMissing) {
  EXPECT_EQ(m_pManager->GetProp("nope"), nullptr);
  EXPECT_EQ(m_pManager->GetMoverDesc("m"), nullptr);
  EXPECT_EQ(m_pManager->GetDrawerDesc("d"), nullptr);
  EXPECT_EQ(m_pManager->GetMTCData("c"), nullptr);
  EXPECT_EQ(m_pManager->AddMoverDesc(0, "x"), -1);
  EXPECT_EQ(m_pManager->AddDrawerDesc(3, "x"), -1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGPropManager::GetProp : 特性 nope は登録されていません。\n"
            "[error] CGPropManager::GetMoverDesc : MoverDesc m は登録されていません。\n"
            "[error] CGPropManager::GetDrawerDesc : DrawerDesc d は登録されていません。\n"
            "[error] CGPropManager::GetMTCData : MTCData c は登録されていません。\n"
            "[error] CGPropManager::AddMoverDesc : 指定されたえ Prop のインデックス値が不正です。\n"
            "[error] CGPropManager::AddDrawerDesc : 指定されたえ Prop のインデックス値が不正です。\n");
}

// The overloads differ. With a property index, AddMoverDesc and AddDrawerDesc only note a name in
// that property; with a name alone they register the description itself. The first form returns 1
// even for the property's first name, so its result is not the position in the list.
TEST_F(PropManagerTest, EntriesCarryTheirNames) {
  const int nProp = m_pManager->AddProp("Zako");
  EXPECT_EQ(m_pManager->AddMoverDesc(nProp, "walk"), 1);
  EXPECT_EQ(m_pManager->AddDrawerDesc(nProp, "body"), 1);
  EXPECT_EQ(m_pManager->GetProp("Zako")->GetMoverDesc(0), "walk");
  EXPECT_EQ(m_pManager->GetProp("Zako")->GetDrawerDesc(0), "body");
  m_pManager->AddMoverDesc("walk");
  m_pManager->AddDrawerDesc("body");
  m_pManager->AddMTCData("chart");
  EXPECT_EQ(m_pManager->GetMoverDesc("walk")->GetName(), "walk");
  EXPECT_EQ(m_pManager->GetDrawerDesc("body")->GetName(), "body");
  EXPECT_EQ(m_pManager->GetMTCData("chart")->GetName(), "chart");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropManagerTest, NameResolveRunsEveryStepAndReportsTheWhole) {
  // The manager goes back to this object on each NameResolve, so it must live until the second
  // call below. It answers for graphics and sound alike.
  CFakeNameLookup lookup;
  lookup.m_objects["ship"] = 5;
  lookup.m_wavs["boom"] = 2;
  m_pManager->SetGraphicsLookup(&lookup);
  m_pManager->SetSoundLookup(&lookup);

  const int nProp = m_pManager->AddProp("Zako");
  m_pManager->AddMoverDesc(nProp, "walk");
  // Nothing is registered under this name, so its index stays -1, yet the first NameResolve still
  // returns 1.
  m_pManager->AddMoverDesc(nProp, "unknown");
  m_pManager->AddDrawerDesc(nProp, "body");
  m_pManager->GetMoverDescByIndex(m_pManager->AddMoverDesc("walk"))->ConfigureTimeChart("path");
  CGDrawerDesc* pBody = m_pManager->GetDrawerDescByIndex(m_pManager->AddDrawerDesc("body"));
  pBody->Configure3DObject("ship", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr);
  CGMTCData* pPath = m_pManager->GetMTCDataByIndex(m_pManager->AddMTCData("path"));
  CGMTCFrameSpec spec;
  pPath->AddComSet(spec, CreateComSet_ReplicatorEnemy(1, 1, 1, 0, 0, "Zako", nullptr, 0, 1, "boom", -1));

  // One pass links the whole chain: property 0 to "walk" and "body", "walk" to the chart "path",
  // "body" to object 5, and the chart's record to property 0 and wave 2.
  ASSERT_EQ(m_pManager->NameResolve(), 1);
  const CGProp* pProp = m_pManager->GetPropByIndex(nProp);
  EXPECT_EQ(pProp->GetMoverDescIndex(0), 0);
  EXPECT_EQ(pProp->GetMoverDescIndex(1), -1);
  EXPECT_EQ(pProp->GetDrawerDescIndex(0), 0);
  EXPECT_EQ(m_pManager->GetMoverDesc("walk")->GetTimeChartIndex(), 0);
  EXPECT_EQ(pBody->GetPatternCode(), 5);
  EXPECT_EQ(pPath->GetComSet(0)->GetIntParam(REPLICATOR_INT_PROPCODE)->GetBase(), nProp);
  EXPECT_EQ(pPath->GetComSet(0)->GetIntParam(REPLICATOR_INT_WAVINDEX)->GetBase(), 2);
  EXPECT_EQ(ErrorLog(), "");

  // A failing description does not stop the later steps.
  m_pManager->GetMoverDescByIndex(m_pManager->AddMoverDesc("fixed"))->ConfigureEmbedded(3);
  CGDrawerDesc* pLost = m_pManager->GetDrawerDescByIndex(m_pManager->AddDrawerDesc("lost"));
  pLost->Configure2DAnim("nothing", 1, 1, 16, 0, 0, 0);
  CGMTCData* pLater = m_pManager->GetMTCDataByIndex(m_pManager->AddMTCData("later"));
  pLater->AddComSet(spec, CreateComSet_ReplicatorEneShot(1, 1, 1, 0, 0, "Zako", nullptr, 0, 1, "", -1));
  // Two descriptions fail, "fixed" for lack of a time chart name and "lost" for an unregistered
  // sprite. The result is 0, but the record in the chart added last is still resolved.
  EXPECT_EQ(m_pManager->NameResolve(), 0);
  EXPECT_EQ(pLater->GetComSet(0)->GetIntParam(REPLICATOR_INT_WAVINDEX)->GetBase(), -2);
  EXPECT_EQ(ErrorLog(),
            "[error] CGMoverDesc::NameResolve : MoverDesc [fixed] にタイムチャート名が指定されていません。\n"
            "[error] CGDrawerDesc::NameResolve : スプライトのパターンコードの解決に失敗しました。\n");
}

// The property file of a stage names the 3D objects and sprites its graphics object holds.
TEST_F(PropManagerTest, PatternsResolveThroughTheGraphicsObjectUnlessSet) {
  // The destructor removes the graphics singleton at the end of the test, also when an ASSERT
  // leaves the function early.
  struct CGraphicsObject {
    ~CGraphicsObject() { CDGControl::DeleteInstance(); }
  } graphicsObject;
  CDGControl* pGraphics = CDGControl::GetInstance();
  ASSERT_NE(pGraphics, nullptr);
  ASSERT_EQ(pGraphics->Add3DObject("rock"), 0);
  // "ship" is added second so that its expected code is 1, which could not be confused with the
  // first object's 0.
  ASSERT_EQ(pGraphics->Add3DObject("ship"), 1);
  CGDrawerDesc* pBody = m_pManager->GetDrawerDescByIndex(m_pManager->AddDrawerDesc("body"));
  pBody->Configure3DObject("ship", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr);
  EXPECT_EQ(m_pManager->NameResolve(), 1);
  EXPECT_EQ(pBody->GetPatternCode(), 1);

  // Only 3D objects were added to the graphics object, so the sprite name finds nothing and the
  // whole pass returns 0.
  m_pManager->GetDrawerDescByIndex(m_pManager->AddDrawerDesc("spark"))->Configure2DAnim("spark", 1, 1, 16, 0, 0, 0);
  EXPECT_EQ(m_pManager->NameResolve(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGDrawerDesc::NameResolve : スプライトのパターンコードの解決に失敗しました。\n");
}

TEST_F(PropManagerTest, SoundsResolveThroughTheSoundManagerUnlessSet) {
  CGSoundNameLookup* pSounds = m_pManager->GetSoundLookup();
  ASSERT_NE(pSounds, nullptr);
  // The expected value is asked from the wave manager itself, so the check needs no wave to be
  // loaded. It shows that the default lookup passes the name on.
  EXPECT_EQ(pSounds->GetWavIndex("boom"), CGWaveManager::GetInstance()->GetIndex("boom"));
  EXPECT_EQ(pSounds->GetWavIndex(nullptr), -1);
}

}  // namespace

/*
 * Tests a single property without the manager: its defaults, its lists of description names, its
 * hit-area model slots and its assignment. Names are stored first and get their indexes only when
 * NameResolve is given the two name tables. The property takes over the models it is given, which
 * is why the tests create them with new and never delete them. Several tests end by checking that
 * the error log is empty, which shows which refusals are silent.
 */
#include "framework/data/CGProp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../foundation/TestFolder.h"
#include "framework/core/CGHitAreaModel.h"

namespace {

class PropTest : public CErrorLogTest {};

TEST_F(PropTest, DefaultsAfterConstructionAndRelease) {
  CGProp prop;
  // The first pass checks the state after construction. It then changes the property and releases
  // it, so the second pass checks that Release brings back the same defaults.
  for (int pass = 0; pass < 2; pass++) {
    SCOPED_TRACE(pass);
    // The name is a null string here, not an empty one.
    EXPECT_EQ(prop.GetName().GetString(), nullptr);
    EXPECT_EQ(prop.GetType(), -1);
    EXPECT_EQ(prop.GetCode(), -1);
    EXPECT_EQ(prop.GetMoverDescCount(), 0);
    EXPECT_EQ(prop.GetDrawerDescCount(), 0);
    EXPECT_EQ(prop.GetHitAreaModelCount(), 0);
    EXPECT_EQ(prop.GetEnableDamaging(), 1);
    EXPECT_EQ(prop.GetEnableAttacking(), 1);
    EXPECT_EQ(prop.GetShield(), 1);
    EXPECT_EQ(prop.GetPower(), 1);
    EXPECT_EQ(prop.GetScore(), 0);
    ASSERT_EQ(prop.ConfigureProgrammed("Boss", 12), 1);
    prop.SetShield(50);
    prop.AddMoverDesc("m");
    prop.SetHitAreaModel(0, new CGHitAreaModel);
    EXPECT_EQ(prop.GetType(), CGProp::PROGRAMMED);
    EXPECT_EQ(prop.GetCode(), 12);
    EXPECT_EQ(prop.GetName(), "Boss");
    EXPECT_EQ(prop.Release(), 1);
  }
  ASSERT_EQ(prop.ConfigureEmpty("Zako"), 1);
  EXPECT_EQ(prop.GetType(), CGProp::SCRIPT);
  // The code 12 from the programmed setup must not survive the release, because a script property
  // has no code of its own.
  EXPECT_EQ(prop.GetCode(), -1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropTest, DescriptionNamesResolveAgainstTheTables) {
  CGStringHash<int> movers(10), drawers(10);
  movers.Set("walk", 4);
  drawers.Set("body", 2);
  // Index 0 is a valid result, so "glow" checks that it is not taken for "not found", which is -1.
  drawers.Set("glow", 0);
  CGProp prop;
  EXPECT_EQ(prop.AddMoverDesc("walk"), 0);
  EXPECT_EQ(prop.AddMoverDesc("missing"), 1);
  EXPECT_EQ(prop.AddDrawerDesc("glow"), 0);
  EXPECT_EQ(prop.AddDrawerDesc("body"), 1);
  EXPECT_EQ(prop.GetMoverDescIndex(0), -1);
  // "missing" is in neither table, yet the call returns 1. Only its own index stays at -1.
  EXPECT_EQ(prop.NameResolve(movers, drawers), 1);
  EXPECT_EQ(prop.GetMoverDescIndex(0), 4);
  EXPECT_EQ(prop.GetMoverDescIndex(1), -1);
  EXPECT_EQ(prop.GetDrawerDescIndex(0), 0);
  EXPECT_EQ(prop.GetDrawerDescIndex(1), 2);
  // Out of range answers -1 instead of reading past the list.
  EXPECT_EQ(prop.GetMoverDescIndex(2), -1);
  EXPECT_EQ(prop.GetDrawerDescIndex(-1), -1);

  // Removing "walk" moves "missing" down to position 0, and its index has to move with it. If only
  // the name moved, position 0 would still answer 4.
  EXPECT_EQ(prop.RemoveMoverDesc(0), 1);
  EXPECT_EQ(prop.GetMoverDescCount(), 1);
  EXPECT_EQ(prop.GetMoverDesc(0), "missing");
  EXPECT_EQ(prop.GetMoverDescIndex(0), -1);
  EXPECT_EQ(prop.RemoveMoverDesc(-1), 0);
  // One name is left, so 1 is now just past the end. The refusal returns 0 and logs nothing.
  EXPECT_EQ(prop.RemoveMoverDesc(1), 0);
  EXPECT_EQ(prop.ClearDrawerDescs(), 1);
  EXPECT_EQ(prop.GetDrawerDescCount(), 0);
  EXPECT_EQ(prop.GetDrawerDescIndex(0), -1);
  EXPECT_EQ(ErrorLog(), "");
}

// Unlike the index getters, these getters log an error for a bad position. The property has one
// mover name, no drawer names and no models, so 1, 0 and 0 are the first positions past the end.
TEST_F(PropTest, IndexLinesOfTheGetters) {
  CGProp prop;
  prop.AddMoverDesc("m");
  struct Case {
    const char* name;
    // Wrapping the call delays it until the log's length has been noted, so its message can be
    // told from earlier ones.
    std::function<bool()> call;
    const char* line;
  };
  const Case cases[] = {
      {"mover -1", [&] { return prop.GetMoverDesc(-1).GetString() == nullptr; },
       "CGProp::GetMoverDesc : 負のインデックス番号が指定されました。"},
      {"mover 1", [&] { return prop.GetMoverDesc(1).GetString() == nullptr; },
       "CGProp::GetMoverDesc : 不正なインデックス番号が指定されました。"},
      {"drawer -1", [&] { return prop.GetDrawerDesc(-1).GetString() == nullptr; },
       "CGProp::GetDrawerDesc : 負のインデックス番号が指定されました。"},
      {"drawer 0", [&] { return prop.GetDrawerDesc(0).GetString() == nullptr; },
       "CGProp::GetDrawerDesc : 不正なインデックス番号が指定されました。"},
      {"model -1", [&] { return prop.GetHitAreaModel(-1) == nullptr; },
       "CGProp::GetHitAreaModel : 負のインデックス番号が指定されました。"},
      {"model 0", [&] { return prop.GetHitAreaModel(0) == nullptr; },
       "CGProp::GetHitAreaModel : 指定されたインデックス番号が大きすぎます。"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The log keeps growing through the loop, so only the text added after this point is compared.
    const size_t before = ErrorLog().size();
    EXPECT_TRUE(tc.call());
    EXPECT_EQ(ErrorLog().substr(before), std::string("[error] ") + tc.line + "\n");
  }
}

TEST_F(PropTest, HitAreaModelSlots) {
  CGProp prop;
  CGHitAreaModel* pModel = new CGHitAreaModel;
  // Setting slot 2 of an empty list makes it three long, with null in slots 0 and 1.
  ASSERT_EQ(prop.SetHitAreaModel(2, pModel), 1);
  EXPECT_EQ(prop.GetHitAreaModelCount(), 3);
  EXPECT_EQ(prop.GetHitAreaModel(0), nullptr);
  EXPECT_EQ(prop.GetHitAreaModel(1), nullptr);
  EXPECT_EQ(prop.GetHitAreaModel(2), pModel);
  // The same model again stays; another one replaces (and deletes) it.
  ASSERT_EQ(prop.SetHitAreaModel(2, pModel), 1);
  EXPECT_EQ(prop.GetHitAreaModel(2), pModel);
  CGHitAreaModel* pOther = new CGHitAreaModel;
  // The property deletes pModel during this call, so the pointer must not be used afterwards.
  ASSERT_EQ(prop.SetHitAreaModel(2, pOther), 1);
  EXPECT_EQ(prop.GetHitAreaModel(2), pOther);
  EXPECT_EQ(prop.SetHitAreaModel(-1, nullptr), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropTest, AssignmentClonesModelsAndCopiesSettings) {
  // The source is on the heap so that it can be destroyed before the copy is checked.
  auto source = std::make_unique<CGProp>();
  source->ConfigureEmpty("Zako");
  source->AddMoverDesc("walk");
  source->AddDrawerDesc("body");
  // The drawer table stays empty, so "body" keeps -1 and the copy has to carry over an unresolved
  // index as well as a resolved one.
  CGStringHash<int> movers(10), drawers(10);
  movers.Set("walk", 3);
  source->NameResolve(movers, drawers);
  auto* pModel = new CGHitAreaModel;
  pModel->SetBox(-1, -2, -3, 1, 2, 3);
  // Using slot 1 leaves slot 0 null, which checks that assignment copes with a gap in the models.
  source->SetHitAreaModel(1, pModel);
  source->SetEnableDamaging(0);
  source->SetEnableAttacking(0);
  source->SetShield(9);
  source->SetPower(4);
  source->SetScore(1200);

  CGProp copy;
  // This name must be gone after the assignment, which replaces the lists and does not append to
  // them.
  copy.AddMoverDesc("stale");
  copy = *source;
  // Changes the source's model after the copy. The copy must still read -1 for that value, which
  // it would not if both shared one model.
  source->GetHitAreaModel(1)->AddValue(0, 100);
  const CGHitAreaModel* pOriginal = source->GetHitAreaModel(1);
  EXPECT_NE(copy.GetHitAreaModel(1), pOriginal);
  // From here on, anything the copy had only borrowed from the source would be gone.
  source.reset();

  EXPECT_EQ(copy.GetName(), "Zako");
  EXPECT_EQ(copy.GetType(), CGProp::SCRIPT);
  ASSERT_EQ(copy.GetMoverDescCount(), 1);
  EXPECT_EQ(copy.GetMoverDesc(0), "walk");
  EXPECT_EQ(copy.GetMoverDescIndex(0), 3);
  EXPECT_EQ(copy.GetDrawerDesc(0), "body");
  EXPECT_EQ(copy.GetDrawerDescIndex(0), -1);
  ASSERT_EQ(copy.GetHitAreaModelCount(), 2);
  EXPECT_EQ(copy.GetHitAreaModel(0), nullptr);
  ASSERT_NE(copy.GetHitAreaModel(1), nullptr);
  EXPECT_EQ(copy.GetHitAreaModel(1)->GetParams()[0], -1.0f);
  EXPECT_EQ(copy.GetEnableDamaging(), 0);
  EXPECT_EQ(copy.GetEnableAttacking(), 0);
  EXPECT_EQ(copy.GetShield(), 9);
  EXPECT_EQ(copy.GetPower(), 4);
  EXPECT_EQ(copy.GetScore(), 1200);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

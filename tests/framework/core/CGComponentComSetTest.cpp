// The command handlers over every kind, on a plain component and on a script component.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../media/WaveFiles.h"
#include "StageTestSupport.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/motion/CGEneShotReplicator.h"
#include "framework/motion/CGEnemyReplicator.h"
#include "media/CGWaveManager.h"

namespace {

// With the second and third numbers zero the value is fixed and takes nothing from the random
// generator, which the draw-order tests below depend on.
const CGRandomFloat F(float f) { return CGRandomFloat(f, 0.0f, 0.0f); }

// A kind-21 record, which nothing in the system builds: stored index, stored model code, a box.
CGComSet* HitAreaModelRecord(int nIndex, int nCode) {
  CGComSet* p = new CGComSet();
  p->SetKind(COMSET_SETHITAREAMODEL);
  // The handler reads these by position, so the order of the two calls matters: int 0 is the index
  // and int 1 the model code.
  p->AddIntParam(nIndex);
  p->AddIntParam(nCode);
  // Writes the lower corner and then the upper one: i = 0, 1, 2 gives -1, -2, -3 and i = 3, 4, 5
  // gives 1, 2, 3.
  for (int i = 0; i < 6; i++) p->AddFloatParam(static_cast<float>(i < 3 ? -(i + 1) : i - 2));
  return p;
}

// Gives either replicator kind the same numbers: repeat 2, interval 5 and 3 units. Float 0 ends up
// as the x position of the base and float 18 as its alpha, so those two carry values and the rest
// stay zero. The caller picks code and name because the handler refuses a record with code -1 and
// an empty name, while one of the two is enough.
CGComSet* Replicator(int nKind, int nPropCode, const char* pszName) {
  float afValues[REPLICATOR_FLOAT_COUNT] = {};
  afValues[0] = 10.0f;
  afValues[18] = 0.5f;
  return nKind == COMSET_REPLICATORENEMY
             ? CreateComSet_ReplicatorEnemy(2, 5, 3, 0, nPropCode, pszName, afValues, 0, 1, "", -2)
             : CreateComSet_ReplicatorEneShot(2, 5, 3, 0, nPropCode, pszName, afValues, 0, 1, "", -2);
}

// Makes a record with a kind but no parameters, for kinds whose handling must not read any.
CGComSet* Kind(int nKind) {
  CGComSet* p = new CGComSet();
  p->SetKind(nKind);
  return p;
}

// A script component as plain as a component can be: it draws nothing.
using Check = std::function<void(CGComponent*)>;

// One row drives two tests, one per component class. It stores a function that makes the record,
// not the record itself, so each test builds and owns a fresh one. The expected log text is
// compared as a whole, so an empty string means that nothing at all may be logged.
struct HandlerCase {
  const char* name;
  std::function<CGComSet*()> make;
  int nResultPlain;
  int nResultScript;
  Check checkPlain;   // state after the record on a plain component
  Check checkScript;  // null: the same as on a plain one
  const char* pszLines;  // error lines, on either
};

float Pos(CGComponent* p, int n) { return p->GetPos(n); }

// Start state: position (1, 2, 3, 0, 0, 0), velocity x 1, acceleration x 1, alpha 1, a script
// component with shield 5 and power 2.
void Prepare(CGComponent* p) {
  p->SetPos(1, 2, 3);
  p->SetVel(0, 1.0f);
  p->SetAcc(0, 1.0f);
  // The cast gives null for a plain component, which has no shield or power to set, so the same
  // start state serves both classes.
  if (auto* pScript = dynamic_cast<CGCmpScript*>(p)) {
    pScript->SetShield(5);
    pScript->SetPower(2);
  }
}

// The check for refused records and for kinds a component ignores. Most start values are non-zero,
// so a handler that wrongly cleared one would be noticed as well as one that changed it. The
// counts also catch a replicator or hit area model that was added before the handler failed.
void Unchanged(CGComponent* p) {
  EXPECT_EQ(p->IsExist(), 1);
  EXPECT_EQ(Pos(p, 0), 1.0f);
  EXPECT_EQ(p->GetVel(0), 1.0f);
  EXPECT_EQ(p->GetAlpha(), 1.0f);
  EXPECT_EQ(p->GetReplicatorCount(), 0);
  EXPECT_EQ(p->GetHitAreaModelCount(), 0);
  if (auto* pScript = dynamic_cast<CGCmpScript*>(p)) {
    EXPECT_EQ(pScript->GetShield(), 5);
    EXPECT_EQ(pScript->GetPower(), 2);
    EXPECT_EQ(pScript->GetHitFlash(), 0);
  }
}

// Axis numbers run from 0 to 5, so the bad-axis rows use 6, 7, 9 and -1. A refusal there usually
// logs twice, first in the setter and then in its caller. Relative kinds are worked from the start
// state: PosTo moves x from 1 towards 10 by 3 and gives 4, and VelTo takes the x velocity from 1
// towards 5 by 2 and gives 3. Kind 26 is not in the table because it needs a sound manager;
// PlayWavTest covers it.
const HandlerCase kHandlerCases[] = {
    {"k0SetExist", [] { return CreateComSet_SetExist(CGRandomBool(0, 0, 0)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->IsExist(), 0); }, nullptr, ""},
    {"k1StopMove", [] { return CreateComSet_StopMove(); }, 1, 1,
     [](CGComponent* p) {
       EXPECT_EQ(p->GetVel(0), 0.0f);
       EXPECT_EQ(p->GetAcc(0), 0.0f);
       // Stopping clears velocity and acceleration but must leave the component where it stands.
       EXPECT_EQ(Pos(p, 0), 1.0f);
     },
     nullptr, ""},
    {"k2SetPos", [] { return CreateComSet_SetPos(1, F(5)); }, 1, 1, [](CGComponent* p) { EXPECT_EQ(Pos(p, 1), 5.0f); },
     nullptr, ""},
    {"k2SetPosBadAxis", [] { return CreateComSet_SetPos(6, F(5)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::SetPos : 値の設定に失敗しました。\n"
     "[error] CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n"},
    {"k3SetAlpha", [] { return CreateComSet_SetAlpha(F(0.25f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetAlpha(), 0.25f); }, nullptr, ""},
    {"k4AddPos", [] { return CreateComSet_AddPos(0, F(2)); }, 1, 1, [](CGComponent* p) { EXPECT_EQ(Pos(p, 0), 3.0f); },
     nullptr, ""},
    {"k4AddPosBadAxis", [] { return CreateComSet_AddPos(-1, F(2)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::AddPos : 加算に失敗しました。\n"
     "[error] CGComponent::ExecComSet_AddPos : AddPos に失敗しました。\n"},
    {"k5AddAlpha", [] { return CreateComSet_AddAlpha(F(-0.5f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetAlpha(), 0.5f); }, nullptr, ""},
    {"k6SetVel", [] { return CreateComSet_SetVel(2, F(4)); }, 1, 1, [](CGComponent* p) { EXPECT_EQ(p->GetVel(2), 4.0f); },
     nullptr, ""},
    {"k6SetVelBadAxis", [] { return CreateComSet_SetVel(6, F(4)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::SetVel : 速度の設定に失敗しました。\n"
     "[error] CGComponent::ExecComSet_SetVel : SetVel に失敗しました。\n"},
    {"k7AddVel", [] { return CreateComSet_AddVel(0, F(2)); }, 1, 1, [](CGComponent* p) { EXPECT_EQ(p->GetVel(0), 3.0f); },
     nullptr, ""},
    {"k7AddVelBadAxis", [] { return CreateComSet_AddVel(7, F(2)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::AddVel : 速度の加算に失敗しました。\n"
     "[error] CGComponent::ExecComSet_AddVel : AddVel に失敗しました。\n"},
    {"k8AddAlphaVel", [] { return CreateComSet_AddAlphaVel(F(0.125f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetCoordinate()->GetAlphaVel(), 0.125f); }, nullptr, ""},
    {"k9SetAcc", [] { return CreateComSet_SetAcc(1, F(-2)); }, 1, 1, [](CGComponent* p) { EXPECT_EQ(p->GetAcc(1), -2.0f); },
     nullptr, ""},
    {"k9SetAccBadAxis", [] { return CreateComSet_SetAcc(6, F(-2)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::SetAcc : 加速度の設定に失敗しました。\n"
     "[error] CGComponent::ExecComSet_SetAcc : SetAcc に失敗しました。\n"},
    {"k10SetAlphaAcc", [] { return CreateComSet_SetAlphaAcc(F(-0.25f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetCoordinate()->GetAlphaAcc(), -0.25f); }, nullptr, ""},
    {"k11AddAcc", [] { return CreateComSet_AddAcc(0, F(0.5f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetAcc(0), 1.5f); }, nullptr, ""},
    {"k11AddAccBadAxis", [] { return CreateComSet_AddAcc(6, F(0.5f)); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::AddAcc : 加速度の加算に失敗しました。\n"
     "[error] CGComponent::ExecComSet_AddAcc : AddAcc に失敗しました。\n"},
    {"k12AddAlphaAcc", [] { return CreateComSet_AddAlphaAcc(F(0.5f)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetCoordinate()->GetAlphaAcc(), 0.5f); }, nullptr, ""},
    // The mover takes kind 13 before a record reaches a component.
    {"k13SpecifyNextFrame", [] { return CreateComSet_SpecifyNextFrame(10); }, 1, 1, Unchanged, nullptr, ""},
    {"k14SetCoordType", [] { return CreateComSet_SetCoordType(CGCoordinate::XYPOLAR_RZ); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetCoordinate()->GetCoordType(), CGCoordinate::XYPOLAR_RZ); }, nullptr, ""},
    {"k15ReplicatorEnemy", [] { return Replicator(COMSET_REPLICATORENEMY, 4, "Spark"); }, 1, 1,
     [](CGComponent* p) {
       // A failed ASSERT leaves only this lambda, which is enough to keep the lines below from
       // using a replicator that is not there. The test that called it carries on to its log
       // check.
       ASSERT_EQ(p->GetReplicatorCount(), 1);
       auto* pReplicator = dynamic_cast<CGEnemyReplicator*>(p->GetReplicator(0));
       ASSERT_NE(pReplicator, nullptr);
       // The record contains no 9: the handler for this kind supplies the category. The shot
       // replicator below gets 10 in the same way.
       EXPECT_EQ(pReplicator->GetMoveCategory(), 9);
       EXPECT_EQ(pReplicator->GetRepeat(), 2);
       EXPECT_EQ(pReplicator->GetInterval(), 5);
       EXPECT_EQ(pReplicator->GetUnits(), 3);
       EXPECT_EQ(pReplicator->GetPropCode(), 4);
       // The stored -2 is passed on as it is; building the replicator does not try to look the
       // sound up again.
       EXPECT_EQ(pReplicator->GetWavIndex(), -2);
       EXPECT_EQ(pReplicator->GetBase()->GetPos(0), 10.0f);
       EXPECT_EQ(pReplicator->GetBase()->GetAlpha(), 0.5f);
       // The record's two flags are 0 and 1, so swapping them would give 0 here.
       EXPECT_EQ(pReplicator->GetSlaveRelative(), 1);
     },
     nullptr, ""},
    {"k15ReplicatorEnemyWithoutProp", [] { return Replicator(COMSET_REPLICATORENEMY, -1, ""); }, 0, 0, Unchanged,
     nullptr, "[error] CGComponent::ExecComSet_ReplicatorEnemy : 特性コード・特性名称が指定されていません。\n"},
    {"k16ReplicatorEneShot", [] { return Replicator(COMSET_REPLICATORENESHOT, -1, "Bullet"); }, 1, 1,
     [](CGComponent* p) {
       ASSERT_EQ(p->GetReplicatorCount(), 1);
       auto* pReplicator = dynamic_cast<CGEneShotReplicator*>(p->GetReplicator(0));
       ASSERT_NE(pReplicator, nullptr);
       EXPECT_EQ(pReplicator->GetMoveCategory(), 10);
       // The code is -1, so the name is the only thing that identifies the property, and the
       // replicator has to carry it along.
       EXPECT_STREQ(pReplicator->GetPropName().GetString(), "Bullet");
     },
     nullptr, ""},
    {"k16ReplicatorEneShotWithoutProp", [] { return Replicator(COMSET_REPLICATORENESHOT, -1, ""); }, 0, 0, Unchanged,
     nullptr, "[error] CGComponent::ExecComSet_ReplicatorEneShot : 特性コード・特性名称が指定されていません。\n"},
    {"k17PosTo", [] { return CreateComSet_PosTo(0, F(10), F(3)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(Pos(p, 0), 4.0f); }, nullptr, ""},
    {"k17PosToBadAxis", [] { return CreateComSet_PosTo(9, F(10), F(3)); }, 0, 0, Unchanged, nullptr,
     "[error] CGCoordinate::PosTo : 新値の設定に失敗しました。\n"
     "[error] CGComponent::PosTo : PosTo に失敗しました。\n"},
    {"k18PosToByAcc", [] { return CreateComSet_PosToByAcc(0, F(10), F(0.5f), CGRandomBool(1, 0, 0)); }, 1, 1,
     [](CGComponent* p) {
       // The target 10 lies ahead of position 1, so the acceleration of 0.5 is added to the
       // starting velocity: 1 + 0.5 = 1.5.
       EXPECT_EQ(p->GetVel(0), 1.5f);
       EXPECT_EQ(Pos(p, 0), 1.0f);  // the position is not set by the record
     },
     nullptr, ""},
    {"k19VelTo", [] { return CreateComSet_VelTo(0, F(5), F(2)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetVel(0), 3.0f); }, nullptr, ""},
    {"k20SetHitArea",
     [] {
       const CGRandomFloat box[6] = {F(-1), F(-2), F(-3), F(1), F(2), F(3)};
       return CreateComSet_SetHitArea(box);
     },
     1, 1,
     [](CGComponent* p) {
       ASSERT_EQ(p->GetHitAreaModelCount(), 1);
       // Entry 5 is the last of the six box values, so reading 3 here shows that the list was
       // carried through to its end.
       EXPECT_EQ(p->GetHitAreaModel(0)->GetParams()[5], 3.0f);
     },
     nullptr, ""},
    {"k21BoundaryBoxAtIndex2", [] { return HitAreaModelRecord(2, 1); }, 1, 1,
     [](CGComponent* p) {
       // Setting index 2 on an empty list grows it to three entries. The slots before it hold
       // null, so code that walks the models has to expect empty ones.
       ASSERT_EQ(p->GetHitAreaModelCount(), 3);
       EXPECT_EQ(p->GetHitAreaModel(0), nullptr);
       EXPECT_EQ(p->GetHitAreaModel(1), nullptr);
       EXPECT_EQ(p->GetHitAreaModel(2)->GetParams()[0], -1.0f);
     },
     nullptr, ""},
    {"k21Nop", [] { return HitAreaModelRecord(0, 0); }, 1, 1, Unchanged, nullptr, ""},
    {"k21UnknownCode", [] { return HitAreaModelRecord(0, 5); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::ExecComSet_SetHitAreaModel : 不正なコード(5)が指定されました。\n"},
    {"k21NegativeIndex", [] { return HitAreaModelRecord(-3, 1); }, 0, 0, Unchanged, nullptr,
     "[error] CGComponent::SetHitAreaModel : 負のインデックス番号が指定されました。\n"
     "[error] ExecComSet_SetHitAreaModel_BoundaryBox : 当たり判定モデルを設定できませんでした。\n"},
    {"k22EnableDamaging", [] { return CreateComSet_EnableDamaging(CGRandomBool(0, 0, 0)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetEnableDamaging(), 0); }, nullptr, ""},
    {"k23EnableAttacking", [] { return CreateComSet_EnableAttacking(CGRandomBool(0, 0, 0)); }, 1, 1,
     [](CGComponent* p) { EXPECT_EQ(p->GetEnableAttacking(), 0); }, nullptr, ""},
    {"k24SetShield", [] { return CreateComSet_SetShield(CGRandomInt(7, 0, 0)); }, 1, 1, Unchanged,
     [](CGComponent* p) { EXPECT_EQ(static_cast<CGCmpScript*>(p)->GetShield(), 7); }, ""},
    {"k25SetPower", [] { return CreateComSet_SetPower(CGRandomInt(9, 0, 0)); }, 1, 1, Unchanged,
     [](CGComponent* p) { EXPECT_EQ(static_cast<CGCmpScript*>(p)->GetPower(), 9); }, ""},
    {"k27Damage", [] { return CreateComSet_Damage(2); }, 1, 1, Unchanged,
     [](CGComponent* p) {
       // The static_cast holds because this check is run only by the test that creates a
       // CGCmpScript. Damage of 2 takes the shield from 5 to 3 and raises the hit flash, and with
       // shield left the component goes on existing.
       auto* pScript = static_cast<CGCmpScript*>(p);
       EXPECT_EQ(pScript->GetShield(), 3);
       EXPECT_EQ(pScript->GetHitFlash(), 1);
       EXPECT_EQ(p->IsExist(), 1);
     },
     ""},
    {"k28ImaginationFlow", [] { return CreateComSet_ImaginationFlow(5); }, 1, 1, Unchanged, nullptr, ""},
    {"kEmpty", [] { return Kind(COMSET_EMPTY); }, 1, 1, Unchanged, nullptr, ""},
    {"k99Unknown", [] { return Kind(99); }, 1, 1, Unchanged, nullptr, ""},
};

class HandlerTest : public CStageTest, public ::testing::WithParamInterface<HandlerCase> {};

// ExecComSet does not take the record over: the unique_ptr still owns it and frees it at the end.
// The log is compared after the state check, so a getter that wrote an error line would fail the
// test as well.
TEST_P(HandlerTest, OnAPlainComponent) {
  const HandlerCase& c = GetParam();
  CProbe component("plain", nullptr);
  Prepare(&component);
  std::unique_ptr<CGComSet> record(c.make());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(component.ExecComSet(record.get()), c.nResultPlain);
  c.checkPlain(&component);
  EXPECT_EQ(ErrorLog(), c.pszLines);
}

// Runs the same rows on the derived class, which shows that it still handles the kinds of the base
// class. Its results differ from the plain ones only for shield, power and damage, the rows that
// bring a check of their own.
TEST_P(HandlerTest, OnAScriptComponent) {
  const HandlerCase& c = GetParam();
  CGCmpScript component;
  Prepare(&component);
  std::unique_ptr<CGComSet> record(c.make());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(component.ExecComSet(record.get()), c.nResultScript);
  (c.checkScript ? c.checkScript : c.checkPlain)(&component);
  EXPECT_EQ(ErrorLog(), c.pszLines);
}

// The row's name becomes part of the test name, so it has to be unique in the table and may use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Component, HandlerTest, ::testing::ValuesIn(kHandlerCases),
                         [](const ::testing::TestParamInfo<HandlerCase>& info) { return info.param.name; });

class ComSetTest : public CStageTest {};

// Each class tests for null itself and logs under its own name. The script component must stop
// there: passing the null on to the base class would add a third line.
TEST_F(ComSetTest, ANullRecordFailsWithTheClassLine) {
  CProbe plain("plain", nullptr);
  CGCmpScript script;
  EXPECT_EQ(plain.ExecComSet(nullptr), 0);
  EXPECT_EQ(script.ExecComSet(nullptr), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::ExecComSet : ComSet に NULL が指定されました。\n"
            "[error] CGCmpScript::ExecComSet : ComSet に NULL が指定されました。\n");
}

// A SetHitArea record carries no index and works on slot 0. With three models present it must swap
// that one and neither append a fourth nor clear the list.
TEST_F(ComSetTest, ASetHitAreaReplacesModelZeroAndKeepsTheOthers) {
  CProbe component("plain", nullptr);
  CGHitAreaModel* pModels[3];
  // The loop variable is a reference to the array element, so the pointers are kept for the
  // comparisons below.
  for (CGHitAreaModel*& pModel : pModels) {
    pModel = new CGHitAreaModel();
    component.AddHitAreaModel(pModel);
  }
  const CGRandomFloat box[6] = {F(-4), F(-4), F(-4), F(4), F(4), F(4)};
  std::unique_ptr<CGComSet> record(CreateComSet_SetHitArea(box));
  EXPECT_EQ(component.ExecComSet(record.get()), 1);
  EXPECT_EQ(component.GetHitAreaModelCount(), 3);
  // The old pointer is compared by address only. The replaced model must not be read through it
  // any more, as it no longer belongs to the component.
  EXPECT_NE(component.GetHitAreaModel(0), pModels[0]);
  EXPECT_EQ(component.GetHitAreaModel(0)->GetParams()[3], 4.0f);
  EXPECT_EQ(component.GetHitAreaModel(1), pModels[1]);
  EXPECT_EQ(component.GetHitAreaModel(2), pModels[2]);
}

// Values and axes drawn from the one generator: the value before the axis, as the order of the
// draws is part of the behaviour.
TEST_F(ComSetTest, RandomParametersDrawTheValueBeforeTheAxis) {
  CGComSet record;
  record.SetKind(COMSET_SETPOS);
  record.AddIntParam(CGRandomInt(0, 3, 0));
  record.AddFloatParam(CGRandomFloat(0.0f, 100.0f, 0.0f));
  // The seed is set twice. The first run draws the expected numbers here in the order the handler
  // should use, and the second hands the same sequence to the handler. If the handler drew the
  // axis first, both numbers would come out different.
  SRand(123456);
  const float fValue = CGRandomFloat(0.0f, 100.0f, 0.0f).GetValue();
  const int nAxis = CGRandomInt(0, 3, 0).GetValue();
  SRand(123456);
  CProbe component("plain", nullptr);
  // With all positions at zero, the loop below can tell the one axis that was written from those
  // that had to stay as they were.
  component.SetPos(0, 0, 0);
  ASSERT_EQ(component.ExecComSet(&record), 1);
  for (int i = 0; i < 3; i++) EXPECT_EQ(component.GetPos(i), i == nAxis ? fValue : 0.0f) << i;
  // The pinned draws of this seed.
  EXPECT_EQ(nAxis, 2);
  // Compared with a small tolerance because the literal is a rounded decimal. The loop above can
  // compare exactly, since both sides come from the same computation.
  EXPECT_FLOAT_EQ(fValue, 30.448317f);
}

TEST_F(ComSetTest, AReplicatorRecordDrawsItsIntegersThenItsFloatsInIndexOrder) {
  float afValues[REPLICATOR_FLOAT_COUNT] = {};
  std::unique_ptr<CGComSet> record(
      CreateComSet_ReplicatorEneShot(1, 0, 1, 0, 0, "Bullet", afValues, 0, 1, "", -2));
  // The factory takes plain ints, so the random unit count is put in afterwards.
  record->SetIntParam(REPLICATOR_INT_UNITS, CGRandomInt(1, 5, 0));
  // Floats 0 and 62, the first and last, drawn.
  CGComSet copy;
  // The factory also takes its floats as plain numbers, so random ones need a record built by
  // hand. Each list is refilled in index order, because the handler finds a parameter by its
  // position in the list.
  copy.SetKind(COMSET_REPLICATORENESHOT);
  for (int i = 0; i < record->GetIntParamCount(); i++) copy.AddIntParam(*record->GetIntParam(i));
  for (int i = 0; i < REPLICATOR_FLOAT_COUNT; i++)
    copy.AddFloatParam(i == 0 || i == 62 ? CGRandomFloat(0.0f, 10.0f, 0.0f) : F(0));
  for (int i = 0; i < record->GetBoolParamCount(); i++) copy.AddBoolParam(*record->GetBoolParam(i));
  for (int i = 0; i < record->GetNameCount(); i++) copy.AddName(record->GetNameParam(i).GetString());
  // Only three parameters are random, so exactly three draws are expected: the units, float 0 and
  // float 62. The fixed ones in between must not use up a draw, or the last value would no longer
  // match.
  SRand(123456);
  const int nUnits = CGRandomInt(1, 5, 0).GetValue();
  const float fFirst = CGRandomFloat(0.0f, 10.0f, 0.0f).GetValue();
  const float fLast = CGRandomFloat(0.0f, 10.0f, 0.0f).GetValue();
  SRand(123456);
  CProbe component("plain", nullptr);
  ASSERT_EQ(component.ExecComSet(&copy), 1);
  const CGReplicator* pReplicator = component.GetReplicator(0);
  EXPECT_EQ(pReplicator->GetUnits(), nUnits);
  EXPECT_EQ(pReplicator->GetBase()->GetPos(0), fFirst);
  // Float 62 ends up as the alpha acceleration of the unit step, while float 0 is the x position
  // of the base. Checking both ends of the list ties the draw order to the layout.
  EXPECT_EQ(pReplicator->GetUnitStep()->GetAlphaAcc(), fLast);
}

// PlayWav against a sound manager on the recording device.
class PlayWavTest : public CStageTest {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    // The manager is a single shared instance that outlives the test, so whatever is set up here
    // has to be undone in TearDown.
    m_pManager = CGWaveManager::GetInstance();
    m_pManager->SetWindow(TestWindow());
    ASSERT_EQ(m_pManager->Initialize(16), 1);
    const std::string file = m_folder.Write("shot.wav", PcmWave(1, 22050, 16, "abcdefgh"));
    // AddWav returns the index of the new sound. It has to be 0, because the tests below play
    // index 0 directly and expect the name "shot" to lead to it.
    ASSERT_EQ(m_pManager->AddWav(file.c_str(), "shot", 2), 0);
    // Taken last, so that debug lines written while the manager starts up and loads the file are
    // left out of what the tests compare.
    m_nDebugMark = CStageTest::DebugLog().size();
  }
  // Hides the base class function of the same name and returns only the text written after the
  // mark.
  std::string DebugLog() const { return CStageTest::DebugLog().substr(m_nDebugMark); }
  size_t m_nDebugMark = 0;
  // The sounds are released and the window detached before the base class takes down the stage.
  void TearDown() override {
    m_pManager->Release();
    m_pManager->SetWindow(nullptr);
    CStageTest::TearDown();
  }
  // As a fixture member it is constructed before SetUp and destroyed after TearDown, so the
  // recording device is in place for as long as the manager is in use.
  CRecordingSound m_sound;
  CGWaveManager* m_pManager = nullptr;
};

// An index of 0 or more is used as it stands. The empty name is not looked at, and so no debug
// line about resolving appears.
TEST_F(PlayWavTest, AStoredIndexPlays) {
  CProbe component("plain", nullptr);
  std::unique_ptr<CGComSet> record(CreateComSet_PlayWav("", 0));
  EXPECT_EQ(component.ExecComSet(record.get()), 1);
  EXPECT_EQ(m_sound.PlayedVoices().size(), 1u);
  EXPECT_EQ(DebugLog(), "");
  EXPECT_EQ(ErrorLog(), "");
}

// Index -1 together with a name makes the handler look the name up at the moment of playing.
// "shot" leads to index 0, the sound plays, and the late lookup is noted in the debug log, not as
// an error.
TEST_F(PlayWavTest, AnUnresolvedNameIsResolvedWhenPlayed) {
  CProbe component("plain", nullptr);
  std::unique_ptr<CGComSet> record(CreateComSet_PlayWav("shot", -1));
  EXPECT_EQ(component.ExecComSet(record.get()), 1);
  EXPECT_EQ(m_sound.PlayedVoices().size(), 1u);
  EXPECT_EQ(DebugLog(), "CGComponent::ExecComSet_PlayWav : 再生時に名前解決を行いました。\n");
}

// The late lookup finds nothing, so the index remains -1 and the handler stops before it asks the
// manager to play.
TEST_F(PlayWavTest, ANameTheManagerDoesNotHoldFailsWithTheNegativeIndexLine) {
  CProbe component("plain", nullptr);
  std::unique_ptr<CGComSet> record(CreateComSet_PlayWav("hush", -1));
  EXPECT_EQ(component.ExecComSet(record.get()), 0);
  EXPECT_TRUE(m_sound.PlayedVoices().empty());
  EXPECT_EQ(ErrorLog(), "[error] CGComponent::ExecComSet_PlayWav : 負のインデックスが指定されました。(-1)\n");
}

// Index 9 passes the check for negative numbers, but only index 0 is loaded, so the failure comes
// from the play call itself.
TEST_F(PlayWavTest, AnIndexTheDeviceCannotPlayFailsWithThePlayLine) {
  CProbe component("plain", nullptr);
  std::unique_ptr<CGComSet> record(CreateComSet_PlayWav("", 9));
  EXPECT_EQ(component.ExecComSet(record.get()), 0);
  // Compares only the last error entry, so lines logged further down before the handler reports
  // its own failure do not matter here.
  EXPECT_EQ(ErrorLog().substr(ErrorLog().rfind("[error]")),
            "[error] CGComponent::ExecComSet_PlayWav : 音声の再生に失敗しました。\n");
}

}  // namespace

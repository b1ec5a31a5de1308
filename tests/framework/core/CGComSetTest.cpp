/*
 * Builds command records through the CreateComSet factories and by hand, then checks their
 * contents as text. ComSetText flattens a record to its kind followed by the int, float, bool and
 * name lists, so one string comparison covers every list at once. Later tests copy and reset
 * records, then run NameResolve, which turns stored names into indices by way of a hash of
 * property names and a fake sound lookup. The last tests cover the name and links that a record
 * gets from CGCell, including the exact lines written to the error log.
 */
#include "framework/core/CGComSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../foundation/TestFolder.h"
#include "ComSetText.h"
#include "FakeNameLookup.h"

namespace {

// Starts at the colon so that kinds 15 and 16 can each put their own number in front. The layout
// is six ints, 63 floats, two bools and two names, and an absent property name is stored as
// 'UnDefined', not as an empty string.
const std::string kReplicatorDefault =
    ": i(1,1,1,0,-1,-1) f(" + Zeros(63) + ") b(0,0) n('UnDefined','')";

// A kind the factory does not build comes back as a null pointer, which ComSetText prints as
// "null". Kind -1 differs from those: it gives a real record with four empty lists. Kind 28 is
// null here although CreateComSet_ImaginationFlow builds one.
TEST(ComSetFactory, CreateComSetDefaultsForEveryKind) {
  struct Case {
    int kind;
    std::string text;
  };
  const Case cases[] = {
      {-2, "null"},
      {-1, "-1: i() f() b() n()"},
      {0, "0: i() f() b(0) n()"},
      {1, "1: i() f() b() n()"},
      {2, "2: i(0) f(0) b() n()"},
      {3, "3: i() f(0) b() n()"},
      {4, "4: i(0) f(0) b() n()"},
      {5, "5: i() f(0) b() n()"},
      {6, "6: i(0) f(0) b() n()"},
      {7, "7: i(0) f(0) b() n()"},
      {8, "8: i() f(0) b() n()"},
      {9, "9: i(0) f(0) b() n()"},
      {10, "10: i() f(0) b() n()"},
      {11, "11: i(0) f(0) b() n()"},
      {12, "12: i() f(0) b() n()"},
      {13, "13: i(0) f() b() n()"},
      {14, "14: i(0) f() b() n()"},
      {15, "15" + kReplicatorDefault},
      {16, "16" + kReplicatorDefault},
      {17, "17: i(0) f(0,0) b() n()"},
      {18, "18: i(0) f(0,0) b(0) n()"},
      {19, "19: i(0) f(0,0) b() n()"},
      {20, "20: i() f(0,0,0,0,0,0) b() n()"},
      {21, "null"},
      {22, "22: i() f() b(0) n()"},
      {23, "23: i() f() b(0) n()"},
      {24, "24: i(0) f() b() n()"},
      {25, "25: i(0) f() b() n()"},
      {26, "26: i(-1) f() b() n('') sound"},
      {27, "27: i(0) f() b() n()"},
      {28, "null"},
      {29, "null"},
      {1000, "null"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.kind);
    std::unique_ptr<CGComSet> comSet(CreateComSet(tc.kind));
    EXPECT_EQ(ComSetText(comSet.get()), tc.text);
  }
}

// A parameter whose second and third numbers are both zero prints as a plain value, so
// CGRandomFloat(4, 0, 0) reads "4". If either is non-zero, the whole triple must survive: {3,
// 0.5f, 0} reads "rnd(3,0.5,0)".
TEST(ComSetFactory, FactoriesKeepRandomParametersWhole) {
  const CGRandomFloat rf(2.5f, 1.0f, -0.5f);
  const CGRandomBool rb(1, 1, 0);
  const CGRandomInt ri(10, 5, 2);
  const CGRandomFloat box[6] = {{-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0.5f, 0}};
  struct Case {
    const char* name;
    CGComSet* comSet;
    std::string text;
  };
  // All the records are allocated while this table is built, and the table holds them as raw
  // pointers. The loop below takes ownership of one per pass, so it has to reach every row;
  // EXPECT_EQ lets it go on after a mismatch.
  const Case cases[] = {
      {"SetExist", CreateComSet_SetExist(rb), "0: i() f() b(rnd(1,1,0)) n()"},
      {"StopMove", CreateComSet_StopMove(), "1: i() f() b() n()"},
      {"SetPos", CreateComSet_SetPos(4, rf), "2: i(4) f(rnd(2.5,1,-0.5)) b() n()"},
      {"AddAlphaVel", CreateComSet_AddAlphaVel(rf), "8: i() f(rnd(2.5,1,-0.5)) b() n()"},
      {"SpecifyNextFrame", CreateComSet_SpecifyNextFrame(30), "13: i(30) f() b() n()"},
      {"SetCoordType", CreateComSet_SetCoordType(2), "14: i(2) f() b() n()"},
      {"PosToByAcc", CreateComSet_PosToByAcc(1, rf, CGRandomFloat(4, 0, 0), rb),
       "18: i(1) f(rnd(2.5,1,-0.5),4) b(rnd(1,1,0)) n()"},
      {"VelTo", CreateComSet_VelTo(5, CGRandomFloat(-1, 0, 0), rf), "19: i(5) f(-1,rnd(2.5,1,-0.5)) b() n()"},
      {"SetHitArea", CreateComSet_SetHitArea(box), "20: i() f(-1,-2,-3,1,2,rnd(3,0.5,0)) b() n()"},
      {"EnableAttacking", CreateComSet_EnableAttacking(CGRandomBool(1, 0, 0)), "23: i() f() b(1) n()"},
      {"SetShield", CreateComSet_SetShield(ri), "24: i(rnd(10,5,2)) f() b() n()"},
      {"PlayWav", CreateComSet_PlayWav("boom", 7), "26: i(7) f() b() n('boom') sound"},
      {"PlayWav without a name", CreateComSet_PlayWav(nullptr, -1), "26: i(-1) f() b() n('') sound"},
      {"Damage", CreateComSet_Damage(12), "27: i(12) f() b() n()"},
      {"ImaginationFlow", CreateComSet_ImaginationFlow(3), "28: i(3) f() b() n()"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::unique_ptr<CGComSet> comSet(tc.comSet);
    EXPECT_EQ(ComSetText(comSet.get()), tc.text);
  }
}

// The sound index is the last argument but lands in the int list as its sixth entry, behind the
// five leading ints: (3,10,2,1,8) and 4 give i(3,10,2,1,8,4). The two names likewise end up side
// by side, property first and sound second.
TEST(ComSetFactory, ReplicatorListsFollowTheRecordLayout) {
  float values[63];
  for (int i = 0; i < 63; i++) values[i] = static_cast<float>(i) / 2;
  std::unique_ptr<CGComSet> enemy(CreateComSet_ReplicatorEnemy(3, 10, 2, 1, 8, "Zako", values, 1, 0, "shot", 4));
  ASSERT_TRUE(enemy);
  std::string floats;
  for (int i = 0; i < 63; i++) floats += (i ? "," : "") + ParamText(enemy->GetFloatParam(i));
  EXPECT_EQ(ComSetText(enemy.get()), "15: i(3,10,2,1,8,4) f(" + floats + ") b(1,0) n('Zako','shot')");
  // Null arguments select the defaults: no value array gives 63 zeros, no property name gives
  // 'UnDefined' and no sound name gives an empty string.
  std::unique_ptr<CGComSet> shot(CreateComSet_ReplicatorEneShot(1, 1, 1, 0, -1, nullptr, nullptr, 0, 1, nullptr, -1));
  EXPECT_EQ(ComSetText(shot.get()), "16: i(1,1,1,0,-1,-1) f(" + Zeros(63) + ") b(0,1) n('UnDefined','')");
}

// The record holds one int, one float and nothing else, so index 1 is the first one past the end
// and bool 0 is already outside. Reads there give null, and a write there returns 0 without
// growing the list.
TEST(ComSet, ReadsOutsideTheListsFailTheCaller) {
  std::unique_ptr<CGComSet> comSet(CreateComSet_SetPos(1, CGRandomFloat(2, 0, 0)));
  EXPECT_EQ(comSet->GetIntParam(1), nullptr);
  EXPECT_EQ(comSet->GetIntParam(-1), nullptr);
  EXPECT_EQ(comSet->GetFloatParam(1), nullptr);
  EXPECT_EQ(comSet->GetBoolParam(0), nullptr);
  EXPECT_EQ(comSet->GetNameParam(0).GetString(), nullptr);
  EXPECT_EQ(comSet->SetIntParam(1, 5), 0);
  EXPECT_EQ(comSet->SetIntParam(0, CGRandomInt(5, 1, 0)), 1);
  EXPECT_EQ(ComSetText(comSet.get()), "2: i(rnd(5,1,0)) f(2) b() n()");
}

// The source is destroyed before the copy is read, so the copy must own its strings and
// parameters. Sharing them would leave it reading freed memory.
TEST(ComSet, CopySurvivesItsSource) {
  float values[63] = {};
  // Index 62 is the last of the 63 floats, so a copy that stopped short would lose the 9.5.
  values[62] = 9.5f;
  auto source = std::unique_ptr<CGComSet>(CreateComSet_ReplicatorEneShot(2, 3, 4, 2, 5, "Bullet", values, 1, 1, "pew", -1));
  source->SetName("cell name");
  source->AddLinkName("link");
  const std::string text = ComSetText(source.get());
  CGComSet copy;
  ASSERT_EQ(copy.CopyMembers(*source), 1);
  source.reset();
  EXPECT_EQ(ComSetText(&copy), text);
  EXPECT_EQ(copy.GetName(), nullptr);  // the cell part is not copied

  // Copying over a filled record replaces every list.
  std::unique_ptr<CGComSet> wav(CreateComSet_PlayWav("a", 1));
  ASSERT_EQ(copy.CopyMembers(*wav), 1);
  wav.reset();
  EXPECT_EQ(ComSetText(&copy), "26: i(1) f() b() n('a') sound");
  // Copying a record onto itself must keep its contents; emptying the target lists before reading
  // the source would lose them.
  ASSERT_EQ(copy.CopyMembers(copy), 1);
  EXPECT_EQ(ComSetText(&copy), "26: i(1) f() b() n('a') sound");
}

// After Initialize the record equals the one CreateComSet(-1) returns: the kind goes back to -1
// and the lists are empty.
TEST(ComSet, InitializeEmptiesTheRecord) {
  std::unique_ptr<CGComSet> comSet(CreateComSet_PlayWav("a", 1));
  EXPECT_EQ(comSet->Initialize(), 1);
  EXPECT_EQ(ComSetText(comSet.get()), "-1: i() f() b() n()");
}

// Holds one known property, "Zako" with code 7, and one known sound, "boom" with index 3. Any
// other name in the tests below is therefore an unknown one.
class ComSetResolveTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ASSERT_EQ(m_propNames.Create(10), 1);
    m_propNames.Set("Zako", 7);
    m_lookup.m_wavs["boom"] = 3;
  }
  CGStringHash<int> m_propNames;
  CFakeNameLookup m_lookup;
};

// Each record starts with property code 42 and sound index 99, values no lookup returns, so a
// field left alone can be told from one that was written. An unknown or empty property name gives
// -1. An unknown or empty sound name gives -2, but with an empty property name the sound is not
// looked up at all and 99 stays. None of these outcomes logs an error.
TEST_F(ComSetResolveTest, ReplicatorPropertyCrossedWithSound) {
  struct Case {
    const char* prop;
    const char* wav;
    int propCode;
    int wavIndex;
  };
  const Case cases[] = {
      {"Zako", "boom", 7, 3},   {"Zako", "none", 7, -2},  {"Zako", "", 7, -2},
      {"Other", "boom", -1, 3}, {"Other", "none", -1, -2}, {"Other", "", -1, -2},
      {"", "boom", -1, 99},     {"", "none", -1, 99},      {"", "", -1, 99},
  };
  for (int kind : {COMSET_REPLICATORENEMY, COMSET_REPLICATORENESHOT}) {
    for (const Case& tc : cases) {
      SCOPED_TRACE(testing::Message() << kind << " '" << tc.prop << "' '" << tc.wav << "'");
      std::unique_ptr<CGComSet> comSet(
          kind == COMSET_REPLICATORENEMY
              ? CreateComSet_ReplicatorEnemy(1, 1, 1, 0, 42, tc.prop, nullptr, 0, 1, tc.wav, 99)
              : CreateComSet_ReplicatorEneShot(1, 1, 1, 0, 42, tc.prop, nullptr, 0, 1, tc.wav, 99));
      EXPECT_EQ(comSet->NameResolve(m_propNames, &m_lookup), 1);
      EXPECT_EQ(comSet->GetIntParam(REPLICATOR_INT_PROPCODE)->GetBase(), tc.propCode);
      EXPECT_EQ(comSet->GetIntParam(REPLICATOR_INT_WAVINDEX)->GetBase(), tc.wavIndex);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Without a lookup the property still resolves to 7, while the sound index 5 is replaced by -1.
// That differs from -2, which marks a name the lookup was asked for and did not have.
TEST_F(ComSetResolveTest, ReplicatorWithoutASoundManagerResolvesItsSoundLater) {
  std::unique_ptr<CGComSet> comSet(CreateComSet_ReplicatorEnemy(1, 1, 1, 0, 0, "Zako", nullptr, 0, 1, "boom", 5));
  EXPECT_EQ(comSet->NameResolve(m_propNames, nullptr), 1);
  EXPECT_EQ(ComSetText(comSet.get()).substr(0, 20), "15: i(1,1,1,0,7,-1) ");
}

// NameResolve returns 1 even when the sound cannot be found; the failure shows only in the index
// of -1 and in the log line.
TEST_F(ComSetResolveTest, PlayWavNames) {
  struct Case {
    const char* wav;
    bool withLookup;
    int index;
    std::string log;
  };
  const Case cases[] = {
      {"boom", true, 3, ""},
      {"none", true, -1,
       "[error] CGComSet::NameResolve_PlayWav : 指定された名称 none は、SoundUnitに登録されていませんでした。"},
      {"", true, -1, "[error] CGComSet::NameResolve_PlayWav : 名称が設定されていません。\n"},
      {"boom", false, -1, "[error] CGComSet::NameResolve_PlayWav : 初期化前に呼び出されました。\n"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.wav);
    // The log keeps growing over the cases, so each one compares only the text added after this
    // mark.
    const size_t before = ErrorLog().size();
    std::unique_ptr<CGComSet> comSet(CreateComSet_PlayWav(tc.wav, -1));
    EXPECT_EQ(comSet->NameResolve(m_propNames, tc.withLookup ? &m_lookup : nullptr), 1);
    EXPECT_EQ(comSet->GetIntParam(0)->GetBase(), tc.index);
    EXPECT_EQ(ErrorLog().substr(before), tc.log);
  }
}

// A kind without names to resolve succeeds untouched. A replicator or sound record that lacks its
// parameters returns 0 and logs nothing.
TEST_F(ComSetResolveTest, OtherKindsAndMalformedRecords) {
  std::unique_ptr<CGComSet> setPos(CreateComSet_SetPos(0, CGRandomFloat(1, 0, 0)));
  EXPECT_EQ(setPos->NameResolve(m_propNames, &m_lookup), 1);
  CGComSet bare;
  bare.SetKind(COMSET_REPLICATORENEMY);
  EXPECT_EQ(bare.NameResolve(m_propNames, &m_lookup), 0);
  bare.SetKind(COMSET_PLAYWAV);
  EXPECT_EQ(bare.NameResolve(m_propNames, &m_lookup), 0);
  EXPECT_EQ(ErrorLog(), "");
}

class CellTest : public CErrorLogTest {};

TEST_F(CellTest, GetLinkOutsideTheLinksWritesTwoLines) {
  CGComSet comSet;
  EXPECT_EQ(comSet.GetLinkCount(), 0);
  EXPECT_EQ(comSet.GetLink(5), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGCell::GetLink : 指定インデックスが不正です。\n"
            "[error]                   登録数:0  指定インデックス:5\n");
}

// Assignment gives b its own name: clearing the name of a afterwards leaves "first" in b.
TEST_F(CellTest, NameAndLinkNamesCopy) {
  CGCell a, b;
  EXPECT_EQ(a.SetName("first"), 1);
  EXPECT_EQ(a.AddLinkName("x"), 1);
  b = a;
  a.SetName(nullptr);
  EXPECT_EQ(a.GetName(), nullptr);
  EXPECT_STREQ(b.GetName(), "first");
  EXPECT_EQ(b.NameResolve(), 1);
  EXPECT_EQ(b.ClearLinks(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

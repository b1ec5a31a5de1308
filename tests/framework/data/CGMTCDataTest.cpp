/*
 * Tests the chart on its own, without the reader: default settings, timed records, the three event
 * lists, deep copying and name resolution. Records come from the CreateComSet functions and are
 * handed over with a frame spec or an event kind, then read back by index. An accepted record
 * belongs to the chart, so the tests create most of them inline and do not free them. Error lines
 * are compared word for word, and several checks depend on a refusal being silent.
 */
#include "framework/data/CGMTCData.h"

#include <gtest/gtest.h>

#include <memory>

#include "../foundation/TestFolder.h"
#include "ComSetText.h"
#include "FakeNameLookup.h"
#include "framework/core/CGComSet.h"

namespace {

// The event kind keeps its default, so the spec describes a timed record. By default it covers a
// single frame and the end frame is 0.
CGMTCFrameSpec Spec(int start, int endKind = CGMTCFrameSpec::END_SINGLE, int end = 0) {
  CGMTCFrameSpec spec;
  spec.m_nStartFrame = start;
  spec.m_nEndKind = endKind;
  spec.m_nEndFrame = end;
  return spec;
}

class MTCDataTest : public CErrorLogTest {};

TEST_F(MTCDataTest, DefaultsAndClipArea) {
  CGMTCData chart;
  float area[6];
  chart.GetClipArea(area);
  // Lower bounds of X, Y and Z come first, then the upper bounds in the same order.
  const float want[6] = {-400, -300, -100, 400, 300, 100};
  for (int i = 0; i < 6; i++) EXPECT_EQ(area[i], want[i]) << i;
  EXPECT_EQ(chart.GetRotSequence()[0], 1);
  EXPECT_EQ(chart.GetRotSequence()[1], 0);
  EXPECT_EQ(chart.GetRotSequence()[2], 2);

  // The setters put each pair in order: 300 and -300 are stored as -300 below and 300 above. Equal
  // bounds, as for Z, are accepted and stored twice.
  chart.SetClipAreaX(300, -300);
  chart.SetClipAreaY(50, -50);
  chart.SetClipAreaZ(7, 7);
  chart.SetRotSequence(2, 1, 0);
  chart.GetClipArea(area);
  const float want2[6] = {-300, -50, 7, 300, 50, 7};
  for (int i = 0; i < 6; i++) EXPECT_EQ(area[i], want2[i]) << i;
  // Release also brings back the default clip area and rotation sequence, not just an empty chart.
  EXPECT_EQ(chart.Release(), 1);
  chart.GetClipArea(area);
  for (int i = 0; i < 6; i++) EXPECT_EQ(area[i], want[i]) << i;
  EXPECT_EQ(chart.GetRotSequence()[0], 1);
}

TEST_F(MTCDataTest, TimedRecordsAndTheirSpecs) {
  CGMTCData chart;
  // A successful add returns the index of the new record. Records with the same start frame are
  // kept side by side in adding order.
  EXPECT_EQ(chart.AddComSet(Spec(5), CreateComSet_StopMove()), 0);
  EXPECT_EQ(chart.AddComSet(Spec(5, CGMTCFrameSpec::END_OPEN), CreateComSet_StopMove()), 1);
  EXPECT_EQ(chart.AddComSet(Spec(5, CGMTCFrameSpec::END_RANGE, 7), CreateComSet_StopMove()), 2);
  EXPECT_EQ(chart.GetComSetCount(), 3);
  EXPECT_EQ(chart.GetStartFrame(2), 5);
  EXPECT_EQ(chart.GetEndFrame(2), 7);
  EXPECT_EQ(chart.GetEndFrameSpec(0), CGMTCFrameSpec::END_SINGLE);
  EXPECT_EQ(chart.GetEndFrameSpec(1), CGMTCFrameSpec::END_OPEN);
  EXPECT_EQ(ErrorLog(), "");

  // Refused records stay the caller's and leave the lists paired.
  std::unique_ptr<CGComSet> refused(CreateComSet_StopMove());
  EXPECT_EQ(chart.AddComSet(Spec(-1), refused.get()), -1);
  EXPECT_EQ(chart.AddComSet(Spec(0, CGMTCFrameSpec::END_RANGE, -3), refused.get()), -1);
  // A negative end frame is refused for a range only; with an open end it does not matter. The
  // index 3 also shows that the two refusals used up no place.
  EXPECT_EQ(chart.AddComSet(Spec(0, CGMTCFrameSpec::END_OPEN, -3), CreateComSet_StopMove()), 3);
  EXPECT_EQ(chart.GetComSetCount(), 4);
  EXPECT_EQ(chart.GetEndFrameSpec(3), CGMTCFrameSpec::END_OPEN);
  EXPECT_EQ(ErrorLog(),
            "[error] CGMTCData::AddComSet : 開始フレームに負のフレーム番号[-1]が指定されました。\n"
            "[error] CGMTCData::AddComSet : 終了フレームに負のフレーム番号[-3]が指定されました。\n");
}

TEST_F(MTCDataTest, IndexLines) {
  CGMTCData chart;
  chart.AddComSet(Spec(1), CreateComSet_StopMove());
  chart.AddEventComSet(CGMTCFrameSpec::EVENT_DESTRUCT, CreateComSet_StopMove());
  // An event kind outside 0 to 2 gives null or -1 without a log line, whereas a bad index within a
  // valid kind is logged. The empty log is checked between the two groups to keep them apart.
  EXPECT_EQ(chart.GetEventComSet(3, 0), nullptr);
  EXPECT_EQ(chart.GetEventComSet(-1, 0), nullptr);
  EXPECT_EQ(chart.GetEventComSetCount(3), -1);
  EXPECT_EQ(ErrorLog(), "");
  // The lists used here hold one record each, so -1 and 1 are the nearest indexes outside them.
  // Each getter has one message for a negative index and another for one that is too large.
  EXPECT_EQ(chart.GetEventComSet(CGMTCFrameSpec::EVENT_DESTRUCT, -1), nullptr);
  EXPECT_EQ(chart.GetEventComSet(CGMTCFrameSpec::EVENT_DESTRUCT, 1), nullptr);
  EXPECT_EQ(chart.GetComSet(-1), nullptr);
  EXPECT_EQ(chart.GetComSet(1), nullptr);
  EXPECT_EQ(chart.GetStartFrame(-1), -1);
  EXPECT_EQ(chart.GetStartFrame(1), -1);
  EXPECT_EQ(chart.GetEndFrame(-1), -1);
  EXPECT_EQ(chart.GetEndFrame(1), -1);
  EXPECT_EQ(chart.GetEndFrameSpec(-1), -1);
  EXPECT_EQ(chart.GetEndFrameSpec(1), -1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGMTCData::GetEventComSet : インデックス番号に負の値が指定されました。\n"
            "[error] CGMTCData::GetEventComSet : 不正なインデックス番号が指定されました。\n"
            "[error] CGMTCData::GetComSet : インデックス番号に負の値が指定されました。\n"
            "[error] CGMTCData::GetComSet : 不正なインデックス番号が指定されました。\n"
            "[error] CGMTCData::GetStartFrame : インデックス番号に負の値が指定されました。\n"
            "[error] CGMTCData::GetStartFrame : 不正なインデックス番号が指定されました。\n"
            "[error] CGMTCData::GetEndFrame : インデックス番号に負の値が指定されました。\n"
            "[error] CGMTCData::GetEndFrame : 不正なインデックス番号が指定されました。\n"
            "[error] CGMTCData::GetEndFrameSpec : インデックス番号に負の値が指定されました。\n"
            "[error] CGMTCData::GetEndFrameSpec : 不正なインデックス番号が指定されました。\n");
}

TEST_F(MTCDataTest, DeepCopySurvivesItsSource) {
  // Held on the heap so that it can be destroyed before the copy is read; a record shared between
  // the two would then be gone.
  auto source = std::make_unique<CGMTCData>();
  source->SetName("path");
  source->AddComSet(Spec(3, CGMTCFrameSpec::END_RANGE, 9), CreateComSet_SetPos(1, CGRandomFloat(2, 1, 0)));
  source->AddEventComSet(CGMTCFrameSpec::EVENT_INITIALIZE, CreateComSet_SetAlpha(CGRandomFloat(0.5f, 0, 0)));
  source->AddEventComSet(CGMTCFrameSpec::EVENT_DESTRUCT, CreateComSet_PlayWav("boom", -1));
  source->AddEventComSet(CGMTCFrameSpec::EVENT_DAMAGE, CreateComSet_SetShield(CGRandomInt(3, 0, 0)));
  source->SetClipAreaY(10, -20);
  source->SetRotSequence(0, 0, 1);

  CGMTCData copy;
  // Gives the target a record of its own, so the count of 1 after the assignment proves that the
  // old contents were replaced and not extended.
  copy.AddComSet(Spec(0), CreateComSet_StopMove());
  copy = *source;
  source.reset();

  EXPECT_EQ(copy.GetName(), "path");
  ASSERT_EQ(copy.GetComSetCount(), 1);
  EXPECT_EQ(ComSetText(copy.GetComSet(0)), "2: i(1) f(rnd(2,1,0)) b() n()");
  EXPECT_EQ(copy.GetStartFrame(0), 3);
  EXPECT_EQ(copy.GetEndFrame(0), 9);
  EXPECT_EQ(copy.GetEndFrameSpec(0), CGMTCFrameSpec::END_RANGE);
  // Event lists 0, 1 and 2 belong to Initialize, Destruct and Damage; each was given a different
  // command, so a mix-up between lists would show.
  EXPECT_EQ(ComSetText(copy.GetEventComSet(0, 0)), "3: i() f(0.5) b() n()");
  EXPECT_EQ(ComSetText(copy.GetEventComSet(1, 0)), "26: i(-1) f() b() n('boom') sound");
  EXPECT_EQ(ComSetText(copy.GetEventComSet(2, 0)), "24: i(3) f() b() n()");
  float area[6];
  copy.GetClipArea(area);
  // The Y bounds were set as 10 and -20 and stored in order, so the lower one is at index 1 and
  // the upper one at index 4.
  EXPECT_EQ(area[1], -20);
  EXPECT_EQ(area[4], 10);
  EXPECT_EQ(copy.GetRotSequence()[2], 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCDataTest, NameResolveNamesTheFailingList) {
  CGStringHash<int> props(10);
  CFakeNameLookup lookup;
  // Runs parallel to the expected lines below; EVENT_NONE selects the timed list.
  const int kinds[] = {CGMTCFrameSpec::EVENT_INITIALIZE, CGMTCFrameSpec::EVENT_DESTRUCT, CGMTCFrameSpec::EVENT_DAMAGE,
                       CGMTCFrameSpec::EVENT_NONE};
  const char* const lines[] = {
      "[error] CGMTCData::NameResolve : 初期化コマンドセットの名前解決に失敗しました。\n",
      "[error] CGMTCData::NameResolve : 破壊コマンドセットの名前解決に失敗しました。\n",
      "[error] CGMTCData::NameResolve : ダメージコマンドセットの名前解決に失敗しました。\n",
      "[error] CGMTCData::NameResolve : タイムチャートコマンドセットの名前解決に失敗しました。\n",
  };
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const size_t before = ErrorLog().size();
    CGMTCData chart;
    // In the first round this sound record precedes the broken one in the same list, so resolution
    // has to go on past its first entry to fail.
    chart.AddEventComSet(CGMTCFrameSpec::EVENT_INITIALIZE, CreateComSet_StopMove());
    // A replicator record without its parameters cannot resolve.
    CGComSet* pBroken = new CGComSet;
    pBroken->SetKind(COMSET_REPLICATORENEMY);
    if (kinds[i] == CGMTCFrameSpec::EVENT_NONE) {
      chart.AddComSet(Spec(0), pBroken);
    } else {
      chart.AddEventComSet(kinds[i], pBroken);
    }
    // Failure is 0, and exactly one line is logged, naming the list that holds the broken record.
    EXPECT_EQ(chart.NameResolve(props, &lookup), 0);
    EXPECT_EQ(ErrorLog().substr(before), lines[i]);
  }
}

TEST(MTCData, EventKindWords) {
  EXPECT_EQ(CGMTCData::GetMTCEventKind("Initialize"), 0);
  EXPECT_EQ(CGMTCData::GetMTCEventKind("Destruct"), 1);
  EXPECT_EQ(CGMTCData::GetMTCEventKind("Damage"), 2);
  // The words are case-sensitive. Unknown, empty and null input all give -1, the value a fresh
  // frame spec holds as its event kind.
  EXPECT_EQ(CGMTCData::GetMTCEventKind("damage"), -1);
  EXPECT_EQ(CGMTCData::GetMTCEventKind(""), -1);
  EXPECT_EQ(CGMTCData::GetMTCEventKind(nullptr), -1);
}

TEST(MTCFrameSpec, CopyAndReset) {
  CGMTCFrameSpec a;
  EXPECT_EQ(a.m_nEventKind, -1);
  a.m_nStartFrame = 4;
  a.m_nEndKind = 2;
  a.m_nEndFrame = 9;
  // Copied before the reset, so b holds 9 until the later assignment brings the zeros across.
  CGMTCFrameSpec b(a);
  EXPECT_EQ(b.m_nEndFrame, 9);
  a.Reset();
  EXPECT_EQ(a.m_nStartFrame, 0);
  EXPECT_EQ(a.m_nEndKind, 0);
  b = a;
  EXPECT_EQ(b.m_nEndFrame, 0);
}

}  // namespace

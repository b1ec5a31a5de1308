// Stage 4's script on its own data: the mid-boss sequences' ends, the boss's last form, the
// sequence without a conversation, and the one place where a missing property fails the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLateStageFixture.h"
#include "framework/core/CGComponent.h"
#include "game/stage4/CGCmpSt4BackBall.h"
#include "game/stage4/CGStage4.h"

namespace {

class CGStage4Test : public CLateStageFixture {
 protected:
  CGStage4* Stage() { return static_cast<CGStage4*>(m_pStage.get()); }
  // No enemy and no enemy shot; the scenery and the overlays stay.
  void ClearField() {
    ASSERT_EQ(Stage()->DestroyMoveCategory(CGStage::CATEGORY_ENEMY), 1);
    ASSERT_EQ(Stage()->DestroyMoveCategory(CGStage::CATEGORY_ENESHOT), 1);
  }
  void SetUp() override {
    CLateStageFixture::SetUp();
    ASSERT_EQ(Build(new CGStage4()), 1) << ErrorLog();
  }
};

// The last step of a sequence waits for the mid-boss forms, then clears the field of the shots
// and of every other enemy, but a falling scout's wreck stays.
TEST_F(CGStage4Test, ASequenceEndsWhenItsFormsAreGoneAndSparesTheWreck) {
  struct Case {
    const char* pszForm;  // a mid-boss form still fighting, or null
    bool bEnds;
  };
  const Case kCases[] = {{nullptr, true}, {"Boss", false}, {"MBossVolmar", false}, {"Boss2", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszForm ? c.pszForm : "no form");
    ClearField();
    ASSERT_NE(AddEnemy(Stage(), "Dart"), nullptr);
    ASSERT_NE(AddEnemy(Stage(), "MBossVolmarDown"), nullptr);
    ASSERT_NE(AddEnemy(Stage(), "EneShot", CGStage::CATEGORY_ENESHOT), nullptr);
    if (c.pszForm) {
      ASSERT_NE(AddEnemy(Stage(), c.pszForm), nullptr);
    }
    Stage()->SetEventStep(14);  // the first sequence's last step
    ASSERT_EQ(Stage()->ExecEvent(14), 1);
    EXPECT_EQ(Stage()->GetEventStep(), c.bEnds ? 15 : 14);
    EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENESHOT), c.bEnds ? 0 : 1);
    EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), c.bEnds ? 1 : 3);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// After the boss: the shots are cleared when the last form is exactly ten frames old, and the
// boss's end spares the wreck as well.
TEST_F(CGStage4Test, TheShotsClearWhenTheLastFormIsTenFramesOld) {
  for (int nAge : {9, 10, 11}) {
    SCOPED_TRACE(nAge);
    ClearField();
    CGComponent* pLast = AddEnemy(Stage(), "Bo1Volmar3");
    ASSERT_NE(pLast, nullptr);
    pLast->SetFrameCount(nAge);
    ASSERT_NE(AddEnemy(Stage(), "EneShot", CGStage::CATEGORY_ENESHOT), nullptr);
    Stage()->SetEventStep(36);
    ASSERT_EQ(Stage()->ExecEvent(36), 1);
    EXPECT_EQ(Stage()->GetEventStep(), 36);
    EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENESHOT), nAge == 10 ? 0 : 1);
  }
  ClearField();
  ASSERT_NE(AddEnemy(Stage(), "MBossVolmarDown"), nullptr);
  ASSERT_NE(AddEnemy(Stage(), "Crab"), nullptr);
  ASSERT_EQ(Stage()->ExecEvent(36), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 37);
  EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// The third sequence has no conversation: with conversations on its talk step advances twice,
// so its wait step (27) is never run; without them the wait passes at once.
TEST_F(CGStage4Test, TheThirdSequenceMakesNoConversation) {
  for (int bConv : {1, 0}) {
    SCOPED_TRACE(bConv);
    Stage()->SetConversationEvent(bConv);
    const int nTalking = LiveCount(Stage(), CGStage::CATEGORY_EFFECT);
    Stage()->SetEventStep(26);
    ASSERT_EQ(Stage()->ExecEvent(26), 1);
    EXPECT_EQ(Stage()->GetEventStep(), bConv ? 28 : 27);
    EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_EFFECT), nTalking);
  }
  // The first sequence's talk step makes its conversation and waits for it.
  Stage()->SetConversationEvent(1);
  const int nBefore = LiveCount(Stage(), CGStage::CATEGORY_EFFECT);
  Stage()->SetEventStep(10);
  ASSERT_EQ(Stage()->ExecEvent(10), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 11);
  EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_EFFECT), nBefore + 1);
  ASSERT_EQ(Stage()->ExecEvent(11), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 11);
  EXPECT_EQ(ErrorLog(), "");
}

// A sequence's appear property must exist: its absence fails the frame with the line. A missing
// main property is reported by the property manager and the script goes on; a step outside the
// sequence only moves the counter on.
TEST_F(CGStage4Test, OnlyAMissingAppearPropertyFailsTheFrame) {
  int nCounter = 7;
  Stage()->SetEventStep(8);
  EXPECT_EQ(Stage()->ExecEventMBoss(8, &nCounter, 0, "NoSuchAppear", 550, 0, 0, 150, "Boss", 1), 0);
  EXPECT_EQ(nCounter, 15);
  EXPECT_EQ(Stage()->GetEventStep(), 8);
  EXPECT_EQ(ErrorLog(), "[error] CGStage4::ExecEventMBoss : 指定された特性[NoSuchAppear]は存在しません。\n");

  nCounter = 7;
  EXPECT_EQ(Stage()->ExecEventMBoss(8, &nCounter, 0, "Boss_Appear", 550, 0, 0, 150, "Boss", 1), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 9);
  EXPECT_EQ(LiveCount(Stage(), CGStage::CATEGORY_ENEMY), 1);
  Stage()->SetEventStep(13);
  nCounter = 7;
  EXPECT_EQ(Stage()->ExecEventMBoss(13, &nCounter, 0, "Boss_Appear", 550, 0, 0, 150, "NoSuchMain", 1), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 14);
  EXPECT_NE(ErrorLog().find("中ボス(Main)出現に失敗しました。"), std::string::npos) << ErrorLog();

  nCounter = 15;
  Stage()->SetEventStep(8);
  EXPECT_EQ(Stage()->ExecEventMBoss(8, &nCounter, 0, "NoSuchAppear", 550, 0, 0, 150, "Boss", 0), 1);
  EXPECT_EQ(nCounter, 23);
  EXPECT_EQ(Stage()->GetEventStep(), 8);
}

// A sequence's first step tells the back ball that a mid-boss comes, and stops counting and
// dispatch until the sequence ends.
TEST_F(CGStage4Test, ASequenceStartsAtItsThresholdAndNotifiesTheBall) {
  auto* pBall = dynamic_cast<CGCmpSt4BackBall*>(Stage()->GetBackBall());
  ASSERT_NE(pBall, nullptr);
  Stage()->SetProgressFrame(1199);
  Stage()->SetEventStep(15);
  ASSERT_EQ(Stage()->ExecEvent(15), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 15);
  EXPECT_EQ(pBall->GetMBossCount(), 0);
  Stage()->SetProgressFrame(1200);
  ASSERT_EQ(Stage()->ExecEvent(15), 1);
  EXPECT_EQ(Stage()->GetEventStep(), 16);
  EXPECT_EQ(pBall->GetMBossCount(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

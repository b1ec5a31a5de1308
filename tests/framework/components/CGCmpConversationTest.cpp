// Conversation scenes: the face's and balloon's timing through a stage, the scene's three step
// conditions, and handles that stay safe after a face or balloon has removed itself and been
// deleted (run under the sanitizers).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../drawers/DrawTestSupport.h"
#include "framework/components/CGCmpBalloon.h"
#include "framework/components/CGCmpConversation.h"
#include "framework/components/CGCmpFace.h"

namespace {

// A scene whose script is the test's.
class CScene : public CGCmpConversation {
 public:
  int Draw(DWORD, float, int) override { return 1; }
  int DrawQueue() override { return 1; }
};

class ConversationTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(true);
  }
  // One frame of the stage: moves, queues, draws, sweeps.
  void RunFrame(CTestStage* pStage) {
    ASSERT_EQ(pStage->Move(16), 1);
    ASSERT_EQ(pStage->DrawQueue(), 1);
    ASSERT_EQ(pStage->Draw(16), 1);
    ASSERT_EQ(pStage->RemoveDeadComponents(), 1);
  }
};

struct CFaceRow {
  int nFrame;
  float fX, fY, fAlpha;
  int nMode;
  bool bWaitPasses;
};

// EnterFromLeft (0, 128): from the left, slowing down, at (0, 128) from the 29th frame and at rest
// after the 30th at alpha 0.5, shown in the 31st, opaque in the 32nd; the face wait passes from
// the 31st frame on.
TEST_F(ConversationTest, AFaceEntersRestsAndIsWaitedFor) {
  CTestStage stage;
  auto* pFace = new CGCmpFace();
  ASSERT_EQ(pFace->Initialize(), 1);
  ASSERT_EQ(pFace->EnterFromLeft(0.0f, 128.0f), 1);
  EXPECT_EQ(pFace->GetMode(), CGCmpFace::MODE_ENTERING);
  EXPECT_LT(pFace->GetPos(0), -1000.0f);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, pFace), 1);
  const CGCmpHandle<CGCmpFace> face(pFace);
  const CFaceRow rows[] = {
      {15, -280.0f, 128.0f, 0.25f, 0, false}, {29, 0.0f, 128.0f, 29.0f / 60, 0, false},
      {30, 0.0f, 128.0f, 0.5f, 0, false},     {31, 0.0f, 128.0f, 31.0f / 60, 1, true},
      {32, 0.0f, 128.0f, 1.0f, 1, true},      {40, 0.0f, 128.0f, 1.0f, 1, true},
  };
  float fLastX = pFace->GetPos(0);
  int nFrame = 0;
  for (const CFaceRow& row : rows) {
    SCOPED_TRACE(row.nFrame);
    while (nFrame < row.nFrame) {
      RunFrame(&stage);
      nFrame++;
      if (nFrame <= 29) {
        EXPECT_GT(pFace->GetPos(0), fLastX);
      }
      fLastX = pFace->GetPos(0);
    }
    EXPECT_NEAR(pFace->GetPos(0), row.fX, 0.05f);
    EXPECT_NEAR(pFace->GetPos(1), row.fY, 0.05f);
    EXPECT_NEAR(pFace->GetAlpha(), row.fAlpha, 1e-4f);
    EXPECT_EQ(pFace->GetMode(), row.nMode);
    // The scene waits with its counter at step 3.
    CScene scene;
    scene.SetFrameCount(3);
    EXPECT_EQ(scene.AdvanceStep(3, face), row.bWaitPasses ? 1 : 0);
    EXPECT_EQ(scene.GetFrameCount(), row.bWaitPasses ? 4 : 3);
  }
  EXPECT_NEAR(pFace->GetVel(0), 0.0f, 1e-4f);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ConversationTest, AFaceFromTheRightComesInLeftward) {
  CGCmpFace face;
  face.Initialize();
  face.EnterFromRight(100.0f, 50.0f);
  EXPECT_GT(face.GetPos(0), 1000.0f);
  const float fStart = face.GetPos(0);
  face.Move(16, 1.0f);
  EXPECT_LT(face.GetPos(0), fStart);
}

// A leaving face accelerates sideways, fades by 1/60 a frame and removes itself 60 frames after
// the call; the stage deletes it and the scene's handle answers null from then on.
TEST_F(ConversationTest, ALeavingFaceRemovesItselfAndItsHandleLetsGo) {
  struct Case {
    const char* what;
    bool bLeft;
  };
  for (const Case& c : {Case{"to the left", true}, Case{"to the right", false}}) {
    SCOPED_TRACE(c.what);
    CTestStage stage;
    auto* pFace = new CGCmpFace();
    pFace->Initialize();
    pFace->EnterFromLeft(0.0f, 128.0f);
    stage.Request(CGStage::CATEGORY_EFFECT, pFace);
    CGCmpHandle<CGCmpFace> face(pFace);
    for (int i = 0; i < 32; i++) RunFrame(&stage);
    ASSERT_EQ(pFace->GetAlpha(), 1.0f);
    ASSERT_EQ(c.bLeft ? pFace->LeaveToLeft() : pFace->LeaveToRight(), 1);
    EXPECT_EQ(pFace->GetMode(), CGCmpFace::MODE_LEAVING);
    for (int nFrame = 1; nFrame <= 59; nFrame++) {
      RunFrame(&stage);
      ASSERT_EQ(face.Get(), pFace) << nFrame;
    }
    EXPECT_EQ(c.bLeft ? pFace->GetPos(0) < -100.0f : pFace->GetPos(0) > 100.0f, true);
    RunFrame(&stage);
    // Deleted by the sweep: nothing may touch it now.
    EXPECT_EQ(stage.Count(CGStage::CATEGORY_EFFECT), 0);
    EXPECT_EQ(face.Get(), nullptr);
    CScene scene;
    EXPECT_EQ(scene.AdvanceStep(0, face), 0);
    EXPECT_EQ(scene.GetFrameCount(), 0);
  }
}

struct CBalloonRow {
  int nFrame;
  float fScaleY;
  int nMode;
  int bExist;
};

// Open: scale y grows by 0.1 a frame and the balloon is shown in its 11th frame; Close fades it
// from its current scale and it removes itself when nothing of it shows.
TEST_F(ConversationTest, ABalloonOpensClosesAndClosesWhileOpening) {
  struct Case {
    const char* what;
    int nCloseAfter;  // frames before Close; -1 never
    std::vector<CBalloonRow> rows;
  };
  const Case cases[] = {
      {"opening", -1, {{1, 0.1f, 0, 1}, {5, 0.5f, 0, 1}, {10, 1.0f, 0, 1}, {11, 1.0f, 1, 1}, {20, 1.0f, 1, 1}}},
      {"closed when shown", 12, {{13, 0.9f, 2, 1}, {21, 0.1f, 2, 1}, {22, 0.0f, 2, 0}}},
      {"closed while opening", 4, {{5, 0.3f, 2, 1}, {7, 0.1f, 2, 1}, {8, 0.0f, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpBalloon balloon;
    ASSERT_EQ(balloon.Initialize(), 1);
    ASSERT_EQ(balloon.Open(200.0f, 100.0f), 1);
    EXPECT_EQ(balloon.GetScaleY(), 0.0f);
    EXPECT_EQ(balloon.GetAlpha(), 0.0f);
    int nFrame = 0;
    for (const CBalloonRow& row : c.rows) {
      SCOPED_TRACE(row.nFrame);
      while (nFrame < row.nFrame) {
        if (nFrame == c.nCloseAfter) balloon.Close();
        ASSERT_EQ(balloon.Move(16, 1.0f), 1);
        nFrame++;
      }
      EXPECT_NEAR(balloon.GetScaleY(), row.fScaleY, 1e-5f);
      EXPECT_NEAR(balloon.GetAlpha(), row.fScaleY, 1e-5f);
      EXPECT_EQ(balloon.GetMode(), row.nMode);
      EXPECT_EQ(balloon.IsExist(), row.bExist);
    }
    EXPECT_EQ(balloon.GetPos(0), 200.0f);
  }
}

TEST_F(ConversationTest, TheSceneAdvancesOnlyAtItsStepWhenTheConditionHolds) {
  CTestStage stage;
  auto* pBalloon = new CGCmpBalloon();
  pBalloon->Initialize();
  pBalloon->Open(10.0f, 10.0f);
  stage.Request(CGStage::CATEGORY_EFFECT, pBalloon);
  const CGCmpHandle<CGCmpBalloon> balloon(pBalloon);
  const CGCmpHandle<CGCmpBalloon> none;
  struct Case {
    const char* what;
    int nCounter, nStep, nHold;
    int nWant;
  };
  const Case cases[] = {{"at the step, not held", 5, 5, 0, 1},
                        {"held", 5, 5, 1, 0},
                        {"any other hold value passes", 5, 5, 2, 1},
                        {"another step", 4, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScene scene;
    scene.SetFrameCount(c.nCounter);
    EXPECT_EQ(scene.AdvanceStep(c.nStep, c.nHold), c.nWant);
    EXPECT_EQ(scene.GetFrameCount(), c.nCounter + c.nWant);
  }
  CScene scene;
  scene.SetFrameCount(2);
  // The balloon wait holds for its ten opening frames and passes in the 11th.
  for (int nFrame = 1; nFrame <= 11; nFrame++) {
    SCOPED_TRACE(nFrame);
    RunFrame(&stage);
    EXPECT_EQ(scene.AdvanceStep(2, balloon), nFrame == 11 ? 1 : 0);
  }
  EXPECT_EQ(scene.GetFrameCount(), 3);
  EXPECT_EQ(scene.AdvanceStep(3, none), 0);
}

// A closed balloon removes itself ten frames after Close; the stage deletes it, a scene that
// still holds it gets null and never reaches the freed object.
TEST_F(ConversationTest, AClosedBalloonIsNeverTouchedAfterTheStageDeletedIt) {
  CTestStage stage;
  auto* pBalloon = new CGCmpBalloon();
  pBalloon->Initialize();
  pBalloon->AddLine("line");
  pBalloon->Open(10.0f, 10.0f);
  stage.Request(CGStage::CATEGORY_EFFECT, pBalloon);
  CGCmpHandle<CGCmpBalloon> balloon(pBalloon);
  for (int i = 0; i < 12; i++) RunFrame(&stage);
  ASSERT_EQ(balloon.Get(), pBalloon);
  balloon.Get()->Close();
  for (int nFrame = 1; nFrame <= 10; nFrame++) {
    SCOPED_TRACE(nFrame);
    // While it fades the scene may still change it.
    if (CGCmpBalloon* p = balloon.Get()) p->ClearLines();
    RunFrame(&stage);
  }
  EXPECT_EQ(stage.Count(CGStage::CATEGORY_EFFECT), 0);
  EXPECT_EQ(balloon.Get(), nullptr);
  CScene scene;
  EXPECT_EQ(scene.AdvanceStep(0, balloon), 0);
  // A new opening replaces the hold.
  auto* pNext = new CGCmpBalloon();
  pNext->Initialize();
  pNext->Open(0.0f, 0.0f);
  stage.Request(CGStage::CATEGORY_EFFECT, pNext);
  balloon.Set(pNext);
  EXPECT_EQ(balloon.Get(), pNext);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ConversationTest, SettersAndFlipsOfTheBalloon) {
  CGCmpBalloon balloon;
  balloon.Initialize();
  DPtrArray<CGString> lines(10);
  lines.Add(CGString("one"));
  lines.AddOwned(nullptr);
  lines.Add(CGString("two"));
  ASSERT_EQ(balloon.SetLines(&lines), 1);
  EXPECT_EQ(balloon.GetLineCount(), 2);
  ASSERT_EQ(balloon.AddLine("three"), 1);
  EXPECT_EQ(balloon.GetLineCount(), 3);
  ASSERT_EQ(balloon.ClearLines(), 1);
  EXPECT_EQ(balloon.GetLineCount(), 0);
  ASSERT_EQ(balloon.AddLine("again"), 1);
  ASSERT_EQ(balloon.Initialize(), 1);
  EXPECT_EQ(balloon.GetLineCount(), 0);
  EXPECT_EQ(balloon.GetMode(), CGCmpBalloon::MODE_NONE);
}

// Faces and balloons draw their sprite without culling, so a mirrored or flipped one shows, and
// give the culling mode back; nothing but layers 20, 21 and 29 draws.
TEST_F(ConversationTest, FacesAndBalloonsDrawUnculledOnTheirLayerAndRestoreTheCulling) {
  const int nSprite = Sprite(0xFFFFFFFF, 8);
  CGCmpFace face;
  face.Initialize();
  face.SetPattern(nSprite);
  face.SetScaleX(-1.0f);
  face.EnterFromLeft(30.0f, 30.0f);
  CGCmpBalloon balloon;
  balloon.Initialize();
  balloon.SetPattern(nSprite);
  balloon.FlipVertical();
  balloon.FlipHorizontal();
  balloon.FlipHorizontal();
  balloon.Open(60.0f, 40.0f);
  for (int i = 0; i < 11; i++) balloon.Move(16, 1.0f);
  struct Case {
    const char* what;
    CGComponent* pComponent;
    int nLayer;
  };
  for (const Case& c : {Case{"face", &face, CGCmpFace::LAYER}, Case{"balloon", &balloon, CGCmpBalloon::LAYER}}) {
    SCOPED_TRACE(c.what);
    c.pComponent->SetAlpha(1.0f);
    ASSERT_EQ(m_pDG->SetCullMode(1), TRUE);
    Draws();
    ASSERT_EQ(c.pComponent->Draw(16, 1.0f, c.nLayer), 1);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
    EXPECT_EQ(m_pDG->GetCullMode(), TRUE);
    for (int nLayer : {19, 22, 29}) ASSERT_EQ(c.pComponent->Draw(16, 1.0f, nLayer), 1);
    EXPECT_TRUE(Draws().empty());
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

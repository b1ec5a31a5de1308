// The common stage on the real device over the game's folder: what a screen reads and sets up
// when it starts, the frame's pause, continue and give-up through the mask, the loss cycle, and
// what survives a change of screen.

#include "game/common/CGStageCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"
#include "CStageCommonFixture.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/overlays/CGCmpScoreBoard.h"
#include "game/overlays/CGCmpStatusPanel.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CDGControlBody.h"
#include "media/CGWaveManager.h"

namespace {

// The render targets the graphics object holds, deleted slots included.
class CTargetCount : public CDGControlBody {
 public:
  static int Of(CDGControl* pDG) {
    return (static_cast<CDGControlBody*>(pDG)->*(&CTargetCount::m_regRenderTargets)).GetCount();
  }
};

// A ship that only stands in its category, so that the loss cycle runs without the ship's own
// behaviour.
class CStandInJiki : public CGCmpJikiKorune {
 public:
  int Initialize() override { return CGCmpScript::Initialize(); }
  int ExecComSet(CGComSet* pComSet) override { return CGCmpScript::ExecComSet(pComSet); }
  int ExecComSet_Damage(CGComSet* pComSet) override { return CGCmpScript::ExecComSet_Damage(pComSet); }
  int Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) override { return CountFrame(); }
  int EvaluateMoveResult() override { return 1; }
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override { return 1; }
  int DrawQueue() override { return 1; }
};

// A screen whose new ships are stand-ins.
class CStandInScreen : public CGCommonTestScreen {
 public:
  using CGCommonTestScreen::CGCommonTestScreen;
  int AppearJiki() override {
    if (m_pJiki) m_pJiki->SetExist(0);
    m_pJiki = nullptr;
    auto* pJiki = new CStandInJiki();
    if (!pJiki->Initialize() || !Request(CATEGORY_JIKI, pJiki)) return 0;
    m_pJiki = pJiki;
    m_nAppeared++;
    return 1;
  }
  int m_nAppeared = 0;
};

class StageCommonTest : public CStageCommonFixture {
 protected:
  static int CountIn(CGStage* pStage, int nCategory) {
    int n = 0;
    for (CGComponent* p = pStage->GetMoveCategory(nCategory)->GetHead(); p; p = p->GetNextInCategory()) n++;
    return n;
  }
  template <class T>
  static int CountOf(CGStage* pStage, int nCategory) {
    int n = 0;
    for (CGComponent* p = pStage->GetMoveCategory(nCategory)->GetHead(); p; p = p->GetNextInCategory())
      if (dynamic_cast<T*>(p)) n++;
    return n;
  }
};

int IndexInGraphics(const CGCommonResource::SEntry& entry) {
  CDGControl* pDG = CDGControl::GetInstance();
  switch (entry.kind) {
    case CGCommonResource::KIND_WAV: return CGWaveManager::GetInstance()->GetIndex(entry.pszName);
    case CGCommonResource::KIND_RENDER_TARGET: return pDG->GetRenderTargetIndex(entry.pszName);
    case CGCommonResource::KIND_SPRITE: return pDG->GetSpriteIndex(entry.pszName);
    case CGCommonResource::KIND_3DOBJECT: return pDG->Get3DObjectIndex(entry.pszName);
    case CGCommonResource::KIND_TEXT_WINDOW: return pDG->GetTWIndex(entry.pszName);
  }
  return -2;
}

TEST_F(StageCommonTest, AStartingScreenKeepsEveryCommonIndexAndSetsUpTheFrameOfPlay) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  for (int n = 0; n < CGCommonResource::INDEX_COUNT; n++) {
    const CGCommonResource::SEntry* pEntry = CGCommonResource::GetEntry(n);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_NE(pEntry->pszName, nullptr) << n;
    SCOPED_TRACE(pEntry->pszName);
    EXPECT_EQ(CGCommonResource::Get(n), IndexInGraphics(*pEntry));
  }
  ASSERT_EQ(CGCommonResource::GetItemModelCount(), 2);
  EXPECT_EQ(CGCommonResource::GetItemModel(0), CGCommonResource::Get(CGCommonResource::OBJ_ITEM_FLOW));
  EXPECT_EQ(CGCommonResource::GetItemModel(1), CGCommonResource::Get(CGCommonResource::OBJ_ITEM_POWER_UP));
  EXPECT_NE(CGCommonResource::GetItemModel(0), CGCommonResource::GetItemModel(1));

  // Camera 0 over the view, the motion blur stopped, the score board and the status panel, and
  // the mask opening the screen from black.
  ASSERT_EQ(CountIn(pScreen.get(), CGStage::CATEGORY_CAMERA), 1);
  auto* pCamera = dynamic_cast<CGCmpCamera*>(pScreen->GetCamera(0));
  ASSERT_NE(pCamera, nullptr);
  EXPECT_EQ(pCamera->GetPers(0), 45.0f);
  EXPECT_FLOAT_EQ(pCamera->GetPers(1), 800.0f / 480.0f);
  EXPECT_EQ(pCamera->GetPers(2), 1.0f);
  EXPECT_EQ(pCamera->GetPers(3), 10000.0f);
  EXPECT_EQ(pCamera->GetUp(1), 1.0f);
  EXPECT_EQ(CountIn(pScreen.get(), CGStage::CATEGORY_EFFECT), 3);
  EXPECT_EQ(CountOf<CGCmpScoreBoard>(pScreen.get(), CGStage::CATEGORY_EFFECT), 1);
  EXPECT_EQ(CountOf<CGCmpStatusPanel>(pScreen.get(), CGStage::CATEGORY_EFFECT), 1);
  ASSERT_NE(pScreen->GetMotionBlur(), nullptr);
  EXPECT_EQ(pScreen->GetMotionBlur()->GetMoveCategory(), CGStage::CATEGORY_EFFECT);
  EXPECT_EQ(pScreen->GetMotionBlur()->IsActive(), 0);
  ASSERT_EQ(CountIn(pScreen.get(), CGStage::CATEGORY_FRAME), 1);
  CGCmpBlackMask* pMask = pScreen->GetMask();
  ASSERT_NE(pMask, nullptr);
  EXPECT_EQ(pMask->GetMoveCategory(), CGStage::CATEGORY_FRAME);
  EXPECT_EQ(pMask->GetMode(), CGCmpBlackMask::MODE_FADE);
  EXPECT_EQ(pMask->GetAlpha(), 255);
  EXPECT_EQ(pMask->GetMaskStep(), -1);
  EXPECT_EQ(pScreen->GetJiki(0), nullptr);
  EXPECT_EQ(pScreen->IsNoMiss(), 1);
  EXPECT_EQ(pScreen->GetItemCount(), 0);
  EXPECT_EQ(pScreen->GetConversationEvent(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageCommonTest, AScreenOpensOnTheResultTheLastStageStored) {
  CGPlayerStatus::GetInstance()->SetScore(1234);
  CGCmpBlackMask().StoreStageResult(1, 5);
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(pScreen->GetMask()->GetMode(), CGCmpBlackMask::MODE_RESULT);
  EXPECT_EQ(pScreen->GetMask()->GetAlpha(), 255);
}

TEST_F(StageCommonTest, AHeroOtherThanTheOnlyOneFailsTheStart) {
  CGPlayerStatus::GetInstance()->SetCharacterCode(2);
  CGCommonTestScreen screen(-1, 0);
  EXPECT_EQ(screen.Initialize(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGStageCommon::FirstRequest : 不正な主人公キャラクタコードが指定されました。\n");
}

// The indexes belong to the screen whose lists made them: releasing it leaves none behind, and a
// name no list defines reads as 0.
TEST_F(StageCommonTest, ReleasingTheScreenClearsTheIndexesAndTheItemModels) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  int nNonZero = 0;
  for (int n = 0; n < CGCommonResource::INDEX_COUNT; n++) nNonZero += CGCommonResource::Get(n) != 0;
  EXPECT_GT(nNonZero, CGCommonResource::INDEX_COUNT / 2);
  pScreen.reset();
  for (int n = 0; n < CGCommonResource::INDEX_COUNT; n++) EXPECT_EQ(CGCommonResource::Get(n), 0) << n;
  EXPECT_EQ(CGCommonResource::GetItemModelCount(), 0);
  EXPECT_EQ(CGCommonResource::GetItemModel(0), 0);
  EXPECT_EQ(CGCommonResource::Get(-1), 0);
  EXPECT_EQ(CGCommonResource::Get(CGCommonResource::INDEX_COUNT), 0);
  EXPECT_EQ(CGCommonResource::GetEntry(CGCommonResource::INDEX_COUNT), nullptr);
}

// A name the lists do not hold is not reported and reads as index 0, as the game runs it; the
// data test keeps every name in the game's lists.
TEST_F(StageCommonTest, ANameNoListDefinesReadsAsZero) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  CTestFolder folder;
  const std::string strList = folder.Write("Short.cfg",
                                           "DGResource\n{\n"
                                           "\tTextureForSP(ShortSheet) = ('Resource/Common/Frame.png')\n"
                                           "\tSprite(Pulse) = (ShortSheet, 0, 0, 8, 8, 0, 0)\n"
                                           "}\nAVResource\n{\n}\n");
  ASSERT_EQ(pScreen->ReadCommonResource(strList.c_str()), 1) << ErrorLog();
  EXPECT_EQ(CGCommonResource::Get(CGCommonResource::SPR_PULSE), CDGControl::GetInstance()->GetSpriteIndex("Pulse"));
  EXPECT_NE(CGCommonResource::Get(CGCommonResource::SPR_PULSE), 0);
  for (int n : {CGCommonResource::SPR_BLACK_MASK, CGCommonResource::WAV_ITEM_GET, CGCommonResource::RT_BLUR_BUFFER1,
                CGCommonResource::OBJ_ITEM_FLOW, CGCommonResource::TW_STANDARD_FONT})
    EXPECT_EQ(CGCommonResource::Get(n), 0) << CGCommonResource::GetEntry(n)->pszName;
  EXPECT_EQ(CGCommonResource::GetItemModel(0), 0);
  // The ship's list was not read again: its indexes stay.
  EXPECT_EQ(CGCommonResource::Get(CGCommonResource::OBJ_JIKI_KORUNE),
            CDGControl::GetInstance()->Get3DObjectIndex("Jiki_Korune"));
  EXPECT_EQ(ErrorLog(), "");
}

// Every screen reads the blur buffers again while render targets outlive the screens: each
// change of screen must find the two targets it made before instead of adding two more.
TEST_F(StageCommonTest, TenScreenChangesKeepTheRenderTargetCount) {
  std::vector<int> counts, firsts, seconds;
  for (int nScreen = 0; nScreen < 11; nScreen++) {
    auto pScreen = StartScreen();
    ASSERT_NE(pScreen, nullptr);
    for (int nFrame = 0; nFrame < 3; nFrame++) ASSERT_EQ(Frame(pScreen.get()), 1) << ErrorLog();
    counts.push_back(CTargetCount::Of(CDGControl::GetInstance()));
    firsts.push_back(CGCommonResource::Get(CGCommonResource::RT_BLUR_BUFFER1));
    seconds.push_back(CGCommonResource::Get(CGCommonResource::RT_BLUR_BUFFER2));
  }
  EXPECT_EQ(counts, std::vector<int>(11, counts[0]));
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(firsts, std::vector<int>(11, firsts[0]));
  EXPECT_EQ(seconds, std::vector<int>(11, seconds[0]));
  EXPECT_NE(firsts[0], seconds[0]);
  EXPECT_EQ(ErrorLog(), "");
}

// One frame of the stage from a mask state, with the pause button (ESCAPE) or button 0 (Z).
TEST_F(StageCommonTest, MaskAndPauseTable) {
  struct Case {
    const char* pszName;
    int nMode, nAlpha, nStep, nCover, nCoverStep, bPause;
    std::vector<BYTE> keys;
    int nPauseAfter, nModeAfter, nAlphaAfter, nStepAfter, nNextStage;
  } kCases[] = {
      {"pause while the screen opens from black does nothing", 1, 200, -1, 0, 0, 0, {VK_ESCAPE}, 0, 1, 199, -1, -1},
      {"pause with the mask clear opens the pause menu", 0, 0, 0, 0, 0, 0, {VK_ESCAPE}, 1, 4, 0, 6, -1},
      {"pause again while it fades in reverses the fade", 4, 60, 6, 0, 0, 1, {VK_ESCAPE}, 1, 4, 66, -6, -1},
      {"pause in the open menu closes it", 4, 255, 0, 0, 0, 1, {VK_ESCAPE}, 1, 4, 255, -6, -1},
      {"return to the game in the menu fades it out", 4, 255, 0, 0, 0, 1, {'Z'}, 1, 4, 249, -6, -1},
      {"the menu gone resumes the game", 4, 3, -6, 0, 0, 1, {}, 0, 0, 0, 0, -1},
      {"the continue gone resumes the game", 3, 3, -6, 0, 0, 1, {}, 0, 0, 0, 0, -1},
      {"the continue takes no pause", 3, 255, 0, 0, 0, 1, {VK_ESCAPE}, 1, 3, 255, 0, -1},
      {"give up covered returns to the title", 4, 255, 0, 250, 6, 1, {}, 1, 4, 255, 0, 2},
      {"continue declined covered returns to the title", 3, 255, 0, 250, 6, 1, {}, 1, 3, 255, 0, 2},
      {"the cover short of black returns nowhere", 4, 255, 0, 240, 6, 1, {}, 1, 4, 255, 0, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    auto pScreen = StartScreen();
    ASSERT_NE(pScreen, nullptr);
    CGCmpBlackMask* pMask = pScreen->GetMask();
    pMask->SetMode(c.nMode);
    pMask->SetAlpha(c.nAlpha);
    pMask->FadeIn(c.nStep);
    pMask->SetCoverAlpha(c.nCover);
    pMask->SetCoverFade(c.nCoverStep);
    pScreen->SetPause(c.bPause);
    ASSERT_EQ(Frame(pScreen.get(), c.keys), 1);
    EXPECT_EQ(pScreen->IsPause(), c.nPauseAfter);
    EXPECT_EQ(pMask->GetMode(), c.nModeAfter);
    EXPECT_EQ(pMask->GetAlpha(), c.nAlphaAfter);
    EXPECT_EQ(pMask->GetMaskStep(), c.nStepAfter);
    EXPECT_EQ(pScreen->GetNextStage(), c.nNextStage);
    Input({});
  }
  EXPECT_EQ(ErrorLog(), "");
}

// While paused only the cameras and the mask move: the script, the hit passes and the frame
// counts stand still, and everything is still drawn.
TEST_F(StageCommonTest, WhilePausedTheScriptAndTheFramesStandStill) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  pScreen->GetMask()->SetAlpha(0);
  pScreen->GetMask()->FadeIn(0);
  ASSERT_EQ(Frame(pScreen.get()), 1);
  ASSERT_EQ(Frame(pScreen.get(), {VK_ESCAPE}), 1);
  ASSERT_EQ(pScreen->IsPause(), 1);
  const int nEvents = pScreen->GetExecutedEvents();
  const int nProgress = pScreen->GetProgressFrame();
  const int nEventFrame = pScreen->GetEventFrame();
  const int nAlpha = pScreen->GetMask()->GetAlpha();
  for (int n = 0; n < 10; n++) ASSERT_EQ(Frame(pScreen.get()), 1);
  EXPECT_EQ(pScreen->GetExecutedEvents(), nEvents);
  EXPECT_EQ(pScreen->GetProgressFrame(), nProgress);
  EXPECT_EQ(pScreen->GetEventFrame(), nEventFrame);
  EXPECT_EQ(pScreen->GetMask()->GetAlpha(), nAlpha + 60);
  EXPECT_EQ(pScreen->GetDrawQueue(CGCmpScoreBoard::DRAW_LAYER)->size(), 2u);
}

// Three lives: each loss makes a new ship at once and costs one; the fourth, with none left,
// opens the continue screen over the paused game. With INFINITE_JIKI_LEFT no life is ever lost.
TEST_F(StageCommonTest, TheLossCycle) {
  struct Case {
    const char* pszName;
    int bInfinite;
    std::vector<int> lives;  // after each loss
    int nContinueAtLoss;     // 0: never
  } kCases[] = {
      {"three lives", 0, {2, 1, 0, 0}, 4},
      {"infinite lives", 1, {3, 3, 3, 3, 3, 3}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    INFINITE_JIKI_LEFT = c.bInfinite;
    CGPlayerStatus::GetInstance()->Reset();
    auto pScreen = StartScreen<CStandInScreen>();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->AppearJiki(), 1);
    for (size_t nLoss = 1; nLoss <= c.lives.size(); nLoss++) {
      SCOPED_TRACE(nLoss);
      CGComponent* pLost = pScreen->GetJiki(0);
      ASSERT_NE(pLost, nullptr);
      pLost->SetExist(0);
      // A lost ship stays in its category until it is swept; the new one comes in that frame.
      ASSERT_EQ(Frame(pScreen.get()), 1);
      EXPECT_EQ(pScreen->m_nAppeared, static_cast<int>(nLoss) + 1);
      EXPECT_NE(pScreen->GetJiki(0), nullptr);
      EXPECT_EQ(CountIn(pScreen.get(), CGStage::CATEGORY_JIKI), 1);
      EXPECT_EQ(CGPlayerStatus::GetInstance()->GetJikiLeft(), c.lives[nLoss - 1]);
      const bool bContinue = static_cast<int>(nLoss) == c.nContinueAtLoss;
      EXPECT_EQ(pScreen->IsPause(), bContinue ? 1 : 0);
      EXPECT_EQ(pScreen->GetMask()->GetMode() == CGCmpBlackMask::MODE_CONTINUE, bContinue);
      if (bContinue) {
        EXPECT_EQ(pScreen->GetMask()->GetMaskStep(), 6);
      }
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The pause button pressed in the very frame in which the last life goes must leave the
// continue question in place instead of turning it into the pause menu.
TEST_F(StageCommonTest, PausePressedAsTheContinueOpensIsIgnored) {
  CGPlayerStatus::GetInstance()->SetJikiLeft(0);
  auto pScreen = StartScreen<CStandInScreen>();
  ASSERT_NE(pScreen, nullptr);
  pScreen->GetMask()->SetAlpha(0);
  pScreen->GetMask()->FadeIn(0);
  ASSERT_EQ(pScreen->AppearJiki(), 1);
  pScreen->GetJiki(0)->SetExist(0);
  ASSERT_EQ(Frame(pScreen.get(), {VK_ESCAPE}), 1);
  EXPECT_EQ(pScreen->GetMask()->GetMode(), CGCmpBlackMask::MODE_CONTINUE);
  EXPECT_EQ(pScreen->GetMask()->GetMaskStep(), 6);
  EXPECT_EQ(pScreen->IsPause(), 1);
  for (int n = 0; n < 50; n++) ASSERT_EQ(Frame(pScreen.get()), 1);
  EXPECT_EQ(pScreen->GetMask()->GetMode(), CGCmpBlackMask::MODE_CONTINUE);
  EXPECT_EQ(pScreen->GetMask()->GetAlpha(), 255);
}

// Giving up in the pause menu and declining to continue both lead to the title as soon as the
// cover is fully black, not a frame before; continuing without credits does nothing.
TEST_F(StageCommonTest, GivingUpReachesTheTitleCodeAtFullBlack) {
  struct Case {
    const char* pszName;
    int nMode, nCredits;
    std::vector<std::vector<BYTE>> choice;
    int nNextStage;
  } kCases[] = {
      {"give up from the pause menu", CGCmpBlackMask::MODE_PAUSE, 3, {{VK_DOWN}, {}, {'Z'}}, 2},
      {"decline to continue", CGCmpBlackMask::MODE_CONTINUE, 3, {{VK_RIGHT}, {}, {'Z'}}, 2},
      {"continue with no credits", CGCmpBlackMask::MODE_CONTINUE, 0, {{'Z'}}, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    g_nCreditLast = c.nCredits;
    auto pScreen = StartScreen();
    ASSERT_NE(pScreen, nullptr);
    CGCmpBlackMask* pMask = pScreen->GetMask();
    pMask->SetMode(c.nMode);
    pMask->SetAlpha(255);
    pMask->FadeIn(0);
    pScreen->SetPause(1);
    for (const std::vector<BYTE>& keys : c.choice) ASSERT_EQ(Frame(pScreen.get(), keys), 1);
    int nFrames = 0;
    while (pScreen->GetNextStage() == -1 && nFrames < 100) {
      EXPECT_LT(pMask->GetCoverAlpha(), 255);
      ASSERT_EQ(Frame(pScreen.get()), 1);
      nFrames++;
    }
    EXPECT_EQ(pScreen->GetNextStage(), c.nNextStage);
    if (c.nNextStage == 2) {
      EXPECT_EQ(pMask->GetCoverAlpha(), 255);
      EXPECT_EQ(nFrames, 42);
    } else {
      EXPECT_EQ(pMask->GetMode(), c.nMode);
      EXPECT_EQ(pScreen->IsPause(), 1);
      EXPECT_EQ(g_nCreditLast, 0);
    }
  }
}

// An item whose box touches the ship's +-15 box is affected by the ship and removed in that
// frame; one further off stays.
TEST_F(StageCommonTest, AnItemTouchingTheShipsBoxIsTakenInTheSameFrame) {
  auto pScreen = StartScreen<CStandInScreen>();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_EQ(pScreen->AppearJiki(), 1);
  pScreen->GetJiki(0)->SetPos(0.0f, 0.0f, 0.0f);
  CGCmpScript* apItems[2] = {};
  const float afX[2] = {17.0f, 19.0f};
  for (int i = 0; i < 2; i++) {
    apItems[i] = new CGCmpScript();
    ASSERT_EQ(apItems[i]->Initialize(), 1);
    auto* pBox = new CGHitAreaModel();
    pBox->SetBox(-3.0f, -3.0f, -3.0f, 3.0f, 3.0f, 3.0f);
    apItems[i]->AddHitAreaModel(pBox);
    apItems[i]->SetPos(afX[i], 0.0f, 0.0f);
    ASSERT_EQ(pScreen->Request(CGStage::CATEGORY_ITEM, apItems[i]), 1);
  }
  Input({});
  ASSERT_EQ(pScreen->Move(16), 1) << ErrorLog();
  EXPECT_EQ(apItems[0]->IsExist(), 0);
  EXPECT_EQ(apItems[1]->IsExist(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// A failing script step fails the frame, which ends the game.
TEST_F(StageCommonTest, AFailingScriptStepFailsTheFrame) {
  struct CFailingScreen : CGCommonTestScreen {
    using CGCommonTestScreen::CGCommonTestScreen;
    int ExecEvent(int /*nStep*/) override { return 0; }
  };
  auto pScreen = StartScreen<CFailingScreen>();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(pScreen->Move(16), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGStageCommon::Move : Eventの実行に失敗しました。\n");
}

TEST_F(StageCommonTest, TheScreensEnemiesAreTheGamesEnemy) {
  auto pScreen = StartScreen();
  ASSERT_NE(pScreen, nullptr);
  CGCmpEnemy* pEnemy = pScreen->NewEnemy();
  EXPECT_NE(dynamic_cast<CGCmpEnemyCommon*>(pEnemy), nullptr);
  delete pEnemy;
}

TEST_F(StageCommonTest, MotionBlurWithoutItsComponentReportsItsLine) {
  CGCommonTestScreen screen(-1, 0);
  EXPECT_EQ(screen.StartMotionBlur(100), 0);
  EXPECT_EQ(screen.StopMotionBlur(), 0);
  EXPECT_EQ(screen.SetMotionBlur(0, 1, 1), 1);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStageCommon::StartMotionBlur : モーションブローを開始できませんでした。\n"
            "[error] CGStageCommon::StopMotionBlur : モーションブローの停止に失敗しました。\n");
}

}  // namespace

// The screen mask's fades, its continue and pause menus driven by the input device, and its
// panels as drawn on the real device.

#include "game/overlays/CGCmpBlackMask.h"

#include <gtest/gtest.h>

#include "COverlayFixture.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "media/DICONTROL.h"

namespace {

class BlackMaskTest : public COverlayFixture {
 protected:
  void SetUp() override {
    COverlayFixture::SetUp();
    ResetResults();
    ASSERT_EQ(m_mask.Initialize(), 1);
  }
  // One frame: the input, then the mask's move.
  void Frame(const std::vector<BYTE>& down) {
    Input(down);
    ASSERT_EQ(m_mask.Move(16, 1.0f), 1);
  }
  // A menu mode fully faded in with no fade running.
  void Open(int nMode) {
    m_mask.SetMode(nMode);
    m_mask.SetAlpha(255);
  }

  CGCmpBlackMask m_mask;
};

TEST_F(BlackMaskTest, AFadeStopsOneFrameLateWhenItLandsExactlyOnItsEnd) {
  struct Case {
    int nAlpha, nStep;
    int nAlpha1, nStep1;  // after one frame
    int nAlpha2, nStep2;  // after two
  } kCases[] = {
      {250, 6, 255, 0, 255, 0},
      {249, 6, 255, 6, 255, 0},
      {6, -6, 0, -6, 0, 0},
      {5, -6, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.nAlpha << " step " << c.nStep);
    m_mask.Initialize();
    m_mask.SetMode(CGCmpBlackMask::MODE_FADE);
    m_mask.SetAlpha(c.nAlpha);
    m_mask.FadeIn(c.nStep);
    Frame({});
    EXPECT_EQ(m_mask.GetAlpha(), c.nAlpha1);
    EXPECT_EQ(m_mask.GetMaskStep(), c.nStep1);
    Frame({});
    EXPECT_EQ(m_mask.GetAlpha(), c.nAlpha2);
    EXPECT_EQ(m_mask.GetMaskStep(), c.nStep2);
    // The same on the cover.
    m_mask.SetCoverAlpha(c.nAlpha);
    m_mask.SetCoverFade(c.nStep);
    m_mask.FadeIn(0);
    Frame({});
    EXPECT_EQ(m_mask.GetCoverAlpha(), c.nAlpha1);
    EXPECT_EQ(m_mask.GetCoverStep(), c.nStep1);
  }
}

TEST_F(BlackMaskTest, AMaskAtAlphaZeroWithNoFadeSwitchesItselfOff) {
  m_mask.SetMode(CGCmpBlackMask::MODE_PAUSE);
  m_mask.SetAlpha(12);
  m_mask.FadeOut(6);
  Frame({});
  Frame({});
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_PAUSE);
  EXPECT_EQ(m_mask.GetAlpha(), 0);
  Frame({});  // the step clears
  Frame({});
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_OFF);
  EXPECT_EQ(m_mask.GetFrameCount(), 3);
}

// Each row: a sequence of input frames on an open pause menu, then what it left.
TEST_F(BlackMaskTest, PauseMenuTable) {
  struct Case {
    const char* pszName;
    std::vector<std::vector<BYTE>> frames;
    int nFadeBefore;  // a mask fade running when the input starts
    int nCursor, nMaskStep, nCoverStep;
  } kCases[] = {
      {"return to the game", {{'Z'}}, 0, 0, -6, 0},
      {"down selects give up", {{VK_DOWN}}, 0, 1, 0, 0},
      {"give up", {{VK_DOWN}, {}, {'Z'}}, 0, 1, 0, 6},
      {"up returns to the top", {{VK_DOWN}, {VK_UP}}, 0, 0, 0, 0},
      {"ignored while a fade runs", {{VK_DOWN}, {}, {'Z'}}, 6, 0, 6, 0},
      {"a held button presses once", {{'Z'}, {'Z'}}, 0, 0, -6, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    Input({});
    m_mask.Initialize();
    Open(CGCmpBlackMask::MODE_PAUSE);
    if (c.nFadeBefore) {
      m_mask.SetAlpha(0);
      m_mask.FadeIn(c.nFadeBefore);
    }
    for (const std::vector<BYTE>& keys : c.frames) {
      Input(keys);
      // Stop the mask's own fades from moving so that the table reads what the menu started.
      const int nMaskStep = m_mask.GetMaskStep();
      ASSERT_EQ(m_mask.ControlPause(16, 1.0f), 1);
      if (nMaskStep != 0) m_mask.FadeIn(nMaskStep);
      if (m_mask.GetMaskStep() == 0 && m_mask.GetCoverStep() == 0) continue;
      break;
    }
    EXPECT_EQ(m_mask.GetPauseCursor(), c.nCursor);
    EXPECT_EQ(m_mask.GetMaskStep(), c.nMaskStep);
    EXPECT_EQ(m_mask.GetCoverStep(), c.nCoverStep);
    EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_PAUSE);
    g_DIControl.ClearState();
  }
}

TEST_F(BlackMaskTest, ReturningIsSilentAndGivingUpSoundsTheDecision) {
  Open(CGCmpBlackMask::MODE_PAUSE);
  PlayedSounds();
  Frame({'Z'});
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{});
  m_mask.Initialize();
  Open(CGCmpBlackMask::MODE_PAUSE);
  Frame({VK_DOWN});
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Cursor"});
  Frame({VK_DOWN});  // no change, no sound
  Frame({'Z'});
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"CursorDecide"});
}

TEST_F(BlackMaskTest, GivingUpCoversTheScreenToFullBlack) {
  Open(CGCmpBlackMask::MODE_PAUSE);
  Frame({VK_DOWN});
  Frame({'Z'});
  int nFrames = 0;
  while (!m_mask.IsCovered() && nFrames < 100) {
    Frame({});
    ++nFrames;
  }
  // 255 / 6 rounded up, the press frame's own step included.
  EXPECT_EQ(nFrames + 1, 43);
  EXPECT_EQ(m_mask.GetCoverAlpha(), 255);
  // Covered, the menu takes no more input: a return pressed now starts no fade.
  Frame({VK_UP});
  Frame({'Z'});
  EXPECT_EQ(m_mask.GetMaskStep(), 0);
  EXPECT_EQ(m_mask.GetAlpha(), 255);
  EXPECT_EQ(m_mask.IsCovered(), 1);
}

TEST_F(BlackMaskTest, PauseAskedForInTheFrameTheContinueOpensIsIgnored) {
  m_mask.SetMode(CGCmpBlackMask::MODE_CONTINUE);
  m_mask.FadeIn(6);
  m_mask.SetMode(CGCmpBlackMask::MODE_PAUSE);
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_CONTINUE);
  // Any other mode still replaces it, and a pause still opens over a fade.
  m_mask.SetMode(CGCmpBlackMask::MODE_FADE);
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_FADE);
  m_mask.SetMode(CGCmpBlackMask::MODE_PAUSE);
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_PAUSE);
}

TEST_F(BlackMaskTest, ContinueWithoutCreditsPlaysTheDecideSoundOnly) {
  g_nCreditLast = 0;
  CGPlayerStatus::GetInstance()->SetJikiLeft(0);
  Open(CGCmpBlackMask::MODE_CONTINUE);
  PlayedSounds();
  Frame({'Z'});
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"CursorDecide"});
  EXPECT_EQ(m_mask.GetMaskStep(), 0);
  EXPECT_EQ(m_mask.GetCoverStep(), 0);
  EXPECT_EQ(g_nCreditLast, 0);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetJikiLeft(), 0);
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_CONTINUE);
  // No is still open to choose: the cover fades to black.
  Frame({VK_RIGHT});
  EXPECT_EQ(m_mask.GetContinueCursor(), 0);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Cursor"});
  Frame({'Z'});
  EXPECT_EQ(m_mask.GetCoverStep(), 6);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"CursorDecide"});
}

TEST_F(BlackMaskTest, OneContinueSpendsOneCredit) {
  g_nCreditLast = 2;
  CGPlayerStatus::GetInstance()->SetJikiLeft(0);
  Open(CGCmpBlackMask::MODE_CONTINUE);
  Frame({'Z'});
  EXPECT_EQ(g_nCreditLast, 1);
  EXPECT_EQ(CGPlayerStatus::GetInstance()->GetJikiLeft(), DEFAULT_JIKI_LEFT);
  EXPECT_EQ(m_mask.GetMaskStep(), -6);
  // Pressed again and again while the veil lifts, and straight into the menu's own control.
  for (int i = 0; i < 50; i++) {
    Frame(i % 2 ? std::vector<BYTE>{'Z'} : std::vector<BYTE>{});
    ASSERT_EQ(m_mask.ControlContinue(16, 1.0f), 1);
  }
  EXPECT_EQ(g_nCreditLast, 1);
  EXPECT_EQ(m_mask.GetMode(), CGCmpBlackMask::MODE_OFF);
}

TEST_F(BlackMaskTest, AnsweringNoEndsTheMenuForGood) {
  g_nCreditLast = 3;
  Open(CGCmpBlackMask::MODE_CONTINUE);
  Frame({VK_RIGHT});
  Frame({'Z'});
  for (int i = 0; i < 100 && !m_mask.IsCovered(); i++) Frame({});
  ASSERT_EQ(m_mask.IsCovered(), 1);
  Frame({VK_LEFT});
  Frame({'Z'});
  Frame({});
  Frame({'Z'});
  EXPECT_EQ(g_nCreditLast, 3);
  EXPECT_EQ(m_mask.GetContinueCursor(), 0);
  EXPECT_EQ(m_mask.GetMaskStep(), 0);
}

TEST_F(BlackMaskTest, ResetResultsGivesTheNextGameItsCredits) {
  g_anStageResult[0] = 5;
  g_nCreditLast = 0;
  DEFAULT_CREDIT_LAST = 4;
  ASSERT_EQ(ResetResults(), 1);
  EXPECT_EQ(g_nCreditLast, 4);
  EXPECT_EQ(g_anStageResult[0], 0);
}

TEST_F(BlackMaskTest, StageResultKeepsTheWholeScore) {
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  pStatus->SetScore(123456789012LL);
  ASSERT_EQ(m_mask.StoreStageResult(1, 7), 1);
  EXPECT_EQ(GetStageResultScore(), 123456789012LL);
  EXPECT_EQ(g_anStageResult[0], pStatus->GetClearBonus());
  EXPECT_EQ(g_anStageResult[1], pStatus->GetFlowLevelBonus());
  EXPECT_EQ(g_anStageResult[2], pStatus->GetNoMissBonus(1));
  EXPECT_EQ(g_anStageResult[3], pStatus->GetItemBonus(7));
}

// The panels of the four modes, each menu with its cursor moved once.
TEST_F(BlackMaskTest, PanelsMatchTheirReferences) {
  struct Case {
    int nMode;
    int nCursorKey;
    const char* pszFile;
  } kCases[] = {
      {CGCmpBlackMask::MODE_FADE, 0, "mask_fade.png"},
      {CGCmpBlackMask::MODE_RESULT, 0, "mask_result.png"},
      {CGCmpBlackMask::MODE_CONTINUE, VK_RIGHT, "mask_continue_no.png"},
      {CGCmpBlackMask::MODE_CONTINUE, 0, "mask_continue_yes.png"},
      {CGCmpBlackMask::MODE_PAUSE, VK_DOWN, "mask_pause_giveup.png"},
  };
  g_anStageResult[0] = 10000;
  g_anStageResult[1] = 2500;
  g_anStageResult[2] = 0;
  g_anStageResult[3] = 1234;
  g_anStageResult[4] = 987654;
  g_nCreditLast = 3;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    m_mask.Initialize();
    Open(c.nMode);
    if (c.nCursorKey) Frame({BYTE(c.nCursorKey)});
    const D3D9Testing::CImage image = DrawFrame(&m_mask, {CGCmpBlackMask::DRAW_LAYER}, 0, 0, 800, 480);
    ExpectReference(image, c.pszFile);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BlackMaskTest, ANegativeCreditCountShowsAsZero) {
  Open(CGCmpBlackMask::MODE_CONTINUE);
  g_nCreditLast = 0;
  const D3D9Testing::CImage zero = DrawFrame(&m_mask, {CGCmpBlackMask::DRAW_LAYER}, 380, 260, 60, 40);
  DEFAULT_CREDIT_LAST = -3;
  ResetResults();
  EXPECT_EQ(g_nCreditLast, -3);
  const D3D9Testing::CImage negative = DrawFrame(&m_mask, {CGCmpBlackMask::DRAW_LAYER}, 380, 260, 60, 40);
  EXPECT_EQ(negative.pixels, zero.pixels);
  // And Yes spends nothing.
  Frame({'Z'});
  EXPECT_EQ(g_nCreditLast, -3);
  EXPECT_EQ(m_mask.GetMaskStep(), 0);
}

TEST_F(BlackMaskTest, TheCoverDrawsOverEveryPanel) {
  Open(CGCmpBlackMask::MODE_PAUSE);
  m_mask.SetCoverAlpha(255);
  const D3D9Testing::CImage image = DrawFrame(&m_mask, {CGCmpBlackMask::DRAW_LAYER}, 0, 0, 800, 480);
  for (DWORD pixel : image.pixels) ASSERT_EQ(pixel & 0xFFFFFF, 0u);
}

}  // namespace

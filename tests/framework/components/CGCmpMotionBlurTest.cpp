// Motion blur: the strength's glide and switch-off, Start's refusal of missing targets, the
// targets' alternation and the back buffer on the recording device; the fading trail on the real
// device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../drawers/DrawTestSupport.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "framework/components/CGCmpScript.h"
#include "framework/drawers/CGDrw2DAnim.h"

namespace {

class MotionBlurTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(true);
    m_nA = m_pDG->AddRenderTargetTexture("BlurBuffer1", kWidth, kHeight);
    m_nB = m_pDG->AddRenderTargetTexture("BlurBuffer2", kWidth, kHeight);
    ASSERT_GE(m_nA, 0);
    ASSERT_GT(m_nB, m_nA);
  }
  int m_nA = -1;
  int m_nB = -1;
};

TEST_F(MotionBlurTest, TheStrengthGlidesTowardItsTargetAndCanSwitchTheBlurOff) {
  struct Case {
    const char* what;
    int nStart, nTarget, nStep, bStop, nMoves;
    int nStrength, bActive;
  };
  const Case cases[] = {
      {"200 to 0 by 5: 39 frames on", 200, 0, 5, 1, 39, 5, 1},
      {"200 to 0 by 5: off in the 40th", 200, 0, 5, 1, 40, 0, 0},
      {"down without stopping at zero", 200, 0, 5, 0, 60, 0, 1},
      {"a step of 0 never moves", 200, 0, 0, 1, 50, 200, 1},
      {"a negative step counts by its size", 100, 130, -7, 0, 4, 128, 1},
      {"the last step stops at the target", 100, 130, -7, 0, 5, 130, 1},
      {"a step as large as an int", 100, 255, -2147483647 - 1, 0, 1, 255, 1},
      {"up toward 0 from below is not a fall", 0, 0, 5, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpMotionBlur blur;
    blur.Initialize();
    blur.SetRenderTargets(m_nA, m_nB);
    ASSERT_EQ(blur.Start(c.nStart), 1);
    blur.SetTargetStrength(c.nTarget, c.nStep, c.bStop);
    for (int i = 0; i < c.nMoves; i++) ASSERT_EQ(blur.Move(16, 1.0f), 1);
    EXPECT_EQ(blur.GetStrength(), c.nStrength);
    EXPECT_EQ(blur.IsActive(), c.bActive);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MotionBlurTest, StartClampsTheStrengthToAByte) {
  for (const auto& [nGiven, nWant] : std::vector<std::pair<int, int>>{{300, 255}, {255, 255}, {0, 0}, {-4, 0}}) {
    SCOPED_TRACE(nGiven);
    CGCmpMotionBlur blur;
    blur.SetRenderTargets(m_nA, m_nB);
    ASSERT_EQ(blur.Start(nGiven), 1);
    EXPECT_EQ(blur.GetStrength(), nWant);
  }
}

// A target name that no resource bears gives index 0 for both, or none was ever given: Start
// refuses instead of blending a target with itself.
TEST_F(MotionBlurTest, StartWithoutTwoTargetsFailsWithItsLineAndStaysOff) {
  struct Case {
    const char* what;
    int nA, nB;
    bool bSet;
  };
  const Case cases[] = {{"never set", -1, -1, false}, {"both index 0", 0, 0, true}, {"one missing", -1, 1, true},
                        {"the same twice", 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpMotionBlur blur;
    if (c.bSet) blur.SetRenderTargets(c.nA, c.nB);
    EXPECT_EQ(blur.Start(128), 0);
    EXPECT_EQ(blur.IsActive(), 0);
    EXPECT_EQ(TakeErrorLog(),
              ErrorLine("CGCmpMotionBlur::Start : 描画先のレンダーターゲットが２つ指定されていません。\n"));
    ASSERT_EQ(blur.Draw(16, 1.0f, 1), 1);
    EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), -1);
  }
}

TEST_F(MotionBlurTest, TheTargetsAlternateEveryFrameFromTheSecond) {
  CGCmpMotionBlur blur;
  blur.SetRenderTargets(m_nA, m_nB);
  ASSERT_EQ(blur.Start(100), 1);
  EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), -1);
  const int want[] = {m_nB, m_nA, m_nB, m_nA};
  for (int nTarget : want) {
    Draws();
    ASSERT_EQ(blur.Draw(16, 1.0f, 1), 1);
    EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), nTarget);
    ASSERT_EQ(blur.Draw(16, 1.0f, 24), 1);
    EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), -1);
    // The previous picture over the current one, then the current one onto the back buffer.
    EXPECT_EQ(Draws().size(), 2u);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MotionBlurTest, WhileOffLayersOneAndTwentyFourOnlyBindTheBackBuffer) {
  CGCmpMotionBlur blur;
  blur.SetRenderTargets(m_nA, m_nB);
  ASSERT_EQ(m_pDG->SetRenderTarget(m_nA), TRUE);
  for (int nLayer : {1, 24}) {
    SCOPED_TRACE(nLayer);
    ASSERT_EQ(m_pDG->SetRenderTarget(m_nA), TRUE);
    Draws();
    ASSERT_EQ(blur.Draw(16, 1.0f, nLayer), 1);
    EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), -1);
    EXPECT_TRUE(Draws().empty());
  }
}

// A target gone since Start: the switch fails with the graphics object's line and the blur's, and
// the frame goes on into whatever is bound.
TEST_F(MotionBlurTest, AFailedSwitchOfTargetIsLoggedAndTheFrameGoesOn) {
  CGCmpMotionBlur blur;
  blur.SetRenderTargets(m_nA, m_nB);
  ASSERT_EQ(blur.Start(100), 1);
  ASSERT_EQ(m_pDG->RemoveRenderTarget(m_nB), TRUE);
  m_pDG->SetRenderTarget(m_nB);
  const std::string own = TakeErrorLog();
  ASSERT_NE(own, "");
  EXPECT_EQ(blur.Draw(16, 1.0f, 1), 1);
  EXPECT_EQ(TakeErrorLog(), own + ErrorLine("CGCmpMotionBlur::Draw : 描画先変更に失敗しました。\n"));
  EXPECT_EQ(blur.GetCurrentTarget(), 1);
}

// Kills the component it is given when it draws: the blur dies between its two layers.
class CKiller : public CGComponent {
 public:
  explicit CKiller(CGComponent* pVictim) : m_pVictim(pVictim) {}
  int Draw(DWORD, float, int) override { return m_pVictim->SetExist(0); }
  int DrawQueue() override { return GetStage()->RegistDrawQueue(10, this); }
  CGComponent* m_pVictim;
};

TEST_F(MotionBlurTest, AFrameWhoseLayerTwentyFourNeverComesEndsOnTheBackBuffer) {
  CTestStage stage;
  auto* pBlur = new CGCmpMotionBlur();
  pBlur->SetRenderTargets(m_nA, m_nB);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, pBlur), 1);
  ASSERT_EQ(pBlur->Start(128), 1);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, new CKiller(pBlur)), 1);
  ASSERT_EQ(stage.DrawQueue(), 1);
  ASSERT_EQ(stage.Draw(16), 1);
  EXPECT_EQ(pBlur->IsExist(), 0);
  EXPECT_EQ(m_pDG->GetCurrentRenderTarget(), -1);
  EXPECT_EQ(ErrorLog(), "");
}

// The trail on the real device: a white square moving 20 pixels a frame under strength 128, then
// a glide to 0 that switches the blur off.
class MotionBlurPixelTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(false);
  }
};

TEST_F(MotionBlurPixelTest, EachFrameHoldsThePreviousOneAtTheStrengthUntilTheBlurFadesOff) {
  const int nA = m_pDG->AddRenderTargetTexture("BlurBuffer1", kWidth, kHeight);
  const int nB = m_pDG->AddRenderTargetTexture("BlurBuffer2", kWidth, kHeight);
  const int nSprite = Sprite(0xFFFFFFFF, 8);
  CTestStage stage;
  auto* pBlur = new CGCmpMotionBlur();
  pBlur->SetRenderTargets(nA, nB);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, pBlur), 1);
  auto* pSquare = new CGCmpScript();
  pSquare->Initialize();
  auto* pDrawer = new CGDrw2DAnim();
  pDrawer->Configure(nSprite, 1.0f, 1.0f, 0, 1, 1, 0);
  pDrawer->AddLayer(20);
  pSquare->AddDrawer(pDrawer);
  pSquare->AddDrawLayer(20);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, pSquare), 1);
  ASSERT_EQ(pBlur->Start(128), 1);
  std::vector<D3D9Testing::CImage> images;
  for (int nFrame = 0; nFrame < 5; nFrame++) {
    if (nFrame == 3) pBlur->SetTargetStrength(0, 64, 1);
    pSquare->SetPos(static_cast<float>(20 + 20 * nFrame), 48.0f, 0.0f);
    ASSERT_EQ(stage.Move(16), 1);
    ASSERT_EQ(stage.DrawQueue(), 1);
    ASSERT_EQ(stage.Draw(16), 1);
    images.push_back(Frame());
  }
  // Strength 128 of 255: the picture keeps 127/255 of itself and takes 128/255 of the last one.
  const double a = 128.0 / 255.0;
  struct Case {
    int nFrame, nX;
    double fWant;
  };
  const Case cases[] = {
      {0, 20, 255 * (1 - a)},
      {1, 40, 255 * (1 - a)},
      {1, 20, 255 * (1 - a) * a},
      {2, 60, 255 * (1 - a)},
      {2, 40, 255 * (1 - a) * a},
      {2, 20, 255 * (1 - a) * a * a},
      // Strength 64 in the fourth frame; the fifth has none and no blur.
      {3, 80, 255 * (1 - 64.0 / 255)},
      {3, 60, 255 * (1 - a) * 64.0 / 255},
      {4, 100, 255},
      {4, 80, 0},
      {4, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.nFrame) + " x " + std::to_string(c.nX));
    const DWORD pixel = images[static_cast<size_t>(c.nFrame)].At(static_cast<UINT>(c.nX), 48);
    EXPECT_NEAR(Red(pixel), c.fWant, 3.0);
    EXPECT_NEAR(Blue(pixel), c.fWant, 3.0);
  }
  EXPECT_EQ(pBlur->IsActive(), 0);
  ExpectReference(images[2], "motion_blur_trail.png");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

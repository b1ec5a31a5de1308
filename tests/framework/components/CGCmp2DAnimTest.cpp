// The 2D animation component on the recording device: pattern runs against lifetimes, the stage's
// time scale, the unconfigured failures, the projected flag's reset and the draw's placement.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../drawers/DrawTestSupport.h"
#include "framework/components/CGCmp2DAnim.h"

namespace {

// Tests here compare draws by their raw vertices, one draw at a time.
class TwoDAnimTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(true);
    m_nSprite = Sprite(0xFFFFFFFF, 8);
    // Draws hands over what was recorded since its last call, so this drops whatever set-up drew
    // and the first OneDraw counts from zero.
    Draws();
  }
  // The vertices of the one draw since the last call.
  std::vector<uint8_t> OneDraw() {
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    EXPECT_EQ(draws.size(), 1u);
    return draws.empty() ? std::vector<uint8_t>() : draws[0].vertices;
  }
  int m_nSprite = -1;
};

TEST_F(TwoDAnimTest, PatternsStepEveryFewFramesWrapAndTheLifetimeEndsTheComponent) {
  struct Case {
    const char* what;
    int nCount, nFrames, nLifetime;
  };
  const Case cases[] = {
      {"16 patterns of 4 frames, lifetime 64", 16, 4, 64},
      {"the muzzle flash: 4 patterns of 4, lifetime 16", 4, 4, 16},
      {"a lifetime longer than the run repeats it", 4, 4, 40},
      {"patterns of 3 frames", 5, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmp2DAnim anim;
    ASSERT_EQ(anim.Initialize(), 1);
    ASSERT_EQ(anim.Configure(100, 1.0f, 1.0f, 12, c.nLifetime, c.nCount, c.nFrames, 0), 1);
    EXPECT_EQ(anim.GetCurrentPattern(), 100);
    std::vector<int> shown(static_cast<size_t>(c.nCount), 0);
    for (int nMove = 1; nMove <= c.nLifetime; nMove++) {
      SCOPED_TRACE(nMove);
      // Checked before the move, so the component must last through move nLifetime - 1 and be gone
      // after exactly nLifetime moves.
      ASSERT_EQ(anim.IsExist(), 1);
      // The first move still shows the first pattern, hence nMove - 1 below: with 4 patterns of 4
      // frames, move 4 gives 3 / 4 = 0 and pattern 100, move 5 gives 101, and move 17 gives 16 / 4
      // % 4 = 0, back at 100.
      ASSERT_EQ(anim.Move(16, 1.0f), 1);
      // What the frame of this move shows.
      EXPECT_EQ(anim.GetCurrentPattern(), 100 + (nMove - 1) / c.nFrames % c.nCount);
      shown[static_cast<size_t>(anim.GetCurrentPattern() - 100)]++;
    }
    EXPECT_EQ(anim.IsExist(), 0);
    // Each pattern once for its frames when the lifetime is the run's length; a longer lifetime
    // comes back to the first.
    if (c.nLifetime == c.nCount * c.nFrames) {
      for (int n : shown) EXPECT_EQ(n, c.nFrames);
    } else {
      // With lifetime 40 the first pattern shows on moves 1 to 4, 17 to 20 and 33 to 36, 12 in all
      // against the 4 of a single run.
      EXPECT_GT(shown[0], c.nFrames);
    }
  }
  CGCmp2DAnim forever;
  forever.Configure(100, 1.0f, 1.0f, 12, 0, 2, 1, 0);
  for (int i = 0; i < 500; i++) forever.Move(16, 1.0f);
  EXPECT_EQ(forever.IsExist(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TwoDAnimTest, TheStagesTimeScaleDoesNotChangeTheMotion) {
  for (float fScale : {1.0f, 0.25f, 2.0f}) {
    SCOPED_TRACE(fScale);
    CTestStage stage;
    stage.SetTimeScale(fScale);
    auto* pAnim = new CGCmp2DAnim();
    pAnim->Initialize();
    pAnim->Configure(m_nSprite, 1.0f, 1.0f, 12, 0, 1, 1, 0);
    pAnim->SetVel(0, 3.0f);
    pAnim->SetAcc(1, 1.0f);
    pAnim->SetAlphaVel(-0.1f);
    ASSERT_EQ(stage.Request(CGStage::CATEGORY_EXPLOSION, pAnim), 1);
    for (int i = 0; i < 5; i++) ASSERT_EQ(stage.Move(16), 1);
    // Velocity 3 over 5 moves gives 15 at each scale. On y the acceleration is added to the
    // velocity before the position moves, so the steps are 1 + 2 + 3 + 4 + 5 = 15 and not 10;
    // alpha falls from 1 by 5 * 0.1.
    EXPECT_FLOAT_EQ(pAnim->GetPos(0), 15.0f);
    EXPECT_FLOAT_EQ(pAnim->GetPos(1), 15.0f);
    EXPECT_NEAR(pAnim->GetAlpha(), 0.5f, 1e-5f);
  }
}

TEST_F(TwoDAnimTest, AnUnconfiguredAnimationFailsItsFirstMoveWithItsLine) {
  struct Case {
    const char* what;
    int nCount, nFrames;
    const char* line;
  };
  // With both counts 0 the step line is the one logged, so the frames per pattern are checked
  // before the pattern count.
  const Case cases[] = {
      {"never configured", 0, 0, "CGCmp2DAnim : アニメーション切り替えステップ数が０になっています。\n"},
      {"no frames per pattern", 4, 0, "CGCmp2DAnim : アニメーション切り替えステップ数が０になっています。\n"},
      {"no patterns", 0, 4, "CGCmp2DAnim : 描画できるスプライトのパターン数が０になっています。\n"},
      {"negative patterns", -2, 4, "CGCmp2DAnim : 描画できるスプライトのパターン数が０になっています。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmp2DAnim anim;
    anim.Initialize();
    // Leaves the first case with the values from Initialize, instead of zeros passed through
    // Configure.
    if (c.nCount != 0 || c.nFrames != 0) anim.Configure(1, 1.0f, 1.0f, 12, 0, c.nCount, c.nFrames, 0);
    EXPECT_EQ(anim.Move(16, 1.0f), 0);
    EXPECT_EQ(TakeErrorLog(), ErrorLine(c.line));
    EXPECT_EQ(anim.GetFrameCount(), 0);
  }
}

TEST_F(TwoDAnimTest, ResetMembersAndInitializeClearTheProjectedFlag) {
  CGCmp2DAnim anim;
  anim.Configure(1, 1.0f, 1.0f, 12, 0, 1, 1, 1);
  ASSERT_EQ(anim.IsProjected(), 1);
  ASSERT_EQ(anim.Initialize(), 1);
  EXPECT_EQ(anim.IsProjected(), 0);
  EXPECT_EQ(anim.GetCurrentPattern(), -1);
  // Initialize has just cleared the flag, so it is set again to let ResetMembers show that it
  // clears it too.
  anim.Configure(1, 1.0f, 1.0f, 12, 0, 1, 1, 1);
  ASSERT_EQ(anim.ResetMembers(), 1);
  EXPECT_EQ(anim.IsProjected(), 0);
  EXPECT_EQ(anim.GetLayer(), -1);
}

// The sprite sits at the truncated position, or at the projection of the 3D one, turned by -rz
// in the right-handed mode and by rz in the left-handed one, with the alpha as its colour's.
TEST_F(TwoDAnimTest, TheSpriteIsPlacedTurnedAndFadedAsTheGraphicsObjectDrawsIt) {
  struct Case {
    const char* what;
    int nCoordMode;
    int bProjected;
  };
  const Case cases[] = {{"pixels, right-handed", 0, 0}, {"pixels, left-handed", 1, 0}, {"projected", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(m_pDG->SetCoordMode(c.nCoordMode), TRUE);
    ASSERT_EQ(m_pDG->SetView(0, 0, 10, 0, 0, 0, 0, 1, 0), TRUE);
    CGCmp2DAnim anim;
    anim.Initialize();
    anim.Configure(m_nSprite, 1.5f, 0.5f, 12, 0, 1, 1, c.bProjected);
    anim.SetPos(c.bProjected ? 2.0f : 30.7f, c.bProjected ? 1.0f : 20.2f, 0.0f, 0.0f, 0.0f, 0.6f);
    // Alpha 0.5 becomes 0.5 * 255 = 127.5, cut to 127, the 0x7F at the top of the expected colour.
    anim.SetAlpha(0.5f);
    ASSERT_EQ(anim.Draw(16, 1.0f, 12), 1);
    // Taken out before the reference draw below, since OneDraw accepts a single draw per call.
    const std::vector<uint8_t> got = OneDraw();
    int nX = 30, nY = 20;
    if (c.bProjected) {
      ASSERT_EQ(m_pDG->WorldToScreen(2.0f, 1.0f, 0.0f, &nX, &nY), TRUE);
    }
    // The reference is the same sprite drawn directly; comparing vertex bytes covers position,
    // turn, scale and colour together.
    ASSERT_EQ(m_pDG->DrawSprite(m_nSprite, nX, nY, c.nCoordMode ? 0.6f : -0.6f, 1.5f, 0.5f, 0x7FFFFFFFu, 0.0f), TRUE);
    EXPECT_EQ(got, OneDraw());
    // Other layers draw nothing; layer 29 is the debug display, off here.
    ASSERT_EQ(anim.Draw(16, 1.0f, 11), 1);
    ASSERT_EQ(anim.Draw(16, 1.0f, 29), 1);
    EXPECT_TRUE(Draws().empty());
  }
  m_pDG->SetCoordMode(0);
}

TEST_F(TwoDAnimTest, ItQueuesOnItsLayerAndTheDebugLayer) {
  CTestStage stage;
  auto* pAnim = new CGCmp2DAnim();
  pAnim->Initialize();
  pAnim->Configure(m_nSprite, 1.0f, 1.0f, 14, 0, 1, 1, 0);
  // Never configured, so its layer stays at -1: it joins the debug layer alone, and having no
  // layer of its own is neither a failure nor a logged error.
  auto* pNone = new CGCmp2DAnim();
  pNone->Initialize();
  stage.Request(CGStage::CATEGORY_EXPLOSION, pAnim);
  stage.Request(CGStage::CATEGORY_EXPLOSION, pNone);
  ASSERT_EQ(stage.DrawQueue(), 1);
  EXPECT_EQ(*stage.GetDrawQueue(14), std::vector<CGComponent*>{pAnim});
  EXPECT_EQ(*stage.GetDrawQueue(29), (std::vector<CGComponent*>{pAnim, pNone}));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

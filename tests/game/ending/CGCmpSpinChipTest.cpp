// The ending's flying chips and its opening pictures as they move, and what a chip draws, on the
// game's screen with the ending's list loaded.

#include "game/ending/CGCmpSpinChip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../overlays/COverlayFixture.h"
#include "game/ending/CGCmpEndingPicture.h"

namespace {

class SpinChipTest : public COverlayFixture {
 protected:
  void SetUp() override {
    COverlayFixture::SetUp();
    LoadGraphics("Resource/Ending/Ending.cfg");
  }
  // The frame counter at which the chip removed itself, or -1 within nLimit frames.
  static int FramesToLive(CGCmpSpinChip& chip, int nLimit) {
    for (int f = 0; f < nLimit; ++f) {
      if (chip.Move(16, 1.0f) != 1) return -2;
      if (chip.IsExist() == 0) return f;
    }
    return -1;
  }
};

// The page items fly in from beside their places, from the left right of the middle and from the
// right left of it, spinning, and stand upright where the ending put them after 60 frames.
TEST_F(SpinChipTest, AChipArrivesUprightAtItsPlaceAfterSixtyFrames) {
  struct Case {
    float fX, fY;
    bool bFromLeft;
  } kCases[] = {{657, 82, true}, {264, 165, false}, {143, 307, false}, {536, 397, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.fX << ", " << c.fY);
    CGCmpSpinChip chip;
    ASSERT_EQ(chip.Initialize(), 1);
    ASSERT_EQ(chip.SetInitialCondition(m_pDG->GetSpriteIndex("roll_1_1"), 16, c.fX, c.fY, 0, 0, 1, 1, 125, 0.003f),
              1);
    EXPECT_EQ(chip.GetPos(0) < c.fX, c.bFromLeft) << chip.GetPos(0);
    EXPECT_EQ(chip.GetVel(0) > 0, c.bFromLeft);
    for (int f = 0; f < CGCmpSpinChip::ARRIVAL_FRAME; ++f) {
      ASSERT_EQ(chip.Move(16, 1.0f), 1);
      if (f < CGCmpSpinChip::ARRIVAL_FRAME - 1) {
        EXPECT_NE(chip.GetPos(5), 0.0f) << f;
      }
    }
    EXPECT_NEAR(chip.GetPos(0), c.fX, 1e-3);
    EXPECT_NEAR(chip.GetPos(1), c.fY, 1e-3);
    EXPECT_EQ(chip.GetPos(5), 0.0f);
    EXPECT_EQ(chip.GetVel(5), 0.0f);
    EXPECT_NEAR(chip.GetAlpha(), 1.0f, 1e-5);
    EXPECT_EQ(chip.GetGrowth(), 1.0f);
    // Standing still from then on.
    for (int f = 0; f < 30; ++f) ASSERT_EQ(chip.Move(16, 1.0f), 1);
    EXPECT_NEAR(chip.GetPos(0), c.fX, 1e-3);
    EXPECT_EQ(chip.GetPos(5), 0.0f);
  }
}

// Life 125 and fade step 0.003: full until frame 126, then gone about 334 frames later; the same
// for a chip whose sprite no list holds, which draws nothing, asks the graphics object for
// nothing (it would log every frame), and fades on the same clock.
TEST_F(SpinChipTest, AChipFadesOnTimeAndOneWithoutItsSpriteDrawsNothing) {
  struct Case {
    const char* pszSprite;
  } kCases[] = {{"roll_2_1"}, {"no_such_sprite"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszSprite);
    CGCmpSpinChip chip;
    ASSERT_EQ(chip.Initialize(), 1);
    const int nSprite = m_pDG->GetSpriteIndex(c.pszSprite);
    ASSERT_EQ(chip.SetInitialCondition(nSprite, 16, 400, 240, 0, 0, 1, 1, 125, 0.003f), 1);
    EXPECT_EQ(chip.GetSprite(), nSprite);
    int nFirstFade = -1, nDeath = -1;
    std::vector<DWORD> lit;
    for (int f = 0; f < 600 && nDeath < 0; ++f) {
      const float fBefore = chip.GetAlpha();
      ASSERT_EQ(chip.Move(16, 1.0f), 1);
      if (f >= 60 && nFirstFade < 0 && chip.GetAlpha() < fBefore) nFirstFade = f;
      if (chip.IsExist() == 0) nDeath = f;
      if (f == 100) {
        const D3D9Testing::CImage image = DrawFrame(&chip, {16, 29}, 260, 208, 280, 64);
        for (DWORD pixel : image.pixels)
          if ((pixel & 0xFFFFFF) != 0) lit.push_back(pixel);
      }
    }
    EXPECT_EQ(nFirstFade, 126);
    EXPECT_NEAR(nDeath - nFirstFade, 334, 3);
    if (nSprite < 0) {
      EXPECT_TRUE(lit.empty());
    } else {
      EXPECT_GT(lit.size(), 500u);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Night fades in over 1020 frames, dawn over it in 128, stays 200, fades out over 510, then a
// hundred black frames and the picture removes itself.
TEST_F(SpinChipTest, TheOpeningPicturesCrossFadeAndRemoveThemselves) {
  CGCmpEndingPicture picture;
  ASSERT_EQ(picture.Initialize(), 1);
  struct Mark {
    int nMove;
    int nPhase, nAlpha1, nAlpha2;
  } kMarks[] = {{1, 0, 1, 0},         {5, 0, 2, 0},       {1017, 1, 255, 2},  {1144, 2, 255, 255},
                {1345, 3, 0, 255},    {1346, 3, 0, 254},  {1854, 4, 0, 0},    {1955, 5, 0, 0}};
  int nMove = 0;
  for (const Mark& mark : kMarks) {
    SCOPED_TRACE(mark.nMove);
    while (nMove < mark.nMove) {
      ASSERT_EQ(picture.IsExist(), 1) << nMove;
      ASSERT_EQ(picture.Move(16, 1.0f), 1);
      ++nMove;
    }
    EXPECT_EQ(picture.GetPhase(), mark.nPhase);
    EXPECT_EQ(picture.GetFirstAlpha(), mark.nAlpha1);
    EXPECT_EQ(picture.GetSecondAlpha(), mark.nAlpha2);
  }
  EXPECT_EQ(picture.IsExist(), 0);
}

}  // namespace

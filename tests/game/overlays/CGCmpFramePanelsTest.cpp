// The score board, the status panel and the stage caption as drawn on the real device.

#include <gtest/gtest.h>

#include <cmath>

#include "COverlayFixture.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/CGCmpScoreBoard.h"
#include "game/overlays/CGCmpStageCaption.h"
#include "game/overlays/CGCmpStatusPanel.h"

namespace {

// A panel whose ship is the test's.
class CShipPanel : public CGCmpStatusPanel {
 public:
  // Starts with no ship: GetShipBlade then returns 0, yet it still fills both outputs from the two
  // fields below.
  int m_bShip = 0;
  int m_nEnergy = 0;
  // No row of the reference test sets this, so there the bar's colour depends on the ship flag and
  // the energy alone.
  int m_bSwinging = 0;

 protected:
  // Overrides the panel's own lookup, so a test sets the blade's state through plain fields and
  // needs no ship in a stage. The return value says whether there is a ship.
  int GetShipBlade(int* pnEnergy, int* pbSwinging) override {
    *pnEnergy = m_nEnergy;
    *pbSwinging = m_bSwinging;
    return m_bShip;
  }
};

using FramePanelsTest = COverlayFixture;

TEST_F(FramePanelsTest, ScoreBoardMatchesItsReferences) {
  struct Case {
    int nLives;
    int64_t n64Score;
    const char* pszFile;
  } kCases[] = {
      {0, 0, "score_0_lives.png"},
      {5, 1234, "score_5_lives_1234.png"},
      // Beyond twelve digits only the last twelve show.
      {3, 9876543210123LL, "score_3_lives_13_digits.png"},
  };
  // One board serves every row. No Move runs between the rows, so the board has to pick up new
  // lives and a new score from the shared CGPlayerStatus when it draws.
  CGCmpScoreBoard board;
  ASSERT_EQ(board.Initialize(), 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    CGPlayerStatus::GetInstance()->SetJikiLeft(c.nLives);
    CGPlayerStatus::GetInstance()->SetScore(c.n64Score);
    // The strip is the top 32 rows of the view. In the last row of the table, 9876543210123 has
    // thirteen digits, so the picture holds 876543210123 and the leading 9 is dropped.
    ExpectReference(DrawFrame(&board, {CGCmpScoreBoard::DRAW_LAYER}, 0, 0, 800, 32), c.pszFile);
  }
  // Only its own layer.
  const D3D9Testing::CImage other = DrawFrame(&board, {26, 28}, 0, 0, 800, 32);
  // The colour bits alone are compared, because DrawFrame sets the alpha byte of every pixel it
  // returns to 0xFF.
  for (DWORD pixel : other.pixels) ASSERT_EQ(pixel & 0xFFFFFF, 0u);
  EXPECT_EQ(ErrorLog(), "");
}

// The scale is energy over capacity times 27.8, so 512 of 1024 gives 13.9 and a full blade 27.8.
// The colour changes only for a ship that is swinging or short of energy. Without a ship it stays
// the normal one even at energy 0.
TEST_F(FramePanelsTest, BladeBarScaleAndColour) {
  struct Case {
    int nCapacity, nEnergy, bShip, bSwinging;
    float fScale;
    D3DCOLOR colour;
  } kCases[] = {
      {1024, 512, 1, 0, 13.9f, 0xFF6BFF9F},
      {1024, 1024, 1, 0, 27.8f, 0xFF6BFF9F},
      {1024, 255, 1, 0, 255.0f / 1024 * 27.8f, 0xFFFF8080},  // below BLADE_COST
      {1024, 900, 1, 1, 900.0f / 1024 * 27.8f, 0xFFFF8080},  // swinging
      {1024, 0, 0, 0, 0.0f, 0xFF6BFF9F},                     // no ship
      {0, 512, 1, 0, 0.0f, 0xFF6BFF9F},                      // no capacity: an empty bar
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.nCapacity << " " << c.nEnergy);
    // BLADE_CAPACITY is a global that BladeBarScale uses without being passed it, so it has to be
    // set before the call.
    BLADE_CAPACITY = c.nCapacity;
    const float fScale = CGCmpStatusPanel::BladeBarScale(c.nEnergy);
    // The row with capacity 0 is the reason for this check: 512 / 0 in floating point is infinity,
    // while the bar must come out empty with scale 0.
    EXPECT_TRUE(std::isfinite(fScale));
    EXPECT_NEAR(fScale, c.fScale, 1e-4);
    EXPECT_EQ(CGCmpStatusPanel::BladeBarColour(c.bShip, c.nEnergy, c.bSwinging), c.colour);
  }
}

TEST_F(FramePanelsTest, StatusPanelMatchesItsReferences) {
  struct Case {
    int nFlowLevel, nShotLevel, nFlowGauge, nCapacity, bShip, nEnergy;
    const char* pszFile;
  } kCases[] = {
      {0, 0, 0, 1024, 0, 0, "status_empty.png"},
      {3, 4, 316, 1024, 1, 512, "status_half_blade.png"},
      {2, 1, 158, 1024, 1, 100, "status_low_blade.png"},
      {1, 2, 50, 0, 1, 512, "status_no_capacity.png"},
  };
  CShipPanel panel;
  ASSERT_EQ(panel.Initialize(), 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
    pStatus->SetFlowLevel(c.nFlowLevel);
    pStatus->SetShotLevel(c.nShotLevel);
    pStatus->SetFlowGauge(c.nFlowGauge);
    // Set for every row, since the global keeps the previous row's value. The last row needs 0
    // here to show an empty bar although its ship has energy 512.
    BLADE_CAPACITY = c.nCapacity;
    panel.m_bShip = c.bShip;
    panel.m_nEnergy = c.nEnergy;
    // Rows 410 to 479 are the bottom strip of the 480-row view. Energy 100 lies under the 255 that
    // the colour table already counts as too low, so that picture shows the warning colour.
    ExpectReference(DrawFrame(&panel, {CGCmpStatusPanel::DRAW_LAYER}, 0, 410, 800, 70), c.pszFile);
  }
  EXPECT_EQ(ErrorLog(), "");
}

class StageCaptionTest : public COverlayFixture {
 protected:
  // The base set-up has to come first: it fills m_pDG, which LoadGraphics hands to the reader, and
  // loads the common lists that the caption's own list is added to.
  void SetUp() override {
    COverlayFixture::SetUp();
    LoadGraphics(std::string(VORLET_FIXTURES_DIR) + "/game/overlays/caption.cfg");
  }
  // Each Move counts as one frame, so after Run(60) on a fresh caption GetFrameCount gives 60.
  void Run(int nFrames) {
    for (int i = 0; i < nFrames; i++) ASSERT_EQ(m_caption.Move(16, 1.0f), 1);
  }
  CGCmpStageCaption m_caption;
};

TEST_F(StageCaptionTest, FrameZeroShowsNothingAndPicturesStartOffScreen) {
  ASSERT_EQ(m_caption.Initialize(), 1);
  EXPECT_FLOAT_EQ(m_caption.GetPos(0), 400 - 420);
  // The logo waits beyond the right edge of the 800-pixel view and the character beyond the left
  // one, so each crosses the view to reach its target.
  EXPECT_GT(m_caption.GetLogoCoordinate()->GetPos(0), 800.0f);
  EXPECT_LT(m_caption.GetCharaCoordinate()->GetPos(0), 0.0f);
  // The first frame's move: every alpha starts from 0.
  Run(1);
  // One move adds one step: 0.005 for the caption and 0.012 for each picture, while the story text
  // has not begun to fade in.
  EXPECT_NEAR(m_caption.GetAlpha(), 0.005f, 1e-6);
  EXPECT_EQ(m_caption.GetStoryCoordinate()->GetAlpha(), 0.0f);
  EXPECT_NEAR(m_caption.GetLogoCoordinate()->GetAlpha(), 0.012f, 1e-6);
  EXPECT_NEAR(m_caption.GetCharaCoordinate()->GetAlpha(), 0.012f, 1e-6);
  const D3D9Testing::CImage image =
      DrawFrame(&m_caption, {CGCmpStageCaption::LAYER_TRAIL, CGCmpStageCaption::LAYER_PICTURES}, 0, 0, 800, 480);
  ExpectReference(image, "caption_frame_0.png");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageCaptionTest, AtFrameSixtyBothPicturesStandUprightAtTheirTargets) {
  ASSERT_EQ(m_caption.Initialize(), 1);
  Run(60);
  ASSERT_EQ(m_caption.GetFrameCount(), 60);
  struct Case {
    const CGCoordinate* pCoord;
    float fX, fY, fVelX;
  } kCases[] = {{m_caption.GetLogoCoordinate(), 220, 110, -1}, {m_caption.GetCharaCoordinate(), 800 - 218, 480 - 48, 1}};
  // Components 0 and 1 are the position and 5 is the rotation. The targets work out to (220, 110)
  // for the logo and (582, 432) for the character. The alpha is sixty steps of 0.012, which is
  // 0.72.
  for (const Case& c : kCases) {
    EXPECT_NEAR(c.pCoord->GetPos(0), c.fX, 0.01f);
    EXPECT_NEAR(c.pCoord->GetPos(1), c.fY, 0.01f);
    // Compared exactly, unlike the position: a tiny angle or spin left over here would keep
    // tilting the picture during the drift that follows.
    EXPECT_EQ(c.pCoord->GetPos(5), 0.0f);
    EXPECT_EQ(c.pCoord->GetVel(5), 0.0f);
    // With no acceleration left, the speed of one pixel per frame stays constant through the
    // drift.
    EXPECT_EQ(c.pCoord->GetAcc(0), 0.0f);
    EXPECT_NEAR(c.pCoord->GetVel(0), c.fVelX, 1e-4);
    EXPECT_NEAR(c.pCoord->GetAlpha(), 0.72f, 1e-4);
  }
  EXPECT_EQ(m_caption.GetLogoScale(), 1.0f);
  EXPECT_EQ(m_caption.GetCharaScale(), 1.0f);
  const D3D9Testing::CImage image =
      DrawFrame(&m_caption, {CGCmpStageCaption::LAYER_TRAIL, CGCmpStageCaption::LAYER_PICTURES}, 0, 0, 800, 480);
  ExpectReference(image, "caption_frame_60.png");
  EXPECT_EQ(ErrorLog(), "");
  // Then they only drift outward, upright.
  Run(10);
  // Ten frames at -1 per frame take the logo from 220 to 210.
  EXPECT_NEAR(m_caption.GetLogoCoordinate()->GetPos(0), 210.0f, 0.01f);
  EXPECT_EQ(m_caption.GetLogoCoordinate()->GetPos(5), 0.0f);
}

TEST_F(StageCaptionTest, AtFrameTwoHundredFiftyTheTrailOpensBehindTheCard) {
  ASSERT_EQ(m_caption.Initialize(), 1);
  Run(250);
  ASSERT_EQ(m_caption.GetFrameCount(), 250);
  // GetTrailStep is static and depends on the frame number alone, so the step can be checked apart
  // from the drawing.
  const int nA = CGCmpStageCaption::GetTrailStep(250);
  EXPECT_EQ(nA, 25);
  // Integer division cuts 25 / 2 to 12, which makes this 37.
  EXPECT_EQ(nA + nA / 2, 37);
  EXPECT_EQ(2 * nA, 50);
  // The trail's layer is listed first because DrawFrame draws in list order, and the pictures have
  // to cover it.
  const D3D9Testing::CImage image =
      DrawFrame(&m_caption, {CGCmpStageCaption::LAYER_TRAIL, CGCmpStageCaption::LAYER_PICTURES}, 0, 0, 800, 480);
  ExpectReference(image, "caption_frame_250.png");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

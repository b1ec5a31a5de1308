// The background sphere: balls' alpha and pose, the ground's scroll, rows, columns and shift mode,
// alpha glides and index checks on the recording device; the scrolling ground on the real one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../drawers/DrawTestSupport.h"
#include "framework/components/CGCmpBackBall.h"
#include "framework/components/CGCmpCamera.h"
#include "graphics/CGChipMap.h"
#include "platform/D3DX9.h"

namespace {

constexpr D3DCOLOR kColors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

class BackBallTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(GetRecording());
    for (int i = 0; i < 4; i++) m_nObjects.push_back(Plate(("chip" + std::to_string(i)).c_str(), kColors[i], true, 28.0f));
    if (GetRecording()) Draws();
  }
  virtual bool GetRecording() const { return true; }
  // nChips chips of 64 x 64 per line and nRing lines shown; chip c of line k is object
  // (k + c) % 4, and the ring holds lines 0 to nRing - 1.
  void MakeMap(CGChipMap* pMap, int nChips, int nRing, int nLines = 12) {
    ASSERT_EQ(pMap->SetDispSize(nChips, nRing), 1);
    pMap->SetChipSize(64.0f, 64.0f);
    for (int k = 0; k < nLines; k++) {
      ASSERT_EQ(pMap->AddLine(0), k);
      for (int c = 0; c < nChips; c++) pMap->SetData(k, c, m_nObjects[static_cast<size_t>((k + c) % 4)]);
    }
    ASSERT_EQ(pMap->SetData(0), 1);
    for (int i = 1; i < nRing; i++) pMap->MoveCursor();
  }
  // Of each recorded draw: its chip colour index and its translation x and z.
  struct CChipDraw {
    int nObject;
    float fX, fZ;
    int nAlpha;
  };
  std::vector<CChipDraw> ChipDraws() {
    std::vector<CChipDraw> out;
    for (const D3D9Testing::CRecordedDraw& draw : Draws()) {
      const CPlateVertex vertex = FirstVertex(draw);
      int nObject = -1;
      for (int i = 0; i < 4; i++)
        if ((vertex.color & 0xFFFFFF) == (kColors[i] & 0xFFFFFF)) nObject = i;
      out.push_back(CChipDraw{nObject, draw.world._41, draw.world._43, static_cast<int>(vertex.color >> 24)});
    }
    return out;
  }

  std::vector<int> m_nObjects;
};

TEST_F(BackBallTest, BallsDrawOnTheirLayerWithTheComponentsAlphaTimesTheirOwn) {
  struct Case {
    const char* what;
    float fComponentAlpha;
    int nBallAlpha;
    int bVisible;
    int nLayer;
    int nWantDraws;
    int nWantAlpha;
  };
  const Case cases[] = {
      {"opaque", 1.0f, 255, 1, 3, 1, 255},
      {"half a component, full ball", 0.5f, 255, 1, 3, 1, 127},
      {"ball alpha 0 is skipped", 1.0f, 0, 1, 3, 0, 0},
      {"half and half", 0.5f, 128, 1, 3, 1, 127 * 128 / 255},
      {"balls hidden", 1.0f, 255, 0, 3, 0, 0},
      {"another layer", 1.0f, 255, 1, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpBackBall ball;
    ASSERT_EQ(ball.Initialize(), 1);
    ASSERT_EQ(ball.AddBall(m_nObjects[1], 3), 0);
    ball.SetAlpha(c.fComponentAlpha);
    ASSERT_EQ(ball.SetBallAlpha(0, c.nBallAlpha), 1);
    ball.SetBallVisible(c.bVisible);
    ASSERT_EQ(ball.Draw(16, 1.0f, c.nLayer), 1);
    const std::vector<CChipDraw> draws = ChipDraws();
    ASSERT_EQ(draws.size(), static_cast<size_t>(c.nWantDraws));
    if (!draws.empty()) {
      EXPECT_EQ(draws[0].nAlpha, c.nWantAlpha);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackBallTest, ABallIsTurnedUpThenPosedByTheComponentsCoordinate) {
  CGCmpBackBall ball;
  ball.Initialize();
  ball.AddBall(m_nObjects[0], 3);
  ball.SetPos(1.0f, 2.0f, 3.0f, 0.3f, 0.2f, 0.1f);
  ASSERT_EQ(ball.Draw(16, 1.0f, 3), 1);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  D3DXMATRIX want, step;
  D3DXMatrixRotationX(&want, -1.5707963f);
  D3DXMatrixRotationY(&step, 0.2f);
  D3DXMatrixMultiply(&want, &want, &step);
  D3DXMatrixRotationX(&step, 0.3f);
  D3DXMatrixMultiply(&want, &want, &step);
  D3DXMatrixRotationZ(&step, 0.1f);
  D3DXMatrixMultiply(&want, &want, &step);
  D3DXMatrixTranslation(&step, 1.0f, 2.0f, 3.0f);
  D3DXMatrixMultiply(&want, &want, &step);
  for (int r = 0; r < 4; r++)
    for (int k = 0; k < 4; k++) EXPECT_NEAR(draws[0].world.m[r][k], want.m[r][k], 1e-5f) << r << "," << k;
}

// Velocity -4 and chip width 64: the cursor moves and x jumps back by 64 every 16 frames, from
// the first frame that passes -64; a positive run wraps without moving the cursor.
TEST_F(BackBallTest, TheGroundScrollsOneLinePerChipWidth) {
  struct Case {
    float fVelocity;
    int nMoves;
    float fX;
    int nCursor;
  };
  const Case cases[] = {{-4.0f, 1, -4.0f, 4},   {-4.0f, 16, -64.0f, 4}, {-4.0f, 17, -4.0f, 5}, {-4.0f, 32, -64.0f, 5},
                        {-4.0f, 33, -4.0f, 6},  {-4.0f, 49, -4.0f, 7},  {4.0f, 16, 64.0f, 4},  {4.0f, 17, 4.0f, 4},
                        {-70.0f, 1, -6.0f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fVelocity) + " x " + std::to_string(c.nMoves));
    CGChipMap map;
    MakeMap(&map, 3, 5);
    CGCmpBackBall ball;
    ball.Initialize();
    ball.AddGround(&map, 3);
    ball.GetGround()->SetVel(0, c.fVelocity);
    for (int i = 0; i < c.nMoves; i++) ASSERT_EQ(ball.Move(16, 1.0f), 1);
    EXPECT_FLOAT_EQ(ball.GetGround()->GetPos(0), c.fX);
    EXPECT_EQ(map.GetCursor(), c.nCursor);
  }
}

// Rows run along z from +C/2 down to -C/2, columns along x from -R/2 to R/2, the oldest line at
// the most negative x; shift mode moves the odd rows, negative ones too, by half a chip.
TEST_F(BackBallTest, GroundRowsColumnsAndShiftMode) {
  for (int nShift : {0, 1}) {
    SCOPED_TRACE(nShift);
    CGChipMap map;
    MakeMap(&map, 5, 1);
    CGCmpBackBall ball;
    ball.Initialize();
    ball.AddGround(&map, 3);
    ball.SetShiftMode(nShift);
    ball.GetGround()->SetPos(0, -10.0f);
    ASSERT_EQ(ball.Draw(16, 1.0f, 3), 1);
    const std::vector<CChipDraw> draws = ChipDraws();
    ASSERT_EQ(draws.size(), 5u);
    for (int n = 0; n < 5; n++) {
      const int j = 2 - n;
      SCOPED_TRACE(j);
      const float fShift = nShift == 1 && j % 2 != 0 ? 32.0f : 0.0f;
      EXPECT_FLOAT_EQ(draws[n].fX, -10.0f + fShift);
      EXPECT_FLOAT_EQ(draws[n].fZ, 64.0f * j);
      EXPECT_EQ(draws[n].nObject, (j + 2) % 4);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// An even ring shows R + 1 columns, the last repeating the oldest line; an even chip count has a
// row more than a line holds, which is passed over without a lookup or a line in the log.
TEST_F(BackBallTest, EvenCountsRepeatTheOldestLineAndSkipTheExtraRow) {
  CGChipMap map;
  MakeMap(&map, 4, 2);
  CGCmpBackBall ball;
  ball.Initialize();
  ball.AddGround(&map, 3);
  ASSERT_EQ(ball.Draw(16, 1.0f, 3), 1);
  const std::vector<CChipDraw> draws = ChipDraws();
  // Rows j = 1, 0, -1, -2 (chips 3 to 0), three columns each: lines 0, 1 and 0 again.
  ASSERT_EQ(draws.size(), 12u);
  for (size_t n = 0; n < draws.size(); n++) {
    const int j = 1 - static_cast<int>(n / 3);
    const int i = static_cast<int>(n % 3) - 1;
    const int nLine = i == 0 ? 1 : 0;
    SCOPED_TRACE(std::to_string(j) + "," + std::to_string(i));
    EXPECT_EQ(draws[n].nObject, (nLine + j + 2) % 4);
    EXPECT_FLOAT_EQ(draws[n].fX, 64.0f * i);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackBallTest, AlphaGlidesClampAtTheirTarget) {
  CGCmpBackBall ball;
  ball.Initialize();
  CGChipMap map;
  MakeMap(&map, 3, 3);
  ball.AddBall(m_nObjects[0], 3);
  ball.AddGround(&map, 3);
  ball.SetBallAlpha(0, 0);
  ball.SetGroundAlpha(0, 0);
  // From 0 toward 255 by 20: 12 calls short of it, the 13th clamps and arrives.
  for (int i = 1; i <= 13; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ball.MoveBallAlpha(0, 255, -20), i == 13 ? 1 : 0);
    EXPECT_EQ(ball.MoveGroundAlpha(0, 255, 20), i == 13 ? 1 : 0);
    EXPECT_EQ(ball.GetBallAlpha(0), i == 13 ? 255 : 20 * i);
  }
  EXPECT_EQ(ball.MoveBallAlpha(0, 255, 20), 1);
  EXPECT_EQ(ball.MoveGroundAlpha(0, 100, 0), 1);
  EXPECT_EQ(ball.GetGroundAlpha(0), 255);
  EXPECT_EQ(ball.MoveGroundAlpha(0, 100, 200), 1);
  EXPECT_EQ(ball.GetGroundAlpha(0), 100);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackBallTest, AlphaOperationsCheckTheirIndex) {
  CGCmpBackBall ball;
  ball.Initialize();
  ball.AddBall(m_nObjects[0], 3);
  EXPECT_EQ(ball.SetBallAlpha(1, 10), 0);
  EXPECT_EQ(ball.MoveBallAlpha(-1, 10, 5), 0);
  EXPECT_EQ(ball.SetGroundAlpha(0, 10), 0);
  EXPECT_EQ(ball.MoveGroundAlpha(3, 10, 5), 0);
  EXPECT_EQ(ball.GetBallAlpha(0), 255);
  EXPECT_EQ(ErrorLog(), ErrorLine("CGCmpBackBall::SetBallAlpha : 背景球のインデックス番号 1 は範囲外です。\n") +
                            ErrorLine("CGCmpBackBall::MoveBallAlpha : 背景球のインデックス番号 -1 は範囲外です。\n") +
                            ErrorLine("CGCmpBackBall::SetGroundAlpha : 地面のインデックス番号 0 は範囲外です。\n") +
                            ErrorLine("CGCmpBackBall::MoveGroundAlpha : 地面のインデックス番号 3 は範囲外です。\n"));
}

TEST_F(BackBallTest, RotateToReportsArrivalOfTheGroundAndClampRotationHoldsBothCoordinates) {
  CGCmpBackBall ball;
  ball.Initialize();
  ball.SetPos(3, 0.2f);
  ball.GetGround()->SetPos(0.0f, 0.0f, 0.0f, 0.2f, 0.1f, 0.0f);
  int nArrived = -1;
  ASSERT_EQ(ball.RotateTo(0.2f, 0.1f, 0.0f, 0.01f, 0.01f, 0.01f, 1, &nArrived), 1);
  EXPECT_EQ(nArrived, 1);
  ASSERT_EQ(ball.RotateTo(0.5f, 0.1f, 0.0f, 0.01f, 0.01f, 0.01f, 1, &nArrived), 1);
  EXPECT_EQ(nArrived, 0);
  ASSERT_EQ(ball.RotateTo(0.5f, 0.1f, 0.0f, 0.01f, 0.01f, 0.01f, 1, nullptr), 1);

  ball.SetPos(3, 1.5f);
  ball.SetVel(3, 0.1f);
  ball.SetPos(5, -2.0f);
  ball.SetAcc(5, -0.1f);
  ball.SetPos(4, 7.0f);
  ASSERT_EQ(ball.ClampRotation(), 1);
  for (CGCoordinate* pCoord : {ball.GetCoordinate(), ball.GetGround()}) {
    EXPECT_EQ(pCoord->GetPos(3), 1.0f);
    EXPECT_EQ(pCoord->GetPos(5), -1.0f);
    EXPECT_EQ(pCoord->GetVel(3), 0.0f);
    EXPECT_EQ(pCoord->GetAcc(5), 0.0f);
  }
  // Ry is not clamped.
  EXPECT_EQ(ball.GetPos(4), 7.0f);
}

// The debug lines: only on layer 29, two lines of the ball and the ground, and a third once the
// stage has a camera; each string is drawn with its four shadows.
TEST_F(BackBallTest, DebugTextDrawsOnLayerTwentyNineWithTheCameraLineWhenThereIsOne) {
  CTestStage stage;
  stage.Release();
  ASSERT_EQ(stage.Initialize(), 1);
  auto* pBall = new CGCmpBackBall();
  pBall->Initialize();
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_BACKGROUND, pBall), 1);
  Draws();
  ASSERT_EQ(pBall->DrawDebugText(16, 1.0f, 3), 1);
  EXPECT_TRUE(Draws().empty());
  ASSERT_EQ(pBall->DrawDebugText(16, 1.0f, 29), 1);
  const size_t nTwoLines = Draws().size();
  EXPECT_GT(nTwoLines, 0u);
  auto* pCamera = new CGCmpCamera();
  pCamera->Initialize();
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_CAMERA, pCamera), 1);
  ASSERT_EQ(pBall->DrawDebugText(16, 1.0f, 29), 1);
  EXPECT_GT(Draws().size(), nTwoLines);
  EXPECT_EQ(ErrorLog(), "");
}

// The ground on the real device, seen from above: each chip centre shows the colour of its line
// and chip; one line comes in every 16 frames at velocity -4.
class BackBallPixelTest : public BackBallTest {
 protected:
  bool GetRecording() const override { return false; }
  void Look() {
    ASSERT_EQ(m_pDG->SetView(0, 500, 0, 0, 0, 0, 0, 0, -1), TRUE);
    ASSERT_EQ(m_pDG->SetPers(60.0f, kWidth, kHeight, 10.0f, 2000.0f), TRUE);
  }
  // The colour letter of the chip drawn for display column i and row j.
  static char Hue(DWORD pixel) {
    const char names[5] = {'R', 'G', 'B', 'W', 'K'};
    for (int i = 0; i < 4; i++)
      if (std::abs(Red(pixel) - Red(kColors[i])) < 40 && std::abs(Green(pixel) - Green(kColors[i])) < 40 &&
          std::abs(Blue(pixel) - Blue(kColors[i])) < 40)
        return names[i];
    return (pixel & 0xFFFFFF) == 0 ? 'K' : '?';
  }
};

TEST_F(BackBallPixelTest, TheGroundScrollsOneChipLineEverySixteenFramesInShiftMode) {
  Look();
  CGChipMap map;
  MakeMap(&map, 3, 5);
  CGCmpBackBall ball;
  ball.Initialize();
  ball.AddGround(&map, 3);
  ball.SetShiftMode(1);
  ball.GetGround()->SetVel(0, -4.0f);
  for (int nMoves = 1; nMoves <= 33; nMoves++) {
    ASSERT_EQ(ball.Move(16, 1.0f), 1);
    ASSERT_EQ(ball.Draw(16, 1.0f, 3), 1);
    const D3D9Testing::CImage image = Frame();
    if (nMoves != 1 && nMoves != 16 && nMoves != 17 && nMoves != 33) continue;
    SCOPED_TRACE(nMoves);
    // The line at display column 0 is the oldest: after 17 frames one has come in.
    const int nOldest = (nMoves - 1) / 16;
    const float fGround = ball.GetGround()->GetPos(0);
    for (int j = -1; j <= 1; j++)
      for (int i = -2; i <= 2; i++) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        const float fShift = j % 2 != 0 ? 32.0f : 0.0f;
        int nX = 0, nY = 0;
        ASSERT_EQ(m_pDG->WorldToScreen(64.0f * i + fShift + fGround, 0.0f, 64.0f * j, &nX, &nY), TRUE);
        const int nLine = nOldest + i + 2;
        EXPECT_EQ(Hue(image.At(static_cast<UINT>(nX), static_cast<UINT>(nY))), "RGBW"[(nLine + j + 1) % 4]);
      }
    if (nMoves == 17) ExpectReference(image, "back_ball_ground.png");
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

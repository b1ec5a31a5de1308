// The drawers on the real device, read back from the presented image: a 3D drawer's pattern run
// and force switches, a sprite drawer's patterns by move count, its projection, its placement by
// the local position and its lifetime, and two cameras on layers 0 and 8.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/components/CGCmpScript.h"
#include "framework/drawers/CGDrw2DAnim.h"
#include "framework/drawers/CGDrw3DObject.h"

namespace {

constexpr D3DCOLOR kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// The colour a pixel is closest to, as a letter: R, G, B, W, or K for black.
char Hue(DWORD pixel) {
  const int r = Red(pixel) > 128, g = Green(pixel) > 128, b = Blue(pixel) > 128;
  if (r && g && b) return 'W';
  if (r && !g && !b) return 'R';
  if (!r && g && !b) return 'G';
  if (!r && !g && b) return 'B';
  if (!r && !g && !b) return 'K';
  return '?';
}

class DrawerPixelTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(false);
  }
  // Where the camera of Start shows a point of the plane z = 0.
  void Screen(float fX, float fY, int* pnX, int* pnY) { ASSERT_EQ(m_pDG->WorldToScreen(fX, fY, 0.0f, pnX, pnY), TRUE); }
};

TEST_F(DrawerPixelTest, AThreeDDrawerShowsItsPatternsInTurn) {
  const int nFirst = Plate("red", kRed);
  Plate("green", kGreen);
  Plate("blue", kBlue);
  CGCmpScript component;
  component.PrepareLocalTransformMatrix();
  auto* pDrawer = new CGDrw3DObject();
  pDrawer->Configure(nFirst, 1, 1, 1, 1);
  pDrawer->SetPatternAnimation(3, 2);
  component.AddDrawer(pDrawer);
  std::string shown;
  for (int i = 0; i < 7; i++) {
    ASSERT_EQ(component.DrawByDrawers(16, 1.0f, 5), 1);
    shown += Hue(Frame().At(kWidth / 2, kHeight / 2));
  }
  EXPECT_EQ(shown, "RRGGBBR");
  EXPECT_EQ(ErrorLog(), "");
}

// The component sits at x -3 turned by rz 0.4: its matrix drawer shows the red plate there, turned
// and 1.5 times as large; its forced drawer shows the blue plate at the forced x 3.5, unturned,
// half as wide, at the component's y.
TEST_F(DrawerPixelTest, ForcedAxesReplaceTheComponentsOnlyOnTheirAxes) {
  const int nRed = Plate("red", kRed);
  const int nBlue = Plate("blue", kBlue);
  CGCmpScript component;
  component.SetPos(-3.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.4f);
  component.PrepareLocalTransformMatrix();
  auto* pMatrix = new CGDrw3DObject();
  pMatrix->Configure(nRed, 1, 1, 1, 1.5f);
  auto* pForced = new CGDrw3DObject();
  pForced->Configure(nBlue, 0.5f, 1, 1, 1);
  const int switches[6] = {1, 0, 0, 0, 0, 1};
  const float values[6] = {3.5f, 0, 0, 0, 0, 0};
  pForced->SetForceCoord(switches, values);
  component.AddDrawer(pMatrix);
  component.AddDrawer(pForced);
  ASSERT_EQ(component.DrawByDrawers(16, 1.0f, 5), 1);
  const D3D9Testing::CImage image = Frame();
  int nX = 0, nY = 0;
  Screen(-3.0f, 1.0f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'R');
  // 1.5 times the unit plate: a point 1.3 to the side of the centre is still on it.
  Screen(-3.0f + 1.3f * std::cos(0.4f), 1.0f + 1.3f * std::sin(0.4f), &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'R');
  Screen(3.5f, 1.0f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'B');
  // Half as wide: x 3.5 + 0.8 is off the plate, y 1 + 0.8 on it.
  Screen(4.3f, 1.0f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'K');
  Screen(3.5f, 1.8f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'B');
  ExpectReference(image, "drawer_3d_force.png");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DrawerPixelTest, ASpriteDrawerShowsThePatternOfTheMoveCountAtTheProjectedPosition) {
  const int nFirst = Sprite(kRed, 16);
  Sprite(kGreen, 16);
  Sprite(kBlue, 16);
  Sprite(kWhite, 16);
  CGCmpScript component;
  component.SetPos(2.0f, -1.0f, 0.0f);
  auto* pDrawer = new CGDrw2DAnim();
  pDrawer->Configure(nFirst, 1.0f, 1.0f, 18, 4, 5, 1);
  component.AddDrawer(pDrawer);
  int nX = 0, nY = 0;
  Screen(2.0f, -1.0f, &nX, &nY);
  struct Case {
    int nMoves;
    char hue;
    int nExist;
  };
  const Case cases[] = {{0, 'R', 1}, {5, 'R', 1}, {6, 'G', 1}, {11, 'B', 1}, {16, 'W', 1}, {18, 'W', 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMoves);
    while (component.GetMoveCount() < c.nMoves) component.IncrementMoveCount();
    ASSERT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
    const D3D9Testing::CImage image = Frame();
    EXPECT_EQ(Hue(image.At(nX, nY)), c.hue);
    EXPECT_EQ(Hue(image.At(nX + 7, nY + 7)), c.hue);
    EXPECT_EQ(Hue(image.At(nX + 9, nY)), 'K');
    EXPECT_EQ(component.IsExist(), c.nExist);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A slave sprite is placed by its own local position, whatever its parent's position: the local
// position is what the sprite drawer reads.
TEST_F(DrawerPixelTest, ASlaveSpriteIsPlacedByItsLocalPosition) {
  const int nSprite = Sprite(kGreen, 8);
  CGCmpScript parent;
  parent.SetPos(40.0f, 30.0f, 0.0f);
  auto* pSlave = new CGCmpScript();
  pSlave->SetPos(20.0f, 20.0f, 0.0f);
  auto* pDrawer = new CGDrw2DAnim();
  pDrawer->Configure(nSprite, 1.0f, 1.0f, 0, 1, 1, 0);
  pSlave->AddDrawer(pDrawer);
  ASSERT_GE(parent.AddSlave(pSlave, 1), 0);
  ASSERT_EQ(parent.Move(16, 1.0f), 1);
  ASSERT_EQ(pSlave->GetGlobalPos(0), 60.0f);
  ASSERT_EQ(pSlave->DrawByDrawers(16, 1.0f, 0), 1);
  const D3D9Testing::CImage image = Frame();
  EXPECT_EQ(Hue(image.At(20, 20)), 'G');
  EXPECT_EQ(Hue(image.At(60, 50)), 'K');
}

// A camera for layer 8, as the stage camera is.
class CLateCamera : public CGCmpCamera {
 public:
  int DrawQueue() override { return GetStage()->RegistDrawQueue(8, this); }
};

CGCmpScript* PlateComponent(int nPlate, int nLayer, float fX, float fY) {
  auto* pComponent = new CGCmpScript();
  pComponent->Initialize();
  pComponent->SetPos(fX, fY, 0.0f);
  auto* pDrawer = new CGDrw3DObject();
  pDrawer->Configure(nPlate, 1, 1, 1, 1);
  pDrawer->AddLayer(nLayer);
  pComponent->AddDrawer(pDrawer);
  pComponent->AddDrawLayer(nLayer);
  return pComponent;
}

// The first camera looks at the origin, the second at x 4: the red plate of layer 4 and the blue
// one of layer 7 are drawn with the first view, the green plate of layer 9 with the second.
TEST_F(DrawerPixelTest, TwoCamerasOnLayersZeroAndEightViewTheLayersAfterThem) {
  const int nRed = Plate("red", kRed);
  const int nGreen = Plate("green", kGreen);
  const int nBlue = Plate("blue", kBlue);
  CTestStage stage;
  auto* pFirst = new CGCmpCamera();
  CGCmpCamera* pSecond = new CLateCamera();
  for (CGCmpCamera* pCamera : {pFirst, pSecond}) {
    ASSERT_EQ(pCamera->Initialize(), 1);
    pCamera->SetUp(0.0f, 1.0f, 0.0f);
    pCamera->SetPers(60.0f, static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f);
  }
  pFirst->SetCameraPos(0.0f, 0.0f, 10.0f);
  pFirst->SetTarget(0.0f, 0.0f, 0.0f);
  pSecond->SetCameraPos(4.0f, 0.0f, 10.0f);
  pSecond->SetTarget(4.0f, 0.0f, 0.0f);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_CAMERA, pFirst), 1);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_CAMERA, pSecond), 1);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, PlateComponent(nRed, 4, 0.0f, 2.5f)), 1);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, PlateComponent(nBlue, 7, 0.0f, -2.5f)), 1);
  ASSERT_EQ(stage.Request(CGStage::CATEGORY_EFFECT, PlateComponent(nGreen, 9, 0.0f, 0.0f)), 1);
  ASSERT_EQ(stage.Move(16), 1);
  ASSERT_EQ(stage.DrawQueue(), 1);
  ASSERT_EQ(stage.Draw(16), 1);
  const D3D9Testing::CImage image = Frame();
  int nX = 0, nY = 0;
  // The view left by the second camera places the points; the first view is 4 to the right.
  Screen(0.0f, 0.0f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'G');
  Screen(4.0f, 2.5f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'R');
  Screen(4.0f, -2.5f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'B');
  Screen(0.0f, 2.5f, &nX, &nY);
  EXPECT_EQ(Hue(image.At(nX, nY)), 'K');
  ExpectReference(image, "two_cameras.png");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

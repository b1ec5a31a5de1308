// The ship as the player sees it, on the real headless device: rolled and turned, its exhaust,
// its blade, and the rotation order it composes its pose in.

#include <functional>

#include "../../platform/d3dx9/ReferenceCompare.h"
#include "CShipFixture.h"
#include "game/common/CGCommonResource.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CDGControl.h"

namespace {

class CGCmpJikiKorunePixelTest : public CShipFixture {
 protected:
  CGCmpJikiKorunePixelTest() : CShipFixture(false) {}

  void SetUp() override {
    CShipFixture::SetUp();
    if (HasFatalFailure()) return;
    // The common stage's camera: 45 degrees over the 800 x 480 view, one unit to a pixel at z 0.
    ASSERT_EQ(m_pDG->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
    ASSERT_EQ(m_pDG->SetView(0, 0, 579.4f, 0, 0, 0, 0, 1, 0), TRUE);
  }

  // The view's 240 x 160 middle after the draw.
  D3D9Testing::CImage Picture(const std::function<void()>& draw) {
    EXPECT_EQ(m_pDG->Clear(), TRUE);
    EXPECT_EQ(m_pDG->StartToDraw(), TRUE);
    // The frames run before leave their depths behind.
    EXPECT_EQ(m_pDG->ClearZBuffer(), TRUE);
    m_pDG->SetCullMode(1);
    m_pDG->SetZBufferMode(1);
    draw();
    EXPECT_EQ(m_pDG->EndToDraw(), TRUE);
    EXPECT_EQ(m_pDG->Flip(), TRUE);
    D3D9Testing::CImage screen;
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&screen));
    D3D9Testing::CImage image;
    image.width = 240;
    image.height = 160;
    for (UINT y = 0; y < image.height; ++y)
      for (UINT x = 0; x < image.width; ++x) image.pixels.push_back(screen.At(280 + x, 60 + 160 + y) | 0xFF000000);
    return image;
  }
  void ExpectReference(const D3D9Testing::CImage& image, const char* pszName) {
    ExpectMatchesReferenceFile(m_pDG->GetDeviceInfo()->m_pD3DDevice, image,
                               std::string(VORLET_FIXTURES_DIR) + "/game/ship/" + pszName, 3);
  }
  static int Differing(const D3D9Testing::CImage& a, const D3D9Testing::CImage& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); i++)
      if (a.pixels[i] != b.pixels[i]) n++;
    return n;
  }
  static int Lit(const D3D9Testing::CImage& image) {
    int n = 0;
    for (DWORD pixel : image.pixels)
      if ((pixel & 0xFFFFFF) != 0) n++;
    return n;
  }
};

TEST_F(CGCmpJikiKorunePixelTest, ARolledTurningShipIsPosedRollFirstThenPitchThenTurn) {
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  // Past its blinking, rolled to its lower limit and a third of the way through a turn.
  for (int n = 0; n < 180; n++) Frame();
  pShip->SetPos(0.0f, 0.0f, 0.0f, -0.8f, 0.0f, 1.0f);
  const D3D9Testing::CImage body = Picture([&] { pShip->Draw(16, 1.0f, 13); });
  ExpectReference(body, "RolledTurnedShip.png");
  EXPECT_GT(Lit(body), 600);
  // The ship's own rotation order composes the same pose as the drawing does.
  ASSERT_EQ(pShip->PrepareLocalTransformMatrix(), 1);
  const int nShip = CGCommonResource::Get(CGCommonResource::OBJ_JIKI_KORUNE);
  const D3D9Testing::CImage composed = Picture([&] { m_pDG->Draw3DObject(nShip, 255, pShip->GetTransformMatrix()); });
  EXPECT_LE(Differing(body, composed), 40);
  // Another order would show another ship.
  ASSERT_EQ(pShip->SetRotSequence(1, 0, 2), 1);
  ASSERT_EQ(pShip->PrepareLocalTransformMatrix(), 1);
  const D3D9Testing::CImage other = Picture([&] { m_pDG->Draw3DObject(nShip, 255, pShip->GetTransformMatrix()); });
  EXPECT_GT(Differing(body, other), 400);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKorunePixelTest, TheShipFliesWithItsExhaustAndCutsWithItsBlade) {
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  for (int n = 0; n < 180; n++) Frame();
  const D3D9Testing::CImage flying = Picture([&] {
    pShip->Draw(16, 1.0f, 13);
    pShip->Draw(16, 1.0f, 17);
  });
  ExpectReference(flying, "FlyingShip.png");
  Frame({'C'});
  Frame({'C'});
  Frame({'C'});
  Frame({'C'});
  Frame({'C'});
  ASSERT_EQ(pShip->GetBladeSwing(), 4);
  const D3D9Testing::CImage cutting = Picture([&] {
    pShip->Draw(16, 1.0f, 13);
    pShip->Draw(16, 1.0f, 14);
  });
  ExpectReference(cutting, "CuttingShip.png");
  EXPECT_GT(Differing(flying, cutting), 400);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

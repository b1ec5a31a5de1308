// Stage 5's space backdrop on the real headless device with the stage's own list, seen through
// the stage camera: the far picture, the two star layers scrolled apart and the planet in its air,
// against reference images at its first frame and after 100 frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/d3dx9/ReferenceCompare.h"
#include "../CGameScreenFixture.h"
#include "framework/stage/CGStage.h"
#include "game/backdrops/CGCmpStar2.h"
#include "game/common/CGCmpStageCamera.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"

namespace {

class CPixelStage : public CGStage {
 public:
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
};

class StarBackdropPixelTest : public CGameScreenFixture {
 protected:
  StarBackdropPixelTest() : CGameScreenFixture("StarBackdropPixelTest", "stars") {}
  void PrepareDevices() override { D3D9Testing::CapturePresents(true); }
  void TearDown() override {
    m_pStage.reset();
    CGameScreenFixture::TearDown();
  }
  void Load(const char* pszPath) {
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(CDGControl::GetInstance()));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
  }
  // Every second pixel of the 800 x 480 view of the stage's frame.
  D3D9Testing::CImage DrawView() {
    CDGControl* pDG = CDGControl::GetInstance();
    EXPECT_EQ(pDG->StartToDraw(), TRUE);
    EXPECT_EQ(m_pStage->ClearDrawQueue(), 1);
    EXPECT_EQ(m_pStage->DrawQueue(), 1);
    EXPECT_EQ(m_pStage->Draw(16), 1);
    EXPECT_EQ(pDG->EndToDraw(), TRUE);
    EXPECT_EQ(pDG->Flip(), TRUE);
    D3D9Testing::CImage screen;
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&screen));
    D3D9Testing::CImage view;
    view.width = 400;
    view.height = 240;
    for (UINT y = 0; y < view.height; ++y)
      for (UINT x = 0; x < view.width; ++x) view.pixels.push_back(screen.At(2 * x, 60 + 2 * y) | 0xFF000000);
    return view;
  }

  std::unique_ptr<CPixelStage> m_pStage = std::make_unique<CPixelStage>();
};

TEST_F(StarBackdropPixelTest, ThePictureTheStarsAndThePlanetAtFrame0AndAfter100Frames) {
  Load("Resource/Common/StageCommon.cfg");
  Load("Resource/Stage5/Stage5.cfg");
  ASSERT_EQ(m_pStage->Initialize(), 1);
  // The stage camera where the stages place it; its view applies from layer 8 on.
  CGCmpStageCamera* pCamera = new CGCmpStageCamera();
  ASSERT_EQ(pCamera->Initialize(), 1);
  pCamera->SetCameraPos(0.0f, 15.0f, 640.0f);
  pCamera->SetTarget(0.0f, 0.0f, 0.0f);
  pCamera->SetUp(0.0f, 1.0f, 0.0f);
  pCamera->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_CAMERA, pCamera), 1);
  CGCmpStar2* pStar = new CGCmpStar2();
  ASSERT_EQ(pStar->Initialize(), 1);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_BACKGROUND, pStar), 1);
  struct Case {
    int nFrames;
    const char* pszReference;
  };
  const Case cases[] = {{0, "stars_frame_0.png"}, {100, "stars_frame_100.png"}};
  int nFrame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFrames);
    for (; nFrame < c.nFrames; nFrame++) ASSERT_EQ(m_pStage->MoveComponents(16), 1);
    ExpectMatchesReferenceFile(CDGControl::GetInstance()->GetDeviceInfo()->m_pD3DDevice, DrawView(),
                               std::string(VORLET_FIXTURES_DIR) + "/game/backdrops/" + c.pszReference, 3);
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

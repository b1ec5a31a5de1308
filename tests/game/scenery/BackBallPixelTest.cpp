// Stage 1's back ball on the real headless device with the stage's own lists and chip map: the
// sky sphere, the fields scrolling under it and the fog that hides their far edge, against a
// reference image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/d3dx9/ReferenceCompare.h"
#include "../CGameScreenFixture.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/stage/CGStage.h"
#include "game/stage1/CGCmpSt1BackBall.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGChipMap.h"
#include "graphics/CGChipMapReader.h"
#include "graphics/CGDGConfig.h"

namespace {

class CPixelStage : public CGStage {
 public:
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
};

class BackBallPixelTest : public CGameScreenFixture {
 protected:
  BackBallPixelTest() : CGameScreenFixture("BackBallPixelTest", "back ball") {}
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
  // The chip map read as the stage reads it, its ring filled.
  void ReadMap(const char* pszPath) {
    CGChipMapReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile(pszPath), 1);
    ASSERT_EQ(reader.SetChipMap(&m_map), 1);
    ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
    ASSERT_EQ(m_map.SetData(0), 1);
    for (int i = 0; i < m_map.GetDispLineCount(); i++)
      if (!m_map.MoveCursor()) break;
  }
  // The stage's frame drawn and presented; every second pixel of the 800 x 480 view, which keeps
  // the reference small and still sees every chip.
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
  CGChipMap m_map;
};

TEST_F(BackBallPixelTest, Stage1sSkyAndFieldsUnderTheirFog) {
  Load("Resource/Common/StageCommon.cfg");
  Load("Resource/Stage1/Stage1.cfg");
  ASSERT_EQ(m_pStage->Initialize(), 1);
  ReadMap("Resource/Stage1/ChipMap.cfg");
  CDGControl* pDG = CDGControl::GetInstance();
  // The common stage's camera where stage 1 places it.
  CGCmpCamera* pCamera = new CGCmpCamera();
  ASSERT_EQ(pCamera->Initialize(), 1);
  pCamera->SetCameraPos(0.0f, 30.0f, 0.0f);
  pCamera->SetTarget(0.0f, 30.0f, -200.0f);
  pCamera->SetUp(0.0f, 1.0f, 0.0f);
  pCamera->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_CAMERA, pCamera), 1);
  CGCmpSt1BackBall* pBall = new CGCmpSt1BackBall();
  ASSERT_EQ(pBall->Initialize(), 1);
  ASSERT_EQ(pBall->AddBall(pDG->Get3DObjectIndex("BackBall"), 3), 0);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_BACKGROUND, pBall), 1);
  ASSERT_EQ(pBall->AddGround(&m_map, 3), 0);
  // Into the flight attitude, the fields some lines on.
  for (int n = 0; n < 600; n++) ASSERT_EQ(m_pStage->MoveComponents(16), 1);
  ASSERT_EQ(pBall->GetStep(), 2);
  const D3D9Testing::CImage view = DrawView();
  ExpectMatchesReferenceFile(pDG->GetDeviceInfo()->m_pD3DDevice, view,
                             std::string(VORLET_FIXTURES_DIR) + "/game/scenery/st1_backball_fog.png", 3);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

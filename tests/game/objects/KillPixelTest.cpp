// A small and a large kill as the real headless device shows them some frames later: flashes,
// smoke, rings, debris, items and the score popups, against a reference image.

#include <gtest/gtest.h>

#include "../../platform/d3dx9/ReferenceCompare.h"
#include "CObjectsFixture.h"
#include "foundation/Random.h"
#include "framework/core/CGComSet.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "graphics/CDGControl.h"

namespace {

class KillPixelTest : public CObjectsFixture {
 protected:
  KillPixelTest() { m_bRecording = false; }
};

TEST_F(KillPixelTest, TwoKillsShowTheirExplosionsDebrisItemsAndPopups) {
  // The play field seen as the stages see it: 45 degrees over the 800 x 480 view.
  ASSERT_EQ(m_pDG->SetView(0, 0, 580, 0, 0, 0, 0, 1, 0), TRUE);
  ASSERT_EQ(m_pDG->SetPers(45.0f, 800, 480, 1.0f, 10000.0f), TRUE);
  SRand(123456);
  ASSERT_NE(m_pStage->Ship(-250.0f, 0.0f), nullptr);
  const struct {
    const char* pszProp;
    float fX, fY;
  } kills[] = {{"Popcorn", -120.0f, 60.0f}, {"Cruiser", 150.0f, -40.0f}};
  for (const auto& k : kills) {
    CGCmpEnemyCommon* pEnemy = m_pStage->Enemy(k.pszProp, k.fX, k.fY, "FlowFive");
    ASSERT_NE(pEnemy, nullptr);
    CGComSetList list(1);
    list.AddOwned(CreateComSet_Damage(1000000));
    ASSERT_EQ(pEnemy->DoEffect(&list), 1);
  }
  for (int i = 0; i < 12; i++) ASSERT_EQ(m_pStage->Frame(), 1);
  ASSERT_EQ(m_pDG->Clear(), TRUE);
  ASSERT_EQ(m_pStage->Draw(16), 1);
  ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
  ASSERT_EQ(m_pDG->Flip(), TRUE);
  D3D9Testing::CImage screen;
  ASSERT_TRUE(D3D9Testing::GetPresentedImage(&screen));
  // The view: 800 x 480 from row 60.
  D3D9Testing::CImage view;
  view.width = 800;
  view.height = 480;
  for (UINT y = 0; y < view.height; ++y)
    for (UINT x = 0; x < view.width; ++x) view.pixels.push_back(screen.At(x, 60 + y) | 0xFF000000);
  ExpectMatchesReferenceFile(m_pDG->GetDeviceInfo()->m_pD3DDevice, view,
                             std::string(VORLET_FIXTURES_DIR) + "/game/objects/two_kills_frame_12.png", 8);
  EXPECT_EQ(TakeErrorLog(), "");
}

}  // namespace

// Stage 6's movie plates on the real headless device: a movie played into a plate's texture,
// red above and blue below, shows red above and blue below on the plate, although the texture
// holds the movie's rows bottom-up.

#include <gtest/gtest.h>

#include <string>

#include "../CGameScreenFixture.h"
#include "TestMedia.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "platform/testing.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class MoviePlatePixelTest : public CGameScreenFixture {
 protected:
  MoviePlatePixelTest() : CGameScreenFixture("MoviePlatePixelTest", "movie plate") {
    m_bMediaWindow = true;
    m_pfnWindowProc = MediaWindowProc;
  }
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    // Every frame the same, so whichever the texture holds when the plate is drawn does.
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/updown.avi", "rawvideo", 256, 256, 4, 10,
                                     [](int, int, int y) { return y < 128 ? kRed : kBlue; }));
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }
  static LRESULT CALLBACK MediaWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP + 1) {
      CDShowControl::OnNotifyWindow(wParam, lParam);
      return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
  void PrepareDevices() override { D3D9Testing::CapturePresents(true); }
  void LoadGraphics(const char* pszPath) {
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(CDGControl::GetInstance()));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
  }
  // The plate face on and upright, filling the middle of the view; the view's pixels at a
  // quarter and at three quarters of the plate's height on its centre line.
  std::pair<uint32_t, uint32_t> DrawPlate(const char* pszPlate) {
    CDGControl* pDG = CDGControl::GetInstance();
    EXPECT_EQ(pDG->StartToDraw(), TRUE);
    EXPECT_EQ(pDG->Clear(), TRUE);
    EXPECT_EQ(pDG->SetView(0, 0, 400, 0, 0, 0, 0, 1, 0), TRUE);
    EXPECT_EQ(pDG->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
    EXPECT_EQ(pDG->SetLightingState(FALSE), TRUE);
    EXPECT_EQ(pDG->SetCullMode(0), TRUE);
    EXPECT_EQ(pDG->Draw3DObject(pDG->Get3DObjectIndex(pszPlate), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255, 1.0f, 1.0f,
                                1.0f, 1.0f),
              TRUE);
    EXPECT_EQ(pDG->EndToDraw(), TRUE);
    EXPECT_EQ(pDG->Flip(), TRUE);
    D3D9Testing::CImage screen;
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&screen));
    // The plate spans about 464 pixels of the view's 480 about its middle row 240.
    return {screen.At(400, 60 + 240 - 116) & 0xFFFFFF, screen.At(400, 60 + 240 + 116) & 0xFFFFFF};
  }

  static std::string s_dir;
};
std::string MoviePlatePixelTest::s_dir;

TEST_F(MoviePlatePixelTest, AMoviePlateShowsItsMovieTheRightWayUp) {
  LoadGraphics("Resource/Stage6/Stage6.cfg");
  CDShowControl* pMedia = CDShowControl::GetInstance();
  const int nMovie = pMedia->AddMovieTexture((s_dir + "/updown.avi").c_str(), "St6MovieTexture2", 0);
  ASSERT_GE(nMovie, 0);
  ASSERT_EQ(pMedia->Play(nMovie), 1);
  std::pair<uint32_t, uint32_t> shown{0, 0};
  for (int waited = 0; waited < 3000 && shown.first == 0; waited += 4) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(4);
    shown = DrawPlate("Movie2");
  }
  pMedia->Stop(nMovie);
  EXPECT_EQ(shown.first, kRed);
  EXPECT_EQ(shown.second, kBlue);
}

}  // namespace

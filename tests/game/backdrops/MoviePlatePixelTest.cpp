// Stage 6's movie plates on the real headless device: the plate of the playing movie texture
// stands the same way up as the plate of the same loop's first picture that the lists without
// movie textures show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../CGameScreenFixture.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "platform/testing.h"

namespace {

class MoviePlatePixelTest : public CGameScreenFixture {
 protected:
  MoviePlatePixelTest() : CGameScreenFixture("MoviePlatePixelTest", "movie plate") {
    m_bMediaWindow = true;
    m_pfnWindowProc = MediaWindowProc;
  }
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
  // The plate face on, filling the middle of the view: every second pixel of the 400 x 400 square
  // around its centre.
  D3D9Testing::CImage DrawPlate(const char* pszPlate) {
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
    D3D9Testing::CImage square;
    square.width = 200;
    square.height = 200;
    for (UINT y = 0; y < 200; ++y)
      for (UINT x = 0; x < 200; ++x) square.pixels.push_back(screen.At(200 + 2 * x, 60 + 40 + 2 * y) & 0xFFFFFF);
    return square;
  }
  // The mean difference per channel of two squares, the second read upside down when bFlipped.
  static double Difference(const D3D9Testing::CImage& a, const D3D9Testing::CImage& b, bool bFlipped) {
    double dSum = 0.0;
    for (UINT y = 0; y < a.height; ++y)
      for (UINT x = 0; x < a.width; ++x) {
        const DWORD p = a.At(x, y);
        const DWORD q = b.At(x, bFlipped ? b.height - 1 - y : y);
        for (int shift : {0, 8, 16})
          dSum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
      }
    return dSum / (3.0 * a.width * a.height);
  }
};

// Loops 2 and 3 (a radar sweep with its blips, a plasma rolling one way): the others are the same
// upside down.
TEST_F(MoviePlatePixelTest, TheMoviePlatesStandAsTheirStillsDo) {
  const char* const plates[] = {"Movie2", "Movie3"};
  LoadGraphics("Resource/Stage6/Stage6_OffMovieTexture.cfg");
  std::vector<D3D9Testing::CImage> stills;
  for (const char* pszPlate : plates) stills.push_back(DrawPlate(pszPlate));
  ASSERT_EQ(CDGControl::GetInstance()->ReleaseAllObjects(), TRUE);

  LoadGraphics("Resource/Stage6/Stage6.cfg");
  CGAVConfig media;
  ASSERT_EQ(media.Initialize(), 1);
  ASSERT_EQ(media.ReadFile("Resource/Stage6/Stage6.cfg"), 1);
  ASSERT_EQ(media.Exec(), 1) << ErrorLog();
  CDShowControl* pMedia = CDShowControl::GetInstance();
  for (size_t i = 0; i < std::size(plates); i++) {
    SCOPED_TRACE(plates[i]);
    const int nMovie = media.GetMovieMap().Get(plates[i]);
    ASSERT_EQ(pMedia->Play(nMovie), 1);
    // The first pictures of the loop, as soon as one is in the texture.
    D3D9Testing::CImage movie;
    for (int waited = 0; waited < 3000; waited += 4) {
      movie = DrawPlate(plates[i]);
      if (movie.At(100, 100) != 0) break;
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(4);
    }
    ASSERT_NE(movie.At(100, 100), 0u) << "no picture reached the movie texture";
    const double dUpright = Difference(movie, stills[i], false);
    const double dFlipped = Difference(movie, stills[i], true);
    EXPECT_LT(dUpright, dFlipped) << "upright " << dUpright << ", upside down " << dFlipped;
    pMedia->Stop(nMovie);
  }
}

}  // namespace

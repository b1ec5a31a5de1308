// Movie textures on the drawing device: what a playing movie puts on screen through the graphics
// object, and a screen that releases its graphics while its movie still plays.

#include <gtest/gtest.h>

#include <string>

#include "MediaTestSupport.h"

namespace {

using mediatest::Pump;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;
constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;
constexpr int kFrames = 10;  // at 10 per second

class MovieTextureScreen : public mediatest::ScreenTest {
 protected:
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    // 64 x 32, the top half red and the bottom half blue, then green for the last frames.
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/plate.avi", "rawvideo", 64, 32, kFrames, 10, [](int frame, int, int y) {
      return frame >= kFrames - 3 ? kGreen : y < 16 ? kRed : kBlue;
    }));
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartScreen(s_dir, false));
    ASSERT_EQ(Graphics()->SetZBufferMode(0), TRUE);
    ASSERT_EQ(Graphics()->SetCullMode(0), TRUE);  // the plate is drawn mirrored
    m_nTexture = Graphics()->AddTextureForMovie("Plate", 64, 32);
    ASSERT_EQ(m_nTexture, 0);
    m_nSprite = Graphics()->AddSprite("Plate", m_nTexture, nullptr);
    ASSERT_EQ(Graphics()->SetSpriteRect(m_nSprite, 0, 0, 63, 31), TRUE);
    ASSERT_EQ(Graphics()->SetSpriteCenter(m_nSprite, 32, 16), TRUE);
    ASSERT_EQ(Media()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1);
    ASSERT_EQ(Media()->AddMovieTexture((s_dir + "/plate.avi").c_str(), "Plate", 0), 0);
    m_logs->Clear();
  }
  static CDGControl* Graphics() { return CDGControl::GetInstance(); }
  static CDShowControl* Media() { return CDShowControl::GetInstance(); }

  // One frame of the game: the plate drawn with its centre at (x, y), flipped upright (the
  // texture holds the movie's rows bottom-up), then presented; what the window shows.
  D3D9Testing::CImage Frame(int x, int y) {
    D3D9Testing::CImage image;
    EXPECT_EQ(Graphics()->StartToDraw(), TRUE);
    EXPECT_EQ(Graphics()->DrawSprite(m_nSprite, x, y, 0.0f, 1.0f, -1.0f, kWhite, 0.0f), TRUE);
    EXPECT_EQ(Graphics()->EndToDraw(), TRUE);
    EXPECT_EQ(Graphics()->Flip(), TRUE);
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&image));
    return image;
  }
  bool Ended() { return m_logs->Debug().find("再生終了検出") != std::string::npos; }

  static std::string s_dir;
  int m_nTexture = -1;
  int m_nSprite = -1;
};
std::string MovieTextureScreen::s_dir;

// The plate covers x 68 to 131 and y 84 to 115; its edge rows are left out.
bool PlateIs(const D3D9Testing::CImage& image, uint32_t top, uint32_t bottom) {
  for (UINT y = 85; y < 115; ++y)
    for (UINT x = 69; x < 131; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != (y < 100 ? top : bottom)) return false;
  return (image.At(60, 100) & 0xFFFFFF) == 0 && (image.At(100, 120) & 0xFFFFFF) == 0;
}

TEST_F(MovieTextureScreen, PlateShowsTheFramesOfThePlayingMovie) {
  ASSERT_EQ(Media()->Play(0), 1);
  bool twoColours = false;
  for (int waited = 0; waited < 3000 && !Ended(); waited += 10) {
    Pump(10);
    twoColours = twoColours || PlateIs(Frame(100, 100), kRed, kBlue);
  }
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(twoColours);
  EXPECT_TRUE(PlateIs(Frame(100, 100), kGreen, kGreen));
  EXPECT_EQ(m_logs->Error(), "");
}

// The common screens stop their media first; a screen that releases its graphics first leaves the
// movie writing into a texture that goes away under it: the frame being written lands in memory
// that still lives, and the frames after it find no texture and say so.
TEST_F(MovieTextureScreen, GraphicsReleasedBeforeTheMovieStops) {
  // Looping, so that it still plays however slowly the frames below are drawn.
  ASSERT_EQ(Media()->ReleaseAll(), 1);
  ASSERT_EQ(Media()->AddMovieTexture((s_dir + "/plate.avi").c_str(), "Plate", 1), 0);
  ASSERT_EQ(Media()->Play(0), 1);
  for (int i = 0; i < 3 || (i < 300 && mediatest::Texel(m_nTexture, 0, 0) == 0); ++i) {
    Pump(10);
    Frame(100, 100);
  }
  EXPECT_EQ(Graphics()->ReleaseAllObjects(), TRUE);
  Pump(300);
  EXPECT_EQ(Media()->StopAll(), 1);
  EXPECT_EQ(Media()->ReleaseAll(), 1);
  const std::string failedLock =
      "[error] CDGControlBody::GetTexture : 指定インデックスが大きすぎます。\n"
      "[error] CDGControlBody::LockTextureRect : テクスチャを取得できませんでした。\n";
  std::string error = m_logs->Error();
  EXPECT_FALSE(error.empty());  // the movie went on after the release
  for (size_t at = 0; at < error.size(); at += failedLock.size())
    ASSERT_EQ(error.compare(at, failedLock.size(), failedLock), 0) << error;
}

}  // namespace

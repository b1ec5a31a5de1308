// A shown balloon's lines on the real device, in both text modes: three lines of a 16-pixel font
// 19 pixels apart, the block centred on the balloon's y, drawn over its sprite; a balloon without
// lines, or still opening, shows its sprite alone.

#include <gtest/gtest.h>

#include <vector>

#include "../drawers/DrawTestSupport.h"
#include "framework/components/CGCmpBalloon.h"

namespace {

enum class Mode { kD3DX, kGDI };

// The rows holding text-coloured pixels, grouped into runs of adjacent rows: each run's first and
// last row.
std::vector<std::pair<int, int>> TextRuns(const D3D9Testing::CImage& image) {
  std::vector<std::pair<int, int>> runs;
  int nLast = -2;
  for (UINT y = 0; y < image.height; ++y) {
    bool bText = false;
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD p = image.At(x, y);
      if (Red(p) > 150 && Green(p) < 150 && Blue(p) < 150) bText = true;
    }
    if (!bText) continue;
    const int nY = static_cast<int>(y);
    if (nY == nLast + 1) {
      runs.back().second = nY;
    } else {
      runs.emplace_back(nY, nY);
    }
    nLast = nY;
  }
  return runs;
}

class BalloonPixelTest : public CDrawTest, public testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(false, GetParam() == Mode::kGDI ? TRUE : FALSE);
    m_nFont = m_pDG->AddTW("BaloonFont");
    const RECT rc{0, 0, 16, 16};
    ASSERT_EQ(m_pDG->InitializeTW(m_nFont, &rc, 256, 0, 16, FALSE, FALSE, "ＭＳ ゴシック"), TRUE) << ErrorLog();
    ASSERT_EQ(m_pDG->GetCharHeight(m_nFont), 16);
    m_nSprite = Sprite(0xFF404040, 64);
  }
  // A balloon at (64, 48) with the lines given, after nMoves frames.
  D3D9Testing::CImage Show(const std::vector<const char*>& lines, int nMoves) {
    CGCmpBalloon balloon;
    EXPECT_EQ(balloon.Initialize(), 1);
    balloon.SetPattern(m_nSprite);
    balloon.SetTextWindow(m_nFont);
    balloon.SetTextOffsetX(-28);
    for (const char* pszLine : lines) balloon.AddLine(pszLine);
    balloon.Open(64.0f, 48.0f);
    for (int i = 0; i < nMoves; i++) balloon.Move(16, 1.0f);
    EXPECT_EQ(balloon.Draw(16, 1.0f, CGCmpBalloon::LAYER), 1);
    return Frame();
  }

  int m_nFont = -1;
  int m_nSprite = -1;
};

TEST_P(BalloonPixelTest, ThreeLinesAreNineteenPixelsApartAndCentredOnTheBalloon) {
  const D3D9Testing::CImage image = Show({"■■■", "■■■", "■■■"}, 11);
  const std::vector<std::pair<int, int>> runs = TextRuns(image);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].first - runs[0].first, 19);
  EXPECT_EQ(runs[2].first - runs[1].first, 19);
  // The block of 3 x 16 + 2 x 3 = 54 rows starts at 48 - 27: its first line is where the same
  // string drawn at y 21 shows its ink, at x 64 - 28.
  const std::vector<std::pair<int, int>> alone = [&] {
    EXPECT_EQ(m_pDG->DrawString(m_nFont, "■■■", 36, 21, 0xFFD07070), TRUE);
    return TextRuns(Frame());
  }();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(runs[0], alone[0]);
  EXPECT_LE(runs[2].second, 48 + 27);
  // The sprite under the text.
  EXPECT_EQ(Red(image.At(90, 48)), 0x40);
  ExpectReference(image, GetParam() == Mode::kD3DX ? "balloon_lines_d3dx.png" : "balloon_lines_gdi.png", 3);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(BalloonPixelTest, WithoutLinesOrWhileOpeningOnlyTheSpriteShows) {
  for (const auto& [lines, nMoves] : std::vector<std::pair<std::vector<const char*>, int>>{
           {{}, 11}, {{"■■■"}, 10}, {{"■■■"}, 5}}) {
    SCOPED_TRACE(nMoves);
    const D3D9Testing::CImage image = Show(lines, nMoves);
    EXPECT_TRUE(TextRuns(image).empty());
    EXPECT_NE(image.At(64, 48) & 0xFFFFFF, 0u);
  }
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(TextModes, BalloonPixelTest, testing::Values(Mode::kD3DX, Mode::kGDI),
                         [](const testing::TestParamInfo<Mode>& info) {
                           return info.param == Mode::kD3DX ? "D3DX" : "GDI";
                         });

}  // namespace

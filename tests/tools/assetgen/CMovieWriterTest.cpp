// Drawn frames written as a movie: decodable, every frame there at its size, the picture as
// drawn, and the same bytes on every run.

#include "CMovieWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../foundation/TestFolder.h"
#include "CCanvas.h"
#include "MediaProbe.h"

namespace {

// A bright square that travels once round the frame and comes back to its start.
CCanvas Frame(int nFrame, int nFrames) {
  CCanvas canvas(64, 48, CCanvas::Rgb(0, 0, 80));
  const int x = 8 + (40 * nFrame) / nFrames;
  canvas.FillRect(x, 16, 16, 16, CCanvas::Rgb(255, 255, 255));
  return canvas;
}

TEST(MovieWriter, FramesBecomeAMovieOfTheirCountAndPicture) {
  CTestFolder folder;
  const std::string first = folder.Path("loop1.avi"), second = folder.Path("loop2.avi");
  ASSERT_EQ(CMovieWriter::Write(first, 64, 48, 30, 12, 3, Frame), 1);
  ASSERT_EQ(CMovieWriter::Write(second, 64, 48, 30, 12, 3, Frame), 1);
  EXPECT_TRUE(CTestFolder::Read(first) == CTestFolder::Read(second));

  const SMediaProbe probe = ProbeMedia(first);
  ASSERT_TRUE(probe.opened);
  EXPECT_EQ(probe.codec, "mpeg4");
  EXPECT_EQ(probe.width, 64);
  EXPECT_EQ(probe.height, 48);
  EXPECT_EQ(probe.frames, 12);
  ASSERT_EQ(probe.firstFrameLuma.size(), 64u * 48u);
  // White inside the square (Y 235), dark blue outside (Y about 24).
  EXPECT_NEAR(probe.firstFrameLuma[24 * 64 + 16], 235, 12);
  EXPECT_NEAR(probe.firstFrameLuma[24 * 64 + 48], 24, 12);
}

TEST(MovieWriter, AFrameOfAnotherSizeFailsTheMovie) {
  CTestFolder folder;
  EXPECT_EQ(CMovieWriter::Write(folder.Path("bad.avi"), 64, 48, 30, 2, 3,
                                [](int, int) { return CCanvas(32, 32); }),
            0);
}

}  // namespace

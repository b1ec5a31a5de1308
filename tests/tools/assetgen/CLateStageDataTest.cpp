// The later stages' generated data is repeatable: two runs of the generator write exactly the files
// committed under data/Resource/Stage4 to Stage6, byte for byte, and nothing else. Encoding the
// five stage-6 movies is the slow part, so they are checked more cheaply: the committed movies
// are 256 x 256 MPEG-4 loops of three seconds whose first picture is the one the generator draws.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GeneratedFiles.h"
#include "CStage4Data.h"
#include "CStage5Data.h"
#include "CStage6Data.h"
#include "MediaProbe.h"

namespace {

TEST(LateStageDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  ExpectRepeatableAndCommitted(CStage4Data::Generate, {"Stage4"});
  ExpectRepeatableAndCommitted(CStage5Data::Generate, {"Stage5"});
  ExpectRepeatableAndCommitted(CStage6Data::GenerateScenery, {"Stage6"}, {".avi"});
}

TEST(LateStageDataGenerator, TheStage6MoviesAreShortSquareMpeg4Loops) {
  for (int m = 1; m <= 5; ++m) {
    const std::string path = std::string(VORLET_DATA_DIR) + "/Resource/Stage6/St6Movie" + std::to_string(m) + ".avi";
    SCOPED_TRACE(path);
    const SMediaProbe probe = ProbeMedia(path);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "mpeg4");
    EXPECT_EQ(probe.width, 256);
    EXPECT_EQ(probe.height, 256);
    EXPECT_EQ(probe.frames, CStage6Data::kMovieFrames);
    EXPECT_EQ(CStage6Data::kMovieFrames / CStage6Data::kMovieFps, 3);
    // The first picture, in studio-range luma, against the generator's drawing of it, block by
    // block of 16 x 16 (the encoder blurs fine edges, not the average light of a block).
    const CCanvas drawn = CStage6Data::MovieFrame(m - 1, 0);
    ASSERT_EQ(probe.firstFrameLuma.size(), 256u * 256u);
    double total = 0;
    for (int by = 0; by < 256; by += 16)
      for (int bx = 0; bx < 256; bx += 16) {
        double expected = 0, decoded = 0;
        for (int y = by; y < by + 16; ++y)
          for (int x = bx; x < bx + 16; ++x) {
            const CCanvas::SColor c = drawn.Get(x, y);
            expected += 16 + 219 * c.a * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b);  // over black
            decoded += probe.firstFrameLuma[y * 256 + x];
          }
        total += std::fabs(expected - decoded) / 256;
      }
    EXPECT_LT(total / 256, 4.0);
  }
}

// Without movie textures the movies play in the window; the list's movie has a video stream and
// no picture, so nothing covers the game.
TEST(LateStageDataGenerator, TheMovieWithoutMovieTexturesHasNoPicture) {
  const SMediaProbe probe = ProbeMedia(std::string(VORLET_DATA_DIR) + "/Resource/Stage6/St6Quiet.avi");
  ASSERT_TRUE(probe.opened);
  EXPECT_EQ(probe.codec, "mpeg4");
  EXPECT_EQ(probe.frames, 0);
}

TEST(LateStageDataGenerator, TheTunesAreOggVorbisLoops) {
  for (const char* file : {"Stage4/St4Bgm.ogg", "Stage4/St4Boss.ogg", "Stage5/St5Bgm.ogg", "Stage5/St5Boss.ogg",
                           "Stage6/St6Bgm.ogg", "Stage6/St6Boss.ogg"}) {
    SCOPED_TRACE(file);
    const SMediaProbe probe = ProbeMedia(std::string(VORLET_DATA_DIR) + "/Resource/" + file);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "vorbis");
    EXPECT_EQ(probe.rate, 22050);
    // Two turns of a loop of a few seconds each.
    EXPECT_GT(probe.samples, 22050L * 5);
  }
}

}  // namespace

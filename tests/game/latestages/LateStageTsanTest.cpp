// Stage 6 with its five movies playing into textures, run through gamerun. Under the thread
// sanitizer's build this is the run that must report nothing: the movies' streaming threads write
// the textures' shadows while the main thread draws the plates.

#include <gtest/gtest.h>

#include <cstdlib>

#include "CStageRun.h"

namespace {

TEST(LateStageThreads, Stage6WithMovieTexturesRunsCleanly) {
  // The software rasterizer draws on the calling thread: its own worker threads are not
  // instrumented, so the sanitizer cannot see how they synchronise and would report them.
  ASSERT_EQ(setenv("LP_NUM_THREADS", "0", 1), 0);
  CStageRun run({{"STARTING_STAGE", "STAGE6"}, {"INFINITE_JIKI_LEFT", "TRUE"}, {"MOVIE_TEXTURE", "ON"}});
  const SRunResult result = run.Run(400);
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_EQ(result.strStderr.find("ThreadSanitizer"), std::string::npos) << result.strStderr;
  EXPECT_EQ(result.strErrorLog, "");
  ASSERT_GE(result.frames.size(), 400u);
  EXPECT_EQ(result.frames.back().nStageCode, 8);
}

}  // namespace

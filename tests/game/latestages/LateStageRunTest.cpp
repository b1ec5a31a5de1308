// Stages 4 to 6 played through by the real program: started on the stage with endless lives, the
// fire button held and the page button held, each stage passes every step of its script and hands
// over to the next screen, with an empty error log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CShotImage.h"
#include "CStageRun.h"

namespace {

struct SStageRunCase {
  const char* pszName;
  const char* pszStage;  // STARTING_STAGE
  int nStageCode;
  int nNextCode;
  int nFrames;
  std::map<std::string, std::string> settings;  // beside the stage and the endless lives
  std::vector<int> skipped;                       // steps the script never stands on
  int nLastStep;                                  // the step after the hand-over
  std::vector<int> shots;                         // frames kept as reference images
};

void PrintTo(const SStageRunCase& c, std::ostream* os) { *os << c.pszName; }

// The steps a trace shows: step 0 advances in the first frame, before its line is written.
std::vector<int> Steps(int nLast, const std::vector<int>& skipped) {
  std::vector<int> steps;
  for (int n = 1; n <= nLast; n++)
    if (std::find(skipped.begin(), skipped.end(), n) == skipped.end()) steps.push_back(n);
  return steps;
}

const SStageRunCase kRuns[] = {
    // The third mid-boss sequence has no conversation: its wait step 27 is skipped.
    // The opening at dusk, the guard, the crusher at night, Volmar.
    {"Stage4", "STAGE4", 6, 7, 8800, {}, {27}, 46, {890, 1440, 5000, 7000}},
    // The field, open space, the road, the castle's boss.
    {"Stage5", "STAGE5", 7, 8, 12200, {}, {}, 42, {800, 5000, 8500, 11350}},
    // The plates over the circuit, the mid-boss, the boss.
    {"Stage6NoMovieTexture", "STAGE6", 8, 9, 7500, {{"MOVIE_TEXTURE", "OFF"}}, {}, 35, {1500, 3900, 6200}},
};

// Every channel within this of the reference: the same run draws the same picture.
constexpr int kShotTolerance = 8;

std::string ReferencePath(const std::string& strName) {
  return std::string(VORLET_FIXTURES_DIR) + "/game/latestages/" + strName + ".png";
}

// The shot against its reference; with VORLET_UPDATE_REFERENCES set it becomes the reference.
void ExpectShotMatches(const std::string& strShot, const std::string& strName) {
  SCOPED_TRACE(strName);
  SShotImage shot, reference;
  ASSERT_TRUE(ReadShot(strShot, &shot)) << strShot;
  if (std::getenv("VORLET_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WriteDeflatedShot(ReferencePath(strName), shot));
    return;
  }
  ASSERT_TRUE(ReadShot(ReferencePath(strName), &reference)) << ReferencePath(strName);
  EXPECT_EQ(CountPixelsOff(shot, reference, kShotTolerance), 0);
}

class LateStageRun : public ::testing::TestWithParam<SStageRunCase> {};

TEST_P(LateStageRun, TheStagePassesEveryStepAndHandsOver) {
  const SStageRunCase& c = GetParam();
  std::map<std::string, std::string> settings = c.settings;
  settings["STARTING_STAGE"] = c.pszStage;
  settings["INFINITE_JIKI_LEFT"] = "TRUE";
  CStageRun run(settings);
  const SRunResult result = run.Run(c.nFrames, c.shots);
  ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_EQ(result.strErrorLog, "");
  EXPECT_EQ(CStageRun::StepsOf(result.frames, c.nStageCode), Steps(c.nLastStep, c.skipped));
  const int nHandOver = CStageRun::FirstFrameOf(result.frames, c.nNextCode);
  EXPECT_GT(nHandOver, 0) << "the stage never handed over to code " << c.nNextCode;
  std::printf("[ figures ] %s: hand-over at frame %d of %zu; %.1f s wall; peak RSS %ld kB\n", c.pszName, nHandOver,
              result.frames.size(), result.dWallSeconds, result.lPeakRssKb);
  for (int nShot : c.shots) ExpectShotMatches(run.ShotPath(nShot), std::string(c.pszName) + "_" + std::to_string(nShot));
}

INSTANTIATE_TEST_SUITE_P(Stages, LateStageRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SStageRunCase>& info) { return std::string(info.param.pszName); });

// With movie textures stage 6 plays through the same way, and its plates show the movies: its
// shots match those without movie textures but where a plate flies, which shows a moving picture
// instead of a still.
TEST(LateStageRunMovies, Stage6WithMovieTexturesPassesEveryStepWithItsPlatesPlaying) {
  const SStageRunCase& off = kRuns[2];
  CStageRun run({{"STARTING_STAGE", "STAGE6"}, {"INFINITE_JIKI_LEFT", "TRUE"}, {"MOVIE_TEXTURE", "ON"}});
  const SRunResult result = run.Run(off.nFrames, off.shots);
  ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_EQ(result.strErrorLog, "");
  EXPECT_EQ(CStageRun::StepsOf(result.frames, off.nStageCode), Steps(off.nLastStep, off.skipped));
  EXPECT_GT(CStageRun::FirstFrameOf(result.frames, off.nNextCode), 0);
  std::printf("[ figures ] Stage6MovieTexture: hand-over at frame %d of %zu; %.1f s wall; peak RSS %ld kB\n",
              CStageRun::FirstFrameOf(result.frames, off.nNextCode), result.frames.size(), result.dWallSeconds,
              result.lPeakRssKb);
  for (int nShot : off.shots) {
    SCOPED_TRACE(nShot);
    SShotImage shot, still;
    ASSERT_TRUE(ReadShot(run.ShotPath(nShot), &shot));
    // Kept beside the others for the reader; the movies' pictures are not the same twice.
    if (std::getenv("VORLET_UPDATE_REFERENCES")) {
      ASSERT_TRUE(WriteDeflatedShot(ReferencePath("Stage6MovieTexture_" + std::to_string(nShot)), shot));
      continue;
    }
    ASSERT_TRUE(ReadShot(ReferencePath(std::string(off.pszName) + "_" + std::to_string(nShot)), &still));
    const int nOff = CountPixelsOff(shot, still, kShotTolerance);
    EXPECT_GT(nOff, 300);
    EXPECT_LT(nOff, static_cast<int>(shot.nWidth * shot.nHeight / 3));
  }
}

// The movies keep real time, but nothing in the stage's logic depends on them: the same run of
// stage 6 with movie textures and motion blur twice gives the same trace, plates thrown and all.
TEST(LateStageRunRepeat, Stage6WithMovieTexturesRepeatsItsTrace) {
  CStageRun run({{"STARTING_STAGE", "STAGE6"},
                 {"INFINITE_JIKI_LEFT", "TRUE"},
                 {"MOVIE_TEXTURE", "ON"},
                 {"STAGE_MOTION_BLUR", "ON"}});
  const SRunResult first = run.Run(700);
  const SRunResult second = run.Run(700);
  ASSERT_EQ(first.nExitCode, 0) << first.strStderr;
  ASSERT_EQ(second.nExitCode, 0) << second.strStderr;
  // The frames asked for; the closing frames after them may differ by one.
  ASSERT_GE(first.frames.size(), 700u);
  ASSERT_GE(second.frames.size(), 700u);
  auto FirstFrames = [](const std::string& strTrace) {
    size_t nEnd = 0;
    for (int n = 0; n < 700; n++) nEnd = strTrace.find('\n', nEnd) + 1;
    return strTrace.substr(0, nEnd);
  };
  EXPECT_EQ(FirstFrames(first.strTrace), FirstFrames(second.strTrace));
  EXPECT_EQ(first.strErrorLog, "");
}

}  // namespace

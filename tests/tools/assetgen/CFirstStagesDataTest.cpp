// The generator of stages 1 to 3 is repeatable: two runs write the same files byte for byte,
// and they are the files committed under data/, beside the hand-written lists.

#include "CFirstStagesData.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "GeneratedFiles.h"
#include "CFirstStagesMusic.h"
#include "CMusicScore.h"
#include "MediaProbe.h"

namespace {

TEST(FirstStagesDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  ExpectRepeatableAndCommitted(CFirstStagesData::Generate, {"Stage1", "Stage2", "Stage3"});
}

// Each stage's two tunes decode as Vorbis of one loop's length (to the encoder's padding), and
// the boss tune is a loop of its own, faster than the flight's.
TEST(FirstStagesMusic, EachStageHasAFlightAndABossLoopOfItsOwn) {
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    const auto flight = CFirstStagesMusic::Score(stage, false), boss = CFirstStagesMusic::Score(stage, true);
    ASSERT_TRUE(flight && boss);
    EXPECT_LT(boss->GetStepSeconds(), flight->GetStepSeconds());
    const std::string folder = std::string(VORLET_DATA_DIR) + "/Resource/Stage" + std::to_string(stage);
    for (const auto& [file, score] : {std::pair{"/BGM.ogg", flight.get()}, std::pair{"/BOSS.ogg", boss.get()}}) {
      const SMediaProbe probe = ProbeMedia(folder + file);
      ASSERT_TRUE(probe.opened) << file;
      EXPECT_EQ(probe.codec, "vorbis");
      EXPECT_EQ(probe.rate, CFirstStagesMusic::kRate);
      const double seconds = static_cast<double>(probe.samples) / probe.rate;
      EXPECT_NEAR(seconds, score->GetLoopSeconds(), 0.05) << file;
    }
  }
}

}  // namespace

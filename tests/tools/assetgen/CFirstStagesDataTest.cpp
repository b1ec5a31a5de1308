// The generator of stages 1 to 3 is repeatable: two runs write the same files byte for byte,
// and they are the files committed under data/, beside the hand-written lists.

#include "CFirstStagesData.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <map>
#include <string>

#include "../../foundation/TestFolder.h"
#include "CFirstStagesMusic.h"
#include "CMusicScore.h"
#include "MediaProbe.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = CTestFolder::Read(entry.path().string());
  return files;
}

TEST(FirstStagesDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  CTestFolder first, second;
  ASSERT_EQ(CFirstStagesData::Generate(first.Path("")), 1);
  ASSERT_EQ(CFirstStagesData::Generate(second.Path("")), 1);
  for (const char* stage : {"Stage1", "Stage2", "Stage3"}) {
    SCOPED_TRACE(stage);
    const auto a = Files(first.Path(std::string("Resource/") + stage));
    const auto b = Files(second.Path(std::string("Resource/") + stage));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
      SCOPED_TRACE(name);
      ASSERT_EQ(b.count(name), 1u);
      EXPECT_TRUE(bytes == b.at(name));
    }
    const auto committed = Files(fs::path(VORLET_DATA_DIR) / "Resource" / stage);
    for (const auto& [name, bytes] : a) {
      SCOPED_TRACE(name);
      ASSERT_EQ(committed.count(name), 1u) << "not committed";
      EXPECT_TRUE(bytes == committed.at(name)) << "differs from the committed file: run assetgen over data/";
    }
    for (const auto& [name, bytes] : committed) {
      if (fs::path(name).extension() == ".cfg") continue;
      EXPECT_EQ(a.count(name), 1u) << name << " is no longer generated";
    }
  }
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

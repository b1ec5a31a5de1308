// The title set is repeatable: two runs write the same files byte for byte, and they are the
// files committed under data/Resource/Title, so that running the generator over the data
// folder changes nothing. Its tune is one loop of Ogg Vorbis: a 15-second loop of 32 beats at 126 a minute.

#include "CTitleData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../../foundation/TestFolder.h"
#include "MediaProbe.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = CTestFolder::Read(entry.path().string());
  return files;
}

TEST(TitleDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  CTestFolder first, second;
  ASSERT_EQ(CTitleData::Generate(first.Path("")), 1);
  ASSERT_EQ(CTitleData::Generate(second.Path("")), 1);
  const auto a = Files(first.Path("Resource/Title"));
  const auto b = Files(second.Path("Resource/Title"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    SCOPED_TRACE(name);
    ASSERT_EQ(b.count(name), 1u);
    EXPECT_TRUE(bytes == b.at(name));
  }
  const auto committed = Files(fs::path(VORLET_DATA_DIR) / "Resource" / "Title");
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

TEST(TitleDataGenerator, TheTuneIsOneLoopOfMonoVorbis) {
  // The committed file, which the test above finds equal to a new run's.
  const SMediaProbe probe = ProbeMedia((fs::path(VORLET_DATA_DIR) / "Resource/Title/Title.ogg").string());
  ASSERT_TRUE(probe.opened);
  EXPECT_EQ(probe.codec, "vorbis");
  EXPECT_EQ(probe.channels, 1);
  EXPECT_EQ(probe.rate, 22050);
  EXPECT_NEAR(static_cast<double>(probe.samples), 32 * 60.0 / 126 * 22050, 2048.0);
}

}  // namespace

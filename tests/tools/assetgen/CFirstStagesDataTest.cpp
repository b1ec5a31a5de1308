// The generator of stages 1 to 3 is repeatable: two runs write the same files byte for byte,
// and they are the files committed under data/, beside the hand-written lists.

#include "CFirstStagesData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../../foundation/TestFolder.h"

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

}  // namespace

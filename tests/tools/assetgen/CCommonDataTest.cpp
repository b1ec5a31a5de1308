// The generator is repeatable: two runs write the same files byte for byte, and they are the
// files committed under data/, so that running it over the data folder changes nothing.

#include "CCommonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = CTestFolder::Read(entry.path().string());
  return files;
}

TEST(CommonDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  CTestFolder first, second;
  ASSERT_EQ(CCommonData::Generate(first.Path("")), 1);
  ASSERT_EQ(CCommonData::Generate(second.Path("")), 1);
  const auto a = Files(first.Path("Resource/Common"));
  const auto b = Files(second.Path("Resource/Common"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    SCOPED_TRACE(name);
    ASSERT_EQ(b.count(name), 1u);
    EXPECT_TRUE(bytes == b.at(name));
  }
  // The committed folder holds the generated files as they are, and the hand-written lists.
  const auto committed = Files(fs::path(VORLET_DATA_DIR) / "Resource" / "Common");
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

}  // namespace

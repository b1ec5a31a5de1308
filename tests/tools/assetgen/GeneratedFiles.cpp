/*
 * Runs a generator twice into two fresh folders and reads each result into a map from file name to
 * bytes. The runs are compared with each other and then with the committed folder in both
 * directions, so that changed, uncommitted and no longer generated files are all reported.
 */
#include "GeneratedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../foundation/TestFolder.h"

namespace fs = std::filesystem;

// Subfolders are skipped, not searched. A folder that does not exist makes directory_iterator
// throw, which fails the test.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = CTestFolder::Read(entry.path().string());
  return files;
}

// A failed ASSERT leaves only this function, so a test that calls it several times still checks
// its other data sets.
void ExpectRepeatableAndCommitted(const std::function<int(const std::string&)>& generate,
                                  std::initializer_list<const char*> folders,
                                  std::initializer_list<const char*> leftOutExtensions) {
  CTestFolder first, second;
  ASSERT_EQ(generate(first.Path("")), 1);
  ASSERT_EQ(generate(second.Path("")), 1);
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    const std::string sub = std::string("Resource/") + folder;
    const auto a = FilesIn(first.Path(sub));
    const auto b = FilesIn(second.Path(sub));
    // Without this an empty result would pass the loop below unchecked.
    ASSERT_FALSE(a.empty());
    // Equal counts, together with every name of the first run being found in the second, make the
    // two sets of names the same.
    EXPECT_EQ(a.size(), b.size());
    const auto committed = FilesIn(fs::path(VORLET_DATA_DIR) / sub);
    for (const auto& [name, bytes] : a) {
      SCOPED_TRACE(name);
      ASSERT_EQ(b.count(name), 1u);
      EXPECT_TRUE(bytes == b.at(name)) << "two runs differ";
      ASSERT_EQ(committed.count(name), 1u) << "not committed";
      EXPECT_TRUE(bytes == committed.at(name)) << "differs from the committed file: run assetgen over data/";
    }
    for (const auto& [name, bytes] : committed) {
      // The extension includes its dot, so callers pass ".avi" and not "avi".
      const std::string extension = fs::path(name).extension().string();
      const bool bLeftOut = extension == ".cfg" ||
                            std::any_of(leftOutExtensions.begin(), leftOutExtensions.end(),
                                        [&](const char* e) { return extension == e; });
      if (!bLeftOut) {
        EXPECT_EQ(a.count(name), 1u) << name << " is no longer generated";
      }
    }
  }
}

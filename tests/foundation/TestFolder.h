#pragma once
// A private temporary folder per test, and the global error log pointed into it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/CGLogFile.h"

class CTestFolder {
 public:
  CTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlet-foundation-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~CTestFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  CTestFolder(const CTestFolder&) = delete;
  CTestFolder& operator=(const CTestFolder&) = delete;

  std::string Path(const std::string& name) const { return (m_path / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

 private:
  std::filesystem::path m_path;
};

// Tests whose code writes error lines read them back through ErrorLog(); the global logs are put
// back to none afterwards so no test sees another's lines.
class CErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_log.SetFileName(m_folder.Path("error.log").c_str()), 1);
    m_log.SetLevel(1);
    SetErrorLogFile(&m_log);
  }
  void TearDown() override {
    SetErrorLogFile(nullptr);
    SetDebugLogFile(nullptr);
  }

  std::string ErrorLog() const { return CTestFolder::Read(m_folder.Path("error.log")); }

  CTestFolder m_folder;
  CGLogFile m_log;
};

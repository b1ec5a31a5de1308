/*
 * Checks that a file name in the ANSI code page becomes a UTF-8 host path with forward slashes,
 * and that opening and removing a file go through the same conversion. The tests that touch the
 * disk build their own folders under the temporary directory and delete them at the end.
 */
#include "platform/CRT.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(AnsiFile, NamesDecodeBeforeBackslashesBecomeSlashes) {
  struct Case {
    const char* ansi;
    const char* host;
  } cases[] = {
      {"Resource\\Stage1\\Stage1.cfg", "Resource/Stage1/Stage1.cfg"},
      {"Resource/Title/Title.cfg", "Resource/Title/Title.cfg"},
      // The trail byte of this character is 0x5C: it must not become a folder separator.
      {"\x95\x5C\\a.txt", "\xE8\xA1\xA8/a.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(AnsiPathToHost(c.ansi), c.host);
  }
}

TEST(AnsiFile, OpensAndRemovesByTheAnsiName) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorlet_ansifile_test";
  // The folder is created by its UTF-8 bytes E8 A1 A8 but named below as 95 5C, so the file lands
  // in it only if the name is decoded.
  std::filesystem::create_directories(folder / "\xE8\xA1\xA8");
  std::string ansi = folder.string() + "\\\x95\x5C\\a.txt";

  FILE* file = AnsiFileOpen(ansi.c_str(), "w");
  ASSERT_NE(file, nullptr);
  fputs("x", file);
  fclose(file);
  EXPECT_TRUE(std::filesystem::exists(folder / "\xE8\xA1\xA8" / "a.txt"));

  EXPECT_EQ(AnsiFileRemove(ansi.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "\xE8\xA1\xA8" / "a.txt"));
  EXPECT_EQ(AnsiFileOpen(nullptr, "r"), nullptr);
  std::filesystem::remove_all(folder);
}

// A folder never opens as a file, in any mode, and removing it by a file's name leaves it.
TEST(AnsiFile, FoldersNeitherOpenNorGoAway) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorlet_ansifile_folder_test";
  std::filesystem::create_directories(folder / "Vorlet.cfg");
  const std::string ansi = (folder / "Vorlet.cfg").string();
  // The reading modes matter most: on Linux a plain fopen of a folder succeeds for reading and
  // fails only for writing.
  for (const char* mode : {"r", "rb", "rt", "w", "a", "r+"}) {
    SCOPED_TRACE(mode);
    FILE* file = AnsiFileOpen(ansi.c_str(), mode);
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) fclose(file);
  }
  // The C function remove also deletes an empty folder on POSIX systems, so an empty one is the
  // telling case.
  EXPECT_NE(AnsiFileRemove(ansi.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Vorlet.cfg"));
  std::filesystem::remove_all(folder);
}

}  // namespace

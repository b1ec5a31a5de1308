/*
 * Checks that GetVersionExA fills a record whose size field is exact, and refuses a null pointer
 * or a size one byte short.
 */
#include <gtest/gtest.h>

#include "platform/Win32.h"

namespace {

TEST(Version, ReportsAnNtPlatformToAWellSizedRecord) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(info.dwOSVersionInfoSize, sizeof info);
  info.dwOSVersionInfoSize = sizeof info - 1;
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_FALSE(GetVersionExA(nullptr));
}

}  // namespace

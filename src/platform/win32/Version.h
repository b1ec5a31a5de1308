#pragma once
// The operating system's version, as the game asks for it: this is an NT platform.

#include "platform/win32/Types.h"

#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

// dwOSVersionInfoSize must be sizeof(OSVERSIONINFOA); then it reports version 6.1 of the NT
// platform.
BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation);

/*
 * Answers the version query with fixed values, provided the caller's size field matches the
 * structure exactly.
 */
#include "platform/win32/Version.h"

BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
  if (!lpVersionInformation || lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return FALSE;
  *lpVersionInformation = OSVERSIONINFOA{sizeof(OSVERSIONINFOA), 6, 1, 7601, VER_PLATFORM_WIN32_NT, {}};
  return TRUE;
}

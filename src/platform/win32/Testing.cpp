/*
 * Lets tests set key state, find the window under test and clear what earlier tests left behind;
 * the reset also passes empty functions to the sleep and hook seams, which removes them.
 */
#include "platform/win32/Testing.h"

#include "platform/win32/CKeyTable.h"
#include "platform/win32/CMessageQueue.h"
#include "platform/win32/WindowInternal.h"

void Win32_Test_SetKeyState(BYTE vk, bool down, bool pressedSinceLastQuery) {
  CKeyTable::GetInstance().Set(vk, down, pressedSinceLastQuery);
}

HWND Win32_Test_GetFirstWindow() {
  const std::vector<HWND> windows = Win32_GetWindows();
  return windows.empty() ? nullptr : windows.front();
}

void Win32_Test_Reset() {
  Win32_ResetWindows();
  CMessageQueue::GetInstance().Reset();
  CKeyTable::GetInstance().Reset();
  Win32_Test_SetSleep({});
  Win32_Test_SetMessageHook({});
  Win32_Test_SetThreadCreationFails(false);
}

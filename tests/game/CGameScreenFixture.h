#pragma once
// The game's own screen on the real headless device: an 800 x 600 window with the 800 x 480 view
// in its middle, the graphics object and the wave manager on it, and the game's folder as the
// working folder. The data and overlay tests all read and draw on this screen; what they add to
// it goes in their own SetUp, or in the two hooks where it must come before or after the devices.

#include <gtest/gtest.h>

#include <filesystem>

#include "../foundation/TestFolder.h"
#include "platform/Win32.h"

class CDGControl;

class CGameScreenFixture : public CErrorLogTest {
 protected:
  // The window class must be unique per fixture.
  CGameScreenFixture(const char* pszWindowClass, const char* pszWindowTitle);

  void SetUp() override;
  void TearDown() override;

  // After the test devices are reset, before the window and the devices are made.
  virtual void PrepareDevices() {}
  // The derived fixture's own graphics object, initialized in SetUp and released in TearDown;
  // without one the CDGControl instance is used, and deleted in TearDown.
  virtual CDGControl* OwnGraphics() { return nullptr; }
  // After the graphics object is released, before the screen mode is.
  virtual void ReleaseDevices() {}

  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // Set in the derived constructor: the window's procedure, and whether the media report to the
  // window (WM_APP + 1), as looping music needs; the media are then released in TearDown.
  WNDPROC m_pfnWindowProc = WindowProc;
  bool m_bMediaWindow = false;

  HWND m_hWnd = nullptr;
  std::filesystem::path m_previous;

 private:
  const char* m_pszWindowClass;
  const char* m_pszWindowTitle;
};

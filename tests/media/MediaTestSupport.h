#pragma once
// What the movie and music tests share: logs read back, a window whose procedure passes the
// media notification on as the shell's does, and the graphics object that holds movie textures.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "TestMedia.h"
#include "foundation/CGLogFile.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace mediatest {

inline std::string ReadAll(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// The two logs in a fresh folder, installed as the global logs while the object lives.
class Logs {
 public:
  explicit Logs(const std::string& dir) : m_debugPath(dir + "/debug.log"), m_errorPath(dir + "/error.log") {
    Clear();
    SetDebugLogFile(&m_debug);
    SetErrorLogFile(&m_error);
  }
  ~Logs() {
    SetDebugLogFile(nullptr);
    SetErrorLogFile(nullptr);
  }
  std::string Debug() { return ReadAll(m_debugPath); }
  std::string Error() { return ReadAll(m_errorPath); }
  // Starts both logs again, empty.
  void Clear() {
    m_debug.Close();
    m_error.Close();
    std::remove(m_debugPath.c_str());
    std::remove(m_errorPath.c_str());
    m_debug.SetFileName(m_debugPath.c_str());
    m_debug.SetLevel(1);
    m_error.SetFileName(m_errorPath.c_str());
    m_error.SetLevel(1);
  }

 private:
  std::string m_debugPath, m_errorPath;
  CGLogFile m_debug, m_error;
};

inline LRESULT CALLBACK MediaWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + 1) {
    CDShowControl::OnNotifyWindow(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

// An 800 x 600 window of its own class.
inline HWND MakeWindow() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = MediaWndProc;
  wc.lpszClassName = "MediaTest";
  RegisterClassExA(&wc);
  HWND hWnd = CreateWindowExA(0, "MediaTest", "media", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  return hWnd;
}

// Dispatches the window messages that arrive within about ms milliseconds.
inline void Pump(int ms) {
  for (int waited = 0; waited <= ms; waited += 4) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(4);
  }
}

// The graphics object on a window, as the game starts it windowed, on the recording device
// (textures in memory, nothing drawn) or the drawing one. Movie textures are made in the desktop's
// format.
inline bool StartGraphics(HWND hWnd, bool recording, D3DFORMAT desktop = D3DFMT_X8R8G8B8) {
  D3D9Testing::UseRecordingDevice(recording);
  D3D9Testing::CapturePresents(!recording);
  D3D9Testing::SetDesktopMode({1280, 1024, 60, desktop});
  RECT client;
  CDGControl* graphics = CDGControl::GetInstance();
  return GetClientRect(hWnd, &client) &&
         graphics->Initialize(hWnd, FALSE, client.right, client.bottom, 60, 0, FALSE, FALSE, FALSE, nullptr);
}

inline void StopGraphics() {
  CDGControl::DeleteInstance();
  D3D9Testing::Reset();
}

// One texel of a movie texture, as 32 bits (X8R8G8B8) or 16 (A1R5G5B5); 0 when it cannot be read.
inline uint32_t Texel(int texture, int x, int y) {
  CDGControl* graphics = CDGControl::GetInstance();
  D3DLOCKED_RECT locked;
  if (!graphics->LockTextureRect(texture, &locked, nullptr, D3DLOCK_READONLY)) return 0;
  const BYTE* row = static_cast<const BYTE*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch;
  uint32_t texel = 0;
  if (graphics->GetTextureFormat(texture) == D3DFMT_X8R8G8B8)
    std::memcpy(&texel, row + x * 4, 4);
  else
    std::memcpy(&texel, row + x * 2, 2);
  graphics->UnlockTextureRect(texture);
  return texel;
}

// A screen's media setting: the logs in the suite's folder, a window whose procedure passes the
// notification on, and the graphics object on it. Each screen ends with its media released.
class ScreenTest : public ::testing::Test {
 protected:
  void StartScreen(const std::string& dir, bool recording) {
    Win32_Test_Reset();
    m_logs = std::make_unique<Logs>(dir);
    m_hWnd = MakeWindow();
    ASSERT_NE(m_hWnd, nullptr);
    ASSERT_TRUE(StartGraphics(m_hWnd, recording));
  }
  void TearDown() override {
    CDShowControl::GetInstance()->Release();
    StopGraphics();
    m_logs.reset();
    Win32_Test_Reset();
  }

  std::unique_ptr<Logs> m_logs;
  HWND m_hWnd = nullptr;
};

}  // namespace mediatest

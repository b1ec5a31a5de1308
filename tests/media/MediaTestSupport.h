#pragma once
// What the movie and music tests share: logs read back, a window whose procedure passes the
// media notification on as the shell's does, and movie textures in memory.

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "TestMedia.h"
#include "foundation/CGLogFile.h"
#include "media/CDShowControl.h"
#include "media/CMovieTextureRenderer.h"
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

// Movie textures in memory, sized exactly, so a write past one is an ASan report.
class CpuTextures : public CMovieTextureHost {
 public:
  struct Texture {
    std::string name;
    int width, height;
    D3DFORMAT format;
    std::vector<BYTE> texels;
  };
  int Add(const std::string& name, int width, int height, D3DFORMAT format) {
    int bytes = format == D3DFMT_X8R8G8B8 ? 4 : 2;
    m_textures.push_back({name, width, height, format, std::vector<BYTE>(static_cast<size_t>(width) * height * bytes)});
    return static_cast<int>(m_textures.size()) - 1;
  }
  int GetTextureIndex(const char* pName) override {
    for (size_t i = 0; i < m_textures.size(); ++i)
      if (m_textures[i].name == pName) return static_cast<int>(i);
    return -1;
  }
  D3DFORMAT GetTextureFormat(int index) override { return Valid(index) ? m_textures[index].format : D3DFMT_UNKNOWN; }
  BOOL LockTextureRect(int index, D3DLOCKED_RECT* pLocked, const RECT*, DWORD) override {
    if (!Valid(index)) return FALSE;
    m_mutex.lock();
    pLocked->pBits = m_textures[index].texels.data();
    pLocked->Pitch = m_textures[index].width * (m_textures[index].format == D3DFMT_X8R8G8B8 ? 4 : 2);
    ++m_locks;
    return TRUE;
  }
  BOOL UnlockTextureRect(int index) override {
    if (!Valid(index)) return FALSE;
    m_mutex.unlock();
    return TRUE;
  }
  int GetTextureWidth(int index) override { return Valid(index) ? m_textures[index].width : 0; }
  int GetTextureHeight(int index) override { return Valid(index) ? m_textures[index].height : 0; }

  uint32_t Texel32(int index, int x, int y) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Texture& t = m_textures[index];
    const BYTE* p = &t.texels[(static_cast<size_t>(y) * t.width + x) * 4];
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  int Locks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_locks;
  }

 private:
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_textures.size()); }
  std::mutex m_mutex;
  std::vector<Texture> m_textures;
  int m_locks = 0;
};

}  // namespace mediatest

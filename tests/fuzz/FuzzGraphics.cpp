/*
 * Starts the graphics singleton on a 64 by 48 popup window the first time a target asks for it,
 * and returns the same pointer from then on. Device() and Window() both go through Graphics(), so
 * the accessors can be called in any order. A failed start aborts the process, so callers need no
 * null check.
 */
#include "FuzzGraphics.h"

#include <cstdio>
#include <cstdlib>

#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace fuzz {

namespace {

HWND g_hWnd = nullptr;

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

CDGControl* Start() {
  // The final 0 keeps a value already in the environment, so a run can choose another driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  D3D9Testing::UseRecordingDevice(true);
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                          nullptr, nullptr, "FuzzTarget", nullptr};
  HWND hWnd = g_hWnd = RegisterClassExA(&windowClass) != 0
                  ? CreateWindowExA(0, "FuzzTarget", "fuzz", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr)
                  : nullptr;
  CDGControl* pGraphics = CDGControl::GetInstance();
  if (hWnd == nullptr || pGraphics == nullptr ||
      !pGraphics->Initialize(hWnd, FALSE, 64, 48, 60, 0, FALSE, FALSE, FALSE, nullptr)) {
    std::fprintf(stderr, "the graphics object does not start\n");
    std::abort();
  }
  return pGraphics;
}

}  // namespace

CDGControl* Graphics() {
  static CDGControl* s_pGraphics = Start();
  return s_pGraphics;
}

HWND Window() {
  // g_hWnd is null until Start() has run, so this call must come first.
  Graphics();
  return g_hWnd;
}

IDirect3DDevice9* Device() { return Graphics()->GetDeviceInfo()->m_pD3DDevice; }

}  // namespace fuzz

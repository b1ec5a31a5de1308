// What the game loop pays per frame for input and messages: the input device polls about 40
// keys with GetAsyncKeyState (each one drains SDL's events first), the loop peeks once, and
// media workers post WM_APP+1.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Win32.h"
#include "platform/WinMM.h"
#include "platform/testing.h"

namespace {

LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// One window, as the game has it, so that SDL's events are pumped.
struct CWindow {
  CWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Win32_Test_Reset();
    WNDCLASSEXA wc{sizeof wc, 0, Proc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr, nullptr, nullptr, "Bench", nullptr};
    RegisterClassExA(&wc);
    hWnd = CreateWindowExA(0, "Bench", "Bench", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~CWindow() { Win32_Test_Reset(); }
  HWND hWnd;
};

void BM_PollFortyKeys(benchmark::State& state) {
  CWindow window;
  if (!window.hWnd) state.SkipWithError("no window");
  for (auto _ : state)
    for (int vk = 0x25; vk < 0x25 + 40; ++vk) benchmark::DoNotOptimize(GetAsyncKeyState(vk));
}
BENCHMARK(BM_PollFortyKeys);

void BM_PeekAnEmptyQueue(benchmark::State& state) {
  CWindow window;
  if (!window.hWnd) state.SkipWithError("no window");
  MSG msg;
  for (auto _ : state) benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}
BENCHMARK(BM_PeekAnEmptyQueue);

void BM_PostThenDispatch(benchmark::State& state) {
  CWindow window;
  if (!window.hWnd) state.SkipWithError("no window");
  MSG msg;
  for (auto _ : state) {
    PostMessageA(window.hWnd, WM_APP + 1, 0, 0);
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    GetMessageA(&msg, nullptr, 0, 0);
    DispatchMessageA(&msg);
  }
}
BENCHMARK(BM_PostThenDispatch);

void BM_TimeGetTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timeGetTime());
}
BENCHMARK(BM_TimeGetTime);

void BM_ReadJoystick(benchmark::State& state) {
  if (!WinMM_Test_PlugJoystick(8)) state.SkipWithError("no test joystick");
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  for (auto _ : state) benchmark::DoNotOptimize(joyGetPosEx(JOYSTICKID1, &info));
  WinMM_Test_Reset();
}
BENCHMARK(BM_ReadJoystick);

}  // namespace

BENCHMARK_MAIN();

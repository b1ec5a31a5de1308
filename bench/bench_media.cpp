// Main-thread cost of one game frame that shows a 256 x 256 movie playing into a texture: the
// upload of the movie's new frame and the draw of a sprite with it, through the graphics object,
// presented and drawn to the end. Each measured frame starts after the movie's streaming thread
// has written a new frame. The reference is the same frame with a texture that does not change;
// the difference is what the movie costs the main thread. CPU time is the main thread's own.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "TestMedia.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kSide = 256;
constexpr int kFrames = 120, kFps = 60;

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP + 1) {
    CDShowControl::OnNotifyWindow(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// A screen with the graphics object on a window, a looping 256 x 256 movie texture and a sprite
// showing all of it.
class CMovieScreen {
 public:
  CMovieScreen() {
    m_dir = testmedia::MakeTempDir();
    // Every frame of its own colour, over a gradient, so that each one changes the texels.
    std::string movie = m_dir + "/movie.avi";
    if (!testmedia::WriteClip(movie, "mjpeg", kSide, kSide, kFrames, kFps, [](int frame, int x, int y) {
          return static_cast<uint32_t>((frame * 2 % 256) << 16 | x << 8 | y);
        }))
      return;
    D3D9Testing::Reset();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "BenchMedia";
    RegisterClassExA(&wc);
    m_hWnd = CreateWindowExA(0, "BenchMedia", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                             nullptr);
    D3D9Testing::CapturePresents(false);
    CDGControl* graphics = CDGControl::GetInstance();
    if (!m_hWnd || !graphics->Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr)) return;
    graphics->SetZBufferMode(0);
    m_nTexture = graphics->AddTextureForMovie("Movie", kSide, kSide);
    m_nSprite = graphics->AddSprite("Movie", m_nTexture, nullptr);
    graphics->SetSpriteRect(m_nSprite, 0, 0, kSide - 1, kSide - 1);
    CDShowControl* media = CDShowControl::GetInstance();
    media->SetNotifyWindow(m_hWnd, WM_APP + 1);
    m_nMovie = media->AddMovieTexture(movie.c_str(), "Movie", 1);
  }
  ~CMovieScreen() {
    CDShowControl::GetInstance()->Release();
    CDGControl::DeleteInstance();
    D3D9Testing::Reset();
    Win32_Test_Reset();
    testmedia::RemoveTree(m_dir);
  }
  bool IsReady() const { return m_nMovie >= 0 && m_nSprite >= 0; }
  void Play() { CDShowControl::GetInstance()->Play(m_nMovie); }

  // Dispatches the window's messages (the movie's loop) until the movie has written a frame
  // other than the one shown last.
  void WaitForNewFrame() {
    for (int i = 0; i < 1000 && Corner() == m_dwShown; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(1);
    }
    m_dwShown = Corner();
  }
  // The game's frame: the sprite drawn, the frame presented, and the drawing waited for.
  void Frame() {
    CDGControl* graphics = CDGControl::GetInstance();
    graphics->StartToDraw();
    graphics->DrawSprite(m_nSprite, 272, 172, 0xFFFFFFFFu, 0.0f);
    graphics->EndToDraw();
    graphics->Flip();
    D3D9Testing::FinishDrawing(graphics->GetDeviceInfo()->m_pD3DDevice);
  }

 private:
  DWORD Corner() {
    CDGControl* graphics = CDGControl::GetInstance();
    D3DLOCKED_RECT locked;
    if (!graphics->LockTextureRect(m_nTexture, &locked, nullptr, D3DLOCK_READONLY)) return 0;
    DWORD texel;
    std::memcpy(&texel, locked.pBits, sizeof texel);
    graphics->UnlockTextureRect(m_nTexture);
    return texel;
  }

  std::string m_dir;
  HWND m_hWnd = nullptr;
  int m_nTexture = -1;
  int m_nSprite = -1;
  int m_nMovie = -1;
  DWORD m_dwShown = 0;
};

void BM_PlayingMovieTextureFrame(benchmark::State& state) {
  CMovieScreen screen;
  if (!screen.IsReady()) {
    state.SkipWithError("no graphics object or movie");
    return;
  }
  screen.Play();
  for (auto _ : state) {
    state.PauseTiming();
    screen.WaitForNewFrame();
    state.ResumeTiming();
    screen.Frame();
  }
}
// Ten seconds of the movie, one measured frame per movie frame.
BENCHMARK(BM_PlayingMovieTextureFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_StillTextureFrame(benchmark::State& state) {
  CMovieScreen screen;
  if (!screen.IsReady()) {
    state.SkipWithError("no graphics object or movie");
    return;
  }
  for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_StillTextureFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// Main-thread cost per frame of stage 6's five movie textures: the stage's own list read from the
// game's folder, its five movies started, and each frame the five plates drawn through the play
// camera and presented, drawing waited for. Measured once with the list that plays the movies into
// the plates' textures and once with the list without movie textures (the plates on stills, the
// movies not started); the difference in CPU time, which is the main thread's own, is what the
// five movie textures cost it.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/CGString.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP + 1) {
    CDShowControl::OnNotifyWindow(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

class CStage6Plates {
 public:
  explicit CStage6Plates(const char* pszList) {
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(VORLET_DATA_DIR);
    D3D9Testing::Reset();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "BenchStage6";
    RegisterClassExA(&wc);
    m_hWnd = CreateWindowExA(0, "BenchStage6", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                             nullptr);
    D3D9Testing::CapturePresents(false);
    CDGControl* graphics = CDGControl::GetInstance();
    if (!m_hWnd || !graphics->Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr)) return;
    CDShowControl* media = CDShowControl::GetInstance();
    media->SetNotifyWindow(m_hWnd, WM_APP + 1);
    CGDGConfig lists;
    CGAVConfig av;
    if (!lists.Initialize() || !lists.SetBaseDirectory(CGString("Resource/DoGA")) || !lists.ReadFile(pszList) ||
        !lists.Exec() || !av.Initialize() || !av.ReadFile(pszList) || !av.Exec())
      return;
    for (int i = 0; i < 5; ++i) {
      const std::string name = "Movie" + std::to_string(i + 1);
      m_anPlate[i] = graphics->Get3DObjectIndex(name.c_str());
      if (m_anPlate[i] < 0) return;
      m_anMovie[i] = av.GetMovieMap().Get(name.c_str());
    }
    graphics->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f);
    graphics->SetView(0, 0, 0, 0, 0, -200, 0, 1, 0);
    m_bReady = true;
  }
  ~CStage6Plates() {
    CDShowControl::GetInstance()->Release();
    CDGControl::DeleteInstance();
    D3D9Testing::Reset();
    Win32_Test_Reset();
    std::filesystem::current_path(m_previous);
  }
  bool IsReady() const { return m_bReady; }
  void StartMovies() {
    for (int nMovie : m_anMovie) CDShowControl::GetInstance()->Play(nMovie);
  }
  // One frame of the stage's plates: the loop's messages, the five plates across the view at
  // z -1000, presented and drawn to the end.
  void Frame() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    CDGControl* graphics = CDGControl::GetInstance();
    graphics->Clear();
    graphics->StartToDraw();
    for (int i = 0; i < 5; ++i)
      graphics->Draw3DObject(m_anPlate[i], -320.0f + 160.0f * i, 0.0f, -1000.0f, 0.3f, 0.2f * i, 0.0f, 200, 1.0f,
                             1.0f, 1.0f, 1.0f);
    graphics->EndToDraw();
    graphics->Flip();
    D3D9Testing::FinishDrawing(graphics->GetDeviceInfo()->m_pD3DDevice);
  }

 private:
  std::filesystem::path m_previous;
  HWND m_hWnd = nullptr;
  int m_anPlate[5] = {-1, -1, -1, -1, -1};
  int m_anMovie[5] = {-1, -1, -1, -1, -1};
  bool m_bReady = false;
};

void Run(benchmark::State& state, const char* pszList, bool bMovies) {
  CStage6Plates plates(pszList);
  if (!plates.IsReady()) {
    state.SkipWithError("no graphics object or no stage 6 list");
    return;
  }
  if (bMovies) plates.StartMovies();
  // A second of frames first, so that every movie is streaming when measuring starts.
  for (int i = 0; i < 60; ++i) {
    plates.Frame();
    Sleep(16);
  }
  for (auto _ : state) {
    plates.Frame();
    state.PauseTiming();
    Sleep(16);
    state.ResumeTiming();
  }
}

void BM_Stage6PlatesWithMovieTextures(benchmark::State& state) {
  Run(state, "Resource/Stage6/Stage6.cfg", true);
}
BENCHMARK(BM_Stage6PlatesWithMovieTextures)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_Stage6PlatesOnStills(benchmark::State& state) {
  Run(state, "Resource/Stage6/Stage6_OffMovieTexture.cfg", false);
}
BENCHMARK(BM_Stage6PlatesOnStills)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

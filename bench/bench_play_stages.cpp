// The time to build each of the first three play stages on the real headless device in the
// game's folder: the stage's Initialize with the common lists, its own lists, properties, enemy
// map and chip map, and every texture and mesh they name. The music pre-roll's fixed 300 ms rest
// is left out (the sleeps return at once); the pre-roll's requests are timed.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>

#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/stage1/CGStage1.h"
#include "game/stage2/CGStage2.h"
#include "game/stage3/CGStage3.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// The game's screen, settings and devices, as the shell brings them up.
class CScreen {
 public:
  CScreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (chdir(VORLET_DATA_DIR) != 0) return;
    Win32_Test_SetSleep([](DWORD) {});
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr,
                            nullptr, nullptr, nullptr, "PlayStageBench", nullptr};
    RegisterClassExA(&windowClass);
    m_hWnd = CreateWindowExA(0, "PlayStageBench", "bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    CGSystemConfig::GetInstance()->LoadConfig("Vorlet.cfg");
    CGVorletConfig* pSettings = CGVorletConfig::GetInstance();
    pSettings->Initialize();
    pSettings->SetFilename("Resource/system.dat");
    pSettings->ReadFile();
    CGScreenMode* pMode = CGScreenMode::GetInstance();
    pMode->SetWidth(800);
    pMode->SetHeight(600);
    pMode->SetViewRect(0, 60, 800, 480);
    m_bReady = CDGControl::GetInstance()->Initialize(m_hWnd, FALSE, 800, 600, 60, 0, FALSE, FALSE, FALSE,
                                                     pMode->GetViewRect()) == TRUE;
    CGWaveManager::GetInstance()->SetWindow(m_hWnd);
    CGWaveManager::GetInstance()->Initialize(128);
    CDShowControl::GetInstance()->SetNotifyWindow(m_hWnd, WM_APP + 1);
    CGPlayerStatus::GetInstance()->SetCharacterCode(1);
  }
  ~CScreen() {
    CDShowControl::GetInstance()->Release();
    CGWaveManager::GetInstance()->Release();
    CDGControl::DeleteInstance();
    CGScreenMode::ReleaseInstance();
    Win32_Test_Reset();
  }
  bool IsReady() const { return m_bReady; }

 private:
  HWND m_hWnd = nullptr;
  bool m_bReady = false;
};

template <class TStage>
void BM_BuildStage(benchmark::State& state) {
  CScreen screen;
  if (!screen.IsReady()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<TStage> pStage(new TStage());
    if (!pStage->Initialize()) {
      state.SkipWithError("the stage did not build");
      return;
    }
    state.PauseTiming();
    pStage.reset();
    state.ResumeTiming();
  }
}

BENCHMARK_TEMPLATE(BM_BuildStage, CGStage1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildStage, CGStage2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildStage, CGStage3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

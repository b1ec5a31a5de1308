// One frame of 2,000 sprites the way the game draws them (one DrawPrimitiveUP of two screen-space
// triangles per sprite, the texture set before each), against the same triangles in one GL call.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/D3D9.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

constexpr UINT kWidth = 640, kHeight = 480, kQuads = 2000, kSide = 32;
constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct CVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

class CScene {
 public:
  CScene() {
    D3D9Testing::Reset();
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                            nullptr, nullptr, "BenchGraphics", nullptr};
    RegisterClassExA(&windowClass);
    m_hWnd = CreateWindowExA(0, "BenchGraphics", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = kWidth;
    params.BackBufferHeight = kHeight;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.SwapEffect = D3DSWAPEFFECT_FLIP;
    params.hDeviceWindow = m_hWnd;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D24X8;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (!m_hWnd || !m_pD3D ||
        FAILED(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &m_pDevice)))
      return;
    m_pDevice->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_pTexture, nullptr);
    D3DLOCKED_RECT locked;
    m_pTexture->LockRect(0, &locked, nullptr, 0);
    for (UINT i = 0; i < kSide * kSide; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0x80000000u | i * 2654435761u >> 8;
    m_pTexture->UnlockRect(0);
    // The game's sprite state: blending on, texture times diffuse.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    uint32_t seed = 12345;
    auto next = [&seed](UINT range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 16) % range);
    };
    for (UINT q = 0; q < kQuads; ++q) {
      float x = next(kWidth - kSide), y = next(kHeight - kSide);
      D3DCOLOR color = 0xFF000000u | (q * 977u & 0xFFFFFFu);
      CVertex tl{x, y, 0, 1, color, 0, 0}, tr{x + kSide, y, 0, 1, color, 1, 0};
      CVertex bl{x, y + kSide, 0, 1, color, 0, 1}, br{x + kSide, y + kSide, 0, 1, color, 1, 1};
      m_aryVertices.insert(m_aryVertices.end(), {tl, tr, bl, bl, tr, br});
    }
  }
  ~CScene() {
    if (m_pTexture) m_pTexture->Release();
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    Win32_Test_Reset();
  }

  bool IsReady() const { return m_pTexture != nullptr; }

  template <class Draw>
  void Frame(Draw&& draw) {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    m_pDevice->BeginScene();
    draw();
    m_pDevice->EndScene();
    D3D9Testing::FinishDrawing(m_pDevice);
  }

  IDirect3DDevice9* m_pDevice = nullptr;
  IDirect3DTexture9* m_pTexture = nullptr;
  std::vector<CVertex> m_aryVertices;

 private:
  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
};

void BM_SpritesThroughTheDevice(benchmark::State& state) {
  CScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  // The game's 2D draw: a static six-vertex scratch record, filled and drawn per sprite.
  static CVertex scratch[6];
  for (auto _ : state)
    scene.Frame([&] {
      for (UINT q = 0; q < kQuads; ++q) {
        for (int i = 0; i < 6; ++i) scratch[i] = scene.m_aryVertices[q * 6 + i];
        scene.m_pDevice->SetTexture(0, scene.m_pTexture);
        scene.m_pDevice->SetFVF(kFVF);
        scene.m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, scratch, sizeof(CVertex));
      }
    });
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesThroughTheDevice)->Unit(benchmark::kMillisecond);

void BM_SpritesInOneGLCall(benchmark::State& state) {
  CScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state)
    scene.Frame([&] {
      scene.m_pDevice->SetTexture(0, scene.m_pTexture);
      scene.m_pDevice->SetFVF(kFVF);
      D3D9Testing::DrawInOneGLCall(scene.m_pDevice, kQuads * 2, scene.m_aryVertices.data(), sizeof(CVertex));
    });
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesInOneGLCall)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

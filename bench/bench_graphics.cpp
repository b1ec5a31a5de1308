// One frame of 2,000 sprites the way the game draws them (one DrawPrimitiveUP of two screen-space
// triangles per sprite, the texture set before each), against the same triangles in one GL call;
// and the same frame through the graphics object's DrawSprite.

#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/CDGControlBody.h"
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

// Where the sprites go (top-left corners on the screen) and their colours.
struct CPlace {
  int nX, nY;
  D3DCOLOR color;
};

std::vector<CPlace> Places() {
  std::vector<CPlace> places;
  uint32_t seed = 12345;
  auto next = [&seed](UINT range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  for (UINT q = 0; q < kQuads; ++q) {
    const int nX = next(kWidth - kSide), nY = next(kHeight - kSide);
    places.push_back(CPlace{nX, nY, 0xFF000000u | (q * 977u & 0xFFFFFFu)});
  }
  return places;
}

HWND CreateBenchWindow() {
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                          nullptr, nullptr, "BenchGraphics", nullptr};
  RegisterClassExA(&windowClass);
  return CreateWindowExA(0, "BenchGraphics", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

class CScene {
 public:
  CScene() {
    D3D9Testing::Reset();
    m_hWnd = CreateBenchWindow();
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
    for (const CPlace& place : Places()) {
      const float x = static_cast<float>(place.nX), y = static_cast<float>(place.nY);
      const D3DCOLOR color = place.color;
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

// The graphics object on a window of the same size, with one 32 x 32 sprite drawn 2,000 times
// through the rotated and scaled DrawSprite, the game's most used draw.
class CSpriteScene {
 public:
  CSpriteScene() {
    D3D9Testing::Reset();
    HWND hWnd = CreateBenchWindow();
    if (!hWnd || !m_body.Initialize(hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr)) return;
    m_body.SetZBufferMode(0);
    const int nTexture = m_body.AddTextureForMovie("sheet", kSide, kSide);
    D3DLOCKED_RECT locked;
    if (nTexture < 0 || !m_body.LockTextureRect(nTexture, &locked, nullptr, 0)) return;
    for (UINT i = 0; i < kSide * kSide; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0x80000000u | i * 2654435761u >> 8;
    m_body.UnlockTextureRect(nTexture);
    m_nSprite = m_body.AddSprite("sprite", nTexture, nullptr);
    m_body.SetSpriteRect(m_nSprite, 0, 0, kSide - 1, kSide - 1);
    m_aryPlaces = Places();
  }
  ~CSpriteScene() {
    m_body.Release();
    Win32_Test_Reset();
  }

  bool IsReady() const { return m_nSprite >= 0; }

  void Frame() {
    m_body.Clear();
    m_body.StartToDraw();
    for (const CPlace& place : m_aryPlaces)
      m_body.DrawSprite(m_nSprite, place.nX, place.nY, 0.0f, 1.0f, 1.0f, place.color, 0.0f);
    m_body.EndToDraw();
    D3D9Testing::FinishDrawing(m_body.GetDeviceInfo()->m_pD3DDevice);
  }

 private:
  CDGControlBody m_body;
  int m_nSprite = -1;
  std::vector<CPlace> m_aryPlaces;
};

void BM_SpritesThroughDrawSprite(benchmark::State& state) {
  CSpriteScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no graphics object");
    return;
  }
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesThroughDrawSprite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

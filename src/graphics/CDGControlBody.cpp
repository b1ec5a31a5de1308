// The device and the frame: creation of Direct3D and its device, release, resize, and the
// per-frame begin, end, clear and present.

#include "graphics/CDGControlBody.h"

#include <cstddef>
#include <cstring>

#include "foundation/CGLogFile.h"

namespace {

// The full-screen formats in the order they are searched; the GDI-text search leaves out those
// GDI cannot draw on.
struct CModeFormat {
  D3DFORMAT format;
  const char* pszName;
  bool bWithGDIText;
};
// The order is a preference: SearchFullScreenMode settles on the first format that offers the
// wanted size, and the chosen mode's format becomes the back buffer's. Moving an entry changes
// which mode full screen picks and where the 16-bit start falls.
constexpr CModeFormat kModeFormats[] = {
    {D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", false}, {D3DFMT_R8G8B8, "D3DFMT_R8G8B8", true},
    {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", true},  {D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", false},
    {D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", true},  {D3DFMT_R5G6B5, "D3DFMT_R5G6B5", true},
    {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", false},
};
// Force16bit starts the search at this entry of the (GDI-filtered) list.
constexpr int kForce16bitStart = 2;

// CreateDevice tries a type with all six behaviour sets before it moves to the next, so even a HAL
// device with software vertex processing wins over the much slower REF.
constexpr D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF, D3DDEVTYPE_SW};
// The first three ask for a multithreaded device: the movie textures are locked from a
// streaming thread.
constexpr DWORD kBehaviorFlags[] = {
    D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
    D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
    D3DCREATE_HARDWARE_VERTEXPROCESSING,
    D3DCREATE_MIXED_VERTEXPROCESSING,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING,
};

// Gives Flip the second line of its report. Each text ends with its own newline because Flip
// prints it through a bare "%s".
const char* PresentFailureText(HRESULT hr) {
  switch (hr) {
    case D3DERR_DRIVERINTERNALERROR:
      return "内部ドライバエラーです。\n";
    case D3DERR_DEVICELOST:
      return "デバイス消失かつ、現在リセットできません。\n";
    case D3DERR_INVALIDCALL:
      return "メソッドの呼び出しが無効です。\n";
    default:
      return "不明なエラー\n";
  }
}

}  // namespace

// The plain members have no initializers in the class, so ResetMembers has to give them their
// first values.
CDGControlBody::CDGControlBody() { ResetMembers(); }

// An earlier explicit Release does no harm here, because Release checks the device and Direct3D
// pointers for null and clears them afterwards.
CDGControlBody::~CDGControlBody() { Release(); }

// Overwrites without releasing anything, so it suits only an object that holds no device. On a
// live one it would lose interface pointers that still need their Release.
void CDGControlBody::ResetMembers() {
  m_hWnd = nullptr;
  m_nWidth = 0;
  m_nHeight = 0;
  m_bResizable = FALSE;
  // Everything up to and including the viewport; the camera is ResetMatrices' part.
  std::memset(static_cast<void*>(&m_DeviceInfo), 0, offsetof(DeviceInfo, m_matView));
  ResetMatrices();
  m_bLightingState = FALSE;
  m_nCurrentRenderTarget = -1;
}

// The FALSE before the viewport selects the flip swap effect, and m_bResizable makes ReSizeWindow
// refuse later.
BOOL CDGControlBody::Initialize(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate,
                                int nCoordMode, BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit,
                                const RECT* pViewport) {
  m_bResizable = FALSE;
  return SetUp(hWnd, bFullScreen, nWidth, nHeight, nRefreshRate, nCoordMode, bForce16bit, bGDIText, bDepth16bit,
               FALSE, pViewport);
}

// The refresh rate of 0 and the FALSE for 16 bits are placeholders: SetUp reads both only on the
// full-screen path.
BOOL CDGControlBody::Initialize(HWND hWnd, int nWidth, int nHeight, int nCoordMode, BOOL bGDIText,
                                BOOL bDepth16bit, const RECT* pViewport) {
  m_bResizable = TRUE;
  return SetUp(hWnd, FALSE, nWidth, nHeight, 0, nCoordMode, FALSE, bGDIText, bDepth16bit, TRUE, pViewport);
}

// Runs from the coordinate mode through Direct3D, display mode, device and viewport to the render
// states, each step using what the former stored in m_DeviceInfo. It overwrites m_pD3D, so call
// Release before starting a second time. A failure up to device creation gives Direct3D back,
// while a later one leaves the device in place.
BOOL CDGControlBody::SetUp(HWND hWnd, BOOL bFullScreen, int nWidth, int nHeight, int nRefreshRate, int nCoordMode,
                           BOOL bForce16bit, BOOL bGDIText, BOOL bDepth16bit, BOOL bResizable,
                           const RECT* pViewport) {
  DeviceInfo& info = m_DeviceInfo;
  WriteDebugLog("CDGControlBody::Initialize : オブジェクトの初期化を開始します。\n");
  // Checked before Direct3D is created, so a refused mode leaves nothing to give back.
  if (!SetCoordMode(nCoordMode)) {
    WriteErrorLog("CDGControlBody::Initialize : 座標系の指定に失敗しました。\n");
    return FALSE;
  }

  std::memset(&info.m_VersionInfo, 0, sizeof info.m_VersionInfo);
  // GetVersionExA reads this size to learn which structure it was given and fails when it is not
  // set, so it must come before the call.
  info.m_VersionInfo.dwOSVersionInfoSize = sizeof info.m_VersionInfo;
  GetVersionExA(&info.m_VersionInfo);
  // GDI text is the only text that Windows 9x can draw.
  info.m_bGDIText = info.m_VersionInfo.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? TRUE : bGDIText;
  info.m_nAlphaMode = 0;

  info.m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (info.m_pD3D == nullptr) {
    WriteErrorLog("CDGControlBody::Initialize : IDirect3D9インターフェイスの取得に失敗しました。\n");
    return FALSE;
  }

  // Full screen must pick a mode the adapter lists. A window shares the desktop, so it takes the
  // desktop's present mode and with it the format for its back buffer.
  if (bFullScreen) {
    if (!SearchFullScreenMode(nWidth, nHeight, nRefreshRate, bForce16bit, &info.m_DisplayMode)) {
      WriteErrorLog("CDGControlBody::Initialize : 指定された大きさの画面モードがありません。\n");
      ReleaseDirect3D();
      return FALSE;
    }
  } else if (FAILED(info.m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &info.m_DisplayMode))) {
    WriteErrorLog("CDGControlBody::Initialize : ディスプレイモードの取得に失敗しました。\n");
    ReleaseDirect3D();
    return FALSE;
  }

  // The display format is about to become the back buffer's. The search already filters formats
  // for GDI text, but a desktop mode has passed no such filter, so a windowed start depends on
  // this test.
  if (info.m_bGDIText && !CTextWindow::IsGDITextFormat(info.m_DisplayMode.Format)) {
    WriteErrorLog("CDGControlBody::Initialize : ＧＤＩテキストを利用できない画面モードです。\n");
    ReleaseDirect3D();
    return FALSE;
  }

  // A reference into m_DeviceInfo, not a local copy: CreateDevice passes this same structure to
  // Direct3D, and ReSizeWindow later changes only its size and hands it to Reset.
  D3DPRESENT_PARAMETERS& params = info.m_PresentParameters;
  std::memset(&params, 0, sizeof params);
  params.BackBufferWidth = static_cast<UINT>(nWidth);
  params.BackBufferHeight = static_cast<UINT>(nHeight);
  params.BackBufferFormat = info.m_DisplayMode.Format;
  params.BackBufferCount = 1;
  params.MultiSampleType = D3DMULTISAMPLE_NONE;
  // The copy effect allows just one back buffer, so BackBufferCount has to stay 1 for resizable
  // windows.
  params.SwapEffect = bResizable ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_FLIP;
  params.hDeviceWindow = hWnd;
  params.Windowed = bFullScreen ? FALSE : TRUE;
  params.EnableAutoDepthStencil = TRUE;
  params.AutoDepthStencilFormat = bDepth16bit ? D3DFMT_D16 : D3DFMT_D24X8;
  // Direct3D lends a GDI context of the back buffer only when it is lockable. Without GDI text the
  // depth contents may be dropped at each present, so no frame may count on the depth of the one
  // before.
  params.Flags = info.m_bGDIText ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
  // Direct3D requires a rate of 0 for a window; full screen must name a rate that the chosen mode
  // has.
  params.FullScreen_RefreshRateInHz = bFullScreen ? info.m_DisplayMode.RefreshRate : 0;
  params.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

  if (!CreateDevice()) {
    WriteErrorLog("CDGControlBody::Initialize : デバイスの作成に失敗しました。\n");
    ReleaseDirect3D();
    return FALSE;
  }
  WriteDebugLog("CDGControlBody::Initialize : デバイスの作成に成功しました。\n");

  // Stored only: the device keeps its own viewport until a draw sets this one.
  D3DVIEWPORT9& viewport = info.m_Viewport;
  // Right and bottom are exclusive here: a rectangle of (10, 20)-(650, 480) gives X 10, Y 20,
  // width 640 and height 460.
  if (pViewport != nullptr) {
    viewport.X = static_cast<DWORD>(pViewport->left);
    viewport.Y = static_cast<DWORD>(pViewport->top);
    viewport.Width = static_cast<DWORD>(pViewport->right - pViewport->left);
    viewport.Height = static_cast<DWORD>(pViewport->bottom - pViewport->top);
  } else {
    viewport.X = 0;
    viewport.Y = 0;
    viewport.Width = static_cast<DWORD>(nWidth);
    viewport.Height = static_cast<DWORD>(nHeight);
  }
  viewport.MinZ = 0.0f;
  viewport.MaxZ = 1.0f;

  // The device stays until Release: the caller may still draw with the states that were set.
  if (!InitializeRenderState()) {
    WriteErrorLog("CDGControlBody::Initialize : RenderState設定に失敗しました。\n");
    return FALSE;
  }

  // Reached only when every step succeeded, so a failed start leaves these as they were. The
  // target is -1 because a new device begins with its back buffer as the target.
  m_hWnd = hWnd;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nCurrentRenderTarget = -1;
  return TRUE;
}

// Takes a mode of exactly the wanted size and rate at once; otherwise the last mode of the wanted
// size of the first format that has one.
BOOL CDGControlBody::SearchFullScreenMode(int nWidth, int nHeight, int nRefreshRate, BOOL bForce16bit,
                                          D3DDISPLAYMODE* pMode) {
  IDirect3D9* pD3D = m_DeviceInfo.m_pD3D;
  const bool bGDIText = m_DeviceInfo.m_bGDIText != FALSE;
  int nPosition = 0;
  for (const CModeFormat& candidate : kModeFormats) {
    if (bGDIText && !candidate.bWithGDIText) continue;
    // nPosition counts only the entries that passed the GDI filter. With GDI text and bForce16bit,
    // R8G8B8 is position 0 and X8R8G8B8 position 1, both skipped, and the search begins with
    // X1R5G5B5 at position 2.
    if (nPosition++ < (bForce16bit ? kForce16bitStart : 0)) continue;

    bool bExact = false;
    bool bSized = false;
    D3DDISPLAYMODE chosen{};
    UINT uCount = pD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, candidate.format);
    // Every mode of the right size replaces the one before, and an exact rate stops the loop. If
    // the size comes at 60, 75 and 85 Hz, asking for 75 stops at 75, while asking for 70 ends with
    // 85.
    for (UINT i = 0; i < uCount && !bExact; ++i) {
      D3DDISPLAYMODE mode;
      // One failed enumeration ends the whole search, not just this format.
      if (FAILED(pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, candidate.format, i, &mode))) {
        WriteErrorLog("CDGControlBody::SearchFullScreenMode : デバイス列挙に失敗しました。\n");
        return FALSE;
      }
      if (mode.Width != static_cast<UINT>(nWidth) || mode.Height != static_cast<UINT>(nHeight)) continue;
      bExact = mode.RefreshRate == static_cast<UINT>(nRefreshRate);
      bSized = true;
      chosen = mode;
    }
    // Only a format without the size passes the search on. A format with the size at another rate
    // is taken, even if a later one has the exact rate.
    if (!bSized) continue;
    WriteDebugLog("CDGControlBody::SearchFullScreenMode : %s - ( %d , %d ) , %d を選択\n", candidate.pszName,
                  static_cast<int>(chosen.Width), static_cast<int>(chosen.Height),
                  static_cast<int>(chosen.RefreshRate));
    *pMode = chosen;
    return TRUE;
  }
  // No format offered the size; *pMode has not been written.
  return FALSE;
}

// Makes at most 3 x 6 = 18 attempts and keeps the first device it gets. The parameters must be
// filled in beforehand.
BOOL CDGControlBody::CreateDevice() {
  DeviceInfo& info = m_DeviceInfo;
  for (int nType = 0; nType < static_cast<int>(std::size(kDeviceTypes)); ++nType) {
    for (int nFlags = 0; nFlags < static_cast<int>(std::size(kBehaviorFlags)); ++nFlags) {
      WriteDebugLog("CDGControlBody::Initialize : デバイス作成試行[%d][%d]...", nType, nFlags);
      // The device window also serves as the focus window. Direct3D may write corrected values
      // back into the parameters, so they describe the device that was really made.
      HRESULT hr = info.m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, kDeviceTypes[nType], info.m_PresentParameters.hDeviceWindow,
                                             kBehaviorFlags[nFlags], &info.m_PresentParameters, &info.m_pD3DDevice);
      if (SUCCEEDED(hr) && info.m_pD3DDevice != nullptr) {
        WriteDebugLog("成功\n");
        return TRUE;
      }
      info.m_pD3DDevice = nullptr;
      WriteDebugLog("失敗\n");
    }
  }
  return FALSE;
}

// Needs the device. It also brings the members that mirror device states into step with it, so a
// state added here needs its mirror set too.
BOOL CDGControlBody::InitializeRenderState() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (!SetCullMode(1)) {
    WriteErrorLog("CDGControlBody::InitializeRenderState : 陰面処理の設定に失敗しました。\n");
    return FALSE;
  }
  // Direct3D 9 starts with lighting on when there is a depth buffer or not, so it has to be turned
  // off explicitly.
  if (FAILED(pDevice->SetRenderState(D3DRS_LIGHTING, FALSE))) {
    WriteErrorLog("CDGControlBody::InitializeRenderState : ライティングの設定に失敗しました。\n");
    return FALSE;
  }
  m_bLightingState = FALSE;
  if (!SetZBufferMode(1)) {
    WriteErrorLog("CDGControlBody::InitializeRenderState : Ｚバッファ使用／不使用の設定に失敗しました。\n");
    return FALSE;
  }
  // Blending and the stage-0 combiners are plain defaults of every draw; they are not checked.
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // The usual mix: source x alpha + target x (1 - alpha). A source of 200 at alpha 0.25 over a
  // target of 100 gives 50 + 75 = 125.
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // Texture and diffuse are multiplied, for alpha here and for colour below. A texture alpha of
  // 255 with a diffuse alpha of 128 stays 128, which is how a draw's colour can fade a texture.
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  m_DeviceInfo.m_nAlphaMode = 0;
  if (!SetAlphaMode(1)) {
    WriteErrorLog("CDGControlBody::InitializeRenderState : αブレンディングの設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// Clears the pointer after the release, so a second call does nothing.
void CDGControlBody::ReleaseDirect3D() {
  if (m_DeviceInfo.m_pD3D != nullptr) m_DeviceInfo.m_pD3D->Release();
  m_DeviceInfo.m_pD3D = nullptr;
}

// Works only after the windowed Initialize. Reset fails while resources in the default pool
// remain, and render targets live there, so they have to be released first. m_nWidth and m_nHeight
// change only when Reset succeeds.
BOOL CDGControlBody::ReSizeWindow(int nWidth, int nHeight) {
  if (!m_bResizable) {
    WriteErrorLog("CDGControlBody::ReSizeWindow : 画面のリサイズを考慮しない方法で初期化されています。");
    return FALSE;
  }
  D3DPRESENT_PARAMETERS& params = m_DeviceInfo.m_PresentParameters;
  params.BackBufferWidth = static_cast<UINT>(nWidth);
  params.BackBufferHeight = static_cast<UINT>(nHeight);
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr || FAILED(pDevice->Reset(&params))) {
    WriteErrorLog("CDGControlBody::ReSizeWindow : ウィンドウサイズの変更に失敗しました。\n");
    return FALSE;
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  return TRUE;
}

// Render targets go first, while the device is still held. The other resources go last, when
// m_pD3DDevice is already null, so their deletion must not reach for the device through
// m_DeviceInfo. The result is that of ReleaseAllObjects alone.
BOOL CDGControlBody::Release() {
  ReleaseAllRenderTargets();
  if (m_DeviceInfo.m_pD3DDevice != nullptr) m_DeviceInfo.m_pD3DDevice->Release();
  m_DeviceInfo.m_pD3DDevice = nullptr;
  // What the old device had bound means nothing to the next one.
  m_DeviceInfo.m_pCurrentTexture = nullptr;
  m_DeviceInfo.m_nCoordMode = 0;
  ReleaseDirect3D();
  BOOL bResult = ReleaseAllObjects();
  m_hWnd = nullptr;
  m_nWidth = 0;
  m_nHeight = 0;
  m_bResizable = FALSE;
  m_nCurrentRenderTarget = -1;
  return bResult;
}

// Opens the scene that EndToDraw closes. Direct3D refuses a second BeginScene before the EndScene,
// so each successful call needs its partner.
BOOL CDGControlBody::StartToDraw() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::StartToDraw : デバイスが取得されていません。\n");
    return FALSE;
  }
  if (FAILED(pDevice->BeginScene())) {
    WriteErrorLog("CDGControlBody::StartToDraw : 描画を開始できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// Has to come before Flip, since Direct3D does not present while a scene is open.
BOOL CDGControlBody::EndToDraw() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::EndToDraw : デバイスが取得されていません。\n");
    return FALSE;
  }
  if (FAILED(pDevice->EndScene())) {
    WriteErrorLog("CDGControlBody::EndToDraw : 描画を終了できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::Clear() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::Clear : デバイスが取得されていません。\n");
    return FALSE;
  }
  // Depth is cleared only in mode 1, to 1.0, the far end of the viewport's range, so that the next
  // draw at any nearer depth passes.
  DWORD dwFlags = D3DCLEAR_TARGET | (m_DeviceInfo.m_nZBufferMode == 1 ? D3DCLEAR_ZBUFFER : 0);
  pDevice->Clear(0, nullptr, dwFlags, D3DCOLOR_ARGB(0xFF, 0, 0, 0), 1.0f, 0);
  return TRUE;
}

// Clears depth whatever the Z-buffer mode is and keeps the picture, so later draws are no longer
// hidden by earlier ones.
BOOL CDGControlBody::ClearZBuffer() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::ClearZBuffer : デバイスが取得されていません。\n");
    return FALSE;
  }
  if (FAILED(pDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0))) {
    WriteErrorLog("CDGControlBody::ClearZBuffer : Zバッファをクリアできませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// A lost device is not reset: the failed Flip ends the frame loop.
BOOL CDGControlBody::Flip() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::Flip : デバイスが取得されていません。\n");
    return FALSE;
  }
  // The null arguments present the whole back buffer to the whole device window.
  HRESULT hr = pDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (FAILED(hr)) {
    WriteErrorLog("CDGControlBody::Flip : フリップに失敗しました。Code=%08X\n", static_cast<unsigned>(hr));
    WriteErrorLog("CDGControlBody::Flip : %s", PresentFailureText(hr));
    return FALSE;
  }
  // The clear goes to the target and viewport that are current, so the back buffer should be the
  // target again by the time Flip is called.
  if (!Clear()) {
    WriteErrorLog("CDGControlBody::Flip : バックバッファをクリアできませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

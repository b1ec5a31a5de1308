// The application shell: entry point, window, start-up, the paced frame loop and shut-down.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "foundation/FrameWait.h"
#include "foundation/Numeric.h"
#include "framework/stage/CGGame.h"
#include "framework/data/CGPropManager.h"
#include "framework/core/HitAreaDisplay.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"
#include "platform/COM.h"
#include "platform/CRT.h"
#include "platform/Win32.h"

namespace {

const char kWindowClassName[] = "VorletPlinx";
const char kWindowCaption[] = "Pallidorne Quassivers";
const WORD kIconResource = 101;
const UINT kMediaNotifyMessage = WM_APP + 1;
const int kSoundSlots = 128;
const int kFrameInterval = 16;
const int kRefreshRate = 60;
const char kRevisionLine[] = "$Id: Main.cpp 1 2025-01-01 Pallidorne Quassivers $";

CGLogFile s_DebugLog;
CGLogFile s_ErrorLog;
CGVorlet* s_pGame = nullptr;

}  // namespace

LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CLOSE:
      ShowWindow(hWnd, SW_HIDE);
      PostQuitMessage(0);
      return 0;
    case WM_CREATE:
    case WM_DESTROY:
    case WM_ACTIVATEAPP:
      return 0;
    case kMediaNotifyMessage:
      CDShowControl::OnNotifyWindow(wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  }
}

[[noreturn]] void ShowVersion() {
  MessageBoxA(nullptr, kRevisionLine, "バージョン表示", MB_OK);
  exit(0);
}

// Plain substring searches over the whole command line, in this order, so later switches win.
int ParseCommandLine(const char* pszCmdLine) {
  struct Switch {
    const char* apszTexts[4];
    void (*pfnApply)();
  };
  static const Switch kSwitches[] = {
      {{"/F", "/f", "-F", "-f"}, [] { CGScreenMode::GetInstance()->SetFullScreen(1); }},
      {{"/W", "/w", "-W", "-w"}, [] { CGScreenMode::GetInstance()->SetFullScreen(0); }},
      {{"/NV", "/nv"}, [] { CGScreenMode::GetInstance()->SetRefreshRate(0); }},
      {{"/V", "/v", "-V", "-v"}, [] { ShowVersion(); }},
      {{"/A", "/a", "-A", "-a"}, [] { g_DrawHitArea = 1; }},
  };
  for (const Switch& sw : kSwitches) {
    for (const char* pszText : sw.apszTexts) {
      if (pszText && strstr(pszCmdLine, pszText)) sw.pfnApply();
    }
  }
  return 1;
}

int SetDefaultScreenMode() {
  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  if (!pScreenMode) {
    WriteErrorLog("::SetDefaultScreenMode : CGScreenMode オブジェクトを取得できませんでした。");
    MessageBoxA(nullptr, "画面モード設定用オブジェクトの作成に失敗しました。", "Error", MB_OK);
    return 0;
  }
  pScreenMode->Initialize();
  pScreenMode->SetFullScreen(0);
  return 1;
}

// The screen mode from the system and game settings: the view rectangle centred in the screen,
// its top raised to 0 when the view is taller, its left kept negative when the view is wider.
void SetScreenModeFromSettings() {
  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  pScreenMode->SetFullScreen(CGSystemConfig::GetInstance()->GetFullScreen());
  pScreenMode->SetRefreshRate(kRefreshRate);
  pScreenMode->SetWidth(SCREEN_WIDTH);
  pScreenMode->SetHeight(SCREEN_HEIGHT);
  int nViewY = WrapToInt(int64_t{SCREEN_HEIGHT} - VIEW_HEIGHT) / 2;
  if (nViewY < 0) nViewY = 0;
  pScreenMode->SetViewRect(WrapToInt(int64_t{SCREEN_WIDTH} - VIEW_WIDTH) / 2, nViewY, VIEW_WIDTH, VIEW_HEIGHT);
}

int InitializeGame(HWND hWnd) {
  CoInitialize(nullptr);
  if (!CDShowControl::GetInstance()->SetNotifyWindow(hWnd, kMediaNotifyMessage)) return 0;
  CGWaveManager* pWaveManager = CGWaveManager::GetInstance();
  pWaveManager->SetWindow(hWnd);
  if (!pWaveManager->Initialize(kSoundSlots)) return 0;
  s_pGame = new (std::nothrow) CGVorlet;
  if (!s_pGame) return 0;
  return s_pGame->Initialize(hWnd) ? 1 : 0;
}

int ReleaseGame(HWND hWnd, const WNDCLASSEXA* pWindowClass, HINSTANCE hInstance) {
  CGPlayerStatus::ReleaseInstance();
  CGWaveManager::GetInstance()->StopAll();
  CGWaveManager::GetInstance()->Release();
  CDShowControl::GetInstance()->StopAll();
  CDShowControl::GetInstance()->Release();
  if (s_pGame) {
    s_pGame->Release();
    delete s_pGame;
    s_pGame = nullptr;
  }
  CGScreenMode::ReleaseInstance();
  CGPropManager::DeleteInstance();
  if (hWnd) {
    ShowWindow(hWnd, SW_HIDE);
    DestroyWindow(hWnd);
    UnregisterClassA(pWindowClass->lpszClassName, hInstance);
    ShowCursor(TRUE);
  }
  s_DebugLog.Close();
  s_ErrorLog.Close();
  CoUninitialize();
  return 1;
}

// Tools that run the shell in-process (gamerun) see the end of every pass of the frame loop here:
// the frame has run, or failed, and its messages come next. The game sets none.
void (*g_pfnFramePassEnd)(CGGame* pGame) = nullptr;

// One pass per frame until the game quits, a frame fails or WM_QUIT arrives. The exit code is the
// wParam of the last message taken; the record starts zeroed, so a loop that never took one
// ends with 0.
int RunFrameLoop(CGGame* pGame) {
  MSG msg = {};
  FrameWait(kFrameInterval);
  while (pGame->IsQuit() != 1) {
    // End held runs the frames unpaced: each pass re-arms the pacer instead of waiting.
    FrameWait(GetAsyncKeyState(VK_END) != 0 ? kFrameInterval : -1);
    CDShowControl::GetInstance()->CloseThreadHandles();
    const bool bFrameRan = pGame->Present() && pGame->OnOneFrame(0);
    if (g_pfnFramePassEnd) g_pfnFramePassEnd(pGame);
    if (!bFrameRan) break;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!GetMessageA(&msg, nullptr, 0, 0)) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR lpCmdLine, int nCmdShow) {
  AnsiFileRemove("debug.log");
  if (!s_DebugLog.SetFileName("debug.log")) return 0;
  s_DebugLog.SetLevel(1);
  SetDebugLogFile(&s_DebugLog);
  AnsiFileRemove("error.log");
  if (!s_ErrorLog.SetFileName("error.log")) return 0;
  s_ErrorLog.SetLevel(1);
  SetErrorLogFile(&s_ErrorLog);

  CGSystemConfig* pSystemConfig = CGSystemConfig::GetInstance();
  if (!pSystemConfig || !pSystemConfig->LoadConfig("Vorlet.cfg")) {
    WriteErrorLog("WinMain : 設定の読み込みに失敗しました。\n");
    CGSystemConfig::ReleaseInstance();
    return 0;
  }

  CGVorletConfig* pVorletConfig = CGVorletConfig::GetInstance();
  const char* pszSettingsFailure = nullptr;
  if (!pVorletConfig) {
    pszSettingsFailure = "WinMain : VorletConfigオブジェクトの取得に失敗しました。\n";
  } else if (!pVorletConfig->Initialize()) {
    pszSettingsFailure = "WinMain : 設定の初期化に失敗しました。\n";
  } else if (!pVorletConfig->SetFilename("Resource/system.dat")) {
    pszSettingsFailure = "WinMain : 設定ファイルのファイル名設定に失敗しました。\n";
  } else if (!pVorletConfig->ReadFile()) {
    pszSettingsFailure = "WinMain : 設定の読み込みに失敗しました。\n";
  }
  if (pszSettingsFailure) {
    WriteErrorLog("%s", pszSettingsFailure);
    CGSystemConfig::ReleaseInstance();
    return 0;
  }

  if (!SetDefaultScreenMode()) {
    WriteErrorLog("Error : 画面モードの初期設定に失敗しました。\n");
    MessageBoxA(nullptr, "画面モードの初期設定に失敗しました。", "Error", MB_OK);
    ReleaseGame(nullptr, nullptr, hInstance);
    CGSystemConfig::ReleaseInstance();
    return 148;
  }
  SetScreenModeFromSettings();
  ParseCommandLine(lpCmdLine);

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(kIconResource));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClassName;
  RegisterClassExA(&wc);

  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  const int nFullScreen = pScreenMode->GetFullScreen();
  const DWORD dwStyle = nFullScreen ? (WS_POPUP | WS_VISIBLE) : (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  HWND hWnd = CreateWindowExA(0, kWindowClassName, kWindowCaption, dwStyle, 0, 0, 100, 100, nullptr, nullptr,
                              hInstance, nullptr);
  if (!hWnd) {
    WriteErrorLog("::WinMain : ウィンドウの作成に失敗しました。終了します。");
    MessageBoxA(nullptr, "ウィンドウの作成に失敗しました。", "Error", MB_OK);
    ReleaseGame(nullptr, nullptr, hInstance);
    return 222;
  }

  // The client area becomes exactly the screen size, whatever frame the window has.
  RECT rcClient;
  GetClientRect(hWnd, &rcClient);
  MoveWindow(hWnd, 0, 0, WrapToInt(int64_t{pScreenMode->GetWidth()} + 100 - rcClient.right),
             WrapToInt(int64_t{pScreenMode->GetHeight()} + 100 - rcClient.bottom), TRUE);
  ShowWindow(hWnd, nCmdShow);
  UpdateWindow(hWnd);
  SetFocus(hWnd);
  if (nFullScreen) ShowCursor(FALSE);

  if (!InitializeGame(hWnd)) {
    WriteErrorLog("::WinMain : ゲームの初期化に失敗しました。\n");
    ReleaseGame(hWnd, &wc, hInstance);
    CGSystemConfig::ReleaseInstance();
    return 255;
  }

  const int nExitCode = RunFrameLoop(s_pGame);

  ReleaseGame(hWnd, &wc, hInstance);
  CGSystemConfig::ReleaseInstance();
  CGVorletConfig::ReleaseInstance();
  return nExitCode;
}

// The command line the shell searches holds the arguments only: program paths hold "/v" or
// "-f" easily.
int main(int argc, char* argv[]) {
  std::string strCmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) strCmdLine += ' ';
    strCmdLine += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, strCmdLine.data(), SW_SHOWDEFAULT);
}

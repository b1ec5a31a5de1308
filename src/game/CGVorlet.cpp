#include "game/CGVorlet.h"

#include <cstring>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "graphics/CDGControl.h"
#include "media/CGDIConfig.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

CGVorlet::CGVorlet() = default;

CGVorlet::~CGVorlet() = default;

int CGVorlet::Initialize(HWND hWnd) {
  CGVorletConfig::GetInstance();
  if (!Release()) return 0;

  m_pDGControl = CDGControl::GetInstance();
  if (!m_pDGControl) {
    WriteDebugLog("CGVorlet::Initialize : DGControlオブジェクトを構築できませんでした。\n");
    return 0;
  }
  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  if (!pScreenMode) {
    WriteDebugLog("CGVorlet::Initialize : CGFScreenModeオブジェクトの取得に失敗しました。\n");
    return 0;
  }
  const CGSystemConfig* pSystemConfig = CGSystemConfig::GetInstance();
  if (!m_pDGControl->Initialize(hWnd, pScreenMode->GetFullScreen(), pScreenMode->GetWidth(), pScreenMode->GetHeight(),
                                pScreenMode->GetRefreshRate(), 0, pSystemConfig->GetForce16bit(),
                                pSystemConfig->GetGDIText(), pSystemConfig->GetStencilDepth16bit(),
                                pScreenMode->GetViewRect())) {
    WriteDebugLog("CGVorlet::Initialize : 画面の初期化に失敗しました。\n");
    return 0;
  }
  m_pDGControl->SetCullMode(1);
  m_pDGControl->Clear();
  m_pDGControl->Flip();
  m_pDGControl->Clear();
  m_pDGControl->Flip();

  // Missing or broken input blocks leave the bindings empty, with the reader's lines logged.
  DISemantics player{};
  {
    CGDIConfig config;
    config.Initialize();
    config.ReadFile("Vorlet.cfg");
    config.Exec();
    if (config.GetSemanticsMap().IsExist("Player1")) player = config.GetSemanticsMap().Get("Player1");
  }
  const BYTE abyNoButtonKeys[DI_BUTTON_MAX] = {};
  g_DIControl.OpenJoystick(0);
  g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNoButtonKeys);
  g_DIControl.SetSemantics(player);

  m_nQuit = 0;
  if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->SetCharacterCode(1);
  // Temporary: the first screen is built here once the screens exist.
  return 1;
}

CGStage* CGVorlet::PrepareNextStage(int /*nStageCode*/) { return nullptr; }

int CGVorlet::CheckEscape() { return 0; }

int CGVorlet::UpdateInput() {
  g_DIControl.Update();
  return 1;
}

/*
 * Starts up the display, input and player state, and turns stage codes into screens that are ready
 * to run. Initialize works in a fixed order: device first, then key bindings and per-game state,
 * and the first stage last. PrepareNextStage picks a factory by code, initialises what it returns
 * and hands the conversation switch to play stages. The factories only allocate, so a stage built
 * by calling one directly still needs its Initialize call.
 */
#include "game/CGVorlet.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGStageCommon.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/stage1/CGStage1.h"
#include "game/stage2/CGStage2.h"
#include "game/stage3/CGStage3.h"
#include "game/stage4/CGStage4.h"
#include "game/stage5/CGStage5.h"
#include "game/stage6/CGStage6.h"
#include "game/ending/CGEnding.h"
#include "game/freeplay/CGStageOperatable.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/title/CGTitle.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"
#include "media/CGDIConfig.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

CGVorlet::CGVorlet() = default;

CGVorlet::~CGVorlet() = default;

int CGVorlet::Initialize(HWND hWnd) {
  CGVorletConfig::GetInstance();
  // Release comes before anything below is acquired; a zero from it ends start-up before the
  // device is touched.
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
  // Clearing and flipping twice leaves both surfaces of a front and back buffer pair cleared
  // before the first screen draws.
  m_pDGControl->Clear();
  m_pDGControl->Flip();
  m_pDGControl->Clear();
  m_pDGControl->Flip();

  // Missing or broken input blocks leave the bindings empty, with the reader's lines logged.
  DISemantics player{};
  {
    // The reader lives only in this block, so the bindings are assigned to player, declared
    // outside it, before the reader is destroyed.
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
  ResetResults();
  // The stage comes last because its own Initialize runs inside this call, when the device, input
  // and player status are already set up. A null counts as failure here even for code 0, though
  // converting STARTING_STAGE yields only 1 to 9.
  m_pStage = PrepareNextStage(STARTING_STAGE);
  if (!m_pStage) {
    WriteErrorLog("CGVorlet::Initialize : ステージの構築に失敗しました。\n");
    return 0;
  }
  return 1;
}

// The caller owns the returned stage. Null means either a normal end or a failure, so a caller
// that must tell them apart has to look at the code it passed.
CGStage* CGVorlet::PrepareNextStage(int nStageCode) {
  CGStage* pStage = nullptr;
  switch (nStageCode) {
    // Returning here skips the null check below, so a normal end writes no error line.
    case STAGE_END: return nullptr;
    case STAGE_OPERATABLE: pStage = PrepareStageOperatable(); break;
    case STAGE_TITLE: pStage = PrepareTitle(); break;
    case STAGE_1: pStage = PrepareStage1(); break;
    case STAGE_2: pStage = PrepareStage2(); break;
    case STAGE_3: pStage = PrepareStage3(); break;
    case STAGE_4: pStage = PrepareStage4(); break;
    case STAGE_5: pStage = PrepareStage5(); break;
    case STAGE_6: pStage = PrepareStage6(); break;
    case STAGE_ENDING: pStage = PrepareEnding(); break;
    // An unknown code such as 10 logs twice: once here, then again below because pStage is still
    // null.
    default:
      WriteErrorLog("CGVorlet::PrepareNextStage : 認識できないステージコード %d が指定されました。\n", nStageCode);
      break;
  }
  if (!pStage) {
    WriteErrorLog("CGVorlet::PrepareNextStage : ステージコード %d に対応するステージオブジェクトの構築に失敗しました。\n",
                  nStageCode);
    return nullptr;
  }
  // A stage that fails to initialise is deleted here, so callers never receive a half-prepared
  // one. Only the title and ending codes get a line from this method.
  if (!pStage->Initialize()) {
    if (nStageCode == STAGE_TITLE || nStageCode == STAGE_ENDING)
      WriteErrorLog("CGVorlet::PrepareNextStage : ステージの初期化に失敗しました。\n");
    delete pStage;
    return nullptr;
  }
  // The range test needs STAGE_1 to STAGE_6 to stay consecutive, now 3 to 8; a code inserted
  // between them would count as a play stage.
  if (nStageCode == STAGE_OPERATABLE || (nStageCode >= STAGE_1 && nStageCode <= STAGE_6)) {
    // A stage of a play code that does not stand on the common stage has no conversations.
    CGStageCommon* pCommon = dynamic_cast<CGStageCommon*>(pStage);
    // The switch is set after Initialize, so whatever the stage does there runs before this call.
    // A refusal discards the stage although it is already initialised.
    if (pCommon && !pCommon->SetConversationEvent(IsConversationEventOn())) {
      delete pStage;
      return nullptr;
    }
  }
  return pStage;
}

int CGVorlet::IsConversationEventOn() {
  CGVorletConfig* pConfig = CGVorletConfig::GetInstance();
  // This key is not in VORLET_GAME_SETTINGS, so it is read from the config's key table on every
  // call. The comparison is case-sensitive: "off" leaves conversations on, as does a null config
  // or value.
  const char* pszValue = pConfig ? pConfig->GetValue("CONVERSATION_EVENT") : nullptr;
  return pszValue && std::strcmp(pszValue, "OFF") == 0 ? 0 : 1;
}

// Each factory writes its line when its screen cannot be allocated.
CGStage* CGVorlet::PrepareStageOperatable() {
  CGStage* pStage = new (std::nothrow) CGStageOperatable();
  if (!pStage) {
    WriteDebugLog("CGVorlet::PrepareStageOperatable : ステージを作成できませんでした。\n");
    return nullptr;
  }
  // The character code goes back to 1 only once the allocation has succeeded; a failed one leaves
  // the status unchanged.
  if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->SetCharacterCode(1);
  return pStage;
}

CGStage* CGVorlet::PrepareTitle() {
  CGStage* pStage = new (std::nothrow) CGTitle();
  // A null passes through to PrepareNextStage, which adds its own line with the stage code.
  if (!pStage) WriteDebugLog("CGVorlet::PrepareTitle : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage1() {
  CGStage* pStage = new (std::nothrow) CGStage1();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage1 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage2() {
  CGStage* pStage = new (std::nothrow) CGStage2();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage2 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage3() {
  CGStage* pStage = new (std::nothrow) CGStage3();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage3 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage4() {
  CGStage* pStage = new (std::nothrow) CGStage4();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage4 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage5() {
  CGStage* pStage = new (std::nothrow) CGStage5();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage5 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareStage6() {
  CGStage* pStage = new (std::nothrow) CGStage6();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareStage6 : ステージを作成できませんでした。\n");
  return pStage;
}

CGStage* CGVorlet::PrepareEnding() {
  // The nothrow form turns a failed allocation into null instead of an exception, which the null
  // checks here and in PrepareNextStage depend on.
  CGStage* pStage = new (std::nothrow) CGEnding();
  if (!pStage) WriteDebugLog("CGVorlet::PrepareEnding : ステージを作成できませんでした。\n");
  return pStage;
}

int CGVorlet::CheckEscape() { return 0; }

int CGVorlet::UpdateInput() {
  g_DIControl.Update();
  return 1;
}

/*
 * Builds the title stage and turns the player's choice into the next stage. Initialize reads the
 * common resources, then the title's own, and FirstRequest puts camera, scenery, logo, menu and
 * mask into the stage and readies the music. Move is a small state machine on m_nStep: start the
 * music, wait for a decision, fade, store m_nNextStage, rest. The stage owns the components;
 * m_pMenu and m_pMask merely point at them and are cleared on Release.
 */
#include "game/title/CGTitle.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpCamera.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/title/CGCmpTitleLogo.h"
#include "game/title/CGCmpTitleMenu.h"
#include "game/title/CGCmpTitleObject.h"
#include "game/title/CGTitleResource.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

CGTitle::CGTitle() : m_nStep(0), m_nBGM(-1), m_pMenu(nullptr) {}

CGTitle::~CGTitle() { CGTitle::Release(); }

int CGTitle::ResetMembers() {
  CGStageCommon::ResetMembers();
  m_nStep = 0;
  m_nBGM = -1;
  m_pMenu = nullptr;
  return 1;
}

int CGTitle::Release() {
  m_nStep = 0;
  m_nBGM = -1;
  m_pMenu = nullptr;
  // The stage base's release frees the components; the mask goes with them.
  m_pMask = nullptr;
  // Goes to CGStage directly, matching the CGStage::Initialize used below, and comes after the
  // pointers are cleared so that none outlives its component.
  return CGStage::Release();
}

CGComponent* CGTitle::BuildEmbeddedComponent(CGProp* /*pProp*/) { return nullptr; }

// The title has no event script; its sequence runs in Move instead.
int CGTitle::ExecEvent(int /*nStep*/) { return 1; }

int CGTitle::Initialize() {
  WriteDetailLog("CGTitle::Initialize : Initializing Title.\n");
  // The same seed at each entry makes the random sequence start alike.
  SRand(123456);
  if (!Release()) return 0;
  // The title is no play screen: none of the common stage's ship, panels or mask.
  if (!CGStage::Initialize()) return 0;
  g_DIControl.EndRecordPlay();
  if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->Reset();
  // The common resources must be read first, because ReadResouce takes the cursor sound from them.
  if (!ReadCommonResource("Resource/Common/StageCommon.cfg")) {
    WriteErrorLog("CGTitle::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadResouce("Resource/Title/Title.cfg")) {
    WriteErrorLog("CGTitle::Initialize : タイトルデータの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

// Reads the same file twice, once for graphics and once for media. Each reader has to be
// initialized, fed and executed before its tables are looked up, and a failure at any stage
// returns 0 before CGTitleResource is touched.
int CGTitle::ReadResouce(const char* pszFileName) {
  CGDGConfig graphics;
  graphics.SetGraphics(CDGControl::GetInstance());
  if (!graphics.Initialize()) return 0;
  if (!graphics.SetBaseDirectory(CGSystemConfig::GetInstance()->GetPath())) return 0;
  if (!graphics.ReadFile(pszFileName)) return 0;
  if (!graphics.Exec()) return 0;
  CGAVConfig media;
  if (!media.Initialize()) return 0;
  if (!media.ReadFile(pszFileName)) return 0;
  if (!media.Exec()) return 0;

  // Without a tune the title stays silent rather than play whatever medium 0 is.
  m_nBGM = media.GetAudioMap().IsExist("BGM") ? media.GetAudioMap().Get("BGM") : -1;
  CGTitleResource& res = CGTitleResource::Get();
  res.nDecide = media.GetWavMap().Get("Decide");
  res.nBackBall = graphics.Get3DObjectTable().Get("BackBall");
  res.nGround = graphics.Get3DObjectTable().Get("Ground");
  for (int i = 0; i < CGTitleResource::SPRITE_COUNT; ++i)
    res.anSprite[i] = graphics.GetSpriteTable().Get(CGTitleResource::s_apszSpriteNames[i]);
  res.nCursor = CGCommonResource::Get(CGCommonResource::WAV_CURSOR);
  return 1;
}

// Each component follows one pattern: allocate, initialize, request. It is deleted here if either
// of the last two fails, and belongs to the stage once Request has accepted it.
int CGTitle::FirstRequest() {
  CGScreenMode* pScreen = CGScreenMode::GetInstance();
  CGCmpCamera* pCamera = new (std::nothrow) CGCmpCamera();
  if (!pCamera) return 0;
  if (!pCamera->Initialize()) {
    delete pCamera;
    return 0;
  }
  pCamera->SetUp(0.0f, 1.0f, 0.0f);
  // The aspect falls back to 1.0 when there is no screen mode object.
  pCamera->SetPers(45.0f, pScreen ? pScreen->GetViewAspect() : 1.0f, 1.0f, 10000.0f);
  pCamera->SetPos(0.0f, 30.0f, 0.0f);
  pCamera->SetTarget(0.0f, 30.0f, -200.0f);
  if (!Request(CATEGORY_CAMERA, pCamera)) {
    delete pCamera;
    return 0;
  }

  CGCmpTitleObject* pObject = new (std::nothrow) CGCmpTitleObject();
  if (!pObject) return 0;
  if (!pObject->Initialize()) {
    delete pObject;
    return 0;
  }
  pObject->SetPos(0.0f, 0.0f, 0.0f);
  if (!Request(CATEGORY_BACKGROUND, pObject)) {
    delete pObject;
    return 0;
  }

  CGCmpTitleLogo* pLogo = new (std::nothrow) CGCmpTitleLogo();
  if (!pLogo) return 0;
  if (!pLogo->Initialize()) {
    delete pLogo;
    return 0;
  }
  if (!Request(CATEGORY_EFFECT, pLogo)) {
    delete pLogo;
    return 0;
  }

  CGCmpTitleMenu* pMenu = new (std::nothrow) CGCmpTitleMenu();
  if (!pMenu) return 0;
  if (!pMenu->Initialize()) {
    delete pMenu;
    return 0;
  }
  if (!Request(CATEGORY_EFFECT, pMenu)) {
    delete pMenu;
    return 0;
  }
  // Stored only after the request succeeded, so Move cannot meet a menu that was deleted on
  // failure.
  m_pMenu = pMenu;

  CGCmpBlackMask* pMask = new (std::nothrow) CGCmpBlackMask();
  if (!pMask) return 0;
  if (!pMask->Initialize()) {
    delete pMask;
    return 0;
  }
  ResetResults();
  pMask->SetMode(CGCmpBlackMask::MODE_FADE);
  // The mask starts at alpha 0, and Move fades it in once a choice is made.
  pMask->SetAlpha(0);
  if (!Request(CATEGORY_EFFECT, pMask)) {
    delete pMask;
    return 0;
  }
  m_pMask = pMask;

  Sleep(300);
  // Without a tune there is nothing to ready, and the title still counts as started.
  if (m_nBGM == -1) return 1;
  CDShowControl* pShow = CDShowControl::GetInstance();
  // Playing and at once pausing readies the tune, so that Move can start it on its first step with
  // another Play.
  if (!pShow->Play(m_nBGM)) {
    WriteErrorLog("CGTitle::FirstRequest : ＢＧＭの再生開始に失敗しました。\n");
    return 0;
  }
  if (!pShow->Pause(m_nBGM)) {
    WriteErrorLog("CGTitle::FirstRequest : ＢＧＭの再生準備に失敗しました。\n");
    return 0;
  }
  // Polls for the pause for at most 100 * 4 = 400 ms of sleep, then goes on whether or not it was
  // reported.
  for (int i = 0; i < 100 && pShow->IsPause(m_nBGM) != 1; ++i) Sleep(4);
  return 1;
}

int CGTitle::Move(DWORD dwElapsed) {
  // The steps are separate ifs, not a switch, so one call can pass through several: a finished
  // fade is stored and closed in the same frame.
  if (m_nStep == STEP_START_MUSIC) {
    // With BGM_SWITCH off or no tune, Play is skipped and the menu opens in silence.
    if (BGM_SWITCH && m_nBGM != -1 && !CDShowControl::GetInstance()->Play(m_nBGM)) {
      WriteErrorLog("CGTitle::Move : ＢＧＭの再生開始に失敗しました。\n");
      return 0;
    }
    m_nStep = STEP_MENU;
  }
  if (m_nStep == STEP_MENU && g_DIControl.IsTrigger(0) && m_pMenu) {
    const int nSelection = m_pMenu->GetSelection();
    // A press on another entry is ignored and the menu stays open.
    if (nSelection == CGCmpTitleMenu::START || nSelection == CGCmpTitleMenu::QUIT) {
      CGWaveManager::GetInstance()->Play(CGTitleResource::Get().nDecide, 0);
      m_pMenu->Decide();
      m_pMask->SetMode(CGCmpBlackMask::MODE_FADE);
      // Decide has already frozen the cursor, so the selection read again after the fade is the
      // one confirmed here.
      m_pMask->FadeIn(6);
      m_nStep = STEP_FADE;
    }
  }
  if (m_nStep == STEP_FADE && m_pMask->IsFadeDone() == 1) m_nStep = STEP_STORE;
  if (m_nStep == STEP_STORE) {
    // A missing menu counts as QUIT, so the title still has a stage to go to.
    const int nSelection = m_pMenu ? m_pMenu->GetSelection() : CGCmpTitleMenu::QUIT;
    if (nSelection == CGCmpTitleMenu::START) m_nNextStage = CGVorlet::STAGE_1;
    if (nSelection == CGCmpTitleMenu::QUIT) m_nNextStage = CGVorlet::STAGE_END;
    // STEP_DONE matches none of the tests above, so the next stage is written once.
    m_nStep = STEP_DONE;
  }
  return CGStage::Move(dwElapsed) ? 1 : 0;
}

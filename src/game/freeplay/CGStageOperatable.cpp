/*
 * Sets up and starts a stage that has scenery, music and a ship. Initialize clears old state,
 * reads the lists, properties and chip map, and then FirstRequest builds the ball, ground and
 * camera from them, so that order must hold. The music is prepared during this setup but played
 * only from the event steps, which then bring in the ship. A setup step that fails makes
 * Initialize answer 0.
 */
#include "game/freeplay/CGStageOperatable.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorletConfig.h"
#include "game/freeplay/CGCmpOperatableBackBall.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"

CGStageOperatable::CGStageOperatable() = default;

CGStageOperatable::~CGStageOperatable() { CGStageOperatable::Release(); }

int CGStageOperatable::Initialize() {
  WriteDetailLog("CGStageOperatable::Initialize : Initializing StageOperatable.\n");
  // The fixed seed makes the random sequence start the same on each entry to the stage.
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage4/Stage4.cfg", "Resource/Stage4/Stage4Prop.cfg")) {
    WriteErrorLog("CGStageOperatable::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStageOperatable::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadLists(pszResourceFile, &graphics, &media)) return 0;
  // Free play takes the tune only when the list names one: no music rather than medium 0.
  if (media.GetAudioMap().IsExist("BGM")) m_nBGMIndex = media.GetAudioMap().Get("BGM");
  if (!ReadPropData(pszPropFile)) {
    WriteErrorLog("CGStageOperatable::ReadResouce : 特性定義データの読み込みに失敗しました。\n");
    return 0;
  }
  return LoadChipMap(0, "Resource/Stage4/ChipMap.cfg");
}

int CGStageOperatable::FirstRequest() {
  CDGControl* pDG = CDGControl::GetInstance();
  CGCmpOperatableBackBall* pBall = new (std::nothrow) CGCmpOperatableBackBall();
  if (!pBall) return 0;
  // Until Request accepts the ball this method owns it, so a failure in any of these calls deletes
  // it. Later failures return without a delete because the stage holds it by then.
  if (!pBall->Initialize() || pBall->AddBall(pDG ? pDG->Get3DObjectIndex("BackBall") : -1, CGCmpBackBall::LAYER) < 0 ||
      !pBall->SetReverseScroll(1) || !Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  // Needs the chip map that ReadResouce loaded into slot 0.
  if (pBall->AddGround(GetChipMap(0), CGCmpBackBall::LAYER) < 0) return 0;
  if (!RequestStageCamera()) return 0;
  if (!CGStage::Draw(16)) {
    WriteErrorLog("CGStageOperatable::FirstRequest : プレ描画処理に失敗しました。\n");
    return 0;
  }
  if (!PreRollMusic("CGStageOperatable::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStageOperatable::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 30.0f, -64.0f, 0.0f, 30.0f, -200.0f);
}

int CGStageOperatable::OnStartStage() {
  if (m_nBGMIndex != -1 && BGM_SWITCH && !CDShowControl::GetInstance()->Play(m_nBGMIndex)) {
    WriteErrorLog("CGStageOperatable::OnStartStage : ＢＧＭの再生開始に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGStageOperatable::Move(DWORD dwElapsed) { return CGStageCommon::Move(dwElapsed) ? 1 : 0; }

// Step 0 starts the music and step 1 brings in the ship, each moving the counter on only when it
// succeeds. From step 2 on nothing happens and the stage simply runs.
int CGStageOperatable::ExecEvent(int nStep) {
  switch (nStep) {
    case 0:
      if (!OnStartStage()) return 0;
      NextEventStep();
      return 1;
    case 1:
      if (!AppearJiki()) return 0;
      NextEventStep();
      return 1;
    default:
      return 1;
  }
}

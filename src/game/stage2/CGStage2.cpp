/*
 * Runs a stage as a numbered script. Initialize releases the old contents, loads the files and
 * then builds the first components, in that order, because FirstRequest needs the loaded chip map
 * and 3D objects. Move sends out enemies before the shared stage code runs. ExecEvent handles one
 * step a call: an early return of 1 holds the step, leaving the switch advances it, and 0 reports
 * a failure. The talk scenes and the back ball advance the same step counter, so steps 7, 10 and
 * 14 can end from outside.
 */
#include "game/stage2/CGStage2.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage2/CGCmpSt2BackBall.h"
#include "game/stage2/CGCmpSt2Conversation1.h"
#include "game/stage2/CGCmpSt2Conversation2.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

namespace {

const char* const kChipMaps[] = {"Resource/Stage2/ChipMap.cfg"};
const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA, CGCmpTalkScene::FACE_OTOKO};
// The first three values are x, y and z. BuildEnemy takes all six, so the array must keep its full
// length.
const float kMBossAt[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
const float kBossAt[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

CGStage2::CGStage2() : m_nMBossObject(0), m_nBossObject(0) {}

CGStage2::~CGStage2() = default;

int CGStage2::Initialize() {
  WriteDetailLog("CGStage2::Initialize : Initializing Stage2.\n");
  // The constant seed makes the random draws begin from the same state each time the stage is
  // initialised.
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage2/Stage2.cfg", "Resource/Stage2/Stage2Prop.cfg")) {
    WriteErrorLog("CGStage2::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage2/Stage2Korune.cfg")) {
    WriteErrorLog("CGStage2::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStage2::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadStageFiles(pszResourceFile, pszPropFile, "CGStage2::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                      "Resource/Stage2/EneMap.cfg", kChipMaps, 1, &graphics, &media))
    return 0;
  // The two configs are locals that ReadStageFiles fills, so the indices are looked up here, while
  // the table still exists, and kept as plain ints.
  m_nMBossObject = LookUp(graphics.Get3DObjectTable(), "MBoss");
  m_nBossObject = LookUp(graphics.Get3DObjectTable(), "Boss");
  return 1;
}

int CGStage2::ReadJikiResource(const char* pszFileName) {
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage2::FirstRequest() {
  CDGControl* pDG = CDGControl::GetInstance();
  const int nBall = pDG ? pDG->Get3DObjectIndex("BackBall") : -1;
  CGCmpSt2BackBall* pBall = new (std::nothrow) CGCmpSt2BackBall();
  if (!pBall) return 0;
  // The ball belongs to this function until Request succeeds, so a failure in any of these three
  // calls deletes it here.
  if (!pBall->Initialize() || pBall->AddBall(nBall, 3) < 0 || !Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  // From here on the stage holds the ball, so a failure returns 0 without deleting it.
  if (pBall->AddGround(GetChipMap(0), 3) < 0) return 0;
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage2::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage2::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 200.0f, 0.0f, 0.0f, 170.0f, -200.0f);
}

int CGStage2::OnStartStage() { return StartStageMusic("CGStage2::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage2::Move(DWORD dwElapsed) {
  // A dispatch failure ends the call before the shared movement runs.
  if (!DispatchEnemies("CGStage2::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

int CGStage2::ExecEvent(int nStep) {
  // With conversations off, the waits in steps 1, 3 and 5 pass at once and the caption and talks
  // of steps 2, 6 and 13 are left out. The step numbers stay the same either way.
  const int bConv = GetConversationEvent();
  switch (nStep) {
    case 0:
      if (!OnStartStage()) return 0;
      break;
    case 1:
    case 5:
      if (bConv && GetEventFrame() < 120) return 1;
      break;
    case 2:
      if (bConv) RequestCaption();
      break;
    case 3:
      if (bConv && GetEventFrame() < 380) return 1;
      break;
    case 4:
      AppearJiki();
      break;
    case 6:
      if (bConv) CGCmpSt2Conversation1::Start(this);
      break;
    case 7:
    case 14:
      // The scene advances the script at its end; a scene that could not be made holds nothing.
      if (bConv && CGCmpTalkScene::IsTalking(this)) return 1;
      break;
    case 8:
      SetProgressCounting(1);
      break;
    case 9:
      // Holds until progress reaches the mid-boss threshold. Counting and dispatch are then
      // switched off, so the enemy map stays quiet during the fight.
      if (!IsProgressReached(STAGE2_MBOSS)) return 1;
      TickBackBall();
      SetProgressCounting(0);
      if (!SetDispatch(0, nullptr)) return 0;
      break;
    case 10:
      // The back ball advances the script once its scene change is done.
      return 1;
    case 11:
      BuildEnemy("MBoss_Appear", kMBossAt, REMEMBER_MBOSS, "Stage2::ExecEvent : 中ボス出現に失敗しました。\n");
      break;
    case 12:
      if (GetEventFrame() < 120) return 1;
      break;
    case 13:
      if (bConv) CGCmpSt2Conversation2::Start(this);
      break;
    case 15:
      // Both conditions must hold: the enemy built in step 11 is older than 270 frames, and the
      // event frame count is at least 121. A long talk can use up the first, and the second still
      // leaves a pause.
      if (!IsRememberedOlderThan(REMEMBER_MBOSS, 270) || GetEventFrame() <= 120) return 1;
      break;
    case 16:
      ReplaceEnemy(REMEMBER_MBOSS, "MBoss", "Stage2::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 17:
      // Dispatch has been off since step 9, so the map adds nobody while the category empties.
      // Waves resume only after that.
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      TickBackBall();
      break;
    case 18:
      if (!IsProgressReached(STAGE2_BOSS)) return 1;
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage2::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 19:
      BuildEnemy("Boss_Appear", kBossAt, REMEMBER_BOSS, "Stage2::ExecEvent : ボス出現に失敗しました。\n");
      TickBackBall();
      break;
    case 20:
      SwitchToBossMusic();
      break;
    case 21:
      if (!IsRememberedOlderThan(REMEMBER_BOSS, 250)) return 1;
      break;
    case 22:
      ReplaceEnemy(REMEMBER_BOSS, "Boss1", "Stage2::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 23:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      // Unlike step 17, dispatch stays off here: no waves follow the boss.
      SetDispatch(0, nullptr);
      break;
    case 24:
    case 27:
      if (GetEventFrame() <= 120) return 1;
      break;
    case 25:
      StartJikiExit();
      break;
    case 26:
      if (!IsJikiGone()) return 1;
      // This case advances the step itself before ticking the ball. It must then return, because
      // reaching the NextEventStep below would skip step 27.
      NextEventStep();
      TickBackBall();
      return 1;
    case 28:
      ShowStageResult();
      break;
    case 29:
      if (!IsResultShown()) return 1;
      break;
    case 30:
      if (!IsDecidePressed()) return 1;
      break;
    case 31:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 32:
      SetNextStage(CGVorlet::STAGE_3);
      break;
    default:
      return 1;
  }
  return NextEventStep();
}

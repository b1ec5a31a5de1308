/*
 * Plays a stage from its opening to the hand-over through ExecEvent, whose steps either wait, act
 * and advance, or fail the call. Thresholds of progress open the two big fights; each fight
 * switches progress counting and enemy dispatch off, builds an appearing enemy, replaces it with
 * the fighting one and waits for the enemy category to empty. The background ball is created in
 * FirstRequest and later pushed forward by TickBackBall at fixed points of the script. Initialize
 * must have succeeded first, since the script uses the chip map without testing it.
 */
#include "game/stage3/CGStage3.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage3/CGCmpSt3BackBall.h"
#include "game/stage3/CGCmpSt3Conversation1.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

namespace {

// The call to ReadStageFiles passes a literal count of 1 for this list, so a second map needs that
// number raised as well.
const char* const kChipMaps[] = {"Resource/Stage3/ChipMap.cfg"};
const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA};
const float kMBossAt[6] = {600.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
const float kBossAt[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

CGStage3::CGStage3() : m_nMBossObject(0), m_nBossObject(0) {}

CGStage3::~CGStage3() = default;

int CGStage3::Initialize() {
  WriteDetailLog("CGStage3::Initialize : Initializing Stage3.\n");
  SRand(123456);
  // Release comes before any loading, so that what an earlier run left is gone before the new
  // resources arrive.
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage3/Stage3.cfg", "Resource/Stage3/Stage3Prop.cfg")) {
    WriteErrorLog("CGStage3::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage3/Stage3Korune.cfg")) {
    WriteErrorLog("CGStage3::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStage3::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadStageFiles(pszResourceFile, pszPropFile, "CGStage3::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                      "Resource/Stage3/EneMap.cfg", kChipMaps, 1, &graphics, &media))
    return 0;
  // Reached only when the files were read. After a failure both members keep their former values,
  // which are 0 after construction.
  m_nMBossObject = LookUp(graphics.Get3DObjectTable(), "MBoss");
  m_nBossObject = LookUp(graphics.Get3DObjectTable(), "Boss");
  return 1;
}

int CGStage3::ReadJikiResource(const char* pszFileName) {
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage3::FirstRequest() {
  CDGControl* pDG = CDGControl::GetInstance();
  // Without a graphics control the index is -1. It is not tested here; the result of AddBall below
  // decides whether the start fails.
  const int nBall = pDG ? pDG->Get3DObjectIndex("BackBall") : -1;
  CGCmpSt3BackBall* pBall = new (std::nothrow) CGCmpSt3BackBall();
  if (!pBall) return 0;
  if (!pBall->Initialize() || pBall->AddBall(nBall, 3) < 0 || !Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  // The ground is added after Request, when the ball already belongs to the stage, so this failure
  // path has no delete.
  if (pBall->AddGround(GetChipMap(0), 3) < 0) return 0;
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage3::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage3::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 100.0f, -64.0f, 0.0f, 50.0f, -200.0f);
}

int CGStage3::OnStartStage() { return StartStageMusic("CGStage3::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage3::Move(DWORD dwElapsed) {
  if (!DispatchEnemies("CGStage3::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

int CGStage3::ExecEvent(int nStep) {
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
      // Holds for counts 0 to 379 and passes at 380. Without conversations there is no caption to
      // wait for and the step passes at once.
      if (bConv && GetEventFrame() < 380) return 1;
      break;
    case 4:
      AppearJiki();
      break;
    case 6:
      // The result is not needed: step 7 asks whether a scene is talking, and goes on when none
      // is.
      if (bConv) CGCmpSt3Conversation1::Start(this);
      break;
    case 7:
      // The scene advances the script at its end; a scene that could not be made holds nothing.
      if (bConv && CGCmpTalkScene::IsTalking(this)) return 1;
      break;
    case 8:
      SetProgressCounting(1);
      break;
    case 9:
      if (!IsProgressReached(STAGE3_MBOSS)) return 1;
      // The ground map is told to leave its loop at the moment the mid-boss threshold is reached,
      // before the ball is ticked.
      GetChipMap(0)->ExitLoop(1);
      TickBackBall();
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage3::ExecEvent : 敵出現禁止の処理中にエラーが発生しました。\n")) return 0;
      break;
    case 10:
      BuildEnemy("MBoss_Appear", kMBossAt, REMEMBER_MBOSS, "Stage3::ExecEvent : 中ボス出現に失敗しました。\n");
      break;
    case 11:
      // This wait counts script frames and passes at 300. Step 17 instead asks for the age of the
      // remembered boss, which must exceed 300.
      if (GetEventFrame() < 300) return 1;
      break;
    case 12:
      ReplaceEnemy(REMEMBER_MBOSS, "MBoss3", "Stage3::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 13:
      // The whole category must be empty, so stragglers from the earlier waves hold the script
      // just as the mid-boss does.
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      TickBackBall();
      break;
    case 14:
      if (!IsProgressReached(STAGE3_BOSS)) return 1;
      TickBackBall();
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage3::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 15:
      BuildEnemy("Boss_Appear", kBossAt, REMEMBER_BOSS, "Stage3::ExecEvent : ボス出現に失敗しました。\n");
      TickBackBall();
      break;
    case 16:
      SwitchToBossMusic();
      break;
    case 17:
      if (!IsRememberedOlderThan(REMEMBER_BOSS, 300)) return 1;
      break;
    case 18:
      ReplaceEnemy(REMEMBER_BOSS, "BossA2Boss1", "Stage3::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 19:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      // Counting resumes but dispatch does not, so the stage can run out without new waves from
      // the map.
      SetDispatch(0, nullptr);
      TickBackBall();
      break;
    case 20:
    case 23:
      // Passes at 121, one frame later than the tests written with "< 120".
      if (GetEventFrame() <= 120) return 1;
      break;
    case 21:
      StartJikiExit();
      break;
    case 22:
      if (!IsJikiGone()) return 1;
      // Advances from 22 to 23 before the tick. The return keeps the common NextEventStep from
      // advancing a second time.
      NextEventStep();
      TickBackBall();
      return 1;
    case 24:
      ShowStageResult();
      break;
    case 25:
      if (!IsResultShown()) return 1;
      break;
    case 26:
      if (!IsDecidePressed()) return 1;
      break;
    case 27:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 28:
      SetNextStage(CGVorlet::STAGE_4);
      break;
    default:
      return 1;
  }
  return NextEventStep();
}

/*
 * Loads stage 1 and runs it as a script of numbered events. Initialize reads the files and then
 * calls FirstRequest, which sets up the back ball, the camera and the music. During play Move
 * dispatches enemies, while ExecEvent holds or advances the script. Script and back ball wait for
 * each other: TickBackBall moves the ball out of a waiting step, and the ball's NextEvent moves
 * the script out of events 10 and 19.
 */
#include "game/stage1/CGStage1.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage1/CGCmpSt1BackBall.h"
#include "game/stage1/CGCmpSt1Conversation1.h"
#include "game/stage1/CGCmpSt1Conversation2.h"
#include "game/stage1/CGCmpSt1Conversation3.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

namespace {

// ReadStageFiles is given the count 1 as a literal, so a second map here needs that argument
// changed too.
const char* const kChipMaps[] = {"Resource/Stage1/ChipMap.cfg"};
// These are the face patterns that the three talks of this stage use; a talk that shows another
// one needs it added here.
const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA, CGCmpTalkScene::FACE_TELIRA_R};
const float kMBossAt[6] = {550.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
const float kBossAt[6] = {-550.0f, 180.0f, 0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

CGStage1::CGStage1() : m_nMBossObject(0), m_nBossObject(0), m_nSchoolObject(0) {}

CGStage1::~CGStage1() = default;

int CGStage1::Initialize() {
  WriteDetailLog("CGStage1::Initialize : Initializing Stage1.\n");
  // The fixed seed starts the random sequence at the same point each time the stage is
  // initialised.
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage1/Stage1.cfg", "Resource/Stage1/St1Prop.cfg")) {
    WriteErrorLog("CGStage1::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage1/Stage1Korune.cfg")) {
    WriteErrorLog("CGStage1::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  // This comes last because it looks up the back ball's 3D object and uses chip map 0, both of
  // which depend on the files read above.
  return FirstRequest();
}

int CGStage1::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadStageFiles(pszResourceFile, pszPropFile, "CGStage1::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                      "Resource/Stage1/EneMap.cfg", kChipMaps, 1, &graphics, &media))
    return 0;
  // The indices are taken while the local config still exists; it is destroyed when this method
  // returns.
  m_nMBossObject = LookUp(graphics.Get3DObjectTable(), "MBoss");
  m_nBossObject = LookUp(graphics.Get3DObjectTable(), "Boss");
  m_nSchoolObject = LookUp(graphics.Get3DObjectTable(), "FieldSchool");
  return 1;
}

int CGStage1::ReadJikiResource(const char* pszFileName) {
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage1::FirstRequest() {
  CDGControl* pDG = CDGControl::GetInstance();
  const int nBall = pDG ? pDG->Get3DObjectIndex("BackBall") : -1;
  CGCmpSt1BackBall* pBall = new (std::nothrow) CGCmpSt1BackBall();
  if (!pBall) return 0;
  // The order matters, as a failure in one call skips the rest. Until Request succeeds the ball
  // still belongs to this method, which therefore deletes it; the later failures just return 0,
  // since the background category has it by then.
  if (!pBall->Initialize() || pBall->AddBall(nBall, 3) < 0 || !Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  if (pBall->AddGround(GetChipMap(0), 3) < 0) return 0;
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage1::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage1::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 30.0f, 0.0f, 0.0f, 30.0f, -200.0f);
}

int CGStage1::OnStartStage() { return StartStageMusic("CGStage1::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage1::Move(DWORD dwElapsed) {
  // A failed dispatch returns 0 before the common Move has run.
  if (!DispatchEnemies("CGStage1::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

// Returning 1 from inside the switch holds the current event, a break advances to the next one,
// and 0 reports an error. With conversations switched off, the opening delays and the talks are
// passed over, but the enemy and back ball events still run.
int CGStage1::ExecEvent(int nStep) {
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
      if (bConv) CGCmpSt1Conversation1::Start(this);
      break;
    case 7:
    case 14:
    case 22:
      // The scene advances the script at its end; a scene that could not be made holds nothing.
      if (bConv && CGCmpTalkScene::IsTalking(this)) return 1;
      break;
    case 8:
      SetProgressCounting(1);
      break;
    case 9:
      // Once the mid-boss point is reached, the map leaves its loop and the tick takes the ball
      // from step 2 to step 3, on the way to its halt. Progress and enemy dispatch stop as well,
      // so the waves stand still during the fight.
      if (!IsProgressReached(STAGE1_MBOSS)) return 1;
      GetChipMap(0)->ExitLoop(1);
      TickBackBall();
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage1::ExecEvent : 敵出現禁止の処理中にエラーが発生しました。\n")) return 0;
      break;
    case 10:
    case 19:
      // The back ball advances the script once its scene change is done.
      return 1;
    case 11:
      BuildEnemy("MBoss_Appear", kMBossAt, REMEMBER_MBOSS, "Stage1::ExecEvent : 中ボス出現に失敗しました。\n");
      break;
    case 12:
      if (GetEventFrame() < 120) return 1;
      break;
    case 13:
      if (bConv) CGCmpSt1Conversation2::Start(this);
      break;
    case 15:
      // Both waits must be over: the entrance object has to be older than 270 and this event past
      // frame 120, before event 16 puts the fighting mid-boss in its place.
      if (!IsRememberedOlderThan(REMEMBER_MBOSS, 270) || GetEventFrame() <= 120) return 1;
      break;
    case 16:
      ReplaceEnemy(REMEMBER_MBOSS, "MBoss", "Stage1::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 17:
      // An empty enemy category marks the end of the fight. Progress and dispatch start again, and
      // the tick takes the ball from its halt in step 5 to step 6.
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      TickBackBall();
      break;
    case 18:
      if (!IsProgressReached(STAGE1_BOSS)) return 1;
      TickBackBall();
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage1::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 20:
      BuildEnemy("Boss_Appear", kBossAt, REMEMBER_BOSS, "Stage1::ExecEvent : ボス出現に失敗しました。\n");
      TickBackBall();
      break;
    case 21:
      SwitchToBossMusic();
      if (bConv) CGCmpSt1Conversation3::Start(this);
      break;
    case 23:
      ReplaceEnemy(REMEMBER_BOSS, "Boss1", "Stage1::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 24:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(0, nullptr);
      TickBackBall();
      break;
    case 25:
    case 28:
      if (GetEventFrame() <= 120) return 1;
      break;
    case 26:
      StartJikiExit();
      break;
    case 27:
      if (!IsJikiGone()) return 1;
      // The script is advanced here, ahead of the tick that starts the ball's camera roll.
      // Returning 1 avoids the shared NextEventStep below, which would skip event 28.
      NextEventStep();
      TickBackBall();
      return 1;
    case 29:
      ShowStageResult();
      break;
    case 30:
      if (!IsResultShown()) return 1;
      break;
    case 31:
      if (!IsDecidePressed()) return 1;
      break;
    case 32:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 33:
      // The advance after this leads to event 34, which falls to the default case and holds there.
      SetNextStage(CGVorlet::STAGE_2);
      break;
    default:
      return 1;
  }
  return NextEventStep();
}

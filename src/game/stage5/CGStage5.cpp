/*
 * Runs stage 5 as a script of event steps over three pairs of ground and ball layers, for field,
 * road and castle, and a separate space backdrop. Initialize reads the files and FirstRequest then
 * builds the back ball, camera and music from them. After that Move sends out enemies while
 * ExecEvent carries the script through two mid-bosses, the castle boss and the result screen to
 * stage 6. ChangeSchene swaps the scenery under a burst of noise by showing one pair of layers and
 * hiding the rest, so the indices saved in FirstRequest must match the current back ball.
 */
#include "game/stage5/CGStage5.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/backdrops/CGCmpNoise.h"
#include "game/backdrops/CGCmpStar2.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage5/CGCmpSt5BackBall.h"
#include "game/stage5/CGCmpSt5Conversation1.h"
#include "game/stage5/CGCmpSt5Conversation2.h"
#include "game/stage5/CGCmpSt5Conversation3.h"
#include "game/stage5/CGCmpSt5Conversation4.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

CGStage5::CGStage5() : m_anGround{-1, -1, -1}, m_anBall{-1, -1, -1}, m_pSpace(nullptr) {}

CGStage5::~CGStage5() = default;

int CGStage5::Release() {
  // The backdrop is only forgotten here, not deleted: once Request has taken it, it belongs to the
  // stage's component list.
  m_pSpace = nullptr;
  for (int i = 0; i < PART_COUNT; i++) m_anGround[i] = m_anBall[i] = -1;
  return CGPlayStage::Release();
}

int CGStage5::ResetMembers() {
  m_pSpace = nullptr;
  for (int i = 0; i < PART_COUNT; i++) m_anGround[i] = m_anBall[i] = -1;
  return CGPlayStage::ResetMembers();
}

int CGStage5::Initialize() {
  WriteDetailLog("CGStage5::Initialize : Initializing Stage5.\n");
  // The fixed seed gives the same random sequence on each run of the stage. The files must be read
  // before FirstRequest, which looks up the ball objects and chip maps they define.
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage5/Stage5.cfg", "Resource/Stage5/Stage5Prop.cfg")) {
    WriteErrorLog("CGStage5::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage5/Stage5Korune.cfg")) {
    WriteErrorLog("CGStage5::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStage5::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  // The field, the road and the castle, in the order of the parts.
  static const char* const kChipMaps[] = {"Resource/Stage5/ChipMap.cfg", "Resource/Stage5/ChipMap_road.cfg",
                                          "Resource/Stage5/ChipMap_castle.cfg"};
  CGDGConfig graphics;
  CGAVConfig media;
  // The space backdrop and the noise find their pictures, meshes and sound by name themselves.
  return ReadStageFiles(pszResourceFile, pszPropFile, "CGStage5::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                        "Resource/Stage5/EneMap.cfg", kChipMaps, PART_COUNT, &graphics, &media);
}

int CGStage5::ReadJikiResource(const char* pszFileName) {
  static const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA};
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage5::FirstRequest() {
  // Index i must mean the same part here, in kChipMaps and in the PART_ constants, because one
  // loop index pairs names, maps and saved layer indices.
  static const char* const kBalls[PART_COUNT] = {"BackBall", "BackBallRoad", "BackBallCastle"};
  CDGControl* pDG = CDGControl::GetInstance();
  CGCmpSt5BackBall* pBall = new (std::nothrow) CGCmpSt5BackBall();
  if (!pBall) return 0;
  if (!pBall->Initialize()) {
    delete pBall;
    return 0;
  }
  for (int i = 0; i < PART_COUNT; i++) m_anBall[i] = pBall->AddBall(pDG->Get3DObjectIndex(kBalls[i]), CGCmpBackBall::LAYER);
  pBall->SetGroundFog(800.0f, 1300.0f, 0xff201010);
  // Until Request accepts the ball it is ours to delete; afterwards the early returns below must
  // leave it alone.
  if (!Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  for (int i = 0; i < PART_COUNT; i++) m_anGround[i] = pBall->AddGround(GetChipMap(i), CGCmpBackBall::LAYER);
  // Hide all layers first, then show the field pair. The loops use the ball's own counts, so a
  // layer added beyond the three parts is hidden too.
  for (int i = 0; i < pBall->GetBallCount(); i++) pBall->SetBallAlpha(i, 0);
  for (int i = 0; i < pBall->GetGroundCount(); i++) pBall->SetGroundAlpha(i, 0);
  pBall->SetBallAlpha(m_anBall[PART_FIELD], 255);
  pBall->SetGroundAlpha(m_anGround[PART_FIELD], 255);
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage5::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage5::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 366.0f, 0.0f, 0.0f, 50.0f, -200.0f);
}

int CGStage5::OnStartStage() { return StartStageMusic("CGStage5::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage5::Move(DWORD dwElapsed) {
  if (!DispatchEnemies("CGStage5::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

int CGStage5::ChangeSchene(int nScene) {
  // The old space backdrop goes on every change of scene, whichever comes next. It is marked as
  // gone rather than deleted because the component list still holds it, and the pointer is cleared
  // so that it is not used again.
  if (m_pSpace) {
    m_pSpace->SetExist(0);
    m_pSpace = nullptr;
  }
  switch (nScene) {
    case SCENE_FIELD:
      RequestNoise(m_anGround[PART_FIELD], m_anBall[PART_FIELD]);
      return 1;
    case SCENE_ROAD:
      RequestNoise(m_anGround[PART_ROAD], m_anBall[PART_ROAD]);
      return 1;
    case SCENE_SPACE:
      // No layer has index -1, so this hides every ground and ball and leaves the space backdrop
      // to fill the view.
      RequestNoise(-1, -1);
      RequestSpace();
      return 1;
    case SCENE_CASTLE:
      RequestNoise(m_anGround[PART_CASTLE], m_anBall[PART_CASTLE]);
      // Lets the back ball leave its waiting step 2 and begin the tour of castle poses.
      TickBackBall();
      return 1;
    default:
      WriteErrorLog("CGStage5::ChangeSchene : 指定されたシーンコード %d が不正です。\n", nScene);
      return 0;
  }
}

int CGStage5::RequestNoiseComponent(int bFading) {
  CGCmpNoise* pNoise = new (std::nothrow) CGCmpNoise();
  if (!pNoise) return 0;
  // The chain stops at the first failure, and the noise is deleted here unless Request has taken
  // it. SetFading(0) is called only for the lasting noise.
  if (!pNoise->Initialize() || (!bFading && !pNoise->SetFading(0)) || !Request(CATEGORY_EFFECT, pNoise)) {
    delete pNoise;
    return 0;
  }
  return 1;
}

int CGStage5::RequestNoise(int nGround, int nBall) {
  // If the noise cannot be made, the layers stay as they were and the old scene remains in view.
  if (!RequestNoiseComponent(1)) {
    WriteErrorLog("CGStage5::RequestNoise : ノイズ出現に失敗しました。\n");
    return 0;
  }
  if (CGCmpBackBall* pBall = GetBackBall()) {
    // Exactly the chosen layer gets 255 and the others 0, with no blend: with nGround 1 of three,
    // the alphas become 0, 255, 0.
    for (int i = 0; i < pBall->GetGroundCount(); i++) pBall->SetGroundAlpha(i, i == nGround ? 255 : 0);
    for (int i = 0; i < pBall->GetBallCount(); i++) pBall->SetBallAlpha(i, i == nBall ? 255 : 0);
  }
  return 1;
}

int CGStage5::RequestSpace() {
  CGCmpStar2* pSpace = new (std::nothrow) CGCmpStar2();
  // m_pSpace is set only after Request succeeds, so it does not point at a backdrop deleted below.
  // The delete also covers a failed allocation, as deleting null does nothing.
  if (pSpace && pSpace->Initialize() && Request(CATEGORY_BACKGROUND, pSpace)) {
    m_pSpace = pSpace;
    return 1;
  }
  delete pSpace;
  WriteErrorLog("CGStage5::RequestSpace : 背景グラフィック出現に失敗しました。\n");
  return 0;
}

// Runs the step it is given: break moves the script on at the bottom, return 1 stays on the step
// and return 0 reports failure. A case that calls NextEventStep itself must return, or the script
// would skip a step.
int CGStage5::ExecEvent(int nStep) {
  const int bConv = GetConversationEvent();
  switch (nStep) {
    case 0:
      if (!OnStartStage()) return 0;
      break;
    case 1:
      // This wait and those of steps 3 and 5 apply only with conversations on; otherwise the
      // script passes straight through.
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
    case 5:
      // Also without conversations: every run starts on the field with one burst of noise.
      if (bConv && GetEventFrame() < 120) return 1;
      NextEventStep();
      ChangeSchene(SCENE_FIELD);
      return 1;
    case 6:
      if (bConv) CGCmpSt5Conversation1::Start(this);
      break;
    case 7:
    case 15:
    case 23:
    case 30:
      // The conversation advances the script when it ends.
      if (bConv) return 1;
      // With conversations off no scene exists to move the script on, so the step passes at once.
      break;
    case 8:
      SetProgressCounting(1);
      break;
    case 9:
    case 17:
      if (!IsProgressReached(nStep == 9 ? STAGE5_MBOSS1 : STAGE5_MBOSS2)) return 1;
      SetProgressCounting(0);
      // New enemies must stop here, or the later wait for an empty enemy category might not end.
      // Steps 16 and 24 start dispatch and progress counting again.
      if (!SetDispatch(0, "CGStage5::ExecEvent : 敵出現禁止の処理中にエラーが発生しました。\n")) return 0;
      break;
    case 10: {
      const float afPos[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      // Kept under REMEMBER_MBOSS so that step 12 can find this entrance form and replace it with
      // the fighting one.
      BuildEnemy("Boss1_Appear", afPos, REMEMBER_MBOSS, "Stage5::ExecEvent : 中ボス１出現に失敗しました。\n");
      break;
    }
    case 11:
    case 19:
      if (GetEventFrame() < 300) return 1;
      break;
    case 12:
      ReplaceEnemy(REMEMBER_MBOSS, "Boss1_Appear2", "Stage5::ExecEvent : 中ボス１(Main)出現に失敗しました。\n");
      break;
    case 13:
    case 21:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      NextEventStep();
      // Step 13 follows the first mid-boss and leads to space; step 21 follows the second and
      // leads to the road.
      ChangeSchene(nStep == 13 ? SCENE_SPACE : SCENE_ROAD);
      return 1;
    case 14:
      if (bConv) CGCmpSt5Conversation2::Start(this);
      break;
    case 16:
    case 24:
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      break;
    case 18: {
      const float afPos[6] = {550.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      BuildEnemy("Boss2_Appear", afPos, REMEMBER_MBOSS, "Stage5::ExecEvent : 中ボス２出現に失敗しました。\n");
      break;
    }
    case 20:
      ReplaceEnemy(REMEMBER_MBOSS, "Boss2", "Stage5::ExecEvent : 中ボス２(Main)出現に失敗しました。\n");
      break;
    case 22:
      if (bConv) CGCmpSt5Conversation3::Start(this);
      break;
    case 25:
      if (!IsProgressReached(STAGE5_BOSS)) return 1;
      // The castle appears before the boss is built in the next step, and the ball's pose tour
      // starts with it.
      ChangeSchene(SCENE_CASTLE);
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage5::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 26: {
      const float afPos[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      BuildEnemy("Boss3_Appear", afPos, REMEMBER_BOSS, "Stage5::ExecEvent : ボス出現に失敗しました。\n");
      break;
    }
    case 27:
      SwitchToBossMusic();
      break;
    case 28:
      // This wait goes by the age of the remembered boss, not by the event frame as in steps 11
      // and 19.
      if (!IsRememberedOlderThan(REMEMBER_BOSS, 300)) return 1;
      break;
    case 29:
      if (bConv) CGCmpSt5Conversation4::Start(this);
      break;
    case 31:
      ReplaceEnemy(REMEMBER_BOSS, "Boss3", "Stage5::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 32:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(0, nullptr);
      NextEventStep();
      if (!RequestNoiseComponent(1)) {
        WriteErrorLog("CGStage5::ExecEvent : ノイズ出現に失敗しました。\n");
        return 0;
      }
      return 1;
    case 33:
      // With <= the step passes first at frame 121, while the < 300 of steps 11 and 19 already
      // lets frame 300 through.
      if (GetEventFrame() <= 120) return 1;
      if (!RequestNoiseComponent(1)) {
        WriteErrorLog("CGStage5::ExecEvent : ノイズ出現に失敗しました。\n");
        return 0;
      }
      break;
    case 34:
      StartJikiExit();
      break;
    case 35:
      if (!IsJikiGone()) return 1;
      NextEventStep();
      // The ball's IsTickStep says yes again only from step 8, when its pose tour is over.
      TickBackBall();
      // The lasting noise and its looping sound stay to the end of the stage.
      if (!RequestNoiseComponent(0)) {
        WriteErrorLog("CGStage5::ExecEvent : ノイズ出現に失敗しました。\n");
        return 0;
      }
      return 1;
    case 36:
      if (GetEventFrame() <= 120) return 1;
      break;
    case 37:
      ShowStageResult();
      break;
    case 38:
      if (!IsResultShown()) return 1;
      break;
    case 39:
      if (!IsDecidePressed()) return 1;
      break;
    case 40:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 41:
      // The step still advances after this, to 42, which falls to the default case; so the next
      // stage is set once and the script then rests.
      SetNextStage(CGVorlet::STAGE_6);
      break;
    default:
      return 1;
  }
  NextEventStep();
  return 1;
}

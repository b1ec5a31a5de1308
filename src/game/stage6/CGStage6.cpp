/*
 * Loads and runs one play stage from its configuration files and a numbered event script.
 * Initialize clears old state, reads the resources, starts the movies and then requests the
 * scenery, camera and music, in that order because the scenery needs the loaded chip map. Move
 * sends out enemies and runs the common stage each frame. ExecEvent holds the script: enemy waves,
 * a mid-boss, a boss, a last enemy, two optional conversations and the result screen, with
 * REMEMBER slots carrying an enemy from the step that builds it to the step that replaces it.
 */
#include "game/stage6/CGStage6.h"

#include <cstdio>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage6/CGCmpSt6BackBall.h"
#include "game/stage6/CGCmpSt6Conversation1.h"
#include "game/stage6/CGCmpSt6Conversation2.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "platform/Win32.h"

// -1 stands for no movie, so GetMovieIndex gives the same answer before loading as for an index
// out of range.
CGStage6::CGStage6() : m_anMovie{-1, -1, -1, -1, -1} {}

CGStage6::~CGStage6() = default;

int CGStage6::Release() {
  for (int& nMovie : m_anMovie) nMovie = -1;
  return CGPlayStage::Release();
}

int CGStage6::ResetMembers() {
  for (int& nMovie : m_anMovie) nMovie = -1;
  return CGPlayStage::ResetMembers();
}

int CGStage6::GetMovieIndex(int n) const { return n >= 0 && n < MOVIE_COUNT ? m_anMovie[n] : -1; }

const char* CGStage6::GetResourceFile() {
  return MOVIE_TEXTURE ? "Resource/Stage6/Stage6.cfg" : "Resource/Stage6/Stage6_OffMovieTexture.cfg";
}

int CGStage6::Initialize() {
  WriteDetailLog("CGStage6::Initialize : Initializing Stage6.\n");
  // A fixed seed restarts the random sequence from the same point whenever the stage is
  // initialized.
  SRand(123456);
  // Release comes before any loading, so a second Initialize starts from an emptied stage and the
  // movie indexes read later are not wiped.
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce(GetResourceFile(), "Resource/Stage6/Stage6Prop.cfg")) {
    WriteErrorLog("CGStage6::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage6/Stage6Korune.cfg")) {
    WriteErrorLog("CGStage6::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStage6::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  static const char* const kChipMaps[] = {"Resource/Stage6/ChipMap.cfg"};
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadStageFiles(pszResourceFile, pszPropFile, "CGStage6::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                      "Resource/Stage6/EneMap.cfg", kChipMaps, 1, &graphics, &media))
    return 0;
  // The names count from 1 and the array from 0: i = 0 looks up "Movie1" and i = 4 looks up
  // "Movie5".
  for (int i = 0; i < MOVIE_COUNT; i++) {
    char szName[16];
    std::snprintf(szName, sizeof szName, "Movie%d", i + 1);
    m_anMovie[i] = LookUp(media.GetMovieMap(), szName);
  }
  // The movies keep real time; the waits are real too, and nothing in the script depends on how
  // far a movie has played.
  CDShowControl* pMedia = CDShowControl::GetInstance();
  // Sleep blocks the caller after every start, the last included, so five movies add at least 5 *
  // 500 = 2500 ms to loading.
  for (int nMovie : m_anMovie) {
    pMedia->Play(nMovie);
    Sleep(MOVIE_START_INTERVAL);
  }
  return 1;
}

int CGStage6::ReadJikiResource(const char* pszFileName) {
  static const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA, CGCmpTalkScene::FACE_OTOKO};
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage6::FirstRequest() {
  CGCmpSt6BackBall* pBall = new (std::nothrow) CGCmpSt6BackBall();
  if (!pBall) return 0;
  // The ball is owned here until Request accepts it; after that the later failures return without
  // deleting it.
  if (!pBall->Initialize() || !Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  pBall->SetBallVisible(0);
  pBall->AddGround(GetChipMap(0), CGCmpBackBall::LAYER);
  // Index 0 is the ground added on the line before, so AddGround has to come first.
  pBall->SetGroundAlpha(0, 80);
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage6::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage6::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  if (!PlaceMainCamera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -200.0f)) return 0;
  if (STAGE_MOTION_BLUR) StartMotionBlur(BLUR_STRENGTH);
  return 1;
}

int CGStage6::OnStartStage() { return StartStageMusic("CGStage6::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage6::Move(DWORD dwElapsed) {
  // The blur glides back to its strength after any other effect changed it.
  if (STAGE_MOTION_BLUR) SetMotionBlur(BLUR_STRENGTH, BLUR_STEP, 0);
  // A failed dispatch ends the frame with 0 before the common stage has moved.
  if (!DispatchEnemies("CGStage6::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

// Runs one step per call. A case that breaks reaches NextEventStep and moves the script on, return
// 1 stays on the same step to be tried again at the next call, and return 0 reports failure.
int CGStage6::ExecEvent(int nStep) {
  // With conversations off, steps 1, 3, 5, 7 and 23 pass at once, and steps 2, 6 and 22 request
  // nothing.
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
      if (bConv) CGCmpSt6Conversation1::Start(this);
      break;
    case 7:
    case 23:
      // The conversation advances the script when it ends.
      if (bConv) return 1;
      break;
    case 8:
      SetProgressCounting(1);
      break;
    case 9:
      // Waits for the progress mark, then stops both the counting and the enemy dispatch so that
      // neither runs on during the mid-boss; step 13 turns them back on.
      if (!IsProgressReached(STAGE6_MBOSS)) return 1;
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage6::ExecEvent : 敵出現禁止の処理中にエラーが発生しました。\n")) return 0;
      break;
    case 10: {
      const float afPos[6] = {550.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      // The entrance enemy is stored under REMEMBER_MBOSS so that step 12 can swap it for the
      // fighting one.
      BuildEnemy("MBoss_Appear", afPos, REMEMBER_MBOSS, "Stage6::ExecEvent : 中ボス出現に失敗しました。\n");
      break;
    }
    case 11:
      if (GetEventFrame() < 350) return 1;
      break;
    case 12:
      ReplaceEnemy(REMEMBER_MBOSS, "MBoss6", "Stage6::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 13:
      // The script waits until no enemy is left in the category, which covers stragglers from the
      // wave as well as the mid-boss.
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      break;
    case 14:
      if (!IsProgressReached(STAGE6_BOSS)) return 1;
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage6::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 15: {
      const float afPos[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      BuildEnemy("Boss_Appear", afPos, REMEMBER_BOSS, "Stage6::ExecEvent : ボス出現に失敗しました。\n");
      break;
    }
    case 16:
      SwitchToBossMusic();
      break;
    case 17:
      // Measures the age of the remembered boss, not the event frame, so the music step between
      // its entrance and this wait does not matter.
      if (!IsRememberedOlderThan(REMEMBER_BOSS, 350)) return 1;
      break;
    case 18:
      ReplaceEnemy(REMEMBER_BOSS, "Boss", "Stage6::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 19:
      if (!IsCategoryClear(CATEGORY_ENEMY)) return 1;
      SetProgressCounting(1);
      // Counting resumes but dispatch stays off, so no new wave comes in behind the last enemy.
      SetDispatch(0, nullptr);
      break;
    case 20: {
      // The line keeps its spelling, though the property is "Volmar_Apper".
      const float afPos[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      // Reuses the REMEMBER_MBOSS slot, which is free by now because step 13 waited for the
      // enemies to clear; step 25 replaces the enemy through it.
      BuildEnemy("Volmar_Apper", afPos, REMEMBER_MBOSS, "Stage1::ExecEvent : Volmar_Appear出現に失敗しました。\n");
      break;
    }
    case 21:
      if (GetEventFrame() < 120) return 1;
      break;
    case 22:
      if (bConv) CGCmpSt6Conversation2::Start(this);
      break;
    case 24:
    case 26:
    case 29:
      // Passes at event frame 121, one later than the "< 120" test of step 21.
      if (GetEventFrame() <= 120) return 1;
      break;
    case 25:
      // Not waited for: the ship leaves 120 event frames later whatever it does.
      ReplaceEnemy(REMEMBER_MBOSS, "Volmar_Finish", "Stage1::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 27:
      StartJikiExit();
      break;
    case 28:
      if (!IsJikiGone()) return 1;
      break;
    case 30:
      ShowStageResult();
      break;
    case 31:
      if (!IsResultShown()) return 1;
      break;
    case 32:
      if (!IsDecidePressed()) return 1;
      break;
    case 33:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 34:
      SetNextStage(CGVorlet::STAGE_ENDING);
      break;
    default:
      // Step 35 and beyond land here without advancing, so the next stage is set once and the
      // script then rests.
      return 1;
  }
  NextEventStep();
  return 1;
}

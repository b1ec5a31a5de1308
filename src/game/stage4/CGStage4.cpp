/*
 * Runs a stage whose script holds three mid-boss sequences of the same shape before the boss.
 * ExecEvent handles steps 0 to 6 and 31 to 45 itself and passes those between to ExecEventMBoss,
 * which maps them onto its own steps 0 to 7. Fights end by property name and not by an empty
 * category: IsAnyEnemyNamed looks for living forms, and ClearEnemiesExcept then removes the rest
 * but keeps a wreck. The back ball hears of each mid-boss through NotifyMBoss and of each ending
 * through TickBackBall, which changes the scenery.
 */
#include "game/stage4/CGStage4.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpScript.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/stage4/CGCmpSt4BackBall.h"
#include "game/stage4/CGCmpSt4Conversation1.h"
#include "game/stage4/CGCmpSt4Conversation2.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"

namespace {

// The mid-boss forms whose presence holds a sequence's last step, and the wreck that outlives it.
const char* const kMBossForms[] = {"Boss", "MBossVolmar", "Boss2"};
// Holds the waiting forms plus the wreck. The wreck is missing from the list above, so it does not
// hold the step, yet it survives the clearing.
const char* const kMBossKept[] = {"Boss", "MBossVolmar", "Boss2", "MBossVolmarDown"};
// The boss's forms, which come into category 9 by the enemies' own charts.
const char* const kBossForms[] = {"Volmar", "Volmar1To2", "Volmar2", "Volmar2To3", "Bo1Volmar3"};
const char* const kBossKept[] = {"Bo1Volmar3", "MBossVolmarDown"};
const char* const kLastForm = "Bo1Volmar3";
// The enemy shots are cleared once when the last form is this many frames old.
const int kLastFormShotClearFrame = 10;

template <size_t N>
constexpr int Count(const char* const (&)[N]) {
  // The length is deduced from an array reference, so a bare pointer does not compile and cannot
  // give a wrong count.
  return static_cast<int>(N);
}

// The component's property name, or null for one that is not built from a property.
const char* PropName(CGComponent* pComponent) {
  // The cast gives null for other component types and also for a null argument, so both end as a
  // null name.
  CGCmpScript* pScript = dynamic_cast<CGCmpScript*>(pComponent);
  CGProp* pProp = pScript ? pScript->GetProp() : nullptr;
  return pProp ? pProp->GetName().GetString() : nullptr;
}

int IsNamed(const char* pszName, const char* const* ppszNames, int nNames) {
  // A component without a name matches nothing. It therefore never holds a fight open, but
  // ClearEnemiesExcept does remove it.
  if (!pszName) return 0;
  for (int i = 0; i < nNames; i++)
    if (std::strcmp(pszName, ppszNames[i]) == 0) return 1;
  return 0;
}

}  // namespace

CGStage4::CGStage4() = default;

CGStage4::~CGStage4() = default;

int CGStage4::Initialize() {
  WriteDetailLog("CGStage4::Initialize : Initializing Stage4.\n");
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStageCommon::Initialize()) return 0;
  if (!ReadResouce("Resource/Stage4/Stage4.cfg", "Resource/Stage4/Stage4Prop.cfg")) {
    WriteErrorLog("CGStage4::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadJikiResource("Resource/Stage4/Stage4Korune.cfg")) {
    WriteErrorLog("CGStage4::Initialize : Korune用データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGStage4::ReadResouce(const char* pszResourceFile, const char* pszPropFile) {
  // The order day, twilight, night sets the indices for GetChipMap in FirstRequest and has to
  // match the mode numbers of the back ball.
  static const char* const kChipMaps[] = {"Resource/Stage4/ChipMap.cfg", "Resource/Stage4/ChipMap_twilight.cfg",
                                          "Resource/Stage4/ChipMap_night.cfg"};
  CGDGConfig graphics;
  CGAVConfig media;
  return ReadStageFiles(pszResourceFile, pszPropFile, "CGStage4::ReadResouce : 特性定義データの読み込みに失敗しました。\n",
                        "Resource/Stage4/EneMap.cfg", kChipMaps, Count(kChipMaps), &graphics, &media);
}

int CGStage4::ReadJikiResource(const char* pszFileName) {
  // The first talk switches between two faces of the friend, so both are listed.
  static const int kFaces[] = {CGCmpTalkScene::FACE_KORUNE, CGCmpTalkScene::FACE_TELIRA,
                               CGCmpTalkScene::FACE_TELIRA_R, CGCmpTalkScene::FACE_OTOKO};
  return ReadJikiLists(pszFileName, kFaces, static_cast<int>(sizeof kFaces / sizeof kFaces[0]));
}

int CGStage4::FirstRequest() {
  CDGControl* pDG = CDGControl::GetInstance();
  CGCmpSt4BackBall* pBall = new (std::nothrow) CGCmpSt4BackBall();
  if (!pBall) return 0;
  if (!pBall->Initialize()) {
    delete pBall;
    return 0;
  }
  pBall->AddBall(pDG->Get3DObjectIndex("BackBall"), CGCmpBackBall::LAYER);
  pBall->AddBall(pDG->Get3DObjectIndex("BackBallTwilight"), CGCmpSt4BackBall::LAYER_TWILIGHT);
  pBall->AddBall(pDG->Get3DObjectIndex("BackBallNight"), CGCmpSt4BackBall::LAYER_NIGHT);
  // As long as Request has not succeeded the ball is still owned here and must be deleted on
  // failure.
  if (!Request(CATEGORY_BACKGROUND, pBall)) {
    delete pBall;
    return 0;
  }
  SetBackBall(pBall);
  // Grounds are added in the same order as the balls above, because Fade treats index 0, 1 and 2
  // as day, twilight and night for both.
  pBall->AddGround(GetChipMap(0), CGCmpBackBall::LAYER);
  pBall->AddGround(GetChipMap(1), CGCmpSt4BackBall::LAYER_TWILIGHT);
  pBall->AddGround(GetChipMap(2), CGCmpSt4BackBall::LAYER_NIGHT);
  // Day and twilight show at first; the night fades in with the third mid-boss.
  for (int i = 0; i < 3; i++) {
    // The ball does not call Fade in its steps 0 to 3, so these alphas last through the opening.
    // Step 4 aims at the same 255, 255, 0.
    pBall->SetBallAlpha(i, i < 2 ? 255 : 0);
    pBall->SetGroundAlpha(i, i < 2 ? 255 : 0);
  }
  if (!RequestStageCamera()) return 0;
  if (!PreRollMusic("CGStage4::FirstRequest : ＢＧＭの再生開始に失敗しました。\n",
                    "CGStage4::FirstRequest : ＢＧＭの再生準備に失敗しました。\n"))
    return 0;
  return PlaceMainCamera(0.0f, 30.0f, -64.0f, 0.0f, 30.0f, -200.0f);
}

int CGStage4::OnStartStage() { return StartStageMusic("CGStage4::OnStartStage : ＢＧＭの再生開始に失敗しました。\n"); }

int CGStage4::Move(DWORD dwElapsed) {
  if (!DispatchEnemies("CGStage4::Move : 敵の出現処理に失敗しました。\n")) return 0;
  return CGStageCommon::Move(dwElapsed);
}

int CGStage4::IsAnyEnemyNamed(const char* const* ppszNames, int nNames) {
  CGFContCategory* pCategory = GetMoveCategory(CATEGORY_ENEMY);
  // Without a category nobody can be present, so the waiting steps count the fight as over.
  if (!pCategory) return 0;
  for (CGComponent* p = pCategory->GetHead(); p; p = p->GetNextInCategory())
    if (p->IsExist() != 0 && IsNamed(PropName(p), ppszNames, nNames)) return 1;
  return 0;
}

int CGStage4::ClearEnemiesExcept(const char* const* ppszNames, int nNames) {
  CGFContCategory* pCategory = GetMoveCategory(CATEGORY_ENEMY);
  if (!pCategory) return 0;
  // Enemies are only marked as gone, not deleted, so the link to the next one is still valid
  // during the walk.
  for (CGComponent* p = pCategory->GetHead(); p; p = p->GetNextInCategory())
    if (p->IsExist() != 0 && !IsNamed(PropName(p), ppszNames, nNames)) p->SetExist(0);
  return 1;
}

// Runs one sequence if nStep falls into its range. The counter is raised by MBOSS_STEPS in every
// call, even when nothing is done, so that the caller learns where the next sequence begins. Steps
// outside the range reach the default and change nothing. The result is 1 both for waiting and for
// advancing; 0 means failure.
int CGStage4::ExecEventMBoss(int nStep, int* pnCounter, int nThreshold, const char* pszAppear, float fX, float fY,
                             float fZ, int nWait, const char* pszMain, int nConversation) {
  const int nFirst = *pnCounter;
  *pnCounter += MBOSS_STEPS;
  const int bConv = GetConversationEvent();
  switch (nStep - nFirst) {
    case 0:
      if (!IsProgressReached(nThreshold)) return 1;
      // The cast guards against a missing or different ball. The first notice lets the ball leave
      // its step 4.
      if (CGCmpSt4BackBall* pBall = dynamic_cast<CGCmpSt4BackBall*>(GetBackBall())) pBall->NotifyMBoss();
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage4::ExecEvent : 敵出現禁止の処理中にエラーが発生しました。\n")) return 0;
      break;
    case 1: {
      // Here only, an appear property that is not registered fails the frame.
      CGPropManager* pManager = CGPropManager::GetInstance();
      if (!pManager || pManager->GetPropIndex(pszAppear) < 0) {
        WriteErrorLog("CGStage4::ExecEventMBoss : 指定された特性[%s]は存在しません。\n", pszAppear);
        return 0;
      }
      const float afPos[6] = {fX, fY, fZ, 0.0f, 0.0f, 0.0f};
      BuildEnemy(pszAppear, afPos, REMEMBER_MBOSS, "Stage4::ExecEvent : 中ボス出現に失敗しました。\n");
      break;
    }
    case 2:
      // With the 150 passed by the caller, the step holds for counts 0 to 149.
      if (GetEventFrame() < nWait) return 1;
      break;
    case 3:
      if (bConv) {
        // The third sequence passes 0 and begins at step 23. Its step 26 then advances twice, to
        // 28, since no scene would come to end step 27.
        if (nConversation == 1) {
          CGCmpSt4Conversation1::Start(this);
        } else if (nConversation == 2) {
          CGCmpSt4Conversation2::Start(this);
        } else {
          // No conversation to wait for: the wait step is skipped.
          NextEventStep();
        }
      }
      break;
    case 4:
      // With conversations on, the scene ends this step by calling NextEventStep. With them off it
      // passes at once.
      if (bConv) return 1;
      break;
    case 5:
      if (GetEventFrame() <= 120) return 1;
      break;
    case 6:
      ReplaceEnemy(REMEMBER_MBOSS, pszMain, "Stage4::ExecEvent : 中ボス(Main)出現に失敗しました。\n");
      break;
    case 7:
      // Any form from the list holds the step, whichever sequence is running. Other enemies do
      // not, which is why they are cleared below.
      if (IsAnyEnemyNamed(kMBossForms, Count(kMBossForms))) return 1;
      // Shots go first, then the remaining enemies are marked, and only then do counting and
      // dispatch start again, so the next wave is not caught by the clearing.
      DestroyMoveCategory(CATEGORY_ENESHOT);
      ClearEnemiesExcept(kMBossKept, Count(kMBossKept));
      SetProgressCounting(1);
      SetDispatch(1, nullptr);
      // The advance comes before the tick here, and the return avoids the second advance at the
      // end.
      NextEventStep();
      TickBackBall();
      return 1;
    default:
      return 1;
  }
  NextEventStep();
  return 1;
}

int CGStage4::ExecEvent(int nStep) {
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
      if (bConv && GetEventFrame() < 600) return 1;
      break;
    case 4:
      AppearJiki();
      break;
    case 6:
      // The ground leaves its loop as progress starts to count, so both set out from the same
      // step.
      if (CGCmpBackBall* pBall = GetBackBall()) pBall->LeaveGroundLoop();
      SetProgressCounting(1);
      break;
    case 31:
      if (!IsProgressReached(STAGE4_BOSS)) return 1;
      SetProgressCounting(0);
      if (!SetDispatch(0, "CGStage4::ExecEvent : 敵出現停止処理に失敗しました。\n")) return 0;
      break;
    case 32: {
      const float afPos[6] = {500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
      BuildEnemy("Volmar_Appear", afPos, REMEMBER_BOSS, "Stage4::ExecEvent : ボス出現に失敗しました。\n");
      break;
    }
    case 33:
      SwitchToBossMusic();
      break;
    case 34:
      // The age of the remembered boss is tested, so the frames spent in step 33 count toward the
      // 300 too.
      if (!IsRememberedOlderThan(REMEMBER_BOSS, 300)) return 1;
      break;
    case 35:
      ReplaceEnemy(REMEMBER_BOSS, "Volmar", "Stage4::ExecEvent : ボス(Main)出現に失敗しました。\n");
      break;
    case 36: {
      // The shots are cleared as the last form turns ten frames old. The scan ends before the
      // clearing, which deletes the dead of every category.
      int bLastFormReady = 0;
      if (CGFContCategory* pCategory = GetMoveCategory(CATEGORY_ENEMY))
        for (CGComponent* p = pCategory->GetHead(); p; p = p->GetNextInCategory())
          if (p->IsExist() != 0 && p->GetFrameCount() == kLastFormShotClearFrame && IsNamed(PropName(p), &kLastForm, 1))
            bLastFormReady = 1;
      if (bLastFormReady) DestroyMoveCategory(CATEGORY_ENESHOT);
      // The boss changes through several forms, so the step holds while any of them lives. The
      // shot clearing above happens without leaving the step.
      if (IsAnyEnemyNamed(kBossForms, Count(kBossForms))) return 1;
      DestroyMoveCategory(CATEGORY_ENESHOT);
      ClearEnemiesExcept(kBossKept, Count(kBossKept));
      SetProgressCounting(1);
      // Dispatch stays off after the boss; the mid-boss sequences switch it on again at this
      // point.
      SetDispatch(0, nullptr);
      TickBackBall();
      break;
    }
    case 37:
      if (GetEventFrame() <= 300) return 1;
      break;
    case 38:
      StartJikiExit();
      break;
    case 39:
      if (!IsJikiGone()) return 1;
      // Moves on to step 40 and then ticks the ball. Returning here keeps step 40, with its pause
      // before the result, from being skipped.
      NextEventStep();
      TickBackBall();
      return 1;
    case 40:
      if (GetEventFrame() <= 120) return 1;
      break;
    case 41:
      ShowStageResult();
      break;
    case 42:
      if (!IsResultShown()) return 1;
      break;
    case 43:
      if (!IsDecidePressed()) return 1;
      break;
    case 44:
      if (GetEventFrame() <= 60) return 1;
      break;
    case 45:
      SetNextStage(CGVorlet::STAGE_5);
      break;
    default: {
      // Steps 7 to 30: the three mid-boss sequences.
      int nCounter = 7;
      // Step 17 shows the path. The first call covers 7 to 14, does nothing and leaves the counter
      // at 15. As 17 is not below 15, the second call runs its own step 2 and sets the counter to
      // 23, so the third is not made. Steps above 45 pass through all three without effect.
      int nResult = ExecEventMBoss(nStep, &nCounter, STAGE4_MBOSS1, "Boss_Appear", 550.0f, 0.0f, 0.0f, 150, "Boss", 1);
      if (!nResult) return 0;
      if (nStep < nCounter) return 1;
      nResult = ExecEventMBoss(nStep, &nCounter, STAGE4_MBOSS2, "Volmar2_Appear", 550.0f, 0.0f, 0.0f, 150,
                               "MBossVolmar", 2);
      if (!nResult) return 0;
      if (nStep < nCounter) return 1;
      nResult = ExecEventMBoss(nStep, &nCounter, STAGE4_MBOSS3, "Boss2_Appear", 550.0f, 0.0f, 0.0f, 150, "Boss2", 0);
      if (!nResult) return 0;
      return 1;
    }
  }
  NextEventStep();
  return 1;
}

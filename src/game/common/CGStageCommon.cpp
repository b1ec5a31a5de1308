/*
 * Carries a screen from loading into its frame loop. Initialize releases what was there, reads the
 * two common lists and requests the lasting components. Move then runs the script, the movement,
 * the hit passes, the frame counts, the replacement of a lost ship and the screen mask, in that
 * order. m_pJiki, m_pMotionBlur and m_pMask are non-owning pointers to components the stage holds,
 * and the hit passes of the ship are skipped while m_pJiki is null. Pausing and continuing have no
 * state machine of their own: m_bPause and the mask's mode and alpha together hold that state.
 */
#include "game/common/CGStageCommon.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/overlays/CGCmpScoreBoard.h"
#include "game/overlays/CGCmpStatusPanel.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"

namespace {

const char* const kStageCommonFile = "Resource/Common/StageCommon.cfg";
const char* const kJikiFile = "Resource/Common/KoruneCommon.cfg";

// The pause button of the logical buttons.
constexpr int kPauseButton = 3;

// A new component, initialised; null when it cannot be made.
template <class T>
T* MakeComponent() {
  T* pComponent = new (std::nothrow) T();
  if (pComponent && !pComponent->Initialize()) {
    delete pComponent;
    return nullptr;
  }
  return pComponent;
}

// The stage owns a component once requested; before that the caller does.
template <class T>
int RequestOrDelete(CGStage* pStage, int nCategory, T* pComponent) {
  // Null counts as a failed request, so a MakeComponent result can be passed in unchecked. After a
  // 0 the component is already deleted and the caller must drop its pointer.
  if (!pComponent) return 0;
  if (!pStage->Request(nCategory, pComponent)) {
    delete pComponent;
    return 0;
  }
  return 1;
}

// Stops both players before either gives up its sounds. Each singleton may be absent, so a release
// before the media exist does no harm.
void StopMedia() {
  CDShowControl* pShow = CDShowControl::GetInstance();
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  if (pShow) pShow->StopAll();
  if (pWaves) pWaves->StopAll();
  if (pShow) pShow->ReleaseAll();
  if (pWaves) pWaves->Clear();
}

// A result stored by the last stage's end that the next screen opens on. The clear bonus is never
// 0 in a stored result, and the title clears the result for each new game.
int IsStageResultPending() { return g_anStageResult[0] != 0 ? 1 : 0; }

// Reads a common list as both kinds of list and keeps the indexes of its names.
int ReadCommonList(const char* pszFileName, CGCommonResource::EList list) {
  // Both readers are locals, so Fill has to take the indexes out of their name tables before this
  // function returns. The base directory is set ahead of ReadFile and Exec, and the first step
  // that fails ends the read with 0.
  CGDGConfig graphics;
  const CGSystemConfig* pSystem = CGSystemConfig::GetInstance();
  if (!graphics.Initialize()) return 0;
  if (pSystem && !graphics.SetBaseDirectory(pSystem->GetPath())) return 0;
  if (!graphics.ReadFile(pszFileName) || !graphics.Exec()) return 0;
  CGAVConfig media;
  if (!media.Initialize() || !media.ReadFile(pszFileName) || !media.Exec()) return 0;
  return CGCommonResource::Fill(list, &graphics, &media);
}

}  // namespace

CGStageCommon::CGStageCommon()
    : m_pJiki(nullptr),
      m_pMotionBlur(nullptr),
      m_pMask(nullptr),
      m_nItemCount(0),
      m_bNoMiss(1),
      m_bConversationEvent(1) {}

CGStageCommon::~CGStageCommon() { CGStageCommon::Release(); }

// Puts the fields back to their starting values and nothing more: media, common indexes and
// requested components stay as they are, unlike in Release.
int CGStageCommon::ResetMembers() {
  m_pJiki = nullptr;
  m_pMotionBlur = nullptr;
  m_pMask = nullptr;
  m_nItemCount = 0;
  m_bNoMiss = 1;
  m_bConversationEvent = 1;
  return 1;
}

int CGStageCommon::Initialize() {
  WriteDetailLog("CGStageCommon::Initialize : Initializing StageCommon.\n");
  // The fixed seed starts each screen on the same random sequence.
  SRand(123456);
  // Release is virtual, so a derived screen's own Release runs here too and anything set on the
  // object before Initialize is lost. It also clears the common indexes, which is why the lists
  // are read after it.
  if (!Release() || !CGStage::Initialize()) return 0;
  m_pJiki = nullptr;
  m_pMotionBlur = nullptr;
  m_bNoMiss = 1;
  m_nItemCount = 0;
  m_bConversationEvent = 1;
  if (!ReadCommonResource(kStageCommonFile) || !ReadJikiResource(kJikiFile) || !FirstRequest()) return 0;
  // Runs last, after the slow reading, so that buttons pressed while loading do not act on the
  // first frame.
  g_DIControl.Update();
  g_DIControl.ClearState();
  g_DIControl.ResetTrigger();
  return 1;
}

int CGStageCommon::Release() {
  // Media stop before CGStage::Release takes the components down.
  StopMedia();
  m_bNoMiss = 1;
  m_bConversationEvent = 1;
  m_pJiki = nullptr;
  m_pMotionBlur = nullptr;
  m_pMask = nullptr;
  m_nItemCount = 0;
  // The indexes belong to the screen whose lists made them.
  CGCommonResource::Clear();
  return CGStage::Release();
}

int CGStageCommon::ReadCommonResource(const char* pszFileName) {
  return ReadCommonList(pszFileName, CGCommonResource::LIST_STAGE_COMMON);
}

int CGStageCommon::ReadJikiResource(const char* pszFileName) {
  return ReadCommonList(pszFileName, CGCommonResource::LIST_JIKI);
}

int CGStageCommon::FirstRequest() {
  // Order matters in two ways here. A component is configured before its request where the request
  // could already use the settings, and a member pointer is set only after the request has
  // succeeded, so it never refers to a component that RequestOrDelete has deleted.
  CGCmpMotionBlur* pBlur = MakeComponent<CGCmpMotionBlur>();
  if (!pBlur) return 0;
  pBlur->SetRenderTargets(CGCommonResource::Get(CGCommonResource::RT_BLUR_BUFFER1),
                          CGCommonResource::Get(CGCommonResource::RT_BLUR_BUFFER2));
  if (!RequestOrDelete(this, CATEGORY_EFFECT, pBlur)) return 0;
  pBlur->Stop();
  m_pMotionBlur = pBlur;

  CGCmpCamera* pCamera = MakeComponent<CGCmpCamera>();
  if (!pCamera) return 0;
  const CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  pCamera->SetUp(0.0f, 1.0f, 0.0f);
  pCamera->SetPers(45.0f, pScreenMode ? pScreenMode->GetViewAspect() : 1.0f, 1.0f, 10000.0f);
  if (!RequestOrDelete(this, CATEGORY_CAMERA, pCamera)) return 0;

  if (!RequestOrDelete(this, CATEGORY_EFFECT, MakeComponent<CGCmpScoreBoard>())) return 0;

  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  // Code 1 is the one character that AppearJiki can build, so any other code ends the set-up here
  // instead of at the first ship.
  if (!pStatus || pStatus->GetCharacterCode() != 1) {
    WriteErrorLog("CGStageCommon::FirstRequest : 不正な主人公キャラクタコードが指定されました。\n");
    return 0;
  }
  if (!RequestOrDelete(this, CATEGORY_EFFECT, MakeComponent<CGCmpStatusPanel>())) return 0;

  CGCmpBlackMask* pMask = MakeComponent<CGCmpBlackMask>();
  if (!RequestOrDelete(this, CATEGORY_FRAME, pMask)) return 0;
  // pMask cannot be null here, because RequestOrDelete returns 0 for null. The mask starts opaque
  // at 255 and fades out, so the screen is uncovered gradually; the mode depends on whether a
  // result from the last stage is still to be shown.
  pMask->SetMode(IsStageResultPending() ? CGCmpBlackMask::MODE_RESULT : CGCmpBlackMask::MODE_FADE);
  if (!pMask->SetAlpha(255)) {
    WriteErrorLog("CGStageCommon::FirstRequest : マスクのα値設定に失敗しました。\n");
    return 0;
  }
  if (!pMask->FadeOut(1)) {
    WriteErrorLog("CGStageCommon::FirstRequest : フェードアウト開始に失敗しました。\n");
    return 0;
  }
  m_pMask = pMask;
  return 1;
}

int CGStageCommon::Move(DWORD dwElapsed) {
  // The pause state is taken once at the start, so a pause set by the script or by a component
  // during this frame does not cut off the hit passes. The frame counts further down read m_bPause
  // afresh and stop at once.
  const int bPaused = m_bPause;
  if (!bPaused && !ExecEvent(m_nEventStep)) {
    WriteErrorLog("CGStageCommon::Move : Eventの実行に失敗しました。\n");
    return 0;
  }
  if (!MoveComponents(dwElapsed)) return 0;
  if (!bPaused) {
    // The grids are emptied before enemies and enemy shots are entered again at their new places;
    // otherwise the passes would still find last frame's entries. HitCheck comes last because it
    // reads both grids.
    if (!ClearHitGrids() || !RegistHitGrid(CATEGORY_ENEMY) || !RegistHitGrid(CATEGORY_ENESHOT) || !HitCheck())
      return 0;
  }
  if (!EvaluateMoveResults()) return 0;
  if (!m_bPause) {
    CountProgressFrame();
    CountEventFrame();
  }
  if (m_pJiki && !m_pJiki->IsExist() && !OnJikiLost()) {
    WriteErrorLog("CGStageCommon::HitCheck : 自機消滅時の処理に失敗しました。\n");
    return 0;
  }
  if (!m_pMask) return 1;
  CGCmpBlackMask* pMask = m_pMask;
  // A pause ends when its mask has faded back to 0, not when the button is pressed. This stands
  // before the button test, so a press in the same frame can open a new pause.
  if (pMask->GetMode() == CGCmpBlackMask::MODE_PAUSE && pMask->GetAlpha() == 0) SetPause(0);
  // The continue question opened this frame takes no pause: it would hide the question.
  if (g_DIControl.IsTrigger(kPauseButton) && pMask->GetMode() != CGCmpBlackMask::MODE_CONTINUE) {
    // A pause opens only over a fully clear mask, so a press during the opening fade does nothing.
    // In pause mode with some alpha, even halfway through fading in, the press starts the fade-out
    // instead.
    if (pMask->GetAlpha() == 0) {
      SetPause(1);
      pMask->SetMode(CGCmpBlackMask::MODE_PAUSE);
      pMask->SetAlpha(0);
      pMask->FadeIn(6);
    } else if (pMask->GetMode() == CGCmpBlackMask::MODE_PAUSE) {
      pMask->SetMode(CGCmpBlackMask::MODE_PAUSE);
      pMask->FadeOut(6);
    }
  }
  const int nMode = pMask->GetMode();
  if (nMode == CGCmpBlackMask::MODE_CONTINUE || nMode == CGCmpBlackMask::MODE_PAUSE) {
    // In these two modes a fully covered screen means the player gave up, and the title is set as
    // the next stage.
    if (pMask->IsCovered() == 1) m_nNextStage = CGVorlet::STAGE_TITLE;
    // Alpha 0 alone is not enough: a pause or a continue question opened this frame also starts at
    // 0. Only a finished fade at 0 lifts the pause and switches the mask off, and for the continue
    // question this is the way back into play.
    if (pMask->GetAlpha() == 0 && pMask->IsFadeDone() == 1) {
      SetPause(0);
      pMask->SetMode(CGCmpBlackMask::MODE_OFF);
    }
  }
  return 1;
}

CGComponent* CGStageCommon::GetJiki(int n) {
  if (n == 0) return m_pJiki;
  return CGStage::GetJiki(n);
}

CGCmpEnemy* CGStageCommon::NewEnemy() { return new (std::nothrow) CGCmpEnemyCommon(); }

int CGStageCommon::AppearJiki() {
  // The old ship is only marked as gone and forgotten, not deleted, since the stage owns it.
  if (m_pJiki) m_pJiki->SetExist(0);
  m_pJiki = nullptr;
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  // A wrong character code and a failed build both give null, so they share the error path below.
  CGCmpJikiKorune* pJiki = pStatus && pStatus->GetCharacterCode() == 1 ? MakeComponent<CGCmpJikiKorune>() : nullptr;
  if (pJiki) {
    // The ship flies in from the left over 60 frames, rolled toward the player.
    const float afStartVel[6] = {80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const float afTarget[6] = {-120.0f, 0.0f, 0.0f, -1.2f, 0.0f, 0.0f};
    const float afEndVel[6] = {};
    pJiki->SetFrameInCondition(60, afStartVel, afTarget, afEndVel);
    pJiki->SetState(0);
    // RequestOrDelete has already deleted the ship on failure; clearing the pointer keeps it out
    // of m_pJiki.
    if (!RequestOrDelete(this, CATEGORY_JIKI, pJiki)) pJiki = nullptr;
  }
  if (!pJiki) {
    WriteErrorLog("CGStageCommon::AppearJiki : 自機キャラの構築に失敗しました。\n");
    return 0;
  }
  m_pJiki = pJiki;
  return 1;
}

int CGStageCommon::RemoveJiki() {
  if (m_pJiki) m_pJiki->SetExist(0);
  m_pJiki = nullptr;
  return 1;
}

int CGStageCommon::SetNoMiss(int bFlag) {
  m_bNoMiss = bFlag;
  return 1;
}

int CGStageCommon::IsNoMiss() { return m_bNoMiss; }

int CGStageCommon::AddItemCount() {
  m_nItemCount++;
  return 1;
}

int CGStageCommon::SetItemCount(int n) {
  m_nItemCount = n;
  return 1;
}

int CGStageCommon::GetItemCount() { return m_nItemCount; }

int CGStageCommon::StartMotionBlur(int nStrength) {
  if (!m_pMotionBlur || !m_pMotionBlur->Start(nStrength)) {
    WriteErrorLog("CGStageCommon::StartMotionBlur : モーションブローを開始できませんでした。\n");
    return 0;
  }
  return 1;
}

int CGStageCommon::StopMotionBlur() {
  if (!m_pMotionBlur || !m_pMotionBlur->Stop()) {
    WriteErrorLog("CGStageCommon::StopMotionBlur : モーションブローの停止に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGStageCommon::SetMotionBlur(int nTarget, int nStep, int bStopAtZero) {
  // A missing blur is accepted here, whereas StartMotionBlur and StopMotionBlur report it as a
  // failure.
  if (m_pMotionBlur) m_pMotionBlur->SetTargetStrength(nTarget, nStep, bStopAtZero);
  return 1;
}

int CGStageCommon::HitCheck() {
  // The passes run in a fixed order: ship's shots on enemies, the ship on enemy shots and enemies,
  // bombs on enemies and then on shots, the ship on items, and last the weapons. Move must have
  // filled both grids for this frame first.
  if (!CGStage::HitCheck(GetMoveCategory(CATEGORY_JIKISHOT), GetEnemyGrid())) {
    WriteErrorLog("CGStageCommon::HitCheck : 自機弾 vs 敵の当たり判定処理に失敗しました。\n");
    return 0;
  }
  if (m_pJiki && (!ExecuteHitCheck(m_pJiki, GetEneShotGrid()) || !ExecuteHitCheck(m_pJiki, GetEnemyGrid()))) {
    WriteErrorLog("CGStageCommon::HitCheck : 自機 vs 敵弾の当たり判定処理に失敗しました。\n");
    return 0;
  }
  if (!CGStage::HitCheck(GetMoveCategory(CATEGORY_BOMB), GetEnemyGrid())) {
    WriteErrorLog("CGStageCommon::HitCheck : ボム vs 敵の当たり判定処理に失敗しました。\n");
    return 0;
  }
  if (!CGStage::HitCheck(GetMoveCategory(CATEGORY_BOMB), GetEneShotGrid())) {
    WriteErrorLog("CGStageCommon::HitCheck : ボム vs 敵弾の当たり判定処理に失敗しました。\n");
    return 0;
  }
  if (m_pJiki) {
    CGHitAreaModel box;
    // Items are tested against a box of their own around the ship, 30 units along each side, and
    // by category, because Move enters no items into a grid.
    box.SetBox(-15.0f, -15.0f, -15.0f, 15.0f, 15.0f, 15.0f);
    if (!ExecuteHitCheck(m_pJiki, &box, CATEGORY_ITEM)) {
      WriteErrorLog("CGStageCommon::HitCheck : 自機 対 アイテムの当たり判定処理に失敗しました。\n");
      return 0;
    }
  }
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (m_pJiki && pStatus && pStatus->GetCharacterCode() == 1) {
    // A failing weapon pass does not fail the frame.
    HitCheckBlade();
    HitCheckLaser();
  }
  return 1;
}

// Damages every live, unmarked target the model at the ship's coordinate touches once, with a
// Damage record of the power; the marks keep a target listed in several cells to one hit.
int CGStageCommon::HitCheckWeapon(const CGHitAreaModel* pModel, int nPower, const char* pszVsShots,
                                  const char* pszVsEnemies) {
  DArray<CGComponent*> targets(1024);
  // Shots and enemies are gathered into the same list, so one loop deals with both.
  if (!GetHittingComponentsOfModel(pModel, m_pJiki->GetCoordinate(), GetEneShotGrid(), &targets)) {
    WriteErrorLog("%s", pszVsShots);
    return 0;
  }
  if (!GetHittingComponentsOfModel(pModel, m_pJiki->GetCoordinate(), GetEnemyGrid(), &targets)) {
    WriteErrorLog("%s", pszVsEnemies);
    return 0;
  }
  for (int i = 0; i < targets.GetCount(); i++) {
    CGComponent* pTarget = targets.GetAt(i);
    if (!pTarget || pTarget->IsExist() != 1 || pTarget->GetHitCheckMark() != 0) continue;
    CGComSetList damage(1);
    CGComSet* pDamage = CreateComSet_Damage(nPower);
    // AddOwned takes the record over when it succeeds; with a negative result it is still ours and
    // is deleted here. Targets already handled keep their damage when the loop ends early.
    if (!pDamage || damage.AddOwned(pDamage) < 0) {
      delete pDamage;
      WriteErrorLog("CGStageCommon::HitCheck : 当たり判定処理に失敗しました。\n");
      return 0;
    }
    if (!pTarget->DoEffect(&damage)) {
      WriteErrorLog("CGStageCommon::HitCheck : 当たり判定処理に失敗しました。\n");
      return 0;
    }
    pTarget->SetHitCheckMark(1);
  }
  return 1;
}

int CGStageCommon::HitCheckBlade() {
  // Returning 1 means there was nothing to test. The blade hits only while it is swinging and its
  // stroke is not yet over.
  if (!m_pJiki || m_pJiki->IsExist() != 1 || m_pJiki->IsBladeSwinging() != 1 || m_pJiki->IsBladeStrokeOver() == 1)
    return 1;
  return HitCheckWeapon(m_pJiki->GetBladeHitArea(), BLADE_POWER,
                        "CGStageCommon::HitCheck : ブレード vs 敵弾の当たり判定処理に失敗しました。\n",
                        "CGStageCommon::HitCheck : ブレード vs 敵の当たり判定処理に失敗しました。\n");
}

int CGStageCommon::HitCheckLaser() {
  if (!m_pJiki || m_pJiki->IsLaserActive() == 0) return 1;
  return HitCheckWeapon(m_pJiki->GetLaserHitArea(), LASER_POWER,
                        "CGStageCommon::HitCheck : レーザー vs 敵弾の当たり判定処理に失敗しました。\n",
                        "CGStageCommon::HitCheck : レーザー vs 敵の当たり判定処理に失敗しました。\n");
}

int CGStageCommon::OnJikiLost() {
  RemoveJiki();
  AppearJiki();
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStatus) return 0;
  // The count is read before the deduction. With 1 ship left, a loss takes it to 0 and play goes
  // on; the loss that finds 0 opens the continue question. The new ship is built before that, so
  // it is already there when the player continues.
  const int nLeftBefore = pStatus->GetJikiLeft();
  if (!INFINITE_JIKI_LEFT) pStatus->AddJikiLeft(-1);
  if (nLeftBefore == 0 && m_pMask) {
    SetPause(1);
    m_pMask->SetMode(CGCmpBlackMask::MODE_CONTINUE);
    m_pMask->SetAlpha(0);
    m_pMask->FadeIn(6);
  }
  return 1;
}

int CGStageCommon::SetConversationEvent(int bFlag) {
  m_bConversationEvent = bFlag;
  return 1;
}

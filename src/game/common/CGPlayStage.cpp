/*
 * Provides the shared steps from which a play stage is put together: loading its files, running
 * its music and enemies, and closing it with the ship's exit and the result screen. ReadStageFiles
 * chains the loaders and stops at the first failure; the later steps work on the music indexes,
 * dispatcher and chip maps it left behind. In most steps 0 means failure or keep waiting, and a
 * missing optional object answers 1 so that the script is not held up. The music indexes use -1
 * for no track, and enemies and the back ball are only borrowed.
 */
#include "game/common/CGPlayStage.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "framework/components/CGCmpBackBall.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/data/CGPropManager.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCmpStageCamera.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/common/CGCommonResource.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/overlays/CGCmpStageCaption.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CGChipMapReader.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"
#include "platform/Win32.h"

namespace {

// The music's pre-roll: a rest before the first request, then polls until it stands paused.
constexpr DWORD kPreRollRest = 300;
// With the rest below this bounds the wait at about 100 * 4 = 400 ms, on top of the 300 ms rest
// before the first request.
constexpr int kPausePolls = 100;
constexpr DWORD kPausePollRest = 4;

// The sprite names of the talk scenes' faces.
const char* FaceName(int nFace) {
  switch (nFace) {
    case CGCmpTalkScene::FACE_KORUNE: return "FaceKorune";
    case CGCmpTalkScene::FACE_TELIRA: return "FaceTelira";
    case CGCmpTalkScene::FACE_TELIRA_R: return "FaceTeliraR";
    case CGCmpTalkScene::FACE_OTOKO: return "FaceOtoko";
    default: return nullptr;
  }
}

}  // namespace

// Both indexes start at -1 because 0 can be a real medium; the music steps skip a track only on
// -1.
CGPlayStage::CGPlayStage() : m_nBGMIndex(-1), m_nBossBGMIndex(-1), m_pBackBall(nullptr) {}

// The components go while the chip maps the back ball draws are still there.
CGPlayStage::~CGPlayStage() { CGPlayStage::Release(); }

// The borrowed pointers are dropped before the base class releases its part, so none of them
// outlives what it points to.
int CGPlayStage::Release() {
  m_nBGMIndex = -1;
  m_nBossBGMIndex = -1;
  m_Dispatcher.Initialize();
  for (CGEnemyHandle& handle : m_aRemembered) handle.Reset();
  m_pBackBall = nullptr;
  return CGStageCommon::Release();
}

int CGPlayStage::ResetMembers() {
  m_nBGMIndex = -1;
  m_nBossBGMIndex = -1;
  m_Dispatcher.Initialize();
  for (CGEnemyHandle& handle : m_aRemembered) handle.Reset();
  m_pBackBall = nullptr;
  return 1;
}

CGComponent* CGPlayStage::BuildEmbeddedComponent(CGProp* /*pProp*/) { return nullptr; }

int CGPlayStage::RemoveDeadComponents() {
  // The base pass must run first: a sweep before it would miss the enemies deleted in this very
  // pass and leave their addresses in the handles.
  const int nResult = CGStageCommon::RemoveDeadComponents();
  for (CGEnemyHandle& handle : m_aRemembered) handle.Sweep(this);
  return nResult;
}

// Null when camera 0 is absent or is not a CGCmpCamera, so callers have to test the result.
CGCmpCamera* CGPlayStage::GetMainCamera() { return dynamic_cast<CGCmpCamera*>(GetCamera(0)); }

CGCmpCamera* CGPlayStage::GetSubCamera() { return dynamic_cast<CGCmpCamera*>(GetCamera(1)); }

CGCmpBackBall* CGPlayStage::GetBackBall() { return m_pBackBall; }

// Both readers go through the same file, graphics first. A failure in the media part returns 0
// with the graphics part already carried out.
int CGPlayStage::ReadLists(const char* pszFileName, CGDGConfig* pGraphics, CGAVConfig* pMedia) {
  if (!pGraphics || !pMedia) return 0;
  const CGSystemConfig* pSystem = CGSystemConfig::GetInstance();
  if (!pGraphics->Initialize()) return 0;
  if (pSystem && !pGraphics->SetBaseDirectory(pSystem->GetPath())) return 0;
  if (!pGraphics->ReadFile(pszFileName) || !pGraphics->Exec()) return 0;
  if (!pMedia->Initialize() || !pMedia->ReadFile(pszFileName) || !pMedia->Exec()) return 0;
  return 1;
}

// Chip map i goes into slot i, so a count above CHIP_MAP_COUNT fails at the first slot that does
// not exist. A null pszEnemyMap means the stage has no map and is not an error.
int CGPlayStage::ReadStageFiles(const char* pszResourceFile, const char* pszPropFile, const char* pszPropFailure,
                                const char* pszEnemyMap, const char* const* ppszChipMaps, int nChipMaps,
                                CGDGConfig* pGraphics, CGAVConfig* pMedia) {
  if (!ReadLists(pszResourceFile, pGraphics, pMedia)) return 0;
  if (!ReadMusic(pMedia)) return 0;
  if (!ReadPropData(pszPropFile)) {
    WriteErrorLog("%s", pszPropFailure);
    return 0;
  }
  if (pszEnemyMap && !ReadEnemyMap(pszEnemyMap)) return 0;
  for (int i = 0; i < nChipMaps; i++)
    if (!LoadChipMap(i, ppszChipMaps[i])) return 0;
  return 1;
}

// The two readers are local and end with this call; what lasts is the sprite number of each
// requested face, stored in the talk scene's static table. An unknown face number is skipped.
int CGPlayStage::ReadJikiLists(const char* pszFileName, const int* pnFaces, int nFaces) {
  CGDGConfig graphics;
  CGAVConfig media;
  if (!ReadLists(pszFileName, &graphics, &media)) return 0;
  for (int i = 0; i < nFaces; i++) {
    const char* pszName = FaceName(pnFaces[i]);
    if (pszName) CGCmpTalkScene::SetFaceSprite(pnFaces[i], LookUp(graphics.GetSpriteTable(), pszName));
  }
  return 1;
}

int CGPlayStage::ReadMusic(CGAVConfig* pMedia) {
  if (!pMedia) return 0;
  // A name the list lacks keeps -1, so no call ever plays some other medium in its place.
  CGStringHash<int>& audio = pMedia->GetAudioMap();
  m_nBGMIndex = audio.IsExist("BGM") ? audio.Get("BGM") : -1;
  m_nBossBGMIndex = audio.IsExist("BOSS") ? audio.Get("BOSS") : -1;
  return 1;
}

int CGPlayStage::ReadEnemyMap(const char* pszFileName) {
  if (!m_Dispatcher.SetStage(this)) return 0;
  return m_Dispatcher.ReadData(pszFileName);
}

// The reader writes straight into the stage's own map, which is reset beforehand so that nothing
// of an earlier map mixes in.
int CGPlayStage::LoadChipMap(int n, const char* pszFileName) {
  CGChipMap* pMap = GetChipMap(n);
  if (!pMap) return 0;
  pMap->Reset();
  CGChipMapReader reader;
  if (!reader.Initialize() || !reader.ReadFile(pszFileName) || !reader.SetChipMap(pMap) || !reader.Exec()) return 0;
  if (!pMap->SetData(0)) return 0;
  // Moves the cursor once for each displayed line. A refused move ends the loop early but the load
  // still counts as successful.
  for (int i = 0; i < pMap->GetDispLineCount(); i++)
    if (!pMap->MoveCursor()) break;
  return 1;
}

// Answers 0 for a missing name, unlike ReadMusic, which keeps -1.
int CGPlayStage::LookUp(CGStringHash<int>& table, const char* pszName) {
  return table.IsExist(pszName) ? table.Get(pszName) : 0;
}

// Kept as a plain pointer: RemoveDeadComponents does not sweep it as it does the remembered
// enemies, so the ball must stay alive for as long as it is set here.
int CGPlayStage::SetBackBall(CGCmpBackBall* pBackBall) {
  m_pBackBall = pBackBall;
  return 1;
}

int CGPlayStage::RequestStageCamera() {
  CGCmpStageCamera* pCamera = new (std::nothrow) CGCmpStageCamera();
  if (!pCamera) return 0;
  const CGScreenMode* pMode = CGScreenMode::GetInstance();
  // The chain stops at the first failing call, and Request stands last so that only a fully set up
  // camera enters the stage. Until Request succeeds the camera belongs to this method, which
  // deletes it on failure.
  if (!pCamera->Initialize() || !pCamera->SetPos(0.0f, 15.0f, 640.0f) || !pCamera->SetTarget(0.0f, 0.0f, 0.0f) ||
      !pCamera->SetUp(0.0f, 1.0f, 0.0f) ||
      !pCamera->SetPers(45.0f, pMode ? pMode->GetViewAspect() : 1.0f, 1.0f, 10000.0f) ||
      !Request(CATEGORY_CAMERA, pCamera)) {
    delete pCamera;
    return 0;
  }
  return 1;
}

int CGPlayStage::PlaceMainCamera(float fX, float fY, float fZ, float fTargetX, float fTargetY, float fTargetZ) {
  CGCmpCamera* pCamera = GetMainCamera();
  if (!pCamera) return 0;
  if (!pCamera->SetPos(fX, fY, fZ)) return 0;
  return pCamera->SetTarget(fTargetX, fTargetY, fTargetZ);
}

// Starts the stage music and pauses it at once, ahead of the Play in StartStageMusic. ReadMusic
// must have run before, or the index is still -1 and only the rest takes place.
int CGPlayStage::PreRollMusic(const char* pszPlayFailure, const char* pszPauseFailure) {
  Sleep(kPreRollRest);
  if (m_nBGMIndex == -1) return 1;
  CDShowControl* pShow = CDShowControl::GetInstance();
  if (!pShow || !pShow->Play(m_nBGMIndex)) {
    WriteErrorLog("%s", pszPlayFailure);
    return 0;
  }
  if (!pShow->Pause(m_nBGMIndex)) {
    WriteErrorLog("%s", pszPauseFailure);
    return 0;
  }
  // Running out of polls is not a failure; the stage goes on even if the pause was never
  // confirmed.
  for (int i = 0; i < kPausePolls; i++) {
    if (pShow->IsPause(m_nBGMIndex) == 1) break;
    Sleep(kPausePollRest);
  }
  return 1;
}

int CGPlayStage::StartStageMusic(const char* pszFailure) {
  // Comes before the music tests, so progress counting is switched off even in a stage without
  // music or when Play fails.
  SetProgressCounting(0);
  if (m_nBGMIndex == -1 || !BGM_SWITCH) return 1;
  CDShowControl* pShow = CDShowControl::GetInstance();
  if (!pShow || !pShow->Play(m_nBGMIndex)) {
    WriteErrorLog("%s", pszFailure);
    return 0;
  }
  return 1;
}

// The two tracks are tested apart: with no boss track the stage music still stops and silence
// follows. A failed Play is ignored and the step answers 1.
int CGPlayStage::SwitchToBossMusic() {
  if (!BGM_SWITCH) return 1;
  CDShowControl* pShow = CDShowControl::GetInstance();
  if (!pShow) return 1;
  if (m_nBGMIndex != -1) pShow->Stop(m_nBGMIndex);
  if (m_nBossBGMIndex != -1) pShow->Play(m_nBossBGMIndex);
  return 1;
}

int CGPlayStage::DispatchEnemies(const char* pszFailure) {
  if (!m_Dispatcher.RequestEnemy(GetProgressFrame())) {
    WriteErrorLog("%s", pszFailure);
    return 0;
  }
  return 1;
}

// A null pszFailure keeps the failure out of the log; the answer is 0 all the same.
int CGPlayStage::SetDispatch(int bEnable, const char* pszFailure) {
  if (!m_Dispatcher.SetEnable(bEnable)) {
    if (pszFailure) WriteErrorLog("%s", pszFailure);
    return 0;
  }
  return 1;
}

int CGPlayStage::IsProgressReached(int nThreshold) { return GetProgressFrame() >= nThreshold ? 1 : 0; }

// A category the stage does not have answers 0, so a script waiting for it to empty does not go
// on.
int CGPlayStage::IsCategoryClear(int n) {
  CGFContCategory* pCategory = GetMoveCategory(n);
  return pCategory && pCategory->GetCount() == 0 ? 1 : 0;
}

int CGPlayStage::TickBackBall() {
  if (!m_pBackBall) return 1;
  return m_pBackBall->CountFrame();
}

int CGPlayStage::RequestCaption() {
  CGCmpStageCaption* pCaption = new (std::nothrow) CGCmpStageCaption();
  if (!pCaption) return 0;
  if (!pCaption->Initialize() || !Request(CATEGORY_EFFECT, pCaption)) {
    delete pCaption;
    return 0;
  }
  return 1;
}

// Answers 1 even when the enemy cannot be built, so one bad prop does not stop the script; the
// failure shows in the log and in an empty slot. pfPos must hold six values, and a slot outside
// the range, such as -1, builds the enemy without remembering it.
int CGPlayStage::BuildEnemy(const char* pszProp, const float* pfPos, int nSlot, const char* pszFailure) {
  const int bRemember = nSlot >= 0 && nSlot < REMEMBER_COUNT;
  // Emptied before the attempt, so after a failure the slot does not still answer the previous
  // enemy.
  if (bRemember) m_aRemembered[nSlot].Reset();
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGProp* pProp = pManager ? pManager->GetProp(pszProp) : nullptr;
  CGCmpEnemy* pEnemy = pProp ? ConfigureEnemy(pProp, 0) : nullptr;
  if (!pEnemy) {
    WriteErrorLog("%s", pszFailure);
    return 1;
  }
  if (!pEnemy->SetPos(pfPos[0], pfPos[1], pfPos[2], pfPos[3], pfPos[4], pfPos[5]) || !Request(CATEGORY_ENEMY, pEnemy)) {
    delete pEnemy;
    WriteErrorLog("%s", pszFailure);
    return 1;
  }
  // Set only after Request succeeded, since on the failing path the enemy is deleted and its
  // address must not be kept.
  if (bRemember) m_aRemembered[nSlot].Set(pEnemy, CATEGORY_ENEMY);
  return 1;
}

// The new enemy takes over all six position values and the slot of the old one. If the old one is
// already gone nothing is built, so an enemy that was shot down does not come back in its next
// form.
int CGPlayStage::ReplaceEnemy(int nSlot, const char* pszProp, const char* pszFailure) {
  CGComponent* pOld = GetRemembered(nSlot);
  if (!pOld) {
    if (nSlot >= 0 && nSlot < REMEMBER_COUNT) m_aRemembered[nSlot].Reset();
    return 1;
  }
  float afPos[6];
  for (int i = 0; i < 6; i++) afPos[i] = pOld->GetPos(i);
  pOld->SetExist(0);
  return BuildEnemy(pszProp, afPos, nSlot, pszFailure);
}

CGComponent* CGPlayStage::GetRemembered(int nSlot) {
  if (nSlot < 0 || nSlot >= REMEMBER_COUNT) return nullptr;
  return m_aRemembered[nSlot].Get(this);
}

// A lost enemy counts as old enough, which keeps a script from waiting for it forever. The limit
// itself is not enough: with nFrames 60, a count of 60 answers 0 and 61 answers 1.
int CGPlayStage::IsRememberedOlderThan(int nSlot, int nFrames) {
  CGComponent* pEnemy = GetRemembered(nSlot);
  return !pEnemy || pEnemy->GetFrameCount() > nFrames ? 1 : 0;
}

int CGPlayStage::StartJikiExit() {
  CGCmpJikiKorune* pJiki = GetOwnJiki();
  if (!pJiki) return 1;
  // As the stage has always done: a ship going down is turned to leave as well, and so it is
  // never lost and costs no life.
  pJiki->StopMove();
  pJiki->SetState(2);
  return 1;
}

// A missing or dead ship counts as gone, so the stage can end without one. A living ship must be
// strictly beyond the view's width plus the margin.
int CGPlayStage::IsJikiGone() {
  CGCmpJikiKorune* pJiki = GetOwnJiki();
  if (!pJiki || pJiki->IsExist() != 1) return 1;
  return pJiki->GetPos(0) > static_cast<float>(VIEW_WIDTH + JIKI_EXIT_MARGIN) ? 1 : 0;
}

// The bonus is added even when there is no mask. The mask gets the same two values before its fade
// begins, so the result it holds matches the bonus.
int CGPlayStage::ShowStageResult() {
  if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->AddStageClearBonus(IsNoMiss(), GetItemCount());
  CGCmpBlackMask* pMask = GetMask();
  if (!pMask) return 1;
  pMask->SetMode(2);
  pMask->StoreStageResult(IsNoMiss(), GetItemCount());
  pMask->FadeIn(1);
  return 1;
}

// Without a mask ShowStageResult starts no fade, so the wait has to be over at once.
int CGPlayStage::IsResultShown() {
  CGCmpBlackMask* pMask = GetMask();
  return !pMask || pMask->IsFadeDone() == 1 ? 1 : 0;
}

// Plays the decide sound as part of the test, so asking twice in one frame requests it twice;
// callers should ask once and keep the answer.
int CGPlayStage::IsDecidePressed() {
  if (g_DIControl.IsTrigger(0) == 0) return 0;
  if (CGWaveManager* pWaves = CGWaveManager::GetInstance())
    pWaves->Play(CGCommonResource::Get(CGCommonResource::WAV_CURSOR_DECIDE), 0);
  return 1;
}

int CGPlayStage::SetNextStage(int nStageCode) {
  m_nNextStage = nStageCode;
  return 1;
}

// The null answer is what makes LoadChipMap fail on a bad slot. The maps are members of the stage,
// so callers must neither delete the pointer nor keep it longer than the stage.
CGChipMap* CGPlayStage::GetChipMap(int n) {
  if (n < 0 || n >= CHIP_MAP_COUNT) return nullptr;
  return &m_aChipMaps[n];
}

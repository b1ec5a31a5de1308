/*
 * Sets up the shared managers and the devices for a test, then builds a stage whose components
 * come from named properties. The common lists and the properties are loaded before the stage is
 * made, and the stage is deleted before the managers and devices it uses. A component belongs to
 * the stage once Request accepts it; a refused one is deleted on the spot and the caller gets
 * null. Sounds, draws and error lines are read as "since the last look": sounds and errors through
 * a mark, draws by clearing the recording.
 */
#include "CObjectsFixture.h"

#include <algorithm>
#include <new>

#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"

CGCmpEnemy* CObjectStage::NewEnemy() {
  CGCmpEnemyCommon* pEnemy = new (std::nothrow) CGCmpEnemyCommon();
  if (pEnemy) pEnemy->Initialize();
  return pEnemy;
}

// The order matters: the grids are rebuilt after the move, so the hit passes see this frame's
// positions, and the sweep comes last. A step that fails returns 0 at once and leaves the rest of
// the frame undone. After a full frame, a pointer to a component that ended in it may no longer be
// valid.
int CObjectStage::Frame() {
  if (!MoveComponents(16)) return 0;
  if (!ClearHitGrids() || !RegistHitGrid(CATEGORY_ENEMY) || !RegistHitGrid(CATEGORY_ENESHOT)) return 0;
  if (!HitCheck(GetMoveCategory(CATEGORY_JIKISHOT), GetEnemyGrid())) return 0;
  if (m_onShipPass) m_onShipPass(this);
  if (!HitCheck(GetMoveCategory(CATEGORY_BOMB), GetEnemyGrid())) return 0;
  if (!HitCheck(GetMoveCategory(CATEGORY_BOMB), GetEneShotGrid())) return 0;
  if (!EvaluateMoveResults()) return 0;
  CountProgressFrame();
  CountEventFrame();
  if (!DrawQueue()) return 0;
  return RemoveDeadComponents();
}

CGCmpEnemyCommon* CObjectStage::Enemy(const char* pszProp, float fX, float fY, const char* pszItem) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGCmpEnemy* pEnemy = ConfigureEnemy(pManager->GetProp(pszProp), 1);
  if (!pEnemy) return nullptr;
  pEnemy->SetPos(fX, fY, 0.0f);
  pEnemy->PrepareLocalTransformMatrix();
  // An index of -1 stands for no item.
  pEnemy->SetItemCode(pszItem ? pManager->GetPropIndex(pszItem) : -1);
  if (!Request(CATEGORY_ENEMY, pEnemy)) {
    delete pEnemy;
    return nullptr;
  }
  return dynamic_cast<CGCmpEnemyCommon*>(pEnemy);
}

CGCmpScript* CObjectStage::Fire(const char* pszProp, int nCategory, float fX, float fY) {
  CGCmpScript* pShot = ConfigureComponent(CGPropManager::GetInstance()->GetProp(pszProp), 1);
  if (!pShot) return nullptr;
  pShot->SetPos(fX, fY, 0.0f);
  pShot->PrepareLocalTransformMatrix();
  if (!Request(nCategory, pShot)) {
    delete pShot;
    return nullptr;
  }
  return pShot;
}

CShipStandIn* CObjectStage::Ship(float fX, float fY) {
  auto* pShip = new CShipStandIn();
  pShip->Initialize();
  pShip->SetPos(fX, fY, 0.0f);
  if (!Request(CATEGORY_JIKI, pShip)) {
    delete pShip;
    return nullptr;
  }
  return pShip;
}

void CObjectsFixture::PrepareDevices() {
  D3D9Testing::UseRecordingDevice(m_bRecording);
  D3D9Testing::CapturePresents(!m_bRecording);
  CGVorletConfig::ResetSettings();
  CGPlayerStatus::ReleaseInstance();
  CGCommonResource::Clear();
  // The recorder is a member of the fixture, so ReleaseDevices has to detach it before the fixture
  // is gone.
  DSoundTesting_SetRecorder(&m_sound);
}

void CObjectsFixture::ReleaseDevices() {
  DSoundTesting_Reset();
  CGPlayerStatus::ReleaseInstance();
  CGVorletConfig::ResetSettings();
  CGCommonResource::Clear();
}

void CObjectsFixture::SetUp() {
  CGameScreenFixture::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function, so without this check the
  // code below would run on a screen that was not set up.
  if (HasFatalFailure()) return;
  m_pDG = CDGControl::GetInstance();
  if (!m_bOwnStage) return;
  const struct {
    const char* pszPath;
    CGCommonResource::EList list;
  } lists[] = {{"Resource/Common/StageCommon.cfg", CGCommonResource::LIST_STAGE_COMMON},
               {"Resource/Common/KoruneCommon.cfg", CGCommonResource::LIST_JIKI}};
  for (const auto& l : lists) {
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(l.pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(l.pszPath), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();
    ASSERT_EQ(CGCommonResource::Fill(l.list, &graphics, &media), 1);
  }
  CGPropManager::GetInstance()->Initialize();
  CGPropReader reader;
  ASSERT_EQ(reader.Initialize(), 1);
  ASSERT_EQ(reader.ReadFile((std::string(VORLET_FIXTURES_DIR) + "/game/objects/ObjectsProp.cfg").c_str()), 1);
  ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
  m_pStage = new CObjectStage();
  ASSERT_EQ(m_pStage->Initialize(), 1) << ErrorLog();
  // Draws are recorded inside a scene, as the game loop draws.
  ASSERT_EQ(m_pDG->Clear(), TRUE);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  // These two looks throw away what loading and the stage's start produced, so a test's first look
  // holds only its own sounds and draws.
  PlayedSounds();
  Draws();
  ASSERT_EQ(TakeErrorLog(), "");
}

void CObjectsFixture::TearDown() {
  // The stage goes first, while the screen it releases graphics and sounds from still exists. With
  // m_bOwnStage cleared the pointer is null and the delete does nothing.
  delete m_pStage;
  m_pStage = nullptr;
  CGPropManager::DeleteInstance();
  CGameScreenFixture::TearDown();
}

CObjectStage& CObjectsFixture::Fresh() {
  // Here -1 means all categories. Pointers to components of the stage are dead after this call.
  m_pStage->DestroyMoveCategory(-1);
  return *m_pStage;
}

std::vector<std::string> CObjectsFixture::PlayedSounds() {
  std::vector<std::string> played;
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  for (; m_nSoundMark < m_sound.m_calls.size(); ++m_nSoundMark) {
    const CDSoundRecorder::SCall& call = m_sound.m_calls[m_nSoundMark];
    if (call.eCall != CDSoundRecorder::CALL_PLAY) continue;
    const int iSamples = m_sound.m_voices[call.iVoice].iSamples;
    std::string name = "?";
    for (const char* pszName : {"Bomb", "MBomb", "ItemGet", "FlowStock", "KoruneBomb"}) {
      const int iIndex = pManager->GetIndex(pszName);
      // The recorder knows a sample number, not a name, so each known name is looked up and
      // compared. A negative index is kept from matching anything.
      if (iIndex >= 0 && iSamples == iIndex) name = pszName;
    }
    played.push_back(name);
  }
  return played;
}

std::vector<D3D9Testing::CRecordedDraw> CObjectsFixture::Draws() {
  IDirect3DDevice9* pDevice = m_pDG->GetDeviceInfo()->m_pD3DDevice;
  const std::vector<D3D9Testing::CRecordedDraw>* pDraws = D3D9Testing::GetRecordedDraws(pDevice);
  // The drawing device records nothing.
  if (!pDraws) return {};
  // The copy must come before the clearing, because pDraws points into the device's own recording.
  std::vector<D3D9Testing::CRecordedDraw> draws = *pDraws;
  D3D9Testing::ClearRecording(pDevice);
  return draws;
}

std::string CObjectsFixture::TakeErrorLog() {
  const std::string text = ErrorLog();
  // substr throws when its start lies beyond the end, so the mark is capped: with a mark of 120
  // and a log of 80 characters, the result is empty and the mark drops to 80.
  const std::string lines = text.substr(std::min(m_nErrorMark, text.size()));
  m_nErrorMark = text.size();
  return lines;
}

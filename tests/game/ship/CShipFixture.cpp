/*
 * Builds a small stage with real game resources around the ship and drives it one frame at a time.
 * SetUp reads the resource lists, binds the input device and only then creates the stage; TearDown
 * destroys the stage first. Tests add components to the stage and call Frame, which feeds the keys
 * through Input, then moves, draws and sweeps. The sound recorder fills up meanwhile, and
 * PlayedSounds reads it from a mark kept between calls. Configuration, player status and common
 * resources are shared state, cleared both before and after use.
 */
#include "CShipFixture.h"

#include <algorithm>

#include "framework/core/CGComponent.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"

namespace {

// Input sets just these keys, so a key a test passes that is missing here is silently ignored.
const BYTE kKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'Z', 'X', 'C'};

}  // namespace

void CShipFixture::PrepareDevices() {
  D3D9Testing::UseRecordingDevice(m_bRecording);
  D3D9Testing::CapturePresents(!m_bRecording);
  CGVorletConfig::ResetSettings();
  CGPlayerStatus::ReleaseInstance();
  CGCommonResource::Clear();
  DSoundTesting_SetRecorder(&m_sound);
}

void CShipFixture::ReleaseDevices() {
  // The recorder is a member of this fixture, so the sound device must let go of it before the
  // fixture is destroyed.
  DSoundTesting_Reset();
  CGCommonResource::Clear();
  CGPlayerStatus::ReleaseInstance();
  CGVorletConfig::ResetSettings();
}

void CShipFixture::SetUp() {
  CGameScreenFixture::SetUp();
  // A failed ASSERT in the base SetUp returns from that function alone, so this one has to stop
  // itself.
  if (HasFatalFailure()) return;
  ASSERT_EQ(m_debug.SetFileName(m_folder.Path("debug.log").c_str()), 1);
  m_debug.SetLevel(1);
  SetDebugLogFile(&m_debug);
  m_pDG = CDGControl::GetInstance();
  const struct {
    const char* pszPath;
    CGCommonResource::EList list;
  } lists[] = {{"Resource/Common/StageCommon.cfg", CGCommonResource::LIST_STAGE_COMMON},
               {"Resource/Common/KoruneCommon.cfg", CGCommonResource::LIST_JIKI}};
  // Each list file is read twice, once for its graphics and once for its media, and both must have
  // run before Fill can take their indexes.
  for (const auto& list : lists) {
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(list.pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(list.pszPath), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();
    ASSERT_EQ(CGCommonResource::Fill(list.list, &graphics, &media), 1);
  }
  const BYTE abyNone[DI_BUTTON_MAX] = {};
  DISemantics semantics;
  // Every trigger is overwritten first, so the three assigned below are the only ones bound.
  for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
  semantics.aTrigger[0] = {0, 'Z'};
  semantics.aTrigger[1] = {1, 'X'};
  semantics.aTrigger[2] = {2, 'C'};
  g_DIControl.OpenJoystick(0);
  g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNone);
  g_DIControl.SetSemantics(semantics);
  g_DIControl.ClearState();
  Input({});
  ASSERT_NE(CGPlayerStatus::GetInstance(), nullptr);
  CGPlayerStatus::GetInstance()->Reset();
  m_pStage = std::make_unique<CShipStage>();
  ASSERT_EQ(m_pStage->Initialize(), 1) << ErrorLog();
}

void CShipFixture::TearDown() {
  // The stage goes while the graphics and the log its components may use are still there; the base
  // class is torn down last.
  m_pStage.reset();
  g_DIControl.ClearState();
  SetDebugLogFile(nullptr);
  CGameScreenFixture::TearDown();
}

CGCmpJikiKorune* CShipFixture::NewShip(float fX, float fY) {
  auto* pShip = new CGCmpJikiKorune;
  EXPECT_EQ(pShip->Initialize(), 1);
  pShip->SetPos(fX, fY, 0.0f, -1.2f, 0.0f, 0.0f);
  pShip->SetState(JIKISTATE_NORMAL);
  // As after its 60 frames of approach: no burst running.
  pShip->SetFrameCount(60);
  EXPECT_EQ(m_pStage->Request(CGStage::CATEGORY_JIKI, pShip), 1);
  return pShip;
}

// Every listed key is written on each call, so leaving a key out releases it: Input({'Z'})
// followed by Input({}) is a press and a release.
void CShipFixture::Input(const std::vector<BYTE>& keys) {
  for (BYTE vk : kKeys) {
    const bool bDown = std::find(keys.begin(), keys.end(), vk) != keys.end();
    Win32_Test_SetKeyState(vk, bDown, bDown);
  }
  g_DIControl.Update();
}

void CShipFixture::Frame(const std::vector<BYTE>& keys) {
  Input(keys);
  ASSERT_EQ(m_pStage->MoveComponents(16), 1) << ErrorLog();
  ASSERT_EQ(m_pStage->EvaluateMoveResults(), 1);
  ASSERT_EQ(m_pStage->DrawQueue(), 1);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  ASSERT_EQ(m_pStage->Draw(16), 1);
  ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
  ASSERT_EQ(m_pDG->Flip(), TRUE);
  // Components that died in this frame are deleted here, so a test must not touch a pointer to one
  // afterwards.
  ASSERT_EQ(m_pStage->RemoveDeadComponents(), 1);
}

std::vector<std::string> CShipFixture::PlayedSounds() {
  static const char* const kNames[] = {"Shot",    "Blade",     "KoruneBomb", "KoruneSwing", "KoruneDown",
                                       "ItemGet", "FlowStock", "JikiAppear", "Bomb"};
  std::vector<std::string> played;
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  // The mark moves past every recorded call, played or not, so a sound is reported once, and one
  // started twice is listed twice. A sample that matches none of the names is reported as "?".
  for (; m_nSoundMark < m_sound.m_calls.size(); ++m_nSoundMark) {
    const CDSoundRecorder::SCall& call = m_sound.m_calls[m_nSoundMark];
    if (call.eCall != CDSoundRecorder::CALL_PLAY) continue;
    const int iSamples = m_sound.m_voices[call.iVoice].iSamples;
    std::string name = "?";
    for (const char* pszName : kNames)
      if (pManager->GetIndex(pszName) == iSamples) name = pszName;
    played.push_back(name);
  }
  return played;
}

std::string CShipFixture::DebugLog() const { return CTestFolder::Read(m_folder.Path("debug.log")); }

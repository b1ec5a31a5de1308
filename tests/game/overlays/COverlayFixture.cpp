/*
 * Drives one overlay component at a time through real drawing, input and sound paths and turns the
 * outcome into values a test can compare. SetUp reads the common lists twice, once for graphics
 * and once for media, then maps the buttons and leaves all keys up. After that, Input feeds one
 * frame of keys, DrawFrame presents the component and cuts a rectangle out of the view, and
 * PlayedSounds reports what the sound recorder has gathered since the previous call. The device
 * pointer set in SetUp is shared by the drawing helpers, so they work only after it.
 */
#include "COverlayFixture.h"

#include <algorithm>

#include "../../platform/d3dx9/ReferenceCompare.h"
#include "framework/core/CGComponent.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"

namespace {

// Input writes the state of each of these keys on every call, so one missing from its argument is
// released. A key outside this list is ignored.
const BYTE kKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'Z', 'X'};

}  // namespace

// Starts each test with default settings and without the player status of the test before. Present
// capturing is switched on here because DrawFrame reads back what Flip presented.
void COverlayFixture::PrepareDevices() {
  D3D9Testing::CapturePresents(true);
  CGVorletConfig::ResetSettings();
  CGPlayerStatus::ReleaseInstance();
  DSoundTesting_SetRecorder(&m_sound);
}

void COverlayFixture::ReleaseDevices() {
  DSoundTesting_Reset();
  CGPlayerStatus::ReleaseInstance();
  CGVorletConfig::ResetSettings();
}

void COverlayFixture::SetUp() {
  CGameScreenFixture::SetUp();
  // A failed ASSERT in the base set-up returns only from that function, so without this check the
  // code below would go on with devices that are not ready.
  if (HasFatalFailure()) return;
  m_pDG = CDGControl::GetInstance();
  for (const char* pszPath : {"Resource/Common/StageCommon.cfg", "Resource/Common/KoruneCommon.cfg"}) {
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(pszPath), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();
  }
  const BYTE abyNone[DI_BUTTON_MAX] = {};
  DISemantics semantics;
  // Every trigger is first marked unused with -1, so only buttons 0 and 1 respond.
  for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
  semantics.aTrigger[0] = {0, 'Z'};
  semantics.aTrigger[1] = {1, 'X'};
  g_DIControl.OpenJoystick(0);
  g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNone);
  g_DIControl.SetSemantics(semantics);
  g_DIControl.ClearState();
  // One update with all keys up, so that a key held in a test's first frame counts as newly
  // pressed.
  Input({});
}

void COverlayFixture::TearDown() {
  g_DIControl.ClearState();
  CGameScreenFixture::TearDown();
}

D3D9Testing::CImage COverlayFixture::DrawFrame(CGComponent* pComponent, const std::initializer_list<int>& layers,
                                               int nX, int nY, int nWidth, int nHeight) {
  EXPECT_EQ(m_pDG->StartToDraw(), TRUE);
  EXPECT_EQ(m_pDG->Clear(), TRUE);
  for (int nLayer : layers) EXPECT_EQ(pComponent->Draw(0, 1.0f, nLayer), 1);
  EXPECT_EQ(m_pDG->EndToDraw(), TRUE);
  EXPECT_EQ(m_pDG->Flip(), TRUE);
  D3D9Testing::CImage screen;
  EXPECT_TRUE(D3D9Testing::GetPresentedImage(&screen));
  D3D9Testing::CImage image;
  image.width = static_cast<UINT>(nWidth);
  image.height = static_cast<UINT>(nHeight);
  // The view starts at row 60 of the 600-row screen, so nY = 410 reads from screen row 470. The
  // alpha is forced to opaque because only the colours matter to the comparisons.
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) image.pixels.push_back(screen.At(nX + x, 60 + nY + y) | 0xFF000000);
  return image;
}

void COverlayFixture::LoadGraphics(const std::string& path) {
  CGDGConfig graphics;
  graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
  ASSERT_EQ(graphics.Initialize(), 1);
  ASSERT_EQ(graphics.ReadFile(path.c_str()), 1);
  ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
}

void COverlayFixture::ExpectReference(const D3D9Testing::CImage& image, const char* pszName) {
  ExpectMatchesReferenceFile(m_pDG->GetDeviceInfo()->m_pD3DDevice, image,
                             std::string(VORLET_FIXTURES_DIR) + "/game/overlays/" + pszName, 3);
}

std::vector<std::string> COverlayFixture::PlayedSounds() {
  std::vector<std::string> played;
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  // The mark moves past every recorded call, also those that are not plays, so each sound is
  // reported once.
  for (; m_nSoundMark < m_sound.m_calls.size(); ++m_nSoundMark) {
    const CDSoundRecorder::SCall& call = m_sound.m_calls[m_nSoundMark];
    if (call.eCall != CDSoundRecorder::CALL_PLAY) continue;
    const int iSamples = m_sound.m_voices[call.iVoice].iSamples;
    // A sound other than the two known ones stays in the list as "?", so an unexpected sound still
    // breaks a comparison.
    std::string name = "?";
    for (const char* pszName : {"Cursor", "CursorDecide"}) {
      const int iIndex = pManager->GetIndex(pszName);
      if (iIndex >= 0 && iSamples == iIndex) name = pszName;
    }
    played.push_back(name);
  }
  return played;
}

void COverlayFixture::Input(const std::vector<BYTE>& down) {
  for (BYTE vk : kKeys) {
    const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
    Win32_Test_SetKeyState(vk, bDown, bDown);
  }
  g_DIControl.Update();
}

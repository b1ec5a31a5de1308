/*
 * Drives a stage one frame at a time from a list of held keys. The keys go into the simulated
 * keyboard, the input device samples them, and only then does the stage move and draw. Settings,
 * player status and input state are global, so both device hooks reset them.
 */
#include "CStageCommonFixture.h"

#include <algorithm>

#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "graphics/CDGControl.h"
#include "media/DICONTROL.h"
#include "media/DICONTROLTesting.h"
#include "platform/testing.h"

namespace {

// Input touches only these keys; 'X', 'C' and VK_SPACE are bound in SetUp but have no effect when
// passed to it.
const BYTE kKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'Z', VK_ESCAPE};

}  // namespace

void CStageCommonFixture::PrepareDevices() {
  CGVorletConfig::ResetSettings();
  CGPlayerStatus::ReleaseInstance();
  DICONTROL_Test_Reset();
}

void CStageCommonFixture::ReleaseDevices() {
  CGPlayerStatus::ReleaseInstance();
  CGVorletConfig::ResetSettings();
  DICONTROL_Test_Reset();
}

void CStageCommonFixture::SetUp() {
  CGameScreenFixture::SetUp();
  // A fatal assertion in the base SetUp only returns from that function, so it has to be checked
  // here.
  if (HasFatalFailure()) return;
  ResetResults();
  const BYTE abyNone[DI_BUTTON_MAX] = {};
  DISemantics semantics;
  for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
  // As the game's settings bind them: the buttons count up to the last one bound.
  semantics.aTrigger[0] = {0, 'Z'};
  semantics.aTrigger[1] = {1, 'X'};
  semantics.aTrigger[2] = {2, 'C'};
  semantics.aTrigger[3] = {3, VK_ESCAPE};
  semantics.aTrigger[4] = {4, VK_SPACE};
  g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNone);
  g_DIControl.SetSemantics(semantics);
  Input({});
}

void CStageCommonFixture::TearDown() {
  g_DIControl.ClearState();
  CGameScreenFixture::TearDown();
}

void CStageCommonFixture::Input(const std::vector<BYTE>& down) {
  for (BYTE vk : kKeys) {
    const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
    Win32_Test_SetKeyState(vk, bDown, bDown);
  }
  g_DIControl.Update();
}

int CStageCommonFixture::Frame(CGStage* pStage, const std::vector<BYTE>& down) {
  Input(down);
  CDGControl* pDG = CDGControl::GetInstance();
  int nResult = pStage->Move(16);
  // A Move result of 0 skips drawing; otherwise the first failing step stops the chain and the
  // result becomes 0.
  if (nResult) nResult = pStage->DrawQueue() && pDG->StartToDraw() && pStage->Draw(16) && pDG->EndToDraw();
  pStage->RemoveDeadComponents();
  return nResult;
}

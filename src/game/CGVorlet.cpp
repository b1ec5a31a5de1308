#include "game/CGVorlet.h"

#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"

CGVorlet::CGVorlet() = default;

CGVorlet::~CGVorlet() = default;

int CGVorlet::Initialize(HWND /*hWnd*/) {
  CGVorletConfig::GetInstance();
  if (!Release()) return 0;
  m_nQuit = 0;
  if (CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance()) pStatus->SetCharacterCode(1);
  return 1;
}

CGStage* CGVorlet::PrepareNextStage(int /*nStageCode*/) { return nullptr; }

int CGVorlet::CheckEscape() { return 0; }

int CGVorlet::UpdateInput() { return 1; }

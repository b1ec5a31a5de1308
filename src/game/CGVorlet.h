#pragma once
// Temporary: the top-level game object until the graphics device, the input device and the
// screens exist. It builds none of them: it has no graphics object and no stage, so the game loop
// ends the run at its first frame.

#include "framework/CGGame.h"

class CGVorlet : public CGGame {
 public:
  CGVorlet();
  ~CGVorlet() override;

  using CGGame::Initialize;
  int Initialize(HWND hWnd) override;
  // No screen can be built yet.
  CGStage* PrepareNextStage(int nStageCode) override;
  // Escape never ends the game.
  int CheckEscape() override;
  int UpdateInput() override;
};

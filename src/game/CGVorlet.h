#pragma once
// The top-level game object: it brings up the graphics device on the main window and binds the
// input device. Temporary: the screens do not exist yet, so it builds no stage and the game loop
// ends the run at its first frame.

#include "framework/stage/CGGame.h"

class CGVorlet : public CGGame {
 public:
  CGVorlet();
  ~CGVorlet() override;

  using CGGame::Initialize;
  int Initialize(HWND hWnd) override;
  // Temporary: no screen can be built yet.
  CGStage* PrepareNextStage(int nStageCode) override;
  // Escape never ends the game.
  int CheckEscape() override;
  int UpdateInput() override;
};

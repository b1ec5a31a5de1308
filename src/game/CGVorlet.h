#pragma once
// The top-level game object: it brings up the graphics device on the main window, binds the
// input device, resets the per-game state and builds the screen of each stage code.

#include "framework/stage/CGGame.h"

class CGVorlet : public CGGame {
 public:
  // The values a screen stores as its next stage.
  enum {
    STAGE_END = 0,
    STAGE_OPERATABLE = 1,
    STAGE_TITLE = 2,
    STAGE_1 = 3,
    STAGE_2 = 4,
    STAGE_3 = 5,
    STAGE_4 = 6,
    STAGE_5 = 7,
    STAGE_6 = 8,
    STAGE_ENDING = 9,
  };

  CGVorlet();
  ~CGVorlet() override;

  using CGGame::Initialize;
  int Initialize(HWND hWnd) override;
  // A new, initialised stage, or null for code 0 and on failure.
  CGStage* PrepareNextStage(int nStageCode) override;
  // Escape never ends the game.
  int CheckEscape() override;
  int UpdateInput() override;

  // One per screen: a new stage, not yet initialised, or null with the factory's line.
  virtual CGStage* PrepareStageOperatable();
  virtual CGStage* PrepareTitle();
  virtual CGStage* PrepareStage1();
  virtual CGStage* PrepareStage2();
  virtual CGStage* PrepareStage3();
  virtual CGStage* PrepareStage4();
  virtual CGStage* PrepareStage5();
  virtual CGStage* PrepareStage6();
  virtual CGStage* PrepareEnding();

  // Whether CONVERSATION_EVENT lets the play stages run their conversations: only "OFF" stops
  // them.
  static int IsConversationEventOn();
};

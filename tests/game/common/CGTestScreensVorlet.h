#pragma once
// The game object with a test screen on the common stage for every stage code, so that the
// shell and its test tool run the frame of play before the game's own screens exist. The title
// leads to stage 1 and the ending to the title after a few frames, stage 6 asks for code 10,
// which no screen answers; the others run until the mask ends them.
//
// The test build of the shell includes this header before its own source and, with
// VORLET_TEST_SCREENS_SHELL defined, makes the shell create this game object instead.

#include "game/CGVorlet.h"

class CGTestScreensVorlet : public CGVorlet {
 public:
  enum {
    TITLE_FRAMES = 30,
    ENDING_FRAMES = 20,
    STAGE6_FRAMES = 5,
    UNKNOWN_CODE = 10,
  };

  CGStage* PrepareStageOperatable() override;
  CGStage* PrepareTitle() override;
  CGStage* PrepareStage1() override;
  CGStage* PrepareStage2() override;
  CGStage* PrepareStage3() override;
  CGStage* PrepareStage4() override;
  CGStage* PrepareStage5() override;
  CGStage* PrepareStage6() override;
  CGStage* PrepareEnding() override;
};

#ifdef VORLET_TEST_SCREENS_SHELL
#define CGVorlet CGTestScreensVorlet
#endif

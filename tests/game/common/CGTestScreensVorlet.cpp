/*
 * Supplies the game object with a newly allocated test screen for each stage code. The screens
 * differ only in the stage code and frame count given to their constructor.
 */
#include "CGTestScreensVorlet.h"

#include <new>

#include "CGCommonTestScreen.h"

namespace {

// Running out of memory gives a null pointer here instead of an exception, and the Prepare methods
// pass it on unchanged.
CGStage* NewScreen(int nNextCode, int nFrames) { return new (std::nothrow) CGCommonTestScreen(nNextCode, nFrames); }

}  // namespace

CGStage* CGTestScreensVorlet::PrepareStageOperatable() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareTitle() { return NewScreen(STAGE_1, TITLE_FRAMES); }
CGStage* CGTestScreensVorlet::PrepareStage1() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareStage2() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareStage3() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareStage4() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareStage5() { return NewScreen(-1, 0); }
CGStage* CGTestScreensVorlet::PrepareStage6() { return NewScreen(UNKNOWN_CODE, STAGE6_FRAMES); }
CGStage* CGTestScreensVorlet::PrepareEnding() { return NewScreen(STAGE_TITLE, ENDING_FRAMES); }

#pragma once
// A screen of the game standing on the common stage, for tests: its script shows in its event
// step whether the conversation switch reached it, and stores a next stage code once a number of
// event frames have passed.

#include "game/common/CGStageCommon.h"

class CGCommonTestScreen : public CGStageCommon {
 public:
  enum {
    STEP_CONVERSATION_ON = 1,
    STEP_CONVERSATION_OFF = 2,
  };

  // nNextCode -1 holds the screen until the mask ends it.
  CGCommonTestScreen(int nNextCode, int nFrames);
  ~CGCommonTestScreen() override;

  int ExecEvent(int nStep) override;
  CGComponent* BuildEmbeddedComponent(CGProp* pProp) override;

  int GetExecutedEvents() const { return m_nExecutedEvents; }

 private:
  int m_nNextCode;
  int m_nFrames;
  int m_nExecutedEvents;
};

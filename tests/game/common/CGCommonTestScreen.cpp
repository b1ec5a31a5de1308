/*
 * Step 0 only picks the next step from the conversation switch; calls in other steps wait on the
 * frame count.
 */
#include "CGCommonTestScreen.h"

CGCommonTestScreen::CGCommonTestScreen(int nNextCode, int nFrames)
    : m_nNextCode(nNextCode), m_nFrames(nFrames), m_nExecutedEvents(0) {}

CGCommonTestScreen::~CGCommonTestScreen() = default;

int CGCommonTestScreen::ExecEvent(int nStep) {
  m_nExecutedEvents++;
  if (nStep == 0) {
    SetEventStep(GetConversationEvent() ? STEP_CONVERSATION_ON : STEP_CONVERSATION_OFF);
    return 1;
  }
  // With m_nFrames 0 the code is stored on the first call after step 0, never during it.
  if (m_nNextCode != -1 && GetEventFrame() >= m_nFrames) m_nNextStage = m_nNextCode;
  return 1;
}

CGComponent* CGCommonTestScreen::BuildEmbeddedComponent(CGProp* /*pProp*/) { return nullptr; }

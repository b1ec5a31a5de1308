#pragma once
// The base of a talk scene: a step sequencer whose step counter is the frame counter. A scene's
// script counts a frame to advance a step, unconditionally or through AdvanceStep, so a waiting
// step simply does nothing until its condition holds.

#include "framework/components/CGCmpHandle.h"
#include "framework/core/CGComponent.h"

class CGCmpBalloon;
class CGCmpFace;

class CGCmpConversation : public CGComponent {
 public:
  CGCmpConversation();
  ~CGCmpConversation() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override = 0;
  int DrawQueue() override = 0;

  // Each counts a frame and answers 1 when the counter is at nStep and the condition holds:
  // hold is not 1; the face is shown; the balloon is shown. A face or balloon that is gone
  // holds the step.
  virtual int AdvanceStep(int nStep, int bHold);
  virtual int AdvanceStep(int nStep, const CGCmpHandle<CGCmpFace>& face);
  virtual int AdvanceStep(int nStep, const CGCmpHandle<CGCmpBalloon>& balloon);
};

/*
 * Advances a talk script by comparing the inherited frame counter with the step the caller names;
 * a success moves the counter on, so the check for the following step can pass in the same run of
 * the script.
 */
#include "framework/components/CGCmpConversation.h"

#include "framework/components/CGCmpBalloon.h"
#include "framework/components/CGCmpFace.h"

CGCmpConversation::CGCmpConversation() = default;

CGCmpConversation::~CGCmpConversation() { CGCmpConversation::Release(); }

int CGCmpConversation::ResetMembers() { return 1; }

int CGCmpConversation::Release() { return CGComponent::Release(); }

int CGCmpConversation::Initialize() { return CGComponent::Initialize() ? 1 : 0; }

int CGCmpConversation::AdvanceStep(int nStep, int bHold) {
  if (m_nFrameCount != nStep || bHold == 1) return 0;
  CountFrame();
  return 1;
}

int CGCmpConversation::AdvanceStep(int nStep, const CGCmpHandle<CGCmpFace>& face) {
  CGCmpFace* pFace = face.Get();
  // A face that is entering or leaving holds the step, so this wait has to come before the script
  // sends the face away.
  if (m_nFrameCount != nStep || !pFace || pFace->GetMode() != CGCmpFace::MODE_SHOWN) return 0;
  CountFrame();
  return 1;
}

int CGCmpConversation::AdvanceStep(int nStep, const CGCmpHandle<CGCmpBalloon>& balloon) {
  CGCmpBalloon* pBalloon = balloon.Get();
  if (m_nFrameCount != nStep || !pBalloon || pBalloon->GetMode() != CGCmpBalloon::MODE_SHOWN) return 0;
  CountFrame();
  return 1;
}

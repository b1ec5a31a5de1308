/*
 * Registers the camera for drawing on its own layer, or does nothing without a stage.
 */
#include "game/common/CGCmpStageCamera.h"

#include "framework/stage/CGStage.h"

CGCmpStageCamera::CGCmpStageCamera() = default;

CGCmpStageCamera::~CGCmpStageCamera() = default;

int CGCmpStageCamera::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

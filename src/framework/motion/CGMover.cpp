/*
 * Remembers the component a mover drives and answers stage requests through it, with null while
 * none is set.
 */
#include "framework/motion/CGMover.h"

#include "framework/core/CGComponent.h"

CGMover::CGMover() : m_pComponent(nullptr) {}

CGMover::~CGMover() = default;

int CGMover::SetComponent(CGComponent* pComponent) {
  m_pComponent = pComponent;
  return 1;
}

CGStage* CGMover::GetStage() { return m_pComponent ? m_pComponent->GetStage() : nullptr; }

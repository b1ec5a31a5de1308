/*
 * Carries out one command record: a frame jump changes the mover's own next frame, and every other
 * kind is passed to the component, without which it fails.
 */
#include "framework/motion/CGComSetMover.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponent.h"

CGComSetMover::CGComSetMover() : m_nCurrentFrame(0), m_nNextFrame(0) {}

CGComSetMover::~CGComSetMover() = default;

int CGComSetMover::ExecComSet(CGComSet* pComSet) {
  if (!pComSet) {
    WriteErrorLog("CGComSetMover::ExecComSet : ComSet に NULL が指定されました。\n");
    return 0;
  }
  if (pComSet->GetKind() == COMSET_SPECIFYNEXTFRAME) return SpecifyNextFrame(pComSet) ? 1 : 0;
  if (!m_pComponent) return 0;
  return m_pComponent->ExecComSet(pComSet) ? 1 : 0;
}

int CGComSetMover::SpecifyNextFrame(CGComSet* pComSet) {
  const CGRandomInt* pFrame = pComSet ? pComSet->GetIntParam(0) : nullptr;
  if (!pFrame) return 0;
  // Frames in the record count from 1 and the mover's from 0, so a jump to 10 stores 9.
  m_nNextFrame = pFrame->GetValue() - 1;
  return 1;
}

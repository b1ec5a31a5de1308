/*
 * Plays a time chart on a component, one frame per Mover call: the initialize event once, then the
 * records due on this frame, then the component's next state and the clip test. SetMTCData must
 * come first; the chart is referenced, not deleted here.
 */
#include "framework/motion/CGMovTimeChart.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponent.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMTCFrameSpec.h"

CGMovTimeChart::CGMovTimeChart() : m_pData(nullptr), m_bStarted(0) {}

CGMovTimeChart::~CGMovTimeChart() = default;

int CGMovTimeChart::SetMTCData(CGMTCData* pData) {
  if (!pData) return 0;
  m_pData = pData;
  return 1;
}

int CGMovTimeChart::RunRecord(CGComSet* pComSet) {
  if (ExecComSet(pComSet)) return 1;
  if (pComSet && pComSet->GetKind() == COMSET_PLAYWAV) {
    // A missing sound must not end the game.
    WriteErrorLog("CGMovTimeChart::Mover : 効果音を再生できませんでした。次のコマンドに進みます。\n");
    return 1;
  }
  return 0;
}

int CGMovTimeChart::ExecEventComSets(int nEvent) {
  if (!m_pData) return 0;
  const int nCount = m_pData->GetEventComSetCount(nEvent);
  for (int i = 0; i < nCount; i++) {
    if (!RunRecord(m_pData->GetEventComSet(nEvent, i))) return 0;
  }
  return 1;
}

int CGMovTimeChart::Mover(DWORD /*dwElapsed*/, float fTimeScale) {
  if (!m_pData) {
    WriteErrorLog("CGMovTimeChart::Mover : MTCDataが設定される前に呼ばれました。\n");
    return 0;
  }
  if (m_pComponent) m_pComponent->SetRotSequence(m_pData->GetRotSequence());
  // Set before any record runs, so a jump made by a record overwrites it; set afterwards, it would
  // undo the jump.
  m_nNextFrame = m_nCurrentFrame + 1;
  if (m_bStarted == 0) {
    if (!ExecEventComSets(CGMTCFrameSpec::EVENT_INITIALIZE)) return 0;
    // Marked only after success, so a failed initialize event runs again on the next call.
    m_bStarted = 1;
  }
  const int nCount = m_pData->GetComSetCount();
  for (int i = 0; i < nCount; i++) {
    const int nStart = m_pData->GetStartFrame(i);
    bool bDue = false;
    switch (m_pData->GetEndFrameSpec(i)) {
      case CGMTCFrameSpec::END_SINGLE:
        bDue = nStart == m_nCurrentFrame;
        break;
      case CGMTCFrameSpec::END_OPEN:
        bDue = m_nCurrentFrame >= nStart;
        break;
      case CGMTCFrameSpec::END_RANGE:
        // Both ends are included: a record from 10 to 20 runs on eleven frames. A jump does not
        // change the current frame, so later records due now still run.
        bDue = nStart <= m_nCurrentFrame && m_nCurrentFrame <= m_pData->GetEndFrame(i);
        break;
      default:
        break;
    }
    if (bDue && !RunRecord(m_pData->GetComSet(i))) return 0;
  }
  if (!m_pComponent) {
    m_nCurrentFrame = m_nNextFrame;
    return 1;
  }
  // Comes after the records, so that the state they set takes effect in this same frame.
  if (!m_pComponent->CalculateNextState(fTimeScale)) return 0;
  float afClip[6];
  // The first three values are the lower limits for x, y and z, the last three the upper ones; a
  // position exactly on a limit survives.
  m_pData->GetClipArea(afClip);
  for (int nAxis = 0; nAxis < 3; nAxis++) {
    const float fPos = m_pComponent->GetPos(nAxis);
    // The negated test also kills a position that compares with nothing (NaN).
    if (!(fPos >= afClip[nAxis])) m_pComponent->SetExist(0);
    if (fPos > afClip[3 + nAxis]) m_pComponent->SetExist(0);
  }
  m_nCurrentFrame = m_nNextFrame;
  return 1;
}

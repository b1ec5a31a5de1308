#pragma once

#include "framework/motion/CGComSetMover.h"

class CGMTCData;

// Runs a move time chart on its component: the Initialize list on the first step, then each
// step the records due at the current frame, the coordinate's integration and the clip box.
// The chart belongs to the property manager.
class CGMovTimeChart : public CGComSetMover {
 public:
  CGMovTimeChart();
  ~CGMovTimeChart() override;

  int Mover(DWORD dwElapsed, float fTimeScale) override;

  // A null chart is refused: a mover without its chart could only fail later, mid-stage.
  int SetMTCData(CGMTCData* pData);
  CGMTCData* GetMTCData() const { return m_pData; }
  int ExecEventComSets(int nEvent);
  int IsStarted() const { return m_bStarted; }

 private:
  // ExecComSet, except that a sound that cannot play is logged and passed over.
  int RunRecord(CGComSet* pComSet);

  CGMTCData* m_pData;
  int m_bStarted;
};

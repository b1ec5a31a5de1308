#pragma once

#include "framework/motion/CGMoverCore.h"

class CGComSet;

// A mover that runs command records on its component frame by frame. The current frame takes
// the next frame's value at the end of each step, so a jump set during a step lands there.
class CGComSetMover : public CGMoverCore {
 public:
  CGComSetMover();
  ~CGComSetMover() override;

  virtual int ExecComSet(CGComSet* pComSet);
  virtual int SpecifyNextFrame(CGComSet* pComSet);

  int GetCurrentFrame() const { return m_nCurrentFrame; }
  int GetNextFrame() const { return m_nNextFrame; }

 protected:
  int m_nCurrentFrame;
  int m_nNextFrame;
};

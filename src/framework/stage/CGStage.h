#pragma once
// Temporary: the part of the stage base that the game loop calls, until the stage base with its
// move categories, draw layers and builders exists. No stage class derives from it yet, so no
// screen exists and the game loop ends the run at its first frame.

#include "foundation/CGObject.h"
#include "platform/win32/Types.h"

class CGStage : public CGObject {
 public:
  ~CGStage() override = default;
  virtual int Move(DWORD dwElapsed) = 0;
  virtual int DrawQueue() = 0;
  virtual int Draw(DWORD dwElapsed) = 0;
  virtual int Release() = 0;
  virtual int SetForceDraw(int nFlag) = 0;
  virtual int GetForceDraw() = 0;
  virtual int GetSkipDraw() = 0;
  virtual int IsFinished() = 0;
  virtual int GetNextStage() = 0;
  virtual int RemoveDeadComponents() = 0;
};

#pragma once
// What the trace takes from the game: the stage that ran a frame, read after its sweep and before
// a finished stage is replaced, so the frame that ends a stage still shows that stage. The stage
// code is the one the first stage was built for, then each code a finished stage asked for. A
// frame that ends before its sweep (a failure) shows the stage as it stands.

#include <string>

#include "CFrameTrace.h"

class CGComponent;
class CGGame;
class CGStage;

class CStageTracer {
 public:
  // The first stage's code is read from *pnFirstStageCode when the first frame is traced, so it
  // may be a setting read after the tracer is made.
  explicit CStageTracer(const int* pnFirstStageCode);

  // The game loop's look at its stage after the sweep (CGGame::SetFrameSweptHook).
  void OnFrameSwept(CGGame* pGame);
  // The record of the pass that just ended, numbered nFrame.
  CFrameTrace::CFrame OnPassEnd(CGGame* pGame, int nFrame);

  // The stage's fields: its progress frame, event step and every component of its categories
  // whose exist flag is not 0, in list order; a null stage leaves code 0 and zeros.
  static void Read(CGStage* pStage, int nStageCode, CFrameTrace::CFrame& frame);
  // The component's class as the compiler names it, unmangled.
  static std::string ClassName(const CGComponent* pComponent);

 private:
  int StageCode() const;

  const int* m_pnFirstStageCode;
  int m_nStageCode;  // -1 until the first stage finishes
  CFrameTrace::CFrame m_Swept;
  bool m_bSwept;
};

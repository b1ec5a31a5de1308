#pragma once
// The frame driver: the abstract base of the top-level game object. It owns the current stage
// and runs one frame at the shell's request.

#include "foundation/CGObject.h"
#include "platform/win32/Types.h"

class CDGControl;
class CGStage;

class CGGame : public CGObject {
 public:
  CGGame();
  ~CGGame() override;

  virtual int Initialize(HWND hWnd) = 0;
  virtual int Initialize();
  virtual int Release();
  virtual int Present();
  virtual int IsQuit();
  virtual int Move(DWORD dwElapsed);
  virtual int DrawQueue();
  virtual int Draw(DWORD dwElapsed);
  virtual int OnOneFrame(int nDrawOnlyWhenForced);
  virtual int ChangeStage();
  virtual CGStage* PrepareNextStage(int nStageCode) = 0;
  virtual int CheckEscape();
  virtual int UpdateInput() = 0;

  // Forgets the previous frame's clock reading, so the next frame counts as the run's first.
  static void ResetFrameClock();
  // Tools that trace a run see every frame's stage here, after its sweep and before a finished
  // stage is replaced; null sets none, as the game does.
  static void SetFrameSweptHook(void (*pfnHook)(CGGame* pGame));

  // The current stage; null before the first and after the last.
  CGStage* GetStage() const { return m_pStage; }

 protected:
  void ResetMembers();

  CDGControl* m_pDGControl;
  int m_nQuit;
  CGStage* m_pStage;
};

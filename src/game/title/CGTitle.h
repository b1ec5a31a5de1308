#pragma once
// The title (stage code 2): the turning sky over a drifting meadow, the logo and the menu. START
// fades to black and starts stage 1; QUIT fades to black and ends the game.

#include "game/common/CGStageCommon.h"

class CGCmpTitleMenu;

class CGTitle : public CGStageCommon {
 public:
  enum {
    STEP_START_MUSIC = 0,
    STEP_MENU = 1,
    STEP_FADE = 2,
    STEP_STORE = 3,
    STEP_DONE = 4,
  };

  CGTitle();
  ~CGTitle() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int Release() override;
  CGComponent* BuildEmbeddedComponent(CGProp* pProp) override;
  int ResetMembers() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszFileName);
  int FirstRequest();

  int GetStep() const { return m_nStep; }
  int GetBGMIndex() const { return m_nBGM; }
  CGCmpTitleMenu* GetMenu() const { return m_pMenu; }

 private:
  int m_nStep;
  int m_nBGM;
  CGCmpTitleMenu* m_pMenu;
};

#pragma once
// Stage 2, the coast: the opening caption and talk, the waves of the enemy map, the mid-boss
// over the sea, the boss with its own music, the ship's exit, the clear bonus and the hand-over
// to stage 3.

#include "game/common/CGPlayStage.h"

class CGStage2 : public CGPlayStage {
 public:
  CGStage2();
  ~CGStage2() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();
  int OnStartStage();

  // The 3D objects the stage's scenes show; 0 when the list lacks them.
  int GetMBossObject() const { return m_nMBossObject; }
  int GetBossObject() const { return m_nBossObject; }

 private:
  int m_nMBossObject;
  int m_nBossObject;
};

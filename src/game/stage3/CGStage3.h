#pragma once
// Stage 3, the city: the opening caption and talk, the waves of the enemy map, the mid-boss and
// the boss among the towers, the ship's exit, the clear bonus and the hand-over to stage 4.

#include "game/common/CGPlayStage.h"

class CGStage3 : public CGPlayStage {
 public:
  CGStage3();
  ~CGStage3() override;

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

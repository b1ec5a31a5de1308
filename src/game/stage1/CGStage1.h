#pragma once
// Stage 1, the fields: the opening caption and talk, the waves of the enemy map, the mid-boss
// beside the school, the boss with its own music and talk, the ship's exit, the clear bonus and
// the hand-over to stage 2.

#include "game/common/CGPlayStage.h"

class CGStage1 : public CGPlayStage {
 public:
  CGStage1();
  ~CGStage1() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();
  int OnStartStage();

  // The 3D objects the stage's scenes and its back ball show; 0 when the list lacks them.
  int GetMBossObject() const { return m_nMBossObject; }
  int GetBossObject() const { return m_nBossObject; }
  int GetSchoolObject() const { return m_nSchoolObject; }

 private:
  int m_nMBossObject;
  int m_nBossObject;
  int m_nSchoolObject;
};

#pragma once
// Stage 4: the town from day into night. Three chip maps and three back-ball layers fade into one
// another as three mid-boss sequences pass, each run by one routine of eight steps; then the boss
// Volmar changes form several times, and the stage ends only when every form is gone.

#include "game/common/CGPlayStage.h"

class CGStage4 : public CGPlayStage {
 public:
  // The steps of one mid-boss sequence.
  enum { MBOSS_STEPS = 8 };

  CGStage4();
  ~CGStage4() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();
  int OnStartStage();
  // One mid-boss sequence of eight steps starting at *pnCounter, which it advances by eight
  // whether or not nStep is one of them. nConversation 1 or 2 plays that conversation, any other
  // value none.
  int ExecEventMBoss(int nStep, int* pnCounter, int nThreshold, const char* pszAppear, float fX, float fY, float fZ,
                     int nWait, const char* pszMain, int nConversation);

  // Whether a live component of category 9 has one of the properties named.
  int IsAnyEnemyNamed(const char* const* ppszNames, int nNames);
  // Every live component of category 9 whose property is none of those named gets exist flag 0.
  int ClearEnemiesExcept(const char* const* ppszNames, int nNames);
};

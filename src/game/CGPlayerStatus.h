#pragma once
// The state of the player that outlives a stage: score, lives, flow gauge and level, character
// code and shot level; also the terms of the stage-clear bonus. One instance for the whole run.

#include <cstdint>

#include "foundation/CGObject.h"

class CGPlayerStatus : public CGObject {
 public:
  // Created on first use; null when it cannot be allocated.
  static CGPlayerStatus* GetInstance();
  static int ReleaseInstance();

  CGPlayerStatus();
  ~CGPlayerStatus() override;

  virtual int SetCharacterCode(int nCode);
  virtual int GetCharacterCode();
  virtual int SetShotLevel(int nLevel);
  // Adders clamp the result at 0 from below.
  virtual int AddShotLevel(int nAdd);
  virtual int GetShotLevel();
  virtual int SetScore(int64_t llScore);
  virtual int AddScore(int64_t llAdd);
  virtual int64_t GetScore();
  virtual int SetJikiLeft(int nLeft);
  virtual int AddJikiLeft(int nAdd);
  virtual int GetJikiLeft();

  int SetFlowGauge(int nGauge);
  int GetFlowGauge() const { return m_nFlowGauge; }
  int SetFlowLevel(int nLevel);
  int GetFlowLevel() const { return m_nFlowLevel; }

  // Score 0, lives DEFAULT_JIKI_LEFT, no flow, character 1, shot level DEFAULT_SHOT_LEVEL.
  int Reset();

  int GetClearBonus() const;
  int GetFlowLevelBonus() const;
  int GetNoMissBonus(int nNoMiss) const;
  int GetItemBonus(int nItems) const;
  // Adds the four bonus terms to the score, in that order.
  int AddStageClearBonus(int nNoMiss, int nItems);

 private:
  int64_t m_llScore;
  int m_nJikiLeft;
  int m_nFlowGauge;
  int m_nFlowLevel;
  int m_nCharacterCode;
  int m_nShotLevel;
};

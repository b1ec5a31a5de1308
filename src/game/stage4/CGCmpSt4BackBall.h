#pragma once
// Stage 4's day, twilight and night: three balls and three grounds on their own layers, faded
// into one another as the mid-boss sequences pass, under a fog that darkens for the night.

#include "game/common/CGCmpStageBackBall.h"

class CGCmpSt4BackBall : public CGCmpStageBackBall {
 public:
  enum {
    LAYER_TWILIGHT = 5,
    LAYER_NIGHT = 6,
  };
  // The ground modes: which of the three scenes shows over the day.
  enum {
    MODE_DAY = 0,
    MODE_TWILIGHT = 1,
    MODE_NIGHT = 2,
  };

  CGCmpSt4BackBall();
  ~CGCmpSt4BackBall() override;

  int ResetMembers() override;
  int Initialize() override;
  int DrawQueue() override;
  int UpdateState() override;
  // The stage calls it when a mid-boss sequence starts; the new count.
  virtual int NotifyMBoss();

  int GetMBossCount() const { return m_nMBossCount; }
  // The fog colour channels, 0 red, 1 green, 2 blue.
  int GetFogChannel(int i) const;
  // The ground mode; it starts at 0 whenever a stage-4 ball initialises.
  static int GetMode();

 protected:
  const char* GetClassName() const override { return "CGCmpSt4BackBall"; }
  int IsTickStep(int nStep) const override;
  int MoveScenery(DWORD dwElapsed, float fTimeScale) override;
  // Fades the balls and grounds toward mode m and moves the fog with them.
  int Fade(int nMode);
  int ApplyFog();

  int m_nRed;
  int m_nGreen;
  int m_nBlue;
  int m_nMBossCount;

  static int s_nMode;
};

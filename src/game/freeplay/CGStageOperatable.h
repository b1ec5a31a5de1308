#pragma once
// The free-play stage (stage code 1): the player's ship over the fourth stage's scenery with no
// enemies. Its back ball lets the keyboard turn the sky and ground, change the ground's speed,
// move the camera and leave the ground's loop. It has no end of its own: the pause menu's give-up
// or the continue screen's No lead back to the title.

#include "game/common/CGPlayStage.h"

class CGStageOperatable : public CGPlayStage {
 public:
  CGStageOperatable();
  ~CGStageOperatable() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int ExecEvent(int nStep) override;

  // The stage's list, properties and ground; no enemy map.
  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int FirstRequest();
  int OnStartStage();
};

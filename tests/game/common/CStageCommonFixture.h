#pragma once
// A screen on the common stage on the real headless device in the game's folder: the test screen
// built and initialised as the game builds it, the input device with button 0 on 'Z' and the
// pause button 3 on ESCAPE, and a frame as the game loop runs it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../CGameScreenFixture.h"
#include "CGCommonTestScreen.h"
#include "platform/Win32.h"

class CGCmpBlackMask;

class CStageCommonFixture : public CGameScreenFixture {
 protected:
  CStageCommonFixture() : CGameScreenFixture("StageCommonTest", "common stage") {}
  void SetUp() override;
  void TearDown() override;
  void PrepareDevices() override;
  void ReleaseDevices() override;

  // A new screen, initialised, with every key seen up once; null (with a failure) when it does
  // not start.
  template <class T = CGCommonTestScreen>
  std::unique_ptr<T> StartScreen(int nNextCode = -1, int nFrames = 0) {
    auto pScreen = std::make_unique<T>(nNextCode, nFrames);
    if (pScreen->Initialize() != 1) {
      ADD_FAILURE() << "the screen does not start\n" << ErrorLog();
      return nullptr;
    }
    // The start takes every button as held until it is seen released.
    Input({});
    return pScreen;
  }
  // One frame of input: each key down or up, then the input device's update.
  static void Input(const std::vector<BYTE>& down);
  // One frame of the game loop on the screen with these keys down: move, queue, draw, sweep.
  static int Frame(CGStage* pStage, const std::vector<BYTE>& down = {});
};

#pragma once
// The frame of play on the real headless device: the game's 800 x 600 screen with its 800 x 480
// view, the common resource lists loaded by the real readers from the game's folder, the input
// device with button 0 on 'Z', and read-backs of the view compared with reference images.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"
#include "../CGameScreenFixture.h"
#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

class CGComponent;

class COverlayFixture : public CGameScreenFixture {
 protected:
  COverlayFixture() : CGameScreenFixture("OverlayTest", "overlay") {}
  void SetUp() override;
  void TearDown() override;
  void PrepareDevices() override;
  void ReleaseDevices() override;

  // Clears the frame, draws the component on each of its layers in order, presents, and gives
  // the view's rectangle (x, y, width, height inside the view) of what was presented.
  D3D9Testing::CImage DrawFrame(CGComponent* pComponent, const std::initializer_list<int>& layers, int nX, int nY,
                                int nWidth, int nHeight);
  // A further graphics list, read as a screen reads its own.
  void LoadGraphics(const std::string& path);
  void ExpectReference(const D3D9Testing::CImage& image, const char* pszName);
  // One frame of input: each key down or up, then the input device's update.
  static void Input(const std::vector<BYTE>& down);

  // The sound effects started since the last look, by name.
  std::vector<std::string> PlayedSounds();

  CDSoundRecorder m_sound;
  size_t m_nSoundMark = 0;
  CDGControl* m_pDG = nullptr;
};

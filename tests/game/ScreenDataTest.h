#pragma once
// A screen's resource list read the way the screens read theirs: the common list first, then
// the screen's own, each as a graphics list and then as an audio list, by the real readers on
// the drawing device in the game's folder, with the media worker window set so that looping
// music registers. Shared by the screens' data tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../foundation/TestFolder.h"
#include "CGameScreenFixture.h"
#include "foundation/CGScreenMode.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "platform/Win32.h"
#include "platform/testing.h"

// The graphics object with its registries open, to look at what the lists made.
class CScreenDataBody : public CDGControlBody {
 public:
  using CDGControlBody::m_reg3DObjects;
  using CDGControlBody::m_regSprites;
  using CDGControlBody::m_regTextures;
};

// One list read into its two readers, which keep the name tables for the lookups.
struct SScreenLists {
  CGDGConfig graphics;
  CGAVConfig media;
};

class CScreenDataTest : public CGameScreenFixture {
 protected:
  CScreenDataTest() : CGameScreenFixture("ScreenDataTest", "screen data") { m_bMediaWindow = true; }
  CDGControl* OwnGraphics() override { return &m_body; }
  void TearDown() override {
    CDShowControl::GetInstance()->StopAll();
    CGameScreenFixture::TearDown();
  }

  // Reads one list as a screen does: the graphics blocks with the DoGA folder as the base, then
  // the audio block. Fails the test on a 0 from any step.
  void Read(const char* pszPath, SScreenLists& lists) {
    SCOPED_TRACE(pszPath);
    lists.graphics.SetGraphics(&m_body);
    ASSERT_EQ(lists.graphics.Initialize(), 1);
    ASSERT_EQ(lists.graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(lists.graphics.ReadFile(pszPath), 1);
    ASSERT_EQ(lists.graphics.Exec(), 1) << ErrorLog();
    ASSERT_EQ(lists.media.Initialize(), 1);
    ASSERT_EQ(lists.media.ReadFile(pszPath), 1);
    ASSERT_EQ(lists.media.Exec(), 1) << ErrorLog();
  }

  // The music pre-roll every screen makes: play, pause, then wait until it reports paused.
  static void PreRoll(int nIndex) {
    CDShowControl* pControl = CDShowControl::GetInstance();
    ASSERT_EQ(pControl->Play(nIndex), 1);
    ASSERT_EQ(pControl->Pause(nIndex), 1);
    int nPolls = 0;
    while (pControl->IsPause(nIndex) != 1 && nPolls < 100) Sleep(4), ++nPolls;
    EXPECT_EQ(pControl->IsPause(nIndex), 1);
  }

  CScreenDataBody m_body;
};

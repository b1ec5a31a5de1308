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

class CScreenDataTest : public CErrorLogTest {
 protected:
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }

  void SetUp() override {
    CErrorLogTest::SetUp();
    Win32_Test_Reset();
    D3D9Testing::Reset();
    D3D9Testing::UseRecordingDevice(false);
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr,
                            nullptr, nullptr, nullptr, "ScreenDataTest", nullptr};
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    // The game's own screen: 800 x 600 with the 800 x 480 view in its middle.
    m_hWnd = CreateWindowExA(0, "ScreenDataTest", "screen data", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    CGScreenMode* pMode = CGScreenMode::GetInstance();
    pMode->SetWidth(800);
    pMode->SetHeight(600);
    pMode->SetViewRect(0, 60, 800, 480);
    const RECT view{0, 60, 800, 540};
    ASSERT_EQ(m_body.Initialize(m_hWnd, FALSE, 800, 600, 60, 0, FALSE, FALSE, FALSE, &view), TRUE) << ErrorLog();
    CGWaveManager::GetInstance()->SetWindow(m_hWnd);
    ASSERT_EQ(CGWaveManager::GetInstance()->Initialize(128), 1);
    ASSERT_EQ(CDShowControl::GetInstance()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1);
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(VORLET_DATA_DIR);
  }
  void TearDown() override {
    std::filesystem::current_path(m_previous);
    CDShowControl::GetInstance()->StopAll();
    CDShowControl::GetInstance()->ReleaseAll();
    CGWaveManager::GetInstance()->Release();
    m_body.Release();
    CGScreenMode::ReleaseInstance();
    D3D9Testing::Reset();
    Win32_Test_Reset();
    CErrorLogTest::TearDown();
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

  HWND m_hWnd = nullptr;
  CScreenDataBody m_body;
  std::filesystem::path m_previous;
};

/*
 * Builds the screen the data tests draw on and takes it down again. SetUp goes from the test
 * devices to the window, then the screen mode, whose view rectangle the graphics object takes,
 * then graphics and sound, and last the working folder. TearDown restores the folder first and
 * resets the test platform after everything made on it is released.
 */
#include "CGameScreenFixture.h"

#include "foundation/CGScreenMode.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"
#include "platform/testing.h"

// Only the pointers are kept, so both strings must outlive the fixture, as literals do.
CGameScreenFixture::CGameScreenFixture(const char* pszWindowClass, const char* pszWindowTitle)
    : m_pszWindowClass(pszWindowClass), m_pszWindowTitle(pszWindowTitle) {}

LRESULT CALLBACK CGameScreenFixture::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

void CGameScreenFixture::SetUp() {
  CErrorLogTest::SetUp();
  Win32_Test_Reset();
  D3D9Testing::Reset();
  D3D9Testing::UseRecordingDevice(false);
  PrepareDevices();
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, m_pfnWindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr,
                          nullptr, nullptr, nullptr, m_pszWindowClass, nullptr};
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  m_hWnd = CreateWindowExA(0, m_pszWindowClass, m_pszWindowTitle, WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(m_hWnd, nullptr);
  CGScreenMode* pMode = CGScreenMode::GetInstance();
  pMode->SetWidth(800);
  pMode->SetHeight(600);
  // 60 rows above and 60 below the 480 of the view make up the window's 600.
  pMode->SetViewRect(0, 60, 800, 480);
  CDGControl* pGraphics = OwnGraphics() ? OwnGraphics() : CDGControl::GetInstance();
  ASSERT_NE(pGraphics, nullptr);
  ASSERT_EQ(pGraphics->Initialize(m_hWnd, FALSE, 800, 600, 60, 0, FALSE, FALSE, FALSE, pMode->GetViewRect()), TRUE)
      << ErrorLog();
  CGWaveManager::GetInstance()->SetWindow(m_hWnd);
  ASSERT_EQ(CGWaveManager::GetInstance()->Initialize(128), 1);
  if (m_bMediaWindow) {
    ASSERT_EQ(CDShowControl::GetInstance()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1);
  }
  // Kept for TearDown, since the working folder belongs to the whole process.
  m_previous = std::filesystem::current_path();
  std::filesystem::current_path(VORLET_DATA_DIR);
}

void CGameScreenFixture::TearDown() {
  std::filesystem::current_path(m_previous);
  if (m_bMediaWindow) CDShowControl::GetInstance()->Release();
  CGWaveManager::GetInstance()->Release();
  if (CDGControl* pOwn = OwnGraphics())
    pOwn->Release();
  else
    CDGControl::DeleteInstance();
  ReleaseDevices();
  CGScreenMode::ReleaseInstance();
  D3D9Testing::Reset();
  Win32_Test_Reset();
  CErrorLogTest::TearDown();
}

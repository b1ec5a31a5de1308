/*
 * Builds and takes down what a graphics test stands on: the logs, a window class, a window, and
 * the Win32 and Direct3D test layers in their reset state. SetUp stops before the graphics object,
 * which Start initialises on the finished window. Start also picks the device: the recording one
 * feeds Calls, the drawing one feeds Frame. TearDown releases the graphics object before it resets
 * the layers beneath it.
 */
#include "CGraphicsFixture.h"

#include "foundation/CGScreenMode.h"
#include "platform/Win32.h"

namespace {

LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

void CGraphicsFixture::SetUp() {
  CErrorLogTest::SetUp();
  ASSERT_EQ(m_debug.SetFileName(m_folder.Path("debug.log").c_str()), 1);
  m_debug.SetLevel(1);
  SetDebugLogFile(&m_debug);
  Win32_Test_Reset();
  D3D9Testing::Reset();
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, TestWindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                          nullptr, nullptr, "GraphicsTest", nullptr};
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  m_hWnd = CreateWindowExA(0, "GraphicsTest", "graphics test", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(m_hWnd, nullptr);
}

void CGraphicsFixture::TearDown() {
  m_body.Release();
  CGScreenMode::ReleaseInstance();
  D3D9Testing::Reset();
  Win32_Test_Reset();
  CErrorLogTest::TearDown();
}

void CGraphicsFixture::Start(bool bRecording, const RECT* pViewport) {
  // Both switches are set before Initialize, which brings the device into being.
  D3D9Testing::UseRecordingDevice(bRecording);
  D3D9Testing::CapturePresents(!bRecording);
  ASSERT_EQ(m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, pViewport), TRUE)
      << ErrorLog();
  ASSERT_NE(Device(), nullptr);
}

void CGraphicsFixture::MarkLogs() {
  // A mark is the log's size in bytes; Since returns what lies beyond it.
  m_nDebugMark = CTestFolder::Read(m_folder.Path("debug.log")).size();
  m_nErrorMark = CTestFolder::Read(m_folder.Path("error.log")).size();
}

std::vector<std::string> CGraphicsFixture::Calls() {
  const std::vector<std::string>* pCalls = D3D9Testing::GetRecordedCalls(Device());
  // Copied before the recording is cleared, since the pointer refers to the device's own list. No
  // list gives an empty result.
  std::vector<std::string> calls = pCalls ? *pCalls : std::vector<std::string>();
  D3D9Testing::ClearRecording(Device());
  return calls;
}

D3D9Testing::CImage CGraphicsFixture::Frame() {
  EXPECT_EQ(m_body.EndToDraw(), TRUE);
  EXPECT_EQ(m_body.Flip(), TRUE);
  D3D9Testing::CImage image;
  EXPECT_TRUE(D3D9Testing::GetPresentedImage(&image));
  EXPECT_EQ(image.width, static_cast<UINT>(kWidth));
  EXPECT_EQ(image.height, static_cast<UINT>(kHeight));
  return image;
}

void CGraphicsFixture::UseScreenMode() {
  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  ASSERT_NE(pScreenMode, nullptr);
  pScreenMode->SetWidth(kWidth);
  pScreenMode->SetHeight(kHeight);
}

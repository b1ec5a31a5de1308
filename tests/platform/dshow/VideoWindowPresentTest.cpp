// A movie shown in a window reaches the screen through the Direct3D device's Present.

#include <gtest/gtest.h>

#include <string>

#include "TestMedia.h"
#include "platform/COM.h"
#include "platform/D3D9.h"
#include "platform/DShow.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;
// Colours are 0xRRGGBB without alpha, matching both WriteClip's callback and the mask in
// ExpectRows.
constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kGrey = 0x404040;

// Turns each byte into one UTF-16 unit, which is right for ASCII paths only.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Each test gets two windows and a device that presents to m_hWnd; the clip is written once for
// the suite. A test builds its own graph with MakeGraph and looks at the result through Present.
class VideoWindowPresent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    // 64 x 32: the top half red, the bottom half blue; the last of its frames all green.
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/two.avi", "rawvideo", 64, 32, 5, 10, [](int frame, int, int y) {
      return frame == 4 ? kGreen : y < 16 ? kRed : kBlue;
    }));
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }

  void SetUp() override {
    Win32_Test_Reset();
    D3D9Testing::Reset();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "VideoWindowPresent";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    for (HWND* window : {&m_hWnd, &m_hOther}) {
      *window = CreateWindowExA(0, "VideoWindowPresent", "movie", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                nullptr, nullptr);
      ASSERT_NE(*window, nullptr);
    }
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = kWidth;
    params.BackBufferHeight = kHeight;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = m_hWnd;
    params.Windowed = TRUE;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // Turned on before the device is made, so it covers each Present of the test.
    D3D9Testing::CapturePresents(true);
    ASSERT_EQ(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &params, &m_pDevice),
              D3D_OK);
  }
  // Runs even when SetUp failed part way, hence the null checks. The graph goes first, while its
  // owner window and the device still exist.
  void TearDown() override {
    ReleaseGraph();
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    D3D9Testing::Reset();
    Win32_Test_Reset();
  }

  // A graph rendering the clip into a video window of owner at the given client rectangle.
  void MakeGraph(HWND owner, LONG left, LONG top, LONG width, LONG height) {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&m_pGraph)),
              S_OK);
    ASSERT_EQ(m_pGraph->RenderFile(Wide(s_dir + "/two.avi").c_str(), nullptr), S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl)), S_OK);
    IVideoWindow* window = nullptr;
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&window)), S_OK);
    EXPECT_EQ(window->put_Owner(reinterpret_cast<OAHWND>(owner)), S_OK);
    EXPECT_EQ(window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS), S_OK);
    EXPECT_EQ(window->SetWindowPosition(left, top, width, height), S_OK);
    // Dropped at once, which leaves m_pControl and m_pGraph as the fixture's only references to
    // the graph.
    window->Release();
  }
  // Clears the pointers too, so TearDown can call it again after a test has done so.
  void ReleaseGraph() {
    if (m_pControl) m_pControl->Release();
    if (m_pGraph) m_pGraph->Release();
    m_pControl = nullptr;
    m_pGraph = nullptr;
  }
  // Waits up to 5 s for the half-second clip, and the first event must be EC_COMPLETE. The graph
  // is not stopped, so its last frame can still be examined.
  void PlayToTheEnd() {
    IMediaEventEx* events = nullptr;
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)), S_OK);
    ASSERT_EQ(m_pControl->Run(), S_OK);
    LONG code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    EXPECT_EQ(events->GetEvent(&code, &p1, &p2, 5000), S_OK);
    EXPECT_EQ(code, EC_COMPLETE);
    events->Release();
  }

  // Clears the back buffer to grey and presents it; the window's pixels as A8R8G8B8.
  D3D9Testing::CImage Present() {
    EXPECT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | kGrey, 1.0f, 0), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    D3D9Testing::CImage image;
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&image));
    return image;
  }
  // Rows [top, bottom) of the image are all the given colour.
  static void ExpectRows(const D3D9Testing::CImage& image, int top, int bottom, DWORD rgb) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(image.At(x, y) & 0xFFFFFF, rgb) << "pixel " << x << "," << y;
  }

  static std::string s_dir;
  HWND m_hWnd = nullptr;
  HWND m_hOther = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pControl = nullptr;
};
std::string VideoWindowPresent::s_dir;

TEST_F(VideoWindowPresent, CuedFrameCoversItsRectangleAtItsOwnSize) {
  MakeGraph(m_hWnd, 0, 8, 64, 32);
  ExpectRows(Present(), 0, kHeight, kGrey);  // nothing is shown before the graph has a frame
  // The next Present follows directly, so this relies on the first frame being ready when Pause
  // returns.
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  D3D9Testing::CImage image = Present();
  ExpectRows(image, 0, 8, kGrey);
  // The 32 rows start at 8, so red fills rows 8 to 23 and blue 24 to 39, with no scaling.
  ExpectRows(image, 8, 24, kRed);
  ExpectRows(image, 24, 40, kBlue);
  ExpectRows(image, 40, kHeight, kGrey);
  // The movie is drawn over the window, not into the game's back buffer.
  D3D9Testing::CImage backBuffer;
  ASSERT_TRUE(D3D9Testing::ReadRenderTarget(m_pDevice, &backBuffer));
  ExpectRows(backBuffer, 0, kHeight, kGrey);
}

TEST_F(VideoWindowPresent, MovieStretchedOverTheClientAreaShowsItsLatestFrame) {
  MakeGraph(m_hWnd, 0, 0, kWidth, kHeight);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  D3D9Testing::CImage image = Present();
  // 32 rows stretched over 48: the boundary row may blend, the rest are exact.
  ExpectRows(image, 0, 23, kRed);
  // The colours meet at 16 * 48 / 32 = 24, so rows 23 and 24 are left unchecked.
  ExpectRows(image, 25, kHeight, kBlue);
  PlayToTheEnd();
  // The last frame is green all over, so stretching has no edge to blend and each row can be
  // checked.
  ExpectRows(Present(), 0, kHeight, kGreen);
}

TEST_F(VideoWindowPresent, OnlyTheOwnersPresentShowsTheMovieAndOnlyWhileItsGraphLives) {
  // The movie belongs to m_hOther while the device presents to m_hWnd, so the image must stay grey
  // even with a frame cued.
  MakeGraph(m_hOther, 0, 0, kWidth, kHeight);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  ExpectRows(Present(), 0, kHeight, kGrey);
  ReleaseGraph();
  MakeGraph(m_hWnd, 0, 0, kWidth, kHeight);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  ExpectRows(Present(), 0, 23, kRed);
  ReleaseGraph();
  // Window and device are still there; only the graph is gone, and the movie must vanish with it.
  ExpectRows(Present(), 0, kHeight, kGrey);
}

}  // namespace

// The device's creation, the frame, the render states and the camera, on the recording device.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "foundation/CGScreenMode.h"

namespace {

using CallList = std::vector<std::string>;

// Builds the whole line that ErrorLog is expected to return. No line break is added, so the text
// has to bring its own where the message has one; ReSizeWindow's and SetView's messages end
// without it.
std::string Error(const char* pszOperation, const char* pszText) {
  return std::string("[error] CDGControlBody::") + pszOperation + " : " + pszText;
}

// The same as Error for the debug log, whose lines carry no "[error] " mark.
std::string Debug(const char* pszOperation, const char* pszText) {
  return std::string("CDGControlBody::") + pszOperation + " : " + pszText;
}

// This line is expected even when the mode search fails, so it starts the expected debug log of
// every Initialize test. kCreated ends the log only after a successful creation.
const std::string kStarting = Debug("Initialize", "オブジェクトの初期化を開始します。\n");
const std::string kCreated = Debug("Initialize", "デバイスの作成に成功しました。\n");

// Leaves the start to each test: most call Start, others call Initialize themselves to vary its
// arguments, and the tests for a missing device call neither. The tests compare the calls the
// recording device noted and the lines written to the logs, both in exact order.
class DeviceTest : public CGraphicsFixture {
 protected:
  // Hands back Initialize's result instead of asserting it, because several cases expect FALSE.
  // The recording device has to be chosen first, since Initialize is what creates the device.
  BOOL StartFullScreen(int nWidth, int nHeight, int nRefresh, BOOL bForce16bit, BOOL bGDIText) {
    D3D9Testing::UseRecordingDevice(true);
    return m_body.Initialize(m_hWnd, TRUE, nWidth, nHeight, nRefresh, 0, bForce16bit, bGDIText, FALSE, nullptr);
  }
  // A reference into the body's own device info, so it shows the values of the latest Initialize
  // and not a snapshot.
  const D3DPRESENT_PARAMETERS& Params() { return m_body.GetDeviceInfo()->m_PresentParameters; }
};

// A fake adapter with sizes that some formats offer at other rates, and one format with a single
// mode.
void FakeAdapter() {
  // Here 640x480 exists only at 75. A request for 60 therefore shows that the search stays with
  // the first format of that size, though the next format has an exact 60.
  D3D9Testing::SetAdapterModes(D3DFMT_A8R8G8B8, {{640, 480, 75, D3DFMT_A8R8G8B8}, {800, 600, 60, D3DFMT_A8R8G8B8}});
  // The order of the rates matters. For a request of 100 the highest and nearest rate is 85, but
  // the expected choice is 70 because it stands last.
  D3D9Testing::SetAdapterModes(D3DFMT_X8R8G8B8, {{640, 480, 85, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_X8R8G8B8},
                                                 {640, 480, 70, D3DFMT_X8R8G8B8}});
  // Its single mode is chosen only when Force16bit and GDI text are both set; in the other cases a
  // 640x480 mode of a 32-bit format comes first.
  D3D9Testing::SetAdapterModes(D3DFMT_X1R5G5B5, {{640, 480, 60, D3DFMT_X1R5G5B5}});
  D3D9Testing::SetAdapterModes(D3DFMT_R5G6B5, {{1024, 768, 60, D3DFMT_R5G6B5}, {1024, 768, 70, D3DFMT_R5G6B5},
                                               {800, 600, 75, D3DFMT_R5G6B5}});
  // The only format with 1280x960, and it has alpha. The same request thus succeeds without GDI
  // text and finds nothing with it.
  D3D9Testing::SetAdapterModes(D3DFMT_A2R10G10B10, {{1280, 960, 60, D3DFMT_A2R10G10B10}});
}

TEST_F(DeviceTest, FullScreenModeSearchFollowsForce16bitAndGDIText) {
  struct Case {
    int nWidth, nHeight, nRefresh;
    BOOL bForce16bit, bGDIText;
    D3DFORMAT format;  // D3DFMT_UNKNOWN: no mode of that size
    // The rate of the mode that was chosen, which may differ from nRefresh, the rate asked for.
    UINT uRefresh;
    const char* pszChosen;
  };
  const Case cases[] = {
      // The first format with the size wins, at another rate when it has no exact one.
      {640, 480, 60, FALSE, FALSE, D3DFMT_A8R8G8B8, 75, "D3DFMT_A8R8G8B8 - ( 640 , 480 ) , 75 を選択\n"},
      // Force16bit starts at the third entry, which is still 32-bit without GDI text.
      {640, 480, 60, TRUE, FALSE, D3DFMT_X8R8G8B8, 60, "D3DFMT_X8R8G8B8 - ( 640 , 480 ) , 60 を選択\n"},
      // GDI text leaves out the formats with alpha.
      {640, 480, 60, FALSE, TRUE, D3DFMT_X8R8G8B8, 60, "D3DFMT_X8R8G8B8 - ( 640 , 480 ) , 60 を選択\n"},
      {640, 480, 60, TRUE, TRUE, D3DFMT_X1R5G5B5, 60, "D3DFMT_X1R5G5B5 - ( 640 , 480 ) , 60 を選択\n"},
      // Without an exact rate the last mode of the size in the format is taken.
      {640, 480, 100, TRUE, FALSE, D3DFMT_X8R8G8B8, 70, "D3DFMT_X8R8G8B8 - ( 640 , 480 ) , 70 を選択\n"},
      {1024, 768, 85, FALSE, FALSE, D3DFMT_R5G6B5, 70, "D3DFMT_R5G6B5 - ( 1024 , 768 ) , 70 を選択\n"},
      {800, 600, 75, FALSE, TRUE, D3DFMT_R5G6B5, 75, "D3DFMT_R5G6B5 - ( 800 , 600 ) , 75 を選択\n"},
      {1280, 960, 60, FALSE, FALSE, D3DFMT_A2R10G10B10, 60, "D3DFMT_A2R10G10B10 - ( 1280 , 960 ) , 60 を選択\n"},
      {1280, 960, 60, FALSE, TRUE, D3DFMT_UNKNOWN, 0, nullptr},
      {1600, 1200, 60, FALSE, FALSE, D3DFMT_UNKNOWN, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight << "@" << c.nRefresh << " force16bit "
                                    << c.bForce16bit << " GDI text " << c.bGDIText);
    // The device of the previous case goes before the fake adapter is reset and filled again.
    // MarkLogs comes last, so that the logs compared below hold only what this case writes.
    m_body.Release();
    D3D9Testing::Reset();
    FakeAdapter();
    MarkLogs();

    BOOL bResult = StartFullScreen(c.nWidth, c.nHeight, c.nRefresh, c.bForce16bit, c.bGDIText);
    if (c.format == D3DFMT_UNKNOWN) {
      EXPECT_EQ(bResult, FALSE);
      // A failed search must also give back the Direct3D object, not just leave the device
      // uncreated.
      EXPECT_EQ(m_body.GetDeviceInfo()->m_pD3D, nullptr);
      EXPECT_EQ(DebugLog(), kStarting);
      EXPECT_EQ(ErrorLog(), Error("Initialize", "指定された大きさの画面モードがありません。\n"));
      continue;
    }
    ASSERT_EQ(bResult, TRUE) << ErrorLog();
    EXPECT_EQ(m_body.GetDeviceInfo()->m_DisplayMode.Format, c.format);
    // The chosen format has to reach both the stored display mode and the back buffer, and the
    // rate follows the chosen mode as well.
    EXPECT_EQ(Params().BackBufferFormat, c.format);
    EXPECT_EQ(Params().FullScreen_RefreshRateInHz, c.uRefresh);
    EXPECT_EQ(Params().Windowed, FALSE);
    // The search names its choice before the first creation trial. Nothing is refused here, so
    // trial [0][0] succeeds and no further trial line appears.
    EXPECT_EQ(DebugLog(), kStarting + Debug("SearchFullScreenMode", c.pszChosen) +
                              Debug("Initialize", "デバイス作成試行[0][0]...成功\n") + kCreated);
    EXPECT_EQ(ErrorLog(), "");
  }
}

TEST_F(DeviceTest, AFailingEnumerationEndsTheSearch) {
  FakeAdapter();
  // The adapter does offer 640x480, so the refusal can only come from the enumeration. Two lines
  // are expected: the search's own, then the one Initialize writes for any search without a
  // result.
  D3D9Testing::FailModeEnumeration(true);
  EXPECT_EQ(StartFullScreen(640, 480, 60, FALSE, FALSE), FALSE);
  EXPECT_EQ(ErrorLog(), Error("SearchFullScreenMode", "デバイス列挙に失敗しました。\n") +
                            Error("Initialize", "指定された大きさの画面モードがありません。\n"));
  // Without a mode, Initialize has to stop before it tries to create a device.
  EXPECT_TRUE(D3D9Testing::GetCreationTrials().empty());
}

TEST_F(DeviceTest, GDITextRefusesADesktopItCannotDrawOn) {
  D3D9Testing::UseRecordingDevice(true);
  // Two formats with alpha and two without. Direct3D 9 lends a device context only for surfaces
  // whose format has no alpha, so the first two must be refused when GDI text is asked for.
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
    SCOPED_TRACE(testing::Message() << "desktop format " << format);
    m_body.Release();
    MarkLogs();
    // A windowed start takes its back buffer format from the desktop, so the desktop has to be set
    // before Initialize runs.
    D3D9Testing::SetDesktopMode({1280, 1024, 60, format});
    const bool bDrawable = format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
    EXPECT_EQ(m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, TRUE, FALSE, nullptr),
              bDrawable ? TRUE : FALSE);
    EXPECT_EQ(ErrorLog(), bDrawable ? "" : Error("Initialize", "ＧＤＩテキストを利用できない画面モードです。\n"));
  }
}

// The references a surface holds, read without changing them.
ULONG References(IUnknown* pObject) {
  // Release returns the count that is left, so the pair yields the original number: with 2 held,
  // AddRef makes 3 and Release returns 2.
  pObject->AddRef();
  return pObject->Release();
}

// GDI text draws through the device context of render target 0, which only a back buffer made
// for GDI text lends; the surface is held only while the context is asked for.
TEST_F(DeviceTest, TheRenderTargetLendsItsDeviceContextForGDIText) {
  // These lines name CDGControl and not CDGControlBody, so Error cannot build them.
  const std::string kNoInfo = "[error] CDGControl::GetDC : pDeviceInfo に NULL が指定されました。\n";
  const std::string kNoDevice = "[error] CDGControl::GetDC : 初期化前に呼び出されました。\n";
  const std::string kNoDC = "[error] CDGControl::GetDC : HDCを取得できませんでした。\n";
  EXPECT_EQ(CDGControl::GetDC(nullptr), nullptr);
  EXPECT_EQ(ErrorLog(), kNoInfo);
  MarkLogs();
  EXPECT_EQ(m_body.GetDC(), nullptr);
  // The pointer only serves as a handle that is not null; without a device it is refused before
  // any use.
  EXPECT_EQ(m_body.ReleaseDC(reinterpret_cast<HDC>(this)), FALSE);
  // A null handle counts as already given back: TRUE and no log line, even without a device. With
  // null device info the next call is refused all the same, so the log below holds one line for
  // each of the two refused calls.
  EXPECT_EQ(m_body.ReleaseDC(nullptr), TRUE);
  EXPECT_EQ(CDGControl::ReleaseDC(nullptr, nullptr), FALSE);
  EXPECT_EQ(ErrorLog(), kNoDevice + "[error] CDGControl::ReleaseDC : 初期化前に呼び出されました。\n" +
                            "[error] CDGControl::ReleaseDC : pDeviceInfo に NULL が指定されました。\n");

  for (BOOL bGDIText : {FALSE, TRUE}) {
    SCOPED_TRACE(bGDIText ? "GDI text" : "D3DX text");
    m_body.Release();
    D3D9Testing::UseRecordingDevice(true);
    ASSERT_EQ(m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, bGDIText, FALSE, nullptr), TRUE);
    IDirect3DSurface9* pTarget = nullptr;
    ASSERT_EQ(Device()->GetRenderTarget(0, &pTarget), D3D_OK);
    // Takes off the reference that GetRenderTarget gave to this test. The same is done in the
    // later comparisons, so the counts match only if GetDC and ReleaseDC keep no reference of
    // their own.
    const ULONG uReferences = References(pTarget) - 1;
    MarkLogs();
    HDC hDC = m_body.GetDC();
    EXPECT_EQ(References(pTarget) - 1, uReferences);
    if (!bGDIText) {
      EXPECT_EQ(hDC, nullptr);
      EXPECT_EQ(ErrorLog(), kNoDC);
      // The test's own reference has to go on this path too, otherwise the surface would still be
      // held when the next round releases the device.
      pTarget->Release();
      continue;
    }
    ASSERT_NE(hDC, nullptr);
    // One context at a time: the surface stays locked until it is given back.
    EXPECT_EQ(m_body.GetDC(), nullptr);
    EXPECT_EQ(ErrorLog(), kNoDC);
    EXPECT_EQ(m_body.ReleaseDC(hDC), TRUE);
    EXPECT_EQ(References(pTarget) - 1, uReferences);
    // A second loan after the return shows that ReleaseDC really unlocked the surface. The log
    // still holds only the one line from the refused call in between.
    hDC = m_body.GetDC();
    EXPECT_NE(hDC, nullptr);
    EXPECT_EQ(m_body.ReleaseDC(hDC), TRUE);
    EXPECT_EQ(ErrorLog(), kNoDC);
    pTarget->Release();
  }
}

TEST_F(DeviceTest, TrialsRunThroughTheTypesAndFlagsInOrder) {
  // The order in which the flags are tried for each device type. The last three values are the
  // first three without the bit 0x04, so every variant with that bit comes before any without it.
  const DWORD kFlags[] = {0x44, 0x84, 0x24, 0x40, 0x80, 0x20};
  // The counts sit on the borders of the search: 0 and 1 at its start, 5 on the last flags of the
  // first type, 6 on the first flags of the second type, 17 on the very last trial, and 18 refuses
  // them all.
  for (int nRefused : {0, 1, 5, 6, 17, 18}) {
    SCOPED_TRACE(testing::Message() << nRefused << " refused");
    m_body.Release();
    D3D9Testing::Reset();
    MarkLogs();
    D3D9Testing::UseRecordingDevice(true);
    D3D9Testing::RefuseDeviceCreations(nRefused);

    BOOL bResult = m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr);
    // The successful trial counts too, hence the + 1. Three types with six flags each give at most
    // 18 trials.
    const int nTrials = nRefused < 18 ? nRefused + 1 : 18;
    const auto& trials = D3D9Testing::GetCreationTrials();
    ASSERT_EQ(static_cast<int>(trials.size()), nTrials);
    std::string expected = kStarting;
    for (int i = 0; i < nTrials; ++i) {
      // The quotient by 6 picks the type and the remainder picks the flags: trial 7 is the second
      // type (7 / 6 = 1) with 0x84 (7 % 6 = 1). The log line shows the same two indices.
      EXPECT_EQ(trials[i].first, static_cast<D3DDEVTYPE>(D3DDEVTYPE_HAL + i / 6));
      EXPECT_EQ(trials[i].second, kFlags[i % 6]);
      expected += Debug("Initialize", "デバイス作成試行[") + std::to_string(i / 6) + "][" + std::to_string(i % 6) +
                  "]..." + (i < nRefused ? "失敗\n" : "成功\n");
    }
    if (nRefused < 18) {
      EXPECT_EQ(bResult, TRUE);
      EXPECT_EQ(DebugLog(), expected + kCreated);
      EXPECT_EQ(ErrorLog(), "");
    } else {
      // With every trial refused, the debug log ends after the last failed trial without the
      // success line, and the Direct3D object is given back.
      EXPECT_EQ(bResult, FALSE);
      EXPECT_EQ(DebugLog(), expected);
      EXPECT_EQ(ErrorLog(), Error("Initialize", "デバイスの作成に失敗しました。\n"));
      EXPECT_EQ(m_body.GetDeviceInfo()->m_pD3D, nullptr);
    }
  }
}

TEST_F(DeviceTest, PresentParametersFollowTheSwitches) {
  struct Case {
    // Selects the Initialize overload that takes no full-screen flag and no refresh rate; it is
    // the one that allows ReSizeWindow later.
    bool bResizable;
    BOOL bGDIText, bDepth16bit;
    D3DSWAPEFFECT swap;
    DWORD dwFlags;
    D3DFORMAT depth;
  };
  // The second case asks for GDI text and gets the lockable back buffer in place of the discard
  // flag. The third has a 16-bit depth buffer without GDI text and keeps the discard flag, so the
  // flag depends on GDI text and not on the depth format.
  const Case cases[] = {
      {false, FALSE, FALSE, D3DSWAPEFFECT_FLIP, D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL, D3DFMT_D24X8},
      {false, TRUE, TRUE, D3DSWAPEFFECT_FLIP, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, D3DFMT_D16},
      {true, FALSE, TRUE, D3DSWAPEFFECT_COPY, D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL, D3DFMT_D16},
  };
  D3D9Testing::UseRecordingDevice(true);
  D3D9Testing::SetDesktopMode({1280, 1024, 60, D3DFMT_X8R8G8B8});
  const RECT rcView{8, 4, 56, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "resizable " << c.bResizable << " GDI text " << c.bGDIText);
    m_body.Release();
    BOOL bResult = c.bResizable
                       ? m_body.Initialize(m_hWnd, kWidth, kHeight, 0, c.bGDIText, c.bDepth16bit, &rcView)
                       : m_body.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, c.bGDIText, c.bDepth16bit,
                                           &rcView);
    ASSERT_EQ(bResult, TRUE);
    const D3DPRESENT_PARAMETERS& params = Params();
    EXPECT_EQ(params.BackBufferWidth, static_cast<UINT>(kWidth));
    EXPECT_EQ(params.BackBufferHeight, static_cast<UINT>(kHeight));
    EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(params.BackBufferCount, 1u);
    EXPECT_EQ(params.SwapEffect, c.swap);
    EXPECT_EQ(params.hDeviceWindow, m_hWnd);
    EXPECT_EQ(params.Windowed, TRUE);
    EXPECT_EQ(params.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(params.AutoDepthStencilFormat, c.depth);
    EXPECT_EQ(params.Flags, c.dwFlags);
    // Direct3D requires a rate of 0 for a windowed device, so the 60 passed to Initialize must not
    // arrive here.
    EXPECT_EQ(params.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(params.PresentationInterval, D3DPRESENT_INTERVAL_DEFAULT);
    EXPECT_EQ(m_body.GetDeviceInfo()->m_bGDIText, c.bGDIText);
    const D3DVIEWPORT9& viewport = m_body.GetDeviceInfo()->m_Viewport;
    EXPECT_EQ(viewport.X, 8u);
    EXPECT_EQ(viewport.Y, 4u);
    // The rectangle's right and bottom edges are exclusive: 56 - 8 = 48 wide and 40 - 4 = 36 high.
    EXPECT_EQ(viewport.Width, 48u);
    EXPECT_EQ(viewport.Height, 36u);
  }
}

TEST_F(DeviceTest, OnlyTheResizableStartResizes) {
  Start(true);
  // This start goes through the fixed-size overload, so the call must be refused and the back
  // buffer width must stay as it was.
  EXPECT_EQ(m_body.ReSizeWindow(32, 24), FALSE);
  EXPECT_EQ(ErrorLog(), Error("ReSizeWindow", "画面のリサイズを考慮しない方法で初期化されています。"));
  EXPECT_EQ(m_body.GetBackBufferWidth(), kWidth);

  m_body.Release();
  ASSERT_EQ(m_body.Initialize(m_hWnd, kWidth, kHeight, 0, FALSE, FALSE, nullptr), TRUE);
  // Calls hands out what was recorded since it was last asked and starts afresh, so a bare call
  // like this one drops the calls made by the start.
  Calls();
  EXPECT_EQ(m_body.ReSizeWindow(32, 24), TRUE);
  EXPECT_EQ(Calls(), CallList{"Reset()"});
  EXPECT_EQ(m_body.GetBackBufferWidth(), 32);
  EXPECT_EQ(m_body.GetBackBufferHeight(), 24);
  // The viewport without a rectangle is the whole back buffer given at the start.
  EXPECT_EQ(m_body.GetDeviceInfo()->m_Viewport.Width, static_cast<DWORD>(kWidth));
}

TEST_F(DeviceTest, TheStartSetsTheDefaultsOfEveryDraw) {
  Start(true);
  // The lists are compared element by element, so the order counts as well as the values. State 20
  // is sent twice: first with the blending defaults, then by setting alpha mode 1.
  EXPECT_EQ(Calls(), (CallList{
                         "SetRenderState(22, 3)",         // counter-clockwise culling
                         "SetRenderState(137, 0)",        // no lighting
                         "SetRenderState(7, 1)",          // depth test
                         "SetRenderState(27, 1)",         // blending, source alpha over its inverse
                         "SetRenderState(19, 5)",         //
                         "SetRenderState(20, 6)",         //
                         "SetTextureStageState(0, 4, 4)",  // alpha: texture times diffuse
                         "SetTextureStageState(0, 5, 2)",  //
                         "SetTextureStageState(0, 6, 0)",  //
                         "SetTextureStageState(0, 1, 4)",  // colour: texture times diffuse
                         "SetTextureStageState(0, 2, 2)",  //
                         "SetTextureStageState(0, 3, 0)",  //
                         "SetRenderState(20, 6)",         // alpha mode 1
                     }));
  EXPECT_EQ(m_body.GetAlphaMode(), 1);
  EXPECT_EQ(m_body.GetZBufferMode(), 1);
  EXPECT_EQ(m_body.GetCullMode(), TRUE);
  EXPECT_EQ(m_body.GetCoordMode(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// Each step builds on the modes left by the one before it, so steps cannot be moved or dropped
// without changing the calls expected later.
TEST_F(DeviceTest, UnchangedModesCostNoDeviceCall) {
  Start(true);
  Calls();
  struct Step {
    // A pointer to a member function, so that one table can run different setters of the same
    // signature on m_body.
    BOOL (CDGControl::*Set)(int);
    int nMode;
    BOOL bResult;
    CallList calls;
  };
  // The start leaves alpha mode 1, so the first step sends nothing. The refused mode 0 leaves mode
  // 2 in force, which is why going back to 1 does send. For the depth, the mode number is compared
  // and not the resulting state: going from 5 to 0 sends the same value 0 once more.
  const Step steps[] = {
      {&CDGControl::SetAlphaMode, 1, TRUE, {}},
      {&CDGControl::SetAlphaMode, 2, TRUE, {"SetRenderState(20, 2)"}},
      {&CDGControl::SetAlphaMode, 2, TRUE, {}},
      {&CDGControl::SetAlphaMode, 0, FALSE, {}},
      {&CDGControl::SetAlphaMode, 1, TRUE, {"SetRenderState(20, 6)"}},
      {&CDGControl::SetZBufferMode, 1, TRUE, {}},
      {&CDGControl::SetZBufferMode, 5, TRUE, {"SetRenderState(7, 0)"}},
      {&CDGControl::SetZBufferMode, 5, TRUE, {}},
      {&CDGControl::SetZBufferMode, 0, TRUE, {"SetRenderState(7, 0)"}},
      {&CDGControl::SetZBufferMode, 1, TRUE, {"SetRenderState(7, 1)"}},
      // Culling is always handed on.
      {&CDGControl::SetCullMode, 1, TRUE, {"SetRenderState(22, 3)"}},
      {&CDGControl::SetCullMode, 1, TRUE, {"SetRenderState(22, 3)"}},
      {&CDGControl::SetCullMode, 2, TRUE, {"SetRenderState(22, 1)"}},
      {&CDGControl::SetReverseCullMode, 1, TRUE, {"SetRenderState(22, 2)"}},
      {&CDGControl::SetReverseCullMode, 3, TRUE, {"SetRenderState(22, 1)"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "mode " << step.nMode);
    EXPECT_EQ((m_body.*step.Set)(step.nMode), step.bResult);
    EXPECT_EQ(Calls(), step.calls);
  }
  // A single line for the whole table: only the alpha mode 0 was refused.
  EXPECT_EQ(ErrorLog(), Error("SetAlphaMode", "不正なコードが指定されました。\n"));
  EXPECT_EQ(m_body.GetAlphaMode(), 1);
  // The last step set a cull mode that switches culling off, which is what the getter reports.
  EXPECT_EQ(m_body.GetCullMode(), FALSE);
}

TEST_F(DeviceTest, ClearTouchesTheDepthOnlyWhileTheDepthTestIsOn) {
  Start(true);
  ASSERT_EQ(m_body.SetZBufferMode(5), TRUE);
  Calls();
  EXPECT_EQ(m_body.Clear(), TRUE);
  EXPECT_EQ(m_body.SetZBufferMode(1), TRUE);
  EXPECT_EQ(m_body.Clear(), TRUE);
  EXPECT_EQ(m_body.ClearZBuffer(), TRUE);
  // The second number holds the clear flags: 1 for the colour, 2 for the depth, 3 for both. The
  // third is the colour, where 4278190080 is 0xFF000000, opaque black. ClearZBuffer leaves the
  // colour alone.
  EXPECT_EQ(Calls(), (CallList{"Clear(0, 1, 4278190080, 1, 0)", "SetRenderState(7, 1)", "Clear(0, 3, 4278190080, 1, 0)",
                            "Clear(0, 2, 0, 1, 0)"}));
}

TEST_F(DeviceTest, AFrameIsBegunEndedPresentedAndCleared) {
  Start(true);
  Calls();
  EXPECT_EQ(m_body.StartToDraw(), TRUE);
  EXPECT_EQ(m_body.EndToDraw(), TRUE);
  EXPECT_EQ(m_body.Flip(), TRUE);
  EXPECT_EQ(Calls(), (CallList{"BeginScene()", "EndScene()", "Present()", "Clear(0, 3, 4278190080, 1, 0)"}));
  // A scene cannot be begun twice, nor presented while open.
  EXPECT_EQ(m_body.StartToDraw(), TRUE);
  // The refused second begin leaves the first scene open, so Flip fails and exactly one EndToDraw
  // still succeeds.
  EXPECT_EQ(m_body.StartToDraw(), FALSE);
  EXPECT_EQ(m_body.Flip(), FALSE);
  EXPECT_EQ(m_body.EndToDraw(), TRUE);
  EXPECT_EQ(m_body.EndToDraw(), FALSE);
  // A failed Flip writes two lines, the code in hexadecimal and then its meaning; the other calls
  // write one each.
  EXPECT_EQ(ErrorLog(), Error("StartToDraw", "描画を開始できませんでした。\n") +
                            Error("Flip", "フリップに失敗しました。Code=8876086C\n") +
                            Error("Flip", "メソッドの呼び出しが無効です。\n") +
                            Error("EndToDraw", "描画を終了できませんでした。\n"));
}

TEST_F(DeviceTest, AFailedPresentNamesItsCodeAndEndsTheFrameUncleared) {
  Start(true);
  struct Case {
    HRESULT hr;
    const char* pszCode;
    const char* pszMeaning;
  };
  // The last two codes share the text for an unknown error, so only the code in the first line
  // tells them apart.
  const Case cases[] = {
      {D3DERR_DRIVERINTERNALERROR, "88760827", "内部ドライバエラーです。\n"},
      {D3DERR_DEVICELOST, "88760868", "デバイス消失かつ、現在リセットできません。\n"},
      {D3DERR_INVALIDCALL, "8876086C", "メソッドの呼び出しが無効です。\n"},
      {D3DERR_DEVICENOTRESET, "88760869", "不明なエラー\n"},
      {E_FAIL, "80004005", "不明なエラー\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszCode);
    MarkLogs();
    Calls();
    // Only the next Present fails with this code, so each case starts without leftovers and the
    // Flip after the loop gets through.
    D3D9Testing::FailPresents(c.hr, 1);
    EXPECT_EQ(m_body.Flip(), FALSE);
    // Clear would follow a successful Present; its absence shows that Flip returns at once on a
    // failure.
    EXPECT_EQ(Calls(), CallList{"Present()"});
    EXPECT_EQ(ErrorLog(), Error("Flip", (std::string("フリップに失敗しました。Code=") + c.pszCode + "\n").c_str()) +
                              Error("Flip", c.pszMeaning));
  }
  // Nothing is retried or reset: the next Flip presents again.
  EXPECT_EQ(m_body.Flip(), TRUE);
}

// No Start is called, so m_body has no device throughout. Every operation must return FALSE and
// write exactly one line under its own name.
TEST_F(DeviceTest, WithoutADeviceEveryDeviceOperationWritesItsLine) {
  struct Case {
    const char* pszName;
    // A plain function pointer, to which only lambdas without captures convert.
    BOOL (*Call)(CDGControl&);
    const char* pszLine;
  };
  // Static, because a lambda without captures may use a static local but not an ordinary one.
  static const float s_afTriangle[3][3] = {};
  const Case cases[] = {
      {"StartToDraw", [](CDGControl& g) { return g.StartToDraw(); }, "デバイスが取得されていません。\n"},
      {"EndToDraw", [](CDGControl& g) { return g.EndToDraw(); }, "デバイスが取得されていません。\n"},
      {"Clear", [](CDGControl& g) { return g.Clear(); }, "デバイスが取得されていません。\n"},
      {"ClearZBuffer", [](CDGControl& g) { return g.ClearZBuffer(); }, "デバイスが取得されていません。\n"},
      {"Flip", [](CDGControl& g) { return g.Flip(); }, "デバイスが取得されていません。\n"},
      {"SetCullMode", [](CDGControl& g) { return g.SetCullMode(1); }, "カリングの設定に失敗しました。\n"},
      {"GetCullMode", [](CDGControl& g) { return g.GetCullMode(); }, "カリングモードの取得に失敗しました。\n"},
      {"SetZBufferMode", [](CDGControl& g) { return g.SetZBufferMode(1); }, "Ｚバッファの設定に失敗しました。"},
      {"SetView", [](CDGControl& g) { return g.SetView(g.GetViewMatrix()); }, "デバイスが NULL です。"},
      {"SetPers", [](CDGControl& g) { return g.SetPers(60.0f, 1.0f, 1.0f, 10.0f); }, "デバイスが NULL です。"},
      {"StopFog", [](CDGControl& g) { return g.StopFog(); }, "フォグの使用を終了できませんでした。\n"},
      {"StartFogExp", [](CDGControl& g) { return g.StartFogExp(0.5f, 0); }, "フォグを設定できませんでした。\n"},
      {"DrawLine", [](CDGControl& g) { return g.DrawLine(0, 0, 0, 1, 1, 1, 0); },
       "ワールドトランスフォームに失敗しました。"},
      {"DrawTriangle", [](CDGControl& g) { return g.DrawTriangle(s_afTriangle, 0, 0, 0); }, "描画に失敗しました。\n"},
      {"SetRenderTargetAsBackBuffer", [](CDGControl& g) { return g.SetRenderTargetAsBackBuffer(); },
       "バックバッファの取得に失敗しました。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    MarkLogs();
    // For GetCullMode the value alone would be ambiguous, since FALSE also means that culling is
    // off; the log line marks it as a failure.
    EXPECT_EQ(c.Call(m_body), FALSE);
    EXPECT_EQ(ErrorLog(), Error(c.pszName, c.pszLine));
  }
}

TEST_F(DeviceTest, FogReachesTheDeviceAsFloatBits) {
  Start(true);
  Calls();
  // SetRenderState takes a DWORD, and Direct3D expects the float's bit pattern in it. A cast would
  // convert the value instead: 0.25f would become 0, while its bits read as 1048576000.
  auto bits = [](float f) {
    DWORD dw;
    std::memcpy(&dw, &f, sizeof dw);
    return std::to_string(dw);
  };
  EXPECT_EQ(m_body.StartFogLiner(10.0f, 200.0f, 0xFF336699), TRUE);
  // Fog is switched on by the last call, after mode, range and colour are in place. 4281558681 is
  // 0xFF336699 in decimal.
  EXPECT_EQ(Calls(), (CallList{"SetRenderState(35, 3)", "SetRenderState(36, " + bits(10.0f) + ")",
                            "SetRenderState(37, " + bits(200.0f) + ")", "SetRenderState(34, 4281558681)",
                            "SetRenderState(28, 1)"}));
  EXPECT_EQ(m_body.StartFogExp(0.25f, 0x00FFFFFF), TRUE);
  EXPECT_EQ(m_body.StartFogExp2(0.5f, 0), TRUE);
  // StopFog only switches fog off; mode, density and colour stay as the last start left them.
  EXPECT_EQ(m_body.StopFog(), TRUE);
  EXPECT_EQ(Calls(), (CallList{"SetRenderState(35, 1)", "SetRenderState(38, " + bits(0.25f) + ")",
                            "SetRenderState(34, 16777215)", "SetRenderState(28, 1)", "SetRenderState(35, 2)",
                            "SetRenderState(38, " + bits(0.5f) + ")", "SetRenderState(34, 0)", "SetRenderState(28, 1)",
                            "SetRenderState(28, 0)"}));
}

// The projection's elements in both coordinate modes, for a 90 degree view: cot 45 = 1.
TEST_F(DeviceTest, PerspectiveMatricesInBothHandednesses) {
  Start(true);
  struct Case {
    int nCoordMode;
    float f33, f34, f43;
  };
  // With the near plane at 1 and the far plane at 100, _33 is -100/99 right-handed and 100/99
  // left-handed, while _43 is -100/99 in both. The sign of _34 decides whether w grows toward -z
  // or +z.
  const Case cases[] = {
      {0, 100.0f / (1.0f - 100.0f), -1.0f, 1.0f * 100.0f / (1.0f - 100.0f)},
      {1, 100.0f / (100.0f - 1.0f), 1.0f, -1.0f * 100.0f / (100.0f - 1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coordinate mode " << c.nCoordMode);
    // The coordinate mode has to come first, because SetPers builds the matrix for the mode that
    // is set at that moment.
    ASSERT_EQ(m_body.SetCoordMode(c.nCoordMode), TRUE);
    ASSERT_EQ(m_body.SetPers(90.0f, 320, 240, 1.0f, 100.0f), TRUE);
    const D3DXMATRIX& m = m_body.GetDeviceInfo()->m_matProjection;
    EXPECT_NEAR(m._22, 1.0f, 1e-6f);
    // The vertical factor 1 divided by the aspect: 240 / 320 = 0.75.
    EXPECT_NEAR(m._11, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(m._33, c.f33);
    EXPECT_FLOAT_EQ(m._34, c.f34);
    EXPECT_FLOAT_EQ(m._43, c.f43);
    // An index is row * 4 + column. The five left out (0, 5, 10, 11, 14) are the elements checked
    // above; the rest of a centred perspective matrix is zero.
    for (int nElement : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(m.m[nElement / 4][nElement % 4], 0.0f);
    // The same matrix as D3DX builds, and the one the device got.
    D3DXMATRIX d3dx;
    if (c.nCoordMode == 0)
      D3DXMatrixPerspectiveFovRH(&d3dx, 90.0f * 0.017453292f, 320.0f / 240.0f, 1.0f, 100.0f);
    else
      D3DXMatrixPerspectiveFovLH(&d3dx, 90.0f * 0.017453292f, 320.0f / 240.0f, 1.0f, 100.0f);
    D3DMATRIX device;
    ASSERT_EQ(Device()->GetTransform(D3DTS_PROJECTION, &device), D3D_OK);
    for (int i = 0; i < 16; ++i) {
      // A tolerance is needed against D3DX, whose rounding may differ. The device got the very
      // matrix that is stored, so the next comparison is exact.
      EXPECT_NEAR(m.m[i / 4][i % 4], d3dx.m[i / 4][i % 4], 1e-5f) << "element " << i;
      EXPECT_EQ(m.m[i / 4][i % 4], device.m[i / 4][i % 4]) << "element " << i;
    }
    EXPECT_EQ(m_body.GetDeviceInfo()->m_fAspect, 320.0f / 240.0f);
  }
}

TEST_F(DeviceTest, AProjectionWithoutExtentIsRefused) {
  Start(true);
  // A valid projection comes first, with an aspect of 1.5 that no later call uses, so that any
  // change made by a refused call would show.
  ASSERT_EQ(m_body.SetPers(60.0f, 1.5f, 1.0f, 100.0f), TRUE);
  const D3DXMATRIX before = m_body.GetDeviceInfo()->m_matProjection;
  const std::string line = Error("SetPers", "射影行列を作れない値が指定されました。\n");
  // Each call has one value that makes a divisor or the view vanish: a height of 0, an angle of 0,
  // an aspect of 0, and a near plane equal to the far plane.
  EXPECT_EQ(m_body.SetPers(60.0f, 320, 0, 1.0f, 100.0f), FALSE);
  EXPECT_EQ(m_body.SetPers(0.0f, 1.0f, 1.0f, 100.0f), FALSE);
  EXPECT_EQ(m_body.SetPers(60.0f, 0.0f, 1.0f, 100.0f), FALSE);
  EXPECT_EQ(m_body.SetPers(60.0f, 1.0f, 5.0f, 5.0f), FALSE);
  EXPECT_EQ(ErrorLog(), line + line + line + line);
  // The values must be checked before anything is stored: matrix and aspect are still those of the
  // first call.
  EXPECT_TRUE(m_body.GetDeviceInfo()->m_matProjection == before);
  EXPECT_EQ(m_body.GetDeviceInfo()->m_fAspect, 1.5f);
}

TEST_F(DeviceTest, LookAtViewsInBothHandednesses) {
  Start(true);
  for (int nCoordMode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "coordinate mode " << nCoordMode);
    ASSERT_EQ(m_body.SetCoordMode(nCoordMode), TRUE);
    // The eye and the look-at point differ only in z, by 10, so the transformed point must lie on
    // the axis at exactly that distance.
    ASSERT_EQ(m_body.SetView(1.0f, 2.0f, 10.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f), TRUE);
    const DeviceInfo& info = *m_body.GetDeviceInfo();
    EXPECT_TRUE(info.m_vecEye == D3DXVECTOR3(1.0f, 2.0f, 10.0f));
    EXPECT_TRUE(info.m_vecLookAt == D3DXVECTOR3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(info.m_vecUp == D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    // The look-at point lies ahead on the view axis: -z for a right-handed view, +z left-handed.
    D3DXVECTOR3 ahead;
    D3DXVec3TransformCoord(&ahead, &info.m_vecLookAt, m_body.GetViewMatrix());
    EXPECT_NEAR(ahead.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-6f);
    EXPECT_NEAR(ahead.z, nCoordMode == 0 ? -10.0f : 10.0f, 1e-5f);
    D3DMATRIX device;
    ASSERT_EQ(Device()->GetTransform(D3DTS_VIEW, &device), D3D_OK);
    EXPECT_EQ(std::memcmp(&device, m_body.GetViewMatrix(), sizeof device), 0);
  }
  // A refused mode leaves the last valid one in place, here 1 from the second round of the loop.
  EXPECT_EQ(m_body.SetCoordMode(2), FALSE);
  EXPECT_EQ(m_body.GetCoordMode(), 1);
  EXPECT_EQ(ErrorLog(), Error("SetCoordMode", "不正なコードが指定されました。\n"));
}

// WorldToScreen takes the view's origin from the CGScreenMode singleton, so these tests need an
// instance. It outlives a single test unless released, and TearDown does so to keep one test's
// view rectangle from reaching the next.
class WorldToScreenTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_NE(CGScreenMode::GetInstance(), nullptr);
  }
  void TearDown() override {
    CGScreenMode::ReleaseInstance();
    DeviceTest::TearDown();
  }
};

TEST_F(WorldToScreenTest, TheLookAtPointLandsOnTheScreenCentreLessTheViewOrigin) {
  Start(true);
  struct Case {
    int nX, nY, nWidth, nHeight;
  };
  const Case views[] = {{0, 0, 64, 48}, {8, 4, 48, 40}, {16, 0, 32, 48}};
  for (const Case& view : views) {
    SCOPED_TRACE(testing::Message() << "view at " << view.nX << "," << view.nY);
    // The rectangle is set before the projection and the conversion, as WorldToScreen takes its
    // origin off the result.
    CGScreenMode::GetInstance()->SetViewRect(view.nX, view.nY, view.nWidth, view.nHeight);
    for (int nCoordMode : {0, 1}) {
      ASSERT_EQ(m_body.SetCoordMode(nCoordMode), TRUE);
      ASSERT_EQ(m_body.SetPers(45.0f, view.nWidth, view.nHeight, 1.0f, 1000.0f), TRUE);
      ASSERT_EQ(m_body.SetView(30.0f, -20.0f, 50.0f, 5.0f, 6.0f, -7.0f, 0.0f, 1.0f, 0.0f), TRUE);
      int nX = -1, nY = -1;
      ASSERT_EQ(m_body.WorldToScreen(5.0f, 6.0f, -7.0f, &nX, &nY), TRUE);
      // With a back buffer of 64 by 48, the view {8, 4, 48, 40} gives 32 - 8 = 24 and 24 - 4 = 20.
      // The handedness must make no difference, so both modes expect the same point.
      EXPECT_EQ(nX, kWidth / 2 - view.nX);
      EXPECT_EQ(nY, kHeight / 2 - view.nY);
    }
  }
}

// Straight ahead of a camera on the z axis, a point right and above the look-at point: the
// screen y grows downward.
TEST_F(WorldToScreenTest, PointsOffTheAxisMoveByTheProjection) {
  Start(true);
  CGScreenMode::GetInstance()->SetViewRect(0, 0, 64, 48);
  ASSERT_EQ(m_body.SetPers(90.0f, 64, 48, 1.0f, 100.0f), TRUE);
  ASSERT_EQ(m_body.SetView(0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f), TRUE);
  int nX = 0, nY = 0;
  // At distance 10 a 90 degree view spans 10 units each side vertically, 13.33 horizontally.
  ASSERT_EQ(m_body.WorldToScreen(5.0f, 5.0f, 0.0f, &nX, &nY), TRUE);
  // Across, 5 / 13.33 of the half width 32 is 12; upward, 5 / 10 of the half height 24 is also 12,
  // taken off because y grows downward.
  EXPECT_EQ(nX, 32 + 12);
  EXPECT_EQ(nY, 24 - 12);
  // The eye's own plane has no screen position; the outputs stay.
  nX = nY = 7;
  // The point shares the eye's z of 10, so its depth in view space is 0 and the perspective
  // division has no result.
  EXPECT_EQ(m_body.WorldToScreen(3.0f, 3.0f, 10.0f, &nX, &nY), FALSE);
  EXPECT_EQ(nX, 7);
  EXPECT_EQ(nY, 7);
}

TEST_F(DeviceTest, ImmediateDrawsUnbindTheTextureAndLine2DKeepsTheDepthMode) {
  Start(true);
  Calls();
  const float afPoints[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.DrawLine(1, 2, 3, 4, 5, 6, 0xFF00FF00), TRUE);
  ASSERT_EQ(m_body.DrawLine2D(10, 20, 30, 40, 0xFFFF0000), TRUE);
  ASSERT_EQ(m_body.DrawTriangle(afPoints, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000), TRUE);
  ASSERT_EQ(m_body.EndToDraw(), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
  // The lines and the triangle in space set the world transform first; the 2D line does not, as
  // its vertices are already screen positions. It switches the depth test off before its draw and
  // on again after it. The last number of each draw is the size of one vertex in bytes.
  EXPECT_EQ(Calls(), (CallList{"BeginScene()", "SetTransform(256)", "SetTexture(0, null)", "SetFVF(322)",
                            "DrawPrimitiveUP(2, 1, 24)", "SetRenderState(7, 0)", "SetTexture(0, null)",
                            "SetFVF(452)", "DrawPrimitiveUP(2, 1, 32)", "SetRenderState(7, 1)", "SetTransform(256)",
                            "SetTexture(0, null)", "SetFVF(194)", "DrawPrimitiveUP(4, 1, 20)", "EndScene()"}));
  ASSERT_EQ(draws.size(), 3u);
  // The states are those at the moment of the draw, which proves that the depth test was off for
  // the 2D line and not merely switched around it.
  EXPECT_EQ(draws[1].renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
  EXPECT_EQ(m_body.GetZBufferMode(), 1);

  // Mirrors the bytes of the recorded vertices: eight fields of four bytes make the 32 in the draw
  // call, so the order and the size of the fields must not change.
  struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color, specular;
    float u, v;
  };
  // An ASSERT and not an EXPECT, because the memcpy below would read past the recorded bytes if
  // there were fewer.
  ASSERT_EQ(draws[1].vertices.size(), 2 * sizeof(ScreenVertex));
  ScreenVertex line[2];
  std::memcpy(line, draws[1].vertices.data(), sizeof line);
  EXPECT_EQ(line[1].x, 30.0f);
  EXPECT_EQ(line[1].y, 40.0f);
  EXPECT_EQ(line[1].z, 0.0f);
  EXPECT_EQ(line[1].rhw, 1.0f);
  EXPECT_EQ(line[1].color, 0xFFFF0000u);
  EXPECT_EQ(line[1].specular, 0u);

  // Five fields of four bytes, the 20 of the triangle's draw call; unlike ScreenVertex it has no
  // rhw and no texture coordinates.
  struct TriangleVertex {
    float x, y, z;
    D3DCOLOR color, specular;
  };
  ASSERT_EQ(draws[2].vertices.size(), 3 * sizeof(TriangleVertex));
  TriangleVertex triangle[3];
  std::memcpy(triangle, draws[2].vertices.data(), sizeof triangle);
  EXPECT_EQ(triangle[1].x, 1.0f);
  EXPECT_EQ(triangle[2].y, 1.0f);
  // The colours belong to the points in argument order: the first goes to point 0, the third to
  // point 2.
  EXPECT_EQ(triangle[0].color, 0xFF0000FFu);
  EXPECT_EQ(triangle[2].color, 0xFFFF0000u);
  // The stored current texture has to follow the unbinding, so that it agrees with what the device
  // has bound.
  EXPECT_EQ(m_body.GetDeviceInfo()->m_pCurrentTexture, nullptr);
}

TEST_F(DeviceTest, ReleaseEndsTheDeviceAndEveryResourceButLeavesNoTrace) {
  Start(true);
  // The test keeps no pointer to the new map data, so from here on m_body has to look after it.
  ASSERT_EQ(m_body.AddMapData("scene", new CGMapData()), 0);
  // A mode other than the default, so that the 0 expected after Release shows a real reset.
  ASSERT_EQ(m_body.SetCoordMode(1), TRUE);
  EXPECT_EQ(m_body.Release(), TRUE);
  const DeviceInfo& info = *m_body.GetDeviceInfo();
  EXPECT_EQ(info.m_pD3DDevice, nullptr);
  EXPECT_EQ(info.m_pD3D, nullptr);
  EXPECT_EQ(info.m_nCoordMode, 0);
  // The entry must be gone by both ways of access, by name and by index.
  EXPECT_EQ(m_body.GetMapDataIndex("scene"), -1);
  EXPECT_EQ(m_body.GetMapData(0), nullptr);
  // A second start on the same object works as the first.
  Start(true);
  EXPECT_EQ(m_body.GetAlphaMode(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

/*
 * Drives the Win32 window calls and checks each result from two sides: the messages that the
 * fixture's procedure recorded, and the state of the SDL window behind the handle. Tests make
 * their windows with Create from the class that SetUp registered. The order and count of
 * s_received show which calls reached the procedure, and also that failed calls did not.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/WindowInternal.h"
#include "Win32Fixture.h"

namespace {

using WindowTest = Win32Fixture;

TEST_F(WindowTest, TheShellsSizingGivesAClientAreaOfTheScreenSize) {
  struct Case {
    DWORD style;
    int width;
    int height;
  } cases[] = {{kWindowedStyle, 800, 600}, {kFullScreenStyle, 800, 600}, {kWindowedStyle, 640, 480},
               {kFullScreenStyle, 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << std::dec << " " << c.width << "x" << c.height);
    HWND hWnd = Create(c.style);
    ASSERT_NE(hWnd, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(hWnd, &client));
    // The window starts at 100 x 100 outside, so 100 minus the client size is what the frame
    // takes. Adding that to the wanted size gives the outer size: if the client were 94 wide, 800
    // + 100 - 94 = 806 outside would leave 800 inside. Without a frame the sum is just the wanted
    // size.
    ASSERT_TRUE(MoveWindow(hWnd, 0, 0, c.width + 100 - client.right, c.height + 100 - client.bottom, TRUE));
    ASSERT_TRUE(GetClientRect(hWnd, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    int sdlWidth = 0, sdlHeight = 0;
    // SDL's window size must equal the client area, not the outer size that MoveWindow was given.
    SDL_GetWindowSize(Win32_GetSdlWindow(hWnd), &sdlWidth, &sdlHeight);
    EXPECT_EQ(sdlWidth, c.width);
    EXPECT_EQ(sdlHeight, c.height);
    EXPECT_TRUE(DestroyWindow(hWnd));
  }
}

TEST_F(WindowTest, TheWindowCarriesAnOpenGlContext) {
  HWND hWnd = Create(kWindowedStyle);
  ASSERT_NE(hWnd, nullptr);
  SDL_Window* sdlWindow = Win32_GetSdlWindow(hWnd);
  ASSERT_NE(sdlWindow, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
  // The version attributes must be set before the context is created, as they apply only to
  // contexts made afterwards.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  EXPECT_NE(context, nullptr) << SDL_GetError();
  if (context) SDL_GL_DeleteContext(context);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Pallidorne Quassivers");
}

TEST_F(WindowTest, CreateAndDestroyReachTheProcedureAndEndTheHandle) {
  HWND hWnd = Create(kWindowedStyle);
  ASSERT_NE(hWnd, nullptr);
  // Creation sends exactly one message, and its structure carries the arguments given to
  // CreateWindowExA.
  ASSERT_EQ(s_received.size(), 1u);
  EXPECT_EQ(s_received[0].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(s_received[0].create.cx, 100);
  EXPECT_EQ(s_received[0].create.cy, 100);
  EXPECT_EQ(static_cast<DWORD>(s_received[0].create.style), kWindowedStyle);
  EXPECT_STREQ(s_received[0].create.lpszClass, "VorletPlinx");

  EXPECT_TRUE(DestroyWindow(hWnd));
  ASSERT_EQ(s_received.size(), 2u);
  EXPECT_EQ(s_received[1].message, static_cast<UINT>(WM_DESTROY));
  RECT client;
  // From here the handle is dead: each call must fail, and the count of two messages at the end
  // shows that none of them reached the procedure.
  EXPECT_FALSE(GetClientRect(hWnd, &client));
  EXPECT_EQ(Win32_GetSdlWindow(hWnd), nullptr);
  EXPECT_FALSE(DestroyWindow(hWnd));
  EXPECT_FALSE(ShowWindow(hWnd, SW_SHOW));
  EXPECT_EQ(s_received.size(), 2u);
}

TEST_F(WindowTest, AProcedureRefusingCreationFailsIt) {
  // With -1 as the answer to WM_CREATE the creation is undone: the procedure sees WM_CREATE, then
  // WM_DESTROY, and the caller gets null. Unregistering the class then succeeds, which it would
  // not if a window still held it.
  s_createResult = -1;
  EXPECT_EQ(Create(kWindowedStyle), nullptr);
  ASSERT_EQ(s_received.size(), 2u);
  EXPECT_EQ(s_received[1].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_TRUE(UnregisterClassA("VorletPlinx", Instance()));
}

TEST_F(WindowTest, AClassLivesFromRegistrationToUnregistrationWithoutWindows) {
  EXPECT_EQ(RegisterClassExA(&m_class), 0) << "registered twice";
  HWND hWnd = Create(kWindowedStyle, "vorletPLINX");
  ASSERT_NE(hWnd, nullptr) << "class names ignore case";
  EXPECT_FALSE(UnregisterClassA("VorletPlinx", Instance())) << "a window of the class exists";
  EXPECT_TRUE(DestroyWindow(hWnd));
  // The name matches but the instance does not, so the class stays registered for the next line to
  // remove.
  EXPECT_FALSE(UnregisterClassA("VorletPlinx", nullptr)) << "another instance's class";
  EXPECT_TRUE(UnregisterClassA("VorletPlinx", Instance()));
  EXPECT_FALSE(UnregisterClassA("VorletPlinx", Instance()));
  EXPECT_EQ(Create(kWindowedStyle), nullptr);
}

TEST_F(WindowTest, MalformedClassesAndWindowsAreRefused) {
  struct Case {
    const char* name;
    void (*spoil)(WNDCLASSEXA&);
  } classes[] = {
      {"size", [](WNDCLASSEXA& c) { c.cbSize = sizeof(WNDCLASSEXA) - 4; }},
      {"procedure", [](WNDCLASSEXA& c) { c.lpfnWndProc = nullptr; }},
      {"no name", [](WNDCLASSEXA& c) { c.lpszClassName = nullptr; }},
      {"empty name", [](WNDCLASSEXA& c) { c.lpszClassName = ""; }},
  };
  for (const Case& c : classes) {
    SCOPED_TRACE(c.name);
    WNDCLASSEXA spoilt = m_class;
    // Renamed first, because "VorletPlinx" is already registered and would be refused as a
    // duplicate whatever else was wrong. The two name cases then overwrite this name.
    spoilt.lpszClassName = "Other";
    c.spoil(spoilt);
    EXPECT_EQ(RegisterClassExA(&spoilt), 0);
  }
  EXPECT_EQ(Create(kWindowedStyle, "NoSuchClass"), nullptr);
  // Class, size and instance are all good here, so only the nonzero extended style can cause the
  // refusal.
  EXPECT_EQ(CreateWindowExA(0x8, "VorletPlinx", "", kWindowedStyle, 0, 0, 100, 100, nullptr, nullptr, Instance(),
                            nullptr),
            nullptr)
      << "extended style";
  EXPECT_TRUE(s_received.empty());
}

TEST_F(WindowTest, ADisplayThatCannotOpenFailsTheCreation) {
  // Video, once started, lasts for the process: try in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A driver that does not exist; no display at all, where SDL would fall back to an invisible
  // offscreen window nobody asked for.
  for (const char* pszDriver : {"no-such-driver", ""}) {
    SCOPED_TRACE(pszDriver);
    // The block runs in a child process, so its changes to the environment do not reach later
    // tests. The child exits with 0 only if creation gave null, no message was recorded and the
    // class could be unregistered; its stderr must also contain "no display".
    EXPECT_EXIT(
        {
          if (pszDriver[0]) {
            setenv("SDL_VIDEODRIVER", pszDriver, 1);
          } else {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
          }
          bool failed = Create(kWindowedStyle) == nullptr && s_received.empty();
          // The failed window holds no class.
          std::exit(failed && UnregisterClassA("VorletPlinx", Instance()) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "no display");
  }
}

TEST_F(WindowTest, ShowingAndHidingReportThePreviousVisibility) {
  // Neither WS_VISIBLE nor WS_CAPTION is given, so the SDL window must start both hidden and
  // borderless.
  HWND hWnd = Create(WS_POPUP);
  ASSERT_NE(hWnd, nullptr);
  SDL_Window* sdlWindow = Win32_GetSdlWindow(hWnd);
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_HIDDEN) << "no WS_VISIBLE";
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS) << "no WS_CAPTION";
  // The result is the visibility before the call, not success: false when first shown, true when
  // hidden, and false when hidden again.
  EXPECT_FALSE(ShowWindow(hWnd, SW_SHOWDEFAULT));
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
  EXPECT_TRUE(ShowWindow(hWnd, SW_HIDE));
  EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
  EXPECT_FALSE(ShowWindow(hWnd, SW_HIDE));
  EXPECT_TRUE(UpdateWindow(hWnd));
}

TEST_F(WindowTest, FocusAndCursorKeepWin32Semantics) {
  HWND first = Create(kWindowedStyle);
  HWND second = Create(kWindowedStyle);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // SetFocus returns the window that had the focus before, which is null as long as none had it.
  EXPECT_EQ(SetFocus(first), nullptr);
  EXPECT_EQ(SetFocus(second), first);
  EXPECT_TRUE(DestroyWindow(second));
  // The focus was on the destroyed window. It must not fall back to first by itself, nor may the
  // dead handle be returned.
  EXPECT_EQ(SetFocus(first), nullptr) << "the focus died with its window";

  // ShowCursor moves a counter and returns its new value; the cursor shows only while that is 0 or
  // more. Starting from 0 the calls give -1, -2, -1, 0, so one TRUE after two FALSE still leaves
  // the cursor hidden.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

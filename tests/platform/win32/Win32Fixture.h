/*
 * Gives window tests one class, one procedure and one message log. SetUp resets the platform,
 * empties the log and registers the class; Create then makes windows whose messages land in
 * s_received in order of arrival. The procedure is a plain callback with no object behind it, so
 * the log and its answer to WM_CREATE are static, and SetUp must clear both or they would leak
 * from one test into the next.
 */
#pragma once
// A clean Win32 stand-in for each test, with the game's window class registered under a
// procedure that records every message it receives.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Win32.h"
#include "platform/testing.h"

class Win32Fixture : public ::testing::Test {
 protected:
  struct CReceived {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Stays zeroed for every other message.
    CREATESTRUCTA create;  // for WM_CREATE
  };

  static constexpr DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE;
  static constexpr DWORD kWindowedStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

  void SetUp() override {
    Win32_Test_Reset();
    s_received.clear();
    s_createResult = 0;
    m_class = WNDCLASSEXA{sizeof(WNDCLASSEXA), CS_HREDRAW | CS_VREDRAW, RecordingProc, 0, 0, Instance(),
                          LoadIconA(Instance(), MAKEINTRESOURCEA(101)), LoadCursorA(nullptr, IDC_ARROW),
                          nullptr, nullptr, "VorletPlinx", nullptr};
    ASSERT_NE(RegisterClassExA(&m_class), 0);
  }
  void TearDown() override { Win32_Test_Reset(); }

  static HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

  // A 100 x 100 window at (0, 0), as the shell first makes it.
  static HWND Create(DWORD style = kWindowedStyle, const char* className = "VorletPlinx") {
    return CreateWindowExA(0, className, "Pallidorne Quassivers", style, 0, 0, 100, 100, nullptr, nullptr,
                           Instance(), nullptr);
  }

  // The messages received, without WM_CREATE.
  static std::vector<CReceived> Dispatched() {
    std::vector<CReceived> dispatched;
    for (const CReceived& r : s_received)
      if (r.message != WM_CREATE) dispatched.push_back(r);
    return dispatched;
  }

  static LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CReceived received{hWnd, msg, wParam, lParam, {}};
    // Copies the structure, as lParam's target need not outlive the call; the strings in it remain
    // mere pointers.
    if (msg == WM_CREATE) received.create = *reinterpret_cast<CREATESTRUCTA*>(lParam);
    s_received.push_back(received);
    // A test sets -1 here to refuse the window; the message has been recorded by then.
    if (msg == WM_CREATE) return s_createResult;
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }

  static inline std::vector<CReceived> s_received;
  static inline LRESULT s_createResult = 0;
  WNDCLASSEXA m_class{};
};

#pragma once
// Window classes and windows. A window is an SDL window with an OpenGL surface; it has no frame
// of its own (the desktop draws any decoration outside it), so its client area is the whole
// window and GetClientRect answers the size the window was last given.

#include "platform/win32/Types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_SYSMENU 0x00080000u

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

#define IDC_ARROW MAKEINTRESOURCEA(32512)

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// What WM_CREATE carries in lParam.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// The executable's own module handle for a null name; null for any other module.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

// Class names compare without regard to ASCII case; a name is registered once per instance.
ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx);
// Fails while a window of the class exists.
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);

// SDL video starts with the first window: without a usable display this returns null. Sends
// WM_CREATE before returning; a window procedure answering -1 makes the creation fail. Child
// windows, menus and extended styles do not exist here: asking for one fails the creation.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                     int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam);
// Sends WM_DESTROY, then the window and its queued messages are gone.
BOOL DestroyWindow(HWND hWnd);
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// SW_HIDE hides; every other command shows. Returns whether the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// There is no invalid region to paint: TRUE for a live window.
BOOL UpdateWindow(HWND hWnd);
// Raises the window to take the keyboard; returns the window that had the focus.
HWND SetFocus(HWND hWnd);

// The display counter: the cursor shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL bShow);
// The executable carries no resources: icons load as null.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
// The system's arrow (the desktop's default pointer) for a null instance; null otherwise.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);

#pragma once
// The window message queue: one queue for the process, filled by the game, by worker threads
// (PostMessageA is safe from any thread) and by the window system (a close request arrives as
// WM_CLOSE). WM_QUIT is a flag, as on Windows: it is retrieved once the posted messages are gone.

#include "platform/win32/Types.h"

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ACTIVATEAPP 0x001C
#define WM_APP 0x8000

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Filters: a null window takes every message; wMsgFilterMin = wMsgFilterMax = 0 takes every
// number. WM_QUIT passes every filter.
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits for a message; 0 for WM_QUIT, -1 for a window that does not exist, otherwise nonzero.
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// No keyboard messages are queued, so there is never a character message to make: FALSE.
BOOL TranslateMessage(const MSG* lpMsg);
// Calls the window procedure of the message's window; 0 for a thread message or a dead window.
LRESULT DispatchMessageA(const MSG* lpMsg);
// From any thread. hWnd must be a live window, or null for a thread message.
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

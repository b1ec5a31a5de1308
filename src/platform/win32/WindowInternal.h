#pragma once
// Platform-internal access to the windows behind their handles; game code never includes this.

#include <cstdint>
#include <vector>

#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

struct SDL_Window;

// The SDL window of a live window; null for any other handle.
SDL_Window* Win32_GetSdlWindow(HWND hWnd);

// The live window whose SDL window has this id; null when there is none.
HWND Win32_FindWindowBySdlId(uint32_t sdlWindowId);
// Every live window, in creation order.
std::vector<HWND> Win32_GetWindows();
// Whether hWnd is a live window. Safe from any thread.
bool Win32_IsWindow(HWND hWnd);
// Queues msg if its window is alive (or it has none). The check and the post are one step, so
// a window destroyed meanwhile on another thread takes the message with it. Any thread.
bool Win32_PostToWindow(const MSG& msg);
// Calls the window's procedure directly, on the calling thread; 0 for a dead window.
LRESULT Win32_CallWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Whether the calling thread is the one that started SDL video (SDL events are pumped there).
bool Win32_IsVideoThread();

// Destroys every window without sending messages and forgets every class.
void Win32_ResetWindows();

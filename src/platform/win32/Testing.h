#pragma once
// Test seams of the Win32 stand-in, for tests and test tools only.

#include <functional>

#include "platform/win32/Types.h"

// Replaces Sleep: the function receives the milliseconds asked for instead of the thread
// sleeping (a fake clock advances, a tool runs frames unpaced). Empty restores the real Sleep.
void Win32_Test_SetSleep(std::function<void(DWORD)> sleep);

// Sets one virtual key's GetAsyncKeyState bits: down (0x8000) and pressed since the last
// query (1). Nothing else moves: setting VK_LSHIFT leaves VK_SHIFT as it was.
void Win32_Test_SetKeyState(BYTE vk, bool down, bool pressedSinceLastQuery);

// While set, CreateThread starts nothing and answers null, as when the system has no thread to
// give.
void Win32_Test_SetThreadCreationFails(bool fails);

// Asks for the window to close as its close button does; WM_CLOSE arrives through the message
// queue at the next PeekMessageA or GetMessageA. FALSE when hWnd is not a live window.
BOOL Win32_Test_PostClose(HWND hWnd);

// Called at the start of every PeekMessageA, before the queue is read. The game loop looks at
// the queue with one PeekMessageA per frame (a GetMessageA only takes what that one saw), so
// this runs once per frame. Empty removes it.
void Win32_Test_SetMessageHook(std::function<void()> hook);

// The first live window, in creation order; null when there is none. A tool that runs the game
// finds the game's one window through it.
HWND Win32_Test_GetFirstWindow();

// Destroys every window without messages, forgets the classes, empties the message queue and
// the quit request, releases every key, sets the cursor counter to 0, removes the injected
// sleep and message hook and lets threads start again.
void Win32_Test_Reset();

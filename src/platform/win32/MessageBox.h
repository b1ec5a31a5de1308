#pragma once
// Message boxes. Where a desktop can show one, an SDL message box with its OK button waits for
// the player; where none can (a headless run), the caption and the text go to stderr and the
// call returns at once. Texts are Shift-JIS.

#include "platform/win32/Types.h"

#define MB_OK 0x00000000u
#define IDOK 1

// Every box has the one OK button, so it answers IDOK.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

#pragma once
// Wide (UTF-16) strings at the DirectShow edge: the game converts its Shift-JIS file names with
// MultiByteToWideChar and the graph turns them into the UTF-8 paths the C library opens.

#include <string>

#include "platform/dshow/Interfaces.h"

#define CP_ACP 0
#define MB_PRECOMPOSED 0x1

// The ANSI code page is Shift-JIS (CP932). Returns the characters written, terminator included
// when the source length is -1; 0 on an invalid sequence or a destination that is too small.
// A destination size of 0 asks for the size needed.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

bool WideEqualsAscii(LPCWSTR wide, const char* ascii);
// UTF-8 path of a wide file name, with '\' turned into '/'; empty when it is not valid UTF-16.
std::string WidePathToUtf8(LPCWSTR wide);

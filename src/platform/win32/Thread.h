#pragma once
// Threads, their handles and Sleep. A thread handle is a number, valid until CloseHandle: a
// closed or unknown handle fails every call instead of reaching freed memory.

#include "platform/win32/Types.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define STILL_ACTIVE 259
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

// Starts lpStartAddress(lpParameter) at once. Handles are never inherited, so the security
// attributes do not matter; a stack size of 0 takes the default. No creation flag exists here
// (a suspended start cannot be made): any flag fails. Null when the thread cannot be started.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// Ends the calling thread with dwExitCode, unwinding its stack.
[[noreturn]] void ExitThread(DWORD dwExitCode);
// STILL_ACTIVE while the thread runs, then the code it returned or gave ExitThread.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
// WAIT_OBJECT_0 once the thread has ended, WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Closing the handle of a running thread lets the thread run on to its end by itself.
BOOL CloseHandle(HANDLE hObject);

void Sleep(DWORD dwMilliseconds);

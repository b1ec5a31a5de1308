/*
 * Implements the Win32 message calls over CMessageQueue. PeekMessageA and GetMessageA pump SDL
 * first, so that window events are in the queue before they take from it; DispatchMessageA passes
 * a message to its window's procedure. PostMessageA stamps the time and posts through the window
 * layer.
 */
#include "platform/win32/Message.h"

#include "platform/win32/CEventPump.h"
#include "platform/win32/CInjectable.h"
#include "platform/win32/CMessageQueue.h"
#include "platform/win32/Testing.h"
#include "platform/win32/WindowInternal.h"
#include "platform/winmm/Time.h"

namespace {

// How often a waiting GetMessageA looks at SDL's events again.
constexpr int kPumpIntervalMs = 10;

CInjectable<void()>& MessageHook() {
  static CInjectable<void()> hook;
  return hook;
}

void RunMessageHook() {
  // The local shared pointer keeps the function alive even if the hook replaces or removes itself
  // while running.
  if (auto hook = MessageHook().Get()) (*hook)();
}

}  // namespace

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) return FALSE;
  // Runs before the pump and the take, so a message the hook posts can be returned by this same
  // call.
  RunMessageHook();
  CEventPump::Pump();
  bool remove = (wRemoveMsg & PM_REMOVE) != 0;
  return CMessageQueue::GetInstance().Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove, 0) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  // -1 is nonzero, so a caller's loop that only tests for 0 would go on with an unfilled message.
  if (!lpMsg || (hWnd && !Win32_IsWindow(hWnd))) return -1;
  CMessageQueue& queue = CMessageQueue::GetInstance();
  for (;;) {
    CEventPump::Pump();
    // Off the video thread nothing arrives from SDL, so only a post can end the wait.
    int waitMs = Win32_IsVideoThread() ? kPumpIntervalMs : -1;
    // After a timeout the loop pumps again, since new SDL input does not itself wake the queue's
    // wait.
    if (queue.Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, waitMs)) break;
  }
  return lpMsg->message == WM_QUIT ? 0 : 1;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg || !lpMsg->hwnd) return 0;
  return Win32_CallWindowProc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // The cursor position is not tracked; pt stays (0, 0).
  return Win32_PostToWindow(MSG{hWnd, Msg, wParam, lParam, timeGetTime(), POINT{0, 0}}) ? TRUE : FALSE;
}

void PostQuitMessage(int nExitCode) { CMessageQueue::GetInstance().PostQuit(nExitCode); }

void Win32_Test_SetMessageHook(std::function<void()> hook) { MessageHook().Set(std::move(hook)); }

#pragma once
// The process's message queue (platform-internal). Posted messages keep their order; the quit
// request is a flag taken after them. Every operation is safe from any thread.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/win32/Message.h"

class CMessageQueue {
 public:
  static CMessageQueue& GetInstance();

  void Post(const MSG& msg);
  void PostQuit(int exitCode);
  // The first message that passes the filter, then WM_QUIT if it was requested; removed when
  // `remove` is set. Waits up to waitMs milliseconds for one to be posted (negative: no limit,
  // 0: no wait). Returns whether *out was filled.
  bool Take(MSG* out, HWND hWnd, UINT filterMin, UINT filterMax, bool remove, int waitMs);
  // Drops the messages of a window that is gone.
  void DropWindow(HWND hWnd);
  void Reset();

 private:
  bool TakeLocked(MSG* out, HWND hWnd, UINT filterMin, UINT filterMax, bool remove);

  std::mutex m_mutex;
  std::condition_variable m_cvPosted;
  std::deque<MSG> m_dqMessages;
  bool m_bQuit = false;
  int m_nQuitCode = 0;
};

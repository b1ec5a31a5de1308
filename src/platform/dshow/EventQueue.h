#pragma once
// The graph's event queue: the streaming thread queues, GetEvent waits with a time-out, and a
// notify window set with SetNotifyWindow gets its message posted for every queued event.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/dshow/Interfaces.h"

class EventQueue {
 public:
  void SetNotifyWindow(HWND window, UINT message, LONG_PTR instance);
  void Push(LONG code, LONG_PTR param1, LONG_PTR param2);
  // S_OK with the oldest event, E_ABORT when none arrives within the time-out (INFINITE waits).
  HRESULT Get(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeoutMs);

 private:
  struct Event {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
  };
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<Event> m_events;
  HWND m_window = nullptr;
  UINT m_message = 0;
  LONG_PTR m_instance = 0;
};

/*
 * A mutex guards both the events and the notify target; Push wakes waiting readers and Get removes
 * events oldest first.
 */
#include "platform/dshow/EventQueue.h"

#include <chrono>

#include "platform/win32/Message.h"

void EventQueue::SetNotifyWindow(HWND window, UINT message, LONG_PTR instance) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_window = window;
  m_message = message;
  m_instance = instance;
}

// The target is copied under the lock and the message posted after it is released, so posting does
// not hold up other users of the queue.
void EventQueue::Push(LONG code, LONG_PTR param1, LONG_PTR param2) {
  HWND window;
  UINT message;
  LONG_PTR instance;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back({code, param1, param2});
    window = m_window;
    message = m_message;
    instance = m_instance;
  }
  m_arrived.notify_all();
  if (window && message) PostMessageA(window, message, 0, instance);
}

HRESULT EventQueue::Get(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeoutMs) {
  if (!code || !param1 || !param2) return E_POINTER;
  std::unique_lock<std::mutex> lock(m_mutex);
  auto ready = [this] { return !m_events.empty(); };
  // INFINITE is all bits set, so a time-out of -1 waits without limit; other negative values poll
  // once, as 0 does.
  if (static_cast<DWORD>(timeoutMs) == INFINITE) {
    m_arrived.wait(lock, ready);
  } else if (!m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs), ready)) {
    return E_ABORT;
  }
  Event event = m_events.front();
  m_events.pop_front();
  *code = event.code;
  *param1 = event.param1;
  *param2 = event.param2;
  return S_OK;
}

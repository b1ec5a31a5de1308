/*
 * Stores posted messages and a quit flag under one mutex and hands them out by filter. Post and
 * PostQuit change the state and wake the waiters. Take runs TakeLocked at once or as the condition
 * of a wait, so that finding a message and removing it happen under the same lock.
 */
#include "platform/win32/CMessageQueue.h"

#include <algorithm>
#include <chrono>

#include "platform/winmm/Time.h"

namespace {

bool Passes(const MSG& msg, HWND hWnd, UINT filterMin, UINT filterMax) {
  if (hWnd && msg.hwnd != hWnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

CMessageQueue& CMessageQueue::GetInstance() {
  static CMessageQueue queue;
  return queue;
}

void CMessageQueue::Post(const MSG& msg) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dqMessages.push_back(msg);
  }
  // Waiters may have different filters, so waking just one could pick a thread this message does
  // not suit.
  m_cvPosted.notify_all();
}

void CMessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = true;
    m_nQuitCode = exitCode;
  }
  m_cvPosted.notify_all();
}

bool CMessageQueue::TakeLocked(MSG* out, HWND hWnd, UINT filterMin, UINT filterMax, bool remove) {
  auto it = std::find_if(m_dqMessages.begin(), m_dqMessages.end(),
                         [&](const MSG& msg) { return Passes(msg, hWnd, filterMin, filterMax); });
  if (it != m_dqMessages.end()) {
    *out = *it;
    if (remove) m_dqMessages.erase(it);
    return true;
  }
  // Quit ignores the filters and comes when no stored message passes them, even if others are
  // still queued.
  if (!m_bQuit) return false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(static_cast<intptr_t>(m_nQuitCode));
  out->time = timeGetTime();
  if (remove) m_bQuit = false;
  return true;
}

bool CMessageQueue::Take(MSG* out, HWND hWnd, UINT filterMin, UINT filterMax, bool remove, int waitMs) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The predicate does the work itself: once it returns true, *out is filled and the message may
  // be gone from the queue, so it must not be called again after a successful wait.
  auto ready = [&] { return TakeLocked(out, hWnd, filterMin, filterMax, remove); };
  if (waitMs < 0) {
    m_cvPosted.wait(lock, ready);
    return true;
  }
  if (waitMs == 0) return ready();
  return m_cvPosted.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
}

void CMessageQueue::DropWindow(HWND hWnd) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::erase_if(m_dqMessages, [hWnd](const MSG& msg) { return msg.hwnd == hWnd; });
}

void CMessageQueue::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dqMessages.clear();
  m_bQuit = false;
  m_nQuitCode = 0;
}

/*
 * Replaces the platform's clock and sleep with hooks into one installed object, which chooses
 * between game time and real time by calling thread. GameRunFrameWait switches pacing on just
 * around FrameWait, so only sleeps made inside it advance game time.
 */
#include "CUnpacedClock.h"

#include <chrono>

#include "foundation/FrameWait.h"
#include "platform/testing.h"

namespace {

CUnpacedClock* s_pInstalled = nullptr;

uint64_t RealMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

CUnpacedClock::CUnpacedClock() : m_mainThread(std::this_thread::get_id()), m_llGameTime(0), m_bPacing(false) {}

CUnpacedClock::~CUnpacedClock() { Uninstall(); }

void CUnpacedClock::Install() {
  s_pInstalled = this;
  // Both hooks capture this, so they have to be cleared before the object goes away; the
  // destructor does that.
  WinMM_Test_SetClock([this] { return Read(); });
  Win32_Test_SetSleep([this](DWORD dwMs) { Sleep(dwMs); });
}

void CUnpacedClock::Uninstall() {
  // A clock that another has since replaced must not remove its successor's hooks.
  if (s_pInstalled != this) return;
  WinMM_Test_SetClock({});
  Win32_Test_SetSleep({});
  s_pInstalled = nullptr;
}

CUnpacedClock* CUnpacedClock::GetInstalled() { return s_pInstalled; }

// Returns the time before the step: from 0, two main-thread readings give 0 and 1, and a paced
// sleep of 10 then leads to 12.
uint64_t CUnpacedClock::Read() { return IsMainThread() ? m_llGameTime++ : RealMilliseconds(); }

void CUnpacedClock::Sleep(DWORD dwMs) {
  if (IsMainThread() && m_bPacing) {
    m_llGameTime += dwMs;
  } else if (dwMs == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMs));
  }
}

int GameRunFrameWait(int nInterval) {
  CUnpacedClock* pClock = CUnpacedClock::GetInstalled();
  if (pClock) pClock->SetPacing(true);
  const int nResult = FrameWait(nInterval);
  if (pClock) pClock->SetPacing(false);
  return nResult;
}

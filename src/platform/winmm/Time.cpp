/*
 * Serves timeGetTime from the steady clock, or from a test's function while one is set. Both
 * sources count in 64 bits and are cut to 32 on return.
 */
#include "platform/winmm/Time.h"

#include <chrono>

#include "platform/win32/CInjectable.h"
#include "platform/winmm/Testing.h"

namespace {

CInjectable<uint64_t()>& InjectedClock() {
  static CInjectable<uint64_t()> clock;
  return clock;
}

uint64_t SteadyMilliseconds() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

DWORD timeGetTime() {
  auto injected = InjectedClock().Get();
  uint64_t milliseconds = injected ? (*injected)() : SteadyMilliseconds();
  // A count of 4294967301 (2^32 + 5) reads as 5.
  return static_cast<DWORD>(milliseconds & 0xFFFFFFFFu);
}

void WinMM_Test_SetClock(std::function<uint64_t()> milliseconds) { InjectedClock().Set(std::move(milliseconds)); }

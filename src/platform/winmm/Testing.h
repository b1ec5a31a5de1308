#pragma once
// Test seams of the multimedia stand-in, for tests and test tools only.

#include <cstdint>
#include <functional>

// Replaces the steady clock under timeGetTime with a millisecond count of the caller's; the
// reading is taken modulo 2^32 as the real one is. An empty function restores the real clock.
void WinMM_Test_SetClock(std::function<uint64_t()> milliseconds);

// Back to the real clock.
void WinMM_Test_Reset();

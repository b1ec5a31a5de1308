#pragma once
// The multimedia clock: milliseconds of a steady clock, as an unsigned 32-bit count that wraps
// to 0 after about 49.7 days. Callers subtract readings modulo 2^32.

#include "platform/winmm/Types.h"

DWORD timeGetTime();

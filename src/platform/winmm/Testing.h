#pragma once
// Test seams of the multimedia stand-in, for tests and test tools only.

#include <cstdint>
#include <functional>

#include "platform/win32/Types.h"

// Replaces the steady clock under timeGetTime with a millisecond count of the caller's; the
// reading is taken modulo 2^32 as the real one is. An empty function restores the real clock.
void WinMM_Test_SetClock(std::function<uint64_t()> milliseconds);

// Plugs in a test joystick (SDL's virtual joystick: two axes and `buttons` buttons, at most 32),
// which becomes joystick 0 in place of any other until it is unplugged. Its stick rests at the
// centre. False when SDL cannot make it.
bool WinMM_Test_PlugJoystick(int buttons);
// Moves the test joystick as joyGetPosEx reports it: X and Y 0..65535, bit i of `buttons` for
// button i. Seen from the next query on. False without a test joystick.
bool WinMM_Test_SetJoystick(DWORD x, DWORD y, DWORD buttons);
// Unplugs the test joystick and closes joystick 0, which the next query looks for anew.
void WinMM_Test_UnplugJoystick();

// Back to the real clock, with joystick 0 closed and the test joystick unplugged.
void WinMM_Test_Reset();

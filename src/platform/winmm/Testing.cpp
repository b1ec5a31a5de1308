/*
 * Undoes both test seams, the injected clock and the test joystick.
 */
#include "platform/winmm/Testing.h"

void WinMM_Test_Reset() {
  WinMM_Test_SetClock({});
  WinMM_Test_UnplugJoystick();
}

#pragma once
// Umbrella header of the Windows multimedia stand-in: the clock, joystick 0 and RIFF reading.
#include "platform/winmm/Joystick.h"
#include "platform/winmm/Mmio.h"
#include "platform/winmm/Time.h"
#include "platform/winmm/Types.h"

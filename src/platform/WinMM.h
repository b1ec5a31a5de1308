#pragma once
// Umbrella header of the Windows multimedia stand-in.
#include "platform/winmm/Mmio.h"

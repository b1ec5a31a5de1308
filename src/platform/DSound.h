#pragma once
// Umbrella header of the DirectSound stand-in.
#include "platform/dsound/DirectSound.h"
#include "platform/dsound/WaveFormat.h"

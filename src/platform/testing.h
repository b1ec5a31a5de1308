#pragma once
// Test seams of the platform layer, for tests and test tools only: fake clocks, injected input,
// recording devices, read-backs. Game code never includes this.
#include "platform/dsound/Testing.h"
#include "platform/win32/Testing.h"
#include "platform/winmm/Testing.h"
#include "platform/d3d9/Testing.h"
#include "platform/gdi/Testing.h"

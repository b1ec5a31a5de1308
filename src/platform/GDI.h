#pragma once
// Umbrella header of the GDI stand-in: text on the back buffer's device context.
#include "platform/gdi/Gdi.h"

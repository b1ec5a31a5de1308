/*
 * Defines the shared hit-area display switch, which starts at 0.
 */
#include "framework/core/HitAreaDisplay.h"

int g_DrawHitArea = 0;

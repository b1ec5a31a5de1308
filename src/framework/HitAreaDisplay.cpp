/*
 * Defines one global flag, shared program-wide and 0 at start.
 */
#include "framework/HitAreaDisplay.h"

int g_DrawHitArea = 0;

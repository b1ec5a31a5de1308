#pragma once
// The hit-area display switch: 1 draws every component's hit-area boxes on draw layer 29.
// The command line's hit-area switch sets it; components read it when they draw.
extern int g_DrawHitArea;

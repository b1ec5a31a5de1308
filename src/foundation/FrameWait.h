#pragma once
// The millisecond frame pacer of the main loop, on the multimedia clock.

// An interval other than -1 arms the pacer (the frame is due now, every interval milliseconds
// after) and returns 1 at once. -1 waits for the due time of the frame and returns 1, or returns
// 0 without waiting when the frame is already late; a late frame advances the due time by one
// interval only, so the following frames run back to back until the grid meets the clock again.
// Unarmed, -1 returns 1 at once.
int FrameWait(int nInterval);

// Back to the unarmed state of the start of the run.
void ResetFrameWait();

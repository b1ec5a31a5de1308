#pragma once
// Test seam of the input device, for tests only.

// Puts the process's input device back to its state at start-up: no bindings, no record.
void DICONTROL_Test_Reset();

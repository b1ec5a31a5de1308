#pragma once
// The graphics object for the targets whose readers create graphics resources: the singleton
// started once per process, windowed, on the recording device (no drawing, nothing on screen).

#include "platform/Win32.h"

class CDGControl;
struct IDirect3DDevice9;

namespace fuzz {

// The started graphics object; the process ends when it cannot start.
CDGControl* Graphics();
IDirect3DDevice9* Device();
// The window it was started on.
HWND Window();

}  // namespace fuzz

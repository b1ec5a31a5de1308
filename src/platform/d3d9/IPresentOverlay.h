#pragma once
// A picture that Present draws into a window over the back buffer, such as a movie playing in
// the window. Whatever shows one registers it with CPresentOverlays; the device knows it only
// through this interface.

#include "platform/win32/Types.h"

// An overlay's latest picture: bottom-up rows of 32-bit BGRX texels, and where it lies in the
// owner's client area. serial changes with every new picture and is never the same for two
// overlays.
struct CPresentOverlayFrame {
  const void* key;  // the same for every picture of one overlay
  const BYTE* pixels;
  int width;
  int height;
  RECT position;
  unsigned serial;
};

class IPresentOverlay {
 public:
  // Calls draw with the latest picture when the overlay has one in owner's window, while its
  // pixels are held still.
  virtual void DrawOverlay(HWND owner, void (*draw)(const CPresentOverlayFrame& frame, void* user), void* user) = 0;

 protected:
  ~IPresentOverlay() = default;
};

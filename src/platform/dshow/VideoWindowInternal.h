#pragma once
// Platform-internal: lets the device's Present draw the movies shown in a window.

#include "platform/win32/Types.h"

// One movie's latest frame: bottom-up rows of 32-bit BGRX texels, and where the movie's window
// lies in the owner's client area. serial changes with every new frame and is never the same for
// two movies.
struct VideoWindowFrame {
  const void* key;  // the same for every frame of one movie
  const BYTE* pixels;
  int width;
  int height;
  RECT position;
  unsigned serial;
};

// Calls draw for every movie window of owner that has a frame, in the order they were made,
// while that frame's pixels are held still.
void VideoWindow_Draw(HWND owner, void (*draw)(const VideoWindowFrame& frame, void* user), void* user);

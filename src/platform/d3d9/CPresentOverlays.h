#pragma once
// The overlays that Present draws over the back buffer, in the order they were added. Overlays
// come and go on any thread; an overlay is removed before it dies, and Remove waits for a
// Present that is drawing it.

#include <mutex>
#include <vector>

#include "platform/d3d9/IPresentOverlay.h"

class CPresentOverlays {
 public:
  static CPresentOverlays& GetInstance();

  void Add(IPresentOverlay* overlay);
  void Remove(IPresentOverlay* overlay);
  // Every overlay's picture in owner's window.
  void Draw(HWND owner, void (*draw)(const CPresentOverlayFrame& frame, void* user), void* user);

 private:
  CPresentOverlays() = default;

  std::mutex m_mutex;
  std::vector<IPresentOverlay*> m_aryOverlays;
};

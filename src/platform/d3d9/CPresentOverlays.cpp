/*
 * Holds plain overlay pointers under one mutex, so Add and Remove block for as long as Draw is
 * walking the list.
 */
#include "platform/d3d9/CPresentOverlays.h"

#include <algorithm>

CPresentOverlays& CPresentOverlays::GetInstance() {
  static CPresentOverlays instance;
  return instance;
}

void CPresentOverlays::Add(IPresentOverlay* overlay) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_aryOverlays.push_back(overlay);
}

void CPresentOverlays::Remove(IPresentOverlay* overlay) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_aryOverlays.erase(std::remove(m_aryOverlays.begin(), m_aryOverlays.end(), overlay), m_aryOverlays.end());
}

void CPresentOverlays::Draw(HWND owner, void (*draw)(const CPresentOverlayFrame& frame, void* user), void* user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!owner) return;
  // DrawOverlay runs with the mutex held, so an overlay that called Add or Remove from it would
  // deadlock.
  for (IPresentOverlay* overlay : m_aryOverlays) overlay->DrawOverlay(owner, draw, user);
}

#pragma once
// The state of the 256 virtual keys (platform-internal), fed by SDL's key and mouse-button
// events on the video thread and read by GetAsyncKeyState from any thread.

#include <atomic>
#include <cstdint>

#include "platform/win32/Types.h"

class CKeyTable {
 public:
  static CKeyTable& GetInstance();

  // A key went down or up. LSHIFT/RSHIFT, LCONTROL/RCONTROL and LMENU/RMENU also move SHIFT,
  // CONTROL and MENU, which stay down while either side is.
  void OnKey(BYTE vk, bool down);
  // The down bit and the pressed-since-last-query bit, which this clears.
  SHORT Query(int vk);
  // Sets one key's bits exactly, nothing derived.
  void Set(BYTE vk, bool down, bool pressed);
  void Reset();

 private:
  static constexpr uint8_t kDown = 1;
  static constexpr uint8_t kPressed = 2;

  void Move(BYTE vk, bool down);

  std::atomic<uint8_t> m_state[256] = {};
};

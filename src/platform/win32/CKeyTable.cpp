/*
 * Keeps a down bit and a pressed bit for each virtual key in one atomic byte, so the event thread
 * and the pollers need no lock. OnKey feeds it; Query reads it and clears the pressed bit.
 */
#include "platform/win32/CKeyTable.h"

#include "platform/win32/Keyboard.h"

namespace {

// The generic code of a side-specific modifier, or 0.
BYTE GenericOf(BYTE vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return 0;
  }
}

// The other side of a side-specific modifier.
BYTE OtherSideOf(BYTE vk) { return static_cast<BYTE>(vk ^ 1); }

}  // namespace

CKeyTable& CKeyTable::GetInstance() {
  static CKeyTable table;
  return table;
}

void CKeyTable::Move(BYTE vk, bool down) {
  if (down) {
    uint8_t before = m_state[vk].fetch_or(kDown);
    // Only a change from up to down counts as a press; a second down in a row adds none.
    if (!(before & kDown)) m_state[vk].fetch_or(kPressed);
  } else {
    // kPressed stays, so a tap that ends between two queries is still reported.
    m_state[vk].fetch_and(static_cast<uint8_t>(~kDown));
  }
}

void CKeyTable::OnKey(BYTE vk, bool down) {
  Move(vk, down);
  BYTE generic = GenericOf(vk);
  if (!generic) return;
  // Releasing VK_LSHIFT (0xA0) looks at 0xA0 ^ 1 = 0xA1, VK_RSHIFT, and VK_SHIFT stays down if
  // that is held.
  bool otherDown = m_state[OtherSideOf(vk)].load() & kDown;
  Move(generic, down || otherDown);
}

SHORT CKeyTable::Query(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // Reading and clearing in one atomic step loses no press that arrives in between.
  uint8_t state = m_state[vk].fetch_and(static_cast<uint8_t>(~kPressed));
  int bits = ((state & kDown) ? 0x8000 : 0) | ((state & kPressed) ? 1 : 0);
  return static_cast<SHORT>(bits);
}

void CKeyTable::Set(BYTE vk, bool down, bool pressed) {
  m_state[vk].store(static_cast<uint8_t>((down ? kDown : 0) | (pressed ? kPressed : 0)));
}

void CKeyTable::Reset() {
  for (auto& state : m_state) state.store(0);
}

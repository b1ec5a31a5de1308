/*
 * Drains SDL's event queue and turns what it finds into Win32 key state and messages. Pump hands
 * each event to OnEvent, which sends keys and mouse buttons to CKeyTable and posts WM_CLOSE for
 * close and quit requests. VirtualKeyOf names letters by what they type and other keys by
 * position, through a table built from kScancodeKeys. A virtual key of 0 means there is none, and
 * such input is dropped.
 */
#include "platform/win32/CEventPump.h"

#include <SDL.h>

#include <array>

#include "platform/win32/CKeyTable.h"
#include "platform/win32/Keyboard.h"
#include "platform/win32/Message.h"
#include "platform/win32/WindowInternal.h"

namespace {

// One row of the position table. Several scancodes may give the same vk, as both Enter keys give
// VK_RETURN.
struct CScancodeKey {
  SDL_Scancode scancode;
  BYTE vk;
};

// Keys by position, for everything but letters.
constexpr CScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE}, {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE}, {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_F1, VK_F1}, {SDL_SCANCODE_F2, VK_F2}, {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4}, {SDL_SCANCODE_F5, VK_F5}, {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7}, {SDL_SCANCODE_F8, VK_F8}, {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10}, {SDL_SCANCODE_F11, VK_F11}, {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_F13, VK_F13}, {SDL_SCANCODE_F14, VK_F14}, {SDL_SCANCODE_F15, VK_F15},
    {SDL_SCANCODE_F16, VK_F16}, {SDL_SCANCODE_F17, VK_F17}, {SDL_SCANCODE_F18, VK_F18},
    {SDL_SCANCODE_F19, VK_F19}, {SDL_SCANCODE_F20, VK_F20}, {SDL_SCANCODE_F21, VK_F21},
    {SDL_SCANCODE_F22, VK_F22}, {SDL_SCANCODE_F23, VK_F23}, {SDL_SCANCODE_F24, VK_F24},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT}, {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE}, {SDL_SCANCODE_INSERT, VK_INSERT}, {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR}, {SDL_SCANCODE_DELETE, VK_DELETE}, {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT}, {SDL_SCANCODE_RIGHT, VK_RIGHT}, {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN}, {SDL_SCANCODE_UP, VK_UP}, {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE}, {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT}, {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1}, {SDL_SCANCODE_KP_2, VK_NUMPAD2}, {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4}, {SDL_SCANCODE_KP_5, VK_NUMPAD5}, {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7}, {SDL_SCANCODE_KP_8, VK_NUMPAD8}, {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0}, {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_SEPARATOR, VK_SEPARATOR}, {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_MENU, VK_APPS}, {SDL_SCANCODE_EXECUTE, VK_EXECUTE}, {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT}, {SDL_SCANCODE_CANCEL, VK_CANCEL}, {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_KP_CLEAR, VK_CLEAR}, {SDL_SCANCODE_CRSEL, VK_CRSEL}, {SDL_SCANCODE_EXSEL, VK_EXSEL},
    // Japanese and Korean keyboards.
    {SDL_SCANCODE_INTERNATIONAL2, VK_KANA}, {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT}, {SDL_SCANCODE_LANG1, VK_HANGUL},
    {SDL_SCANCODE_LANG2, VK_HANJA},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT}, {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL}, {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_LALT, VK_LMENU}, {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN}, {SDL_SCANCODE_RGUI, VK_RWIN},
};

const std::array<BYTE, SDL_NUM_SCANCODES>& ScancodeTable() {
  static const std::array<BYTE, SDL_NUM_SCANCODES> table = [] {
    // Starts as all zeros, so a position without a row reads as no key. The table is filled once
    // and then indexed by scancode, which spares a search per event.
    std::array<BYTE, SDL_NUM_SCANCODES> t{};
    for (const CScancodeKey& key : kScancodeKeys) t[key.scancode] = key.vk;
    return t;
  }();
  return table;
}

// Letters follow the keyboard layout, as virtual keys do: the key that types 'a' is 'A'
// wherever it sits. A letter position that types another ASCII character is no letter key;
// on a layout without Latin letters the position decides.
BYTE VirtualKeyOf(const SDL_Keysym& keysym) {
  SDL_Keycode key = keysym.sym;
  // On a French layout the key at the Q position types 'a', so key - SDLK_a is 0 and the result is
  // 'A', not 'Q'.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<BYTE>('A' + (key - SDLK_a));
  SDL_Scancode scancode = keysym.scancode;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // At the M position a French layout types ',' (0x2C), which is ASCII, so the result is 0. At
    // the A position a Russian layout types U+0444, which is not, so the position gives 'A' + 0.
    bool typesAscii = key > 0 && key < 0x80;
    return typesAscii ? 0 : static_cast<BYTE>('A' + (scancode - SDL_SCANCODE_A));
  }
  // The scancode is an array index next, so it has to lie in 0 to SDL_NUM_SCANCODES - 1.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return ScancodeTable()[scancode];
}

BYTE VirtualKeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return VK_MBUTTON;
    default:
      return 0;
  }
}

void OnEvent(const SDL_Event& event) {
  CKeyTable& keys = CKeyTable::GetInstance();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is no new press: the key is already down, and only real up and down changes
      // belong in the key table.
      if (event.key.repeat) break;
      if (BYTE vk = VirtualKeyOf(event.key.keysym)) keys.OnKey(vk, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (BYTE vk = VirtualKeyOfButton(event.button.button)) keys.OnKey(vk, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // An event whose id matches no window posts nothing.
        if (HWND hWnd = Win32_FindWindowBySdlId(event.window.windowID)) PostMessageA(hWnd, WM_CLOSE, 0, 0);
      }
      break;
    case SDL_QUIT:
      // A termination request from the desktop or a signal closes every window, as a close
      // button would, so the game shuts down in order.
      for (HWND hWnd : Win32_GetWindows()) PostMessageA(hWnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void CEventPump::Pump() {
  if (!Win32_IsVideoThread()) return;
  // SDL_PeepEvents only reads the queue, so the system's input has to be gathered into it first.
  // The loop then takes one event at a time, in order, and ends when the queue is empty or SDL
  // reports an error, which is negative.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) OnEvent(event);
}

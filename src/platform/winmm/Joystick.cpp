/*
 * Answers the winmm joystick queries from SDL's joystick API and lets tests put a virtual joystick
 * in the place of joystick 0. A capability or position query locks one shared state, starts SDL's
 * joysticks if needed, refreshes the devices and copies what it reads into the caller's record.
 * The open handle is kept from query to query until its device is gone or a test function replaces
 * or closes it. The test functions change the same state under the same lock, so a query on
 * another thread never meets a half-made change.
 */
#include "platform/winmm/Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/TextCodec.h"
#include "platform/winmm/Testing.h"

namespace {

constexpr int kMaxButtons = 32;
constexpr UINT kAxisMax = 65535;

// The mutex guards both fields. It is not recursive, so the helpers that take a CJoystickState&
// leave the locking to their caller and must not lock again.
struct CJoystickState {
  std::mutex mutex;
  // Owned here: code that replaces the handle closes the old one first.
  SDL_Joystick* pJoystick = nullptr;
  SDL_JoystickID nVirtualId = -1;  // the test joystick's instance, or -1
};

CJoystickState& State() {
  static CJoystickState state;
  return state;
}

bool StartJoysticks() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) return true;
  // The hint goes in before the subsystem starts; without it SDL drops joystick input while the
  // program has no focused window.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  // Joysticks are polled here, never through the event queue.
  SDL_JoystickEventState(SDL_IGNORE);
  return true;
}

// Joystick 0, opened once and kept while it stays plugged in; null when there is none. Called
// with the state locked.
SDL_Joystick* CurrentJoystick(CJoystickState& state) {
  if (!StartJoysticks()) return nullptr;
  // With joystick events ignored, nothing else refreshes SDL's readings or its list of devices. It
  // has to come before the attached check, which would otherwise judge by stale data.
  SDL_JoystickUpdate();
  // A vanished joystick is closed before the next step, so the same query can already move on to
  // another one.
  if (state.pJoystick && !SDL_JoystickGetAttached(state.pJoystick)) {
    SDL_JoystickClose(state.pJoystick);
    state.pJoystick = nullptr;
  }
  if (!state.pJoystick && SDL_NumJoysticks() > 0) state.pJoystick = SDL_JoystickOpen(0);
  return state.pJoystick;
}

// Shifts SDL's signed range to the unsigned one: -32768 gives 0, 0 gives 32768, 32767 gives 65535.
// An axis the device lacks reads as centred.
DWORD PositionOf(SDL_Joystick* joystick, int axis) {
  if (axis >= SDL_JoystickNumAxes(joystick)) return 32768;
  return static_cast<DWORD>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

// Copies a Shift-JIS name into a fixed field without splitting a two-byte character.
void CopyName(char* field, size_t size, const std::string& name) {
  size_t length = 0;
  while (length < name.size()) {
    unsigned char lead = static_cast<unsigned char>(name[length]);
    // Bytes 0xA1 to 0xDF are single-byte katakana, which is why the lead bytes form two ranges.
    size_t width = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
    // One byte stays free for the terminator. In a field of 32, a two-byte character at length 30
    // would need 32 bytes where 31 are left, so the name ends at 30. The second test stops at a
    // lead byte that has no second byte.
    if (length + width > size - 1 || length + width > name.size()) break;
    length += width;
  }
  std::memcpy(field, name.data(), length);
  field[length] = '\0';
}

// Null when no test joystick is plugged in or SDL no longer has it open.
SDL_Joystick* TestJoystick(CJoystickState& state) {
  return state.nVirtualId >= 0 ? SDL_JoystickFromInstanceID(state.nVirtualId) : nullptr;
}

void UnplugTestJoystick(CJoystickState& state) {
  if (state.nVirtualId < 0) return;
  // The shared handle is closed only if it belongs to the test joystick.
  if (state.pJoystick && SDL_JoystickInstanceID(state.pJoystick) == state.nVirtualId) {
    SDL_JoystickClose(state.pJoystick);
    state.pJoystick = nullptr;
  }
  // Detaching takes a device index, and indexes shift as devices come and go, so the device is
  // found by its instance id.
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    if (SDL_JoystickGetDeviceInstanceID(index) == state.nVirtualId) SDL_JoystickDetachVirtual(index);
  state.nVirtualId = -1;
}

}  // namespace

UINT joyGetNumDevs() { return 1; }

MMRESULT joyGetDevCapsA(UINT_PTR uJoyID, LPJOYCAPSA pjc, UINT cbjc) {
  if (!pjc || cbjc != sizeof(JOYCAPSA)) return MMSYSERR_INVALPARAM;
  if (uJoyID != JOYSTICKID1) return JOYERR_PARMS;
  CJoystickState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  SDL_Joystick* joystick = CurrentJoystick(state);
  if (!joystick) return JOYERR_UNPLUGGED;
  // Zeroing gives the range minimums and the fields of axes not served here the value 0. The
  // caller's record is written in one go at the end, so a failing call leaves it untouched.
  JOYCAPSA caps{};
  caps.wMid = SDL_JoystickGetVendor(joystick);
  caps.wPid = SDL_JoystickGetProduct(joystick);
  const char* name = SDL_JoystickName(joystick);
  CopyName(caps.szPname, sizeof caps.szPname, Win32_Utf8ToAnsi(name ? name : ""));
  caps.wXmax = kAxisMax;
  caps.wYmax = kAxisMax;
  // SDL reports a failed count as a negative number, which becomes 0; a device with 40 buttons
  // reports 32.
  caps.wNumButtons = static_cast<UINT>(std::clamp(SDL_JoystickNumButtons(joystick), 0, kMaxButtons));
  caps.wPeriodMin = 10;
  caps.wPeriodMax = 1000;
  caps.wMaxAxes = 2;
  caps.wNumAxes = static_cast<UINT>(std::clamp(SDL_JoystickNumAxes(joystick), 0, 2));
  caps.wMaxButtons = kMaxButtons;
  *pjc = caps;
  return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT uJoyID, LPJOYINFOEX pji) {
  if (!pji) return MMSYSERR_INVALPARAM;
  // The size is checked before the other fields are used, as it shows that the caller's record has
  // this layout.
  if (pji->dwSize != sizeof(JOYINFOEX) || uJoyID != JOYSTICKID1) return JOYERR_PARMS;
  CJoystickState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  SDL_Joystick* joystick = CurrentJoystick(state);
  if (!joystick) return JOYERR_UNPLUGGED;
  if (pji->dwFlags & JOY_RETURNX) pji->dwXpos = PositionOf(joystick, 0);
  if (pji->dwFlags & JOY_RETURNY) pji->dwYpos = PositionOf(joystick, 1);
  if (pji->dwFlags & JOY_RETURNBUTTONS) {
    // The limit of 32 keeps the shift below within a DWORD; a negative count skips the loop.
    int count = std::min(SDL_JoystickNumButtons(joystick), kMaxButtons);
    DWORD buttons = 0;
    DWORD pressed = 0;
    for (int button = 0; button < count; ++button)
      if (SDL_JoystickGetButton(joystick, button)) {
        // With buttons 0 and 3 held, dwButtons becomes 9 and dwButtonNumber 2.
        buttons |= DWORD{1} << button;
        ++pressed;
      }
    pji->dwButtons = buttons;
    pji->dwButtonNumber = pressed;
  }
  return JOYERR_NOERROR;
}

bool WinMM_Test_PlugJoystick(int buttons) {
  CJoystickState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // An earlier test joystick goes first, so there is at most one and nVirtualId can describe it.
  UnplugTestJoystick(state);
  if (!StartJoysticks()) return false;
  // Returns a device index, good for opening or detaching now; the lasting instance id is taken
  // once the joystick is open.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, std::clamp(buttons, 0, kMaxButtons), 0);
  if (index < 0) return false;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  // The test joystick takes the place of joystick 0.
  if (state.pJoystick) SDL_JoystickClose(state.pJoystick);
  state.pJoystick = joystick;
  state.nVirtualId = SDL_JoystickInstanceID(joystick);
  return true;
}

bool WinMM_Test_SetJoystick(DWORD x, DWORD y, DWORD buttons) {
  CJoystickState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  SDL_Joystick* joystick = TestJoystick(state);
  if (!joystick) return false;
  // Reverses PositionOf, limiting first: 0 gives -32768, 32768 gives 0, and 70000 is cut to 65535
  // and gives 32767.
  auto axis = [](DWORD position) { return static_cast<Sint16>(static_cast<int>(std::min<DWORD>(position, kAxisMax)) - 32768); };
  SDL_JoystickSetVirtualAxis(joystick, 0, axis(x));
  SDL_JoystickSetVirtualAxis(joystick, 1, axis(y));
  for (int button = 0; button < SDL_JoystickNumButtons(joystick); ++button)
    SDL_JoystickSetVirtualButton(joystick, button, (buttons >> button) & 1 ? SDL_PRESSED : SDL_RELEASED);
  return true;
}

void WinMM_Test_UnplugJoystick() {
  CJoystickState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // WinMM_Test_Reset comes through here too, possibly before anything has started SDL's joysticks.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  UnplugTestJoystick(state);
  // Joystick 0 is looked for anew at the next query.
  if (state.pJoystick) SDL_JoystickClose(state.pJoystick);
  state.pJoystick = nullptr;
}

/*
 * These tests push SDL key and mouse events and read them back through GetAsyncKeyState as Win32
 * virtual keys. Each query returns a held bit, 0x8000, and a bit for a press since the last query,
 * 0x0001, and it clears the second one. Every call to Bits therefore changes what the next one
 * sees, and the order of pushes and queries is part of each test. The last test sets key states
 * directly, without events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Win32Fixture.h"

namespace {

// Keys arrive from SDL's event queue, which only a window's video thread pumps.
class KeyboardTest : public Win32Fixture {
 protected:
  void SetUp() override {
    Win32Fixture::SetUp();
    ASSERT_NE(Create(), nullptr);
  }

  // Returns void because ASSERT_EQ leaves the function on failure. SDL_PushEvent gives 1 only when
  // the event was really queued; 0 means a filter dropped it.
  static void PushKey(SDL_Scancode scancode, SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  static void PushButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // GetAsyncKeyState returns a signed short, so a held key reads as negative. The mask turns
  // -32767 into 0x8001.
  static int Bits(int vk) { return GetAsyncKeyState(vk) & 0xFFFF; }
};

TEST_F(KeyboardTest, SdlKeysReachTheirVirtualKeys) {
  // The key code decides where it names a Latin letter: position Q typing "a" gives 'A'. Where it
  // doesn't, the position decides: Cyrillic 0x0430 on position F gives 'F', an ampersand on the 1
  // key gives '1', and henkan arrives with no key code at all.
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode key;
    int vk;
  } cases[] = {
      {"letter", SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {"letter by layout", SDL_SCANCODE_Q, SDLK_a, 'A'},
      {"letter of a non-Latin layout", SDL_SCANCODE_F, 0x0430, 'F'},
      {"digit", SDL_SCANCODE_7, SDLK_7, '7'},
      {"digit under a symbol", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
      {"end", SDL_SCANCODE_END, SDLK_END, VK_END},
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, VK_SPACE},
      {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, VK_PRIOR},
      {"arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
      {"keypad digit", SDL_SCANCODE_KP_0, SDLK_KP_0, VK_NUMPAD0},
      {"function key", SDL_SCANCODE_F24, SDLK_F24, VK_F24},
      {"right alt", SDL_SCANCODE_RALT, SDLK_RALT, VK_RMENU},
      {"henkan", SDL_SCANCODE_INTERNATIONAL4, 0, VK_CONVERT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushKey(c.scancode, c.key, true);
    EXPECT_EQ(Bits(c.vk), 0x8001);
    PushKey(c.scancode, c.key, false);
    // Reads 0 and not 1, because the query before the release already took the pressed bit.
    EXPECT_EQ(Bits(c.vk), 0);
  }
}

TEST_F(KeyboardTest, ALetterPositionTypingPunctuationIsNoLetterKey) {
  // The fallback to the position must not apply here: this key types a comma, so reporting 'M'
  // would be wrong, unlike for a letter of another alphabet.
  PushKey(SDL_SCANCODE_M, SDLK_COMMA, true);
  EXPECT_EQ(Bits('M'), 0);
}

TEST_F(KeyboardTest, TheBitsAreHeldAndPressedSinceTheLastQuery) {
  PushKey(SDL_SCANCODE_X, SDLK_x, true);
  EXPECT_EQ(Bits('X'), 0x8001);
  EXPECT_EQ(Bits('X'), 0x8000) << "the query cleared the pressed bit";
  PushKey(SDL_SCANCODE_X, SDLK_x, true, true);
  EXPECT_EQ(Bits('X'), 0x8000) << "a repeat is no new press";
  PushKey(SDL_SCANCODE_X, SDLK_x, false);
  EXPECT_EQ(Bits('X'), 0);

  // A tap between two polls is not lost.
  PushKey(SDL_SCANCODE_X, SDLK_x, true);
  PushKey(SDL_SCANCODE_X, SDLK_x, false);
  // Down and up both came before the query, so the held bit is gone and only the pressed bit
  // remains.
  EXPECT_EQ(Bits('X'), 1);
  EXPECT_EQ(Bits('X'), 0);
  EXPECT_EQ(Bits('C'), 0) << "another key's query leaves this one alone";

  // Virtual keys run from 0 to 255; the values just outside read as idle.
  EXPECT_EQ(Bits(-1), 0);
  EXPECT_EQ(Bits(256), 0);
}

TEST_F(KeyboardTest, EitherSideHoldsTheGenericModifier) {
  struct Case {
    SDL_Scancode left;
    SDL_Scancode right;
    int leftVk;
    int rightVk;
    int genericVk;
  } cases[] = {
      {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
      {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
      {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, VK_LMENU, VK_RMENU, VK_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genericVk);
    // The key code comes from the current layout, so the pair is consistent as it would be for a
    // real key.
    PushKey(c.left, SDL_GetKeyFromScancode(c.left), true);
    EXPECT_EQ(Bits(c.genericVk), 0x8001);
    // Querying the generic key has not used up the left key's own pressed bit.
    EXPECT_EQ(Bits(c.leftVk), 0x8001);
    EXPECT_EQ(Bits(c.rightVk), 0);
    // The right side goes down before the left comes up, so the generic key is held without a gap.
    PushKey(c.right, SDL_GetKeyFromScancode(c.right), true);
    PushKey(c.left, SDL_GetKeyFromScancode(c.left), false);
    // The pressed bit stays clear: the second side is no new press of a generic key that is
    // already held. The right key itself still reads 0x8001.
    EXPECT_EQ(Bits(c.genericVk), 0x8000) << "the right side still holds it";
    EXPECT_EQ(Bits(c.leftVk), 0);
    EXPECT_EQ(Bits(c.rightVk), 0x8001);
    PushKey(c.right, SDL_GetKeyFromScancode(c.right), false);
    EXPECT_EQ(Bits(c.genericVk), 0);
  }
}

TEST_F(KeyboardTest, MouseButtonsAreKeys) {
  struct Case {
    Uint8 button;
    int vk;
  } cases[] = {{SDL_BUTTON_LEFT, VK_LBUTTON}, {SDL_BUTTON_RIGHT, VK_RBUTTON}, {SDL_BUTTON_MIDDLE, VK_MBUTTON}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    PushButton(c.button, true);
    EXPECT_EQ(Bits(c.vk), 0x8001);
    PushButton(c.button, false);
    EXPECT_EQ(Bits(c.vk), 0);
  }
}

TEST_F(KeyboardTest, InjectedStatesReadAsSetAndResetReleasesThem) {
  // The flags are held, then pressed: false and true read as 1, true and false as 0x8000.
  Win32_Test_SetKeyState(VK_END, false, true);
  EXPECT_EQ(Bits(VK_END), 1);
  EXPECT_EQ(Bits(VK_END), 0);
  Win32_Test_SetKeyState(VK_LSHIFT, true, false);
  EXPECT_EQ(Bits(VK_LSHIFT), 0x8000);
  EXPECT_EQ(Bits(VK_SHIFT), 0) << "an injected state is exactly one key's";
  Win32_Test_Reset();
  EXPECT_EQ(Bits(VK_LSHIFT), 0);
}

}  // namespace

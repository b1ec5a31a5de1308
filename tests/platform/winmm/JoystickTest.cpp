/*
 * Checks the joystick calls of WinMM against virtual devices. Most tests plug one in through the
 * WinMM_Test helpers, set its axes and buttons, and read them back with Query; the last attaches a
 * device through SDL itself, before the first query. Axes are read as 0 to 65535 and buttons as a
 * bit mask. Which joystick is plugged in is state outside the fixture object, so the fixture
 * resets it before and after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/WinMM.h"
#include "platform/testing.h"

namespace {

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { WinMM_Test_Reset(); }
  void TearDown() override { WinMM_Test_Reset(); }

  // Fills in the size and flags that joyGetPosEx needs and passes its result out through the
  // pointer. The record starts zeroed, so after a failed query its fields say nothing; check the
  // result first.
  static JOYINFOEX Query(DWORD flags, MMRESULT* result) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    *result = joyGetPosEx(JOYSTICKID1, &info);
    return info;
  }
};

constexpr DWORD kGameFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;

TEST_F(JoystickTest, WithoutAJoystickQueriesAnswerUnplugged) {
  MMRESULT result;
  Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  JOYCAPSA caps{};
  EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  // Counts the joysticks that are supported, not those plugged in, so it is 1 even now.
  EXPECT_EQ(joyGetNumDevs(), 1u);
}

TEST_F(JoystickTest, BadRequestsAnswerTheirErrors) {
  // With a joystick present, the errors below can only come from the arguments and not from a
  // missing device.
  ASSERT_TRUE(WinMM_Test_PlugJoystick(4));
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = kGameFlags;
  JOYCAPSA caps{};
  // JOYSTICKID1 is 0, so 1 names a second joystick, which does not exist here.
  EXPECT_EQ(joyGetPosEx(1, &info), static_cast<MMRESULT>(JOYERR_PARMS));
  EXPECT_EQ(joyGetPosEx(JOYSTICKID1, nullptr), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
  info.dwSize = sizeof info - 4;
  EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_PARMS));
  EXPECT_EQ(joyGetDevCapsA(1, &caps, sizeof caps), static_cast<MMRESULT>(JOYERR_PARMS));
  // A short size gives a different error here than in joyGetPosEx, where it is JOYERR_PARMS.
  EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps - 1), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
  EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, nullptr, sizeof caps), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

TEST_F(JoystickTest, CapabilitiesGiveTheFullAxisRangeAndTheButtons) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(6));
  JOYCAPSA caps{};
  ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(caps.wXmin, 0u);
  EXPECT_EQ(caps.wXmax, 65535u);
  EXPECT_EQ(caps.wYmin, 0u);
  EXPECT_EQ(caps.wYmax, 65535u);
  EXPECT_EQ(caps.wNumButtons, 6u);
  EXPECT_EQ(caps.wNumAxes, 2u);
  EXPECT_LT(std::strlen(caps.szPname), sizeof caps.szPname);
  // The input device's own arithmetic on these: centre 32767, threshold 16384.
  EXPECT_EQ((caps.wXmax + caps.wXmin) >> 1, 32767u);
}

TEST_F(JoystickTest, TheStickAndButtonsReachThePosition) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(32));
  MMRESULT result;
  JOYINFOEX rest = Query(kGameFlags, &result);
  ASSERT_EQ(result, static_cast<MMRESULT>(JOYERR_NOERROR));
  // An axis at rest reads 32768, one more than the 32767 that the capabilities give as the centre.
  EXPECT_EQ(rest.dwXpos, 32768u);
  EXPECT_EQ(rest.dwYpos, 32768u);
  EXPECT_EQ(rest.dwButtons, 0u);
  struct Case {
    DWORD x;
    DWORD y;
    DWORD buttons;
    // The number of bits set in buttons, expected in dwButtonNumber: 0xB is binary 1011, so 3. The
    // mask 0x80000000 is the 32nd button alone, so 1.
    DWORD pressed;
  } cases[] = {
      {0, 65535, 0x1, 1},
      {65535, 0, 0xB, 3},
      {12345, 54321, 0x80000000u, 1},
      {32768, 32768, 0xFFFFFFFFu, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << std::hex << c.buttons);
    ASSERT_TRUE(WinMM_Test_SetJoystick(c.x, c.y, c.buttons));
    JOYINFOEX info = Query(kGameFlags, &result);
    ASSERT_EQ(result, static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.dwXpos, c.x);
    EXPECT_EQ(info.dwYpos, c.y);
    EXPECT_EQ(info.dwButtons, c.buttons);
    EXPECT_EQ(info.dwButtonNumber, c.pressed);
  }
}

TEST_F(JoystickTest, OnlyTheFieldsAskedForAreFilled) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(2));
  ASSERT_TRUE(WinMM_Test_SetJoystick(100, 200, 0x3));
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX;
  // The stick holds 200 and 0x3, so a 7 that survives in both fields proves that they were not
  // written.
  info.dwYpos = 7;
  info.dwButtons = 7;
  ASSERT_EQ(joyGetPosEx(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwXpos, 100u);
  EXPECT_EQ(info.dwYpos, 7u);
  EXPECT_EQ(info.dwButtons, 7u);
}

TEST_F(JoystickTest, UnpluggingAndPluggingAgainIsFollowed) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(4));
  MMRESULT result;
  Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_NOERROR));
  WinMM_Test_UnplugJoystick();
  Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  // No device is left to set, so the helper must report failure.
  EXPECT_FALSE(WinMM_Test_SetJoystick(0, 0, 0));
  ASSERT_TRUE(WinMM_Test_PlugJoystick(4));
  ASSERT_TRUE(WinMM_Test_SetJoystick(0, 0, 0x4));
  JOYINFOEX info = Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwButtons, 0x4u);
}

// A joystick that is there before the first query, as a pad plugged in before the game starts.
TEST_F(JoystickTest, ADevicePresentAtTheFirstQueryBecomesJoystickZero) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  // Two axes, three buttons and no hats.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  // SDL's signed axes are shifted up by 32768: -32768 reads as 0 and 32767 as 65535. Button index
  // 2 becomes bit 2 of the mask, which is 0x4.
  SDL_JoystickSetVirtualAxis(pad, 0, -32768);
  SDL_JoystickSetVirtualAxis(pad, 1, 32767);
  SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
  MMRESULT result;
  JOYINFOEX info = Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwXpos, 0u);
  EXPECT_EQ(info.dwYpos, 65535u);
  EXPECT_EQ(info.dwButtons, 0x4u);
  // The test's own handle is closed first, then the device is detached; the next query must notice
  // the loss.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Query(kGameFlags, &result);
  EXPECT_EQ(result, static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  // Balances the SDL_InitSubSystem at the top, as SDL counts the users of each subsystem.
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace

/*
 * Sets key and joystick states in simulated Win32 and WinMM layers, polls DICONTROL with Update
 * and compares its directions and buttons with a short text made by State. Bind prepares a device,
 * and Hold or HoldOnly change the keys; since a press is a change between two polls, the order of
 * these calls decides what counts as pressed. Later tests record polls to a file and play them
 * back through the same Update, load the game's configuration file and check the reset of the
 * global device.
 */
#include "media/DICONTROL.h"

#include "media/CGDIConfig.h"
#include "media/DICONTROLTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "platform/testing.h"

namespace {

// An input set of these triggers, the rest unbound.
DISemantics Bindings(const std::vector<DITrigger>& triggers) {
  // The position in the list is the logical button number, so a {-1, 0} entry leaves a gap. The
  // list must not be longer than aTrigger.
  DISemantics semantics;
  for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
  for (size_t i = 0; i < triggers.size(); ++i) semantics.aTrigger[i] = triggers[i];
  return semantics;
}

// Logical buttons 0 to 4 on joystick buttons 0 to 4 and the keys Z X C V B.
const std::vector<DITrigger> kFiveButtons = {{0, 'Z'}, {1, 'X'}, {2, 'C'}, {3, 'V'}, {4, 'B'}};

// Directions as "udlr" letters, then held and pressed of logical buttons 0 to 5, e.g.
// "..l. 10 00 00 00 00 00".
std::string State(const DICONTROL& input) {
  // Button i has its two digits at 5 + 3 * i, which tests rely on when they cut out or replace a
  // part of the text: button 2 is at 11 and 12.
  std::string s;
  s += input.IsUp() ? 'u' : '.';
  s += input.IsDown() ? 'd' : '.';
  s += input.IsLeft() ? 'l' : '.';
  s += input.IsRight() ? 'r' : '.';
  for (int i = 0; i < 6; ++i) {
    s += ' ';
    s += input.IsHold(i) ? '1' : '0';
    s += input.IsTrigger(i) ? '1' : '0';
  }
  return s;
}

// Binds as the game does at start-up, then polls once with nothing held: a button is reported
// as newly pressed only after a poll that saw it released.
void Bind(DICONTROL& input, const std::vector<DITrigger>& triggers) {
  // The button keys stay empty here because SetSemantics supplies them along with the joystick
  // buttons.
  const BYTE none[32] = {};
  input.OpenJoystick(0);
  input.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, none);
  input.SetSemantics(Bindings(triggers));
  input.Update();
}

// Exactly these keys are down, each pressed since the last query.
void HoldOnly(const std::vector<BYTE>& keys) {
  // Without the reset, keys set earlier would stay down. A plugged joystick is not affected, so
  // tests may call this and then move the stick.
  Win32_Test_Reset();
  for (BYTE vk : keys) Win32_Test_SetKeyState(vk, true, true);
}

// Each test starts with no key down, no joystick plugged in and the five buttons bound. A test
// that plugs in a joystick has to bind again afterwards, because OpenJoystick has already run
// without one.
class DIControlTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ResetPlatform();
    Bind(m_input, kFiveButtons);
  }
  void TearDown() override {
    ResetPlatform();
    CErrorLogTest::TearDown();
  }

  static void ResetPlatform() {
    Win32_Test_Reset();
    WinMM_Test_Reset();
  }

  // Unlike HoldOnly, this leaves other keys as they are; with down false it releases the key and
  // leaves no press behind.
  static void Hold(BYTE vk, bool down = true) { Win32_Test_SetKeyState(vk, down, down); }

  DICONTROL m_input;
};

TEST_F(DIControlTest, DirectionKeysWithoutAJoystick) {
  struct Case {
    std::vector<BYTE> keys;
    const char* directions;
  };
  // When opposite keys are down together, right wins over left and down over up.
  const Case cases[] = {
      {{}, "...."},
      {{VK_LEFT}, "..l."},
      {{VK_RIGHT}, "...r"},
      {{VK_LEFT, VK_RIGHT}, "...r"},
      {{VK_UP}, "u..."},
      {{VK_DOWN}, ".d.."},
      {{VK_UP, VK_DOWN}, ".d.."},
      {{VK_UP, VK_LEFT}, "u.l."},
      {{VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}, ".d.r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directions);
    HoldOnly(c.keys);
    m_input.Update();
    EXPECT_EQ(State(m_input).substr(0, 4), c.directions);
  }
}

// SDL's virtual joystick as joystick 0: axes 0..65535, so the centre is 32767 and the
// threshold 16384 on both axes.
TEST_F(DIControlTest, StickBeyondHalfItsTravelGivesADirection) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(8));
  Bind(m_input, kFiveButtons);
  struct Case {
    DWORD x, y;
    std::vector<BYTE> keys;
    const char* directions;
  };
  // The stick has to pass the threshold, not just reach it: 32767 + 16384 = 49151 is still centred
  // and 49152 is right; 32767 - 16384 = 16383 is still centred and 16382 is left.
  const Case cases[] = {
      {32768, 32768, {}, "...."},
      {49151, 32768, {}, "...."},
      {49152, 32768, {}, "...r"},
      {16383, 32768, {}, "...."},
      {16382, 32768, {}, "..l."},
      {32768, 49152, {}, ".d.."},
      {32768, 16382, {}, "u..."},
      {0, 0, {}, "u.l."},
      {65535, 65535, {}, ".d.r"},
      // The keys move the stick to the ends of its range.
      {65535, 32768, {VK_LEFT}, "..l."},
      {32768, 32768, {VK_UP, VK_DOWN}, ".d.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    HoldOnly(c.keys);
    ASSERT_TRUE(WinMM_Test_SetJoystick(c.x, c.y, 0));
    m_input.Update();
    EXPECT_EQ(State(m_input).substr(0, 4), c.directions);
  }
}

TEST_F(DIControlTest, JoystickButtonsReachTheirLogicalButtons) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(32));
  struct Case {
    const char* name;
    std::vector<DITrigger> triggers;
    DWORD buttons;
    const char* state;
  };
  // Bit n of the mask is joystick button n: 0x1A sets bits 1, 3 and 4, and 0x80000080 sets bits 31
  // and 7, which that case binds to logical buttons 0 and 1.
  const Case cases[] = {
      {"first", kFiveButtons, 0x01, ".... 11 00 00 00 00 00"},
      {"several", kFiveButtons, 0x1A, ".... 00 11 00 11 11 00"},
      {"unbound button", kFiveButtons, 0x20, ".... 00 00 00 00 00 00"},
      {"high button", {{31, 'Z'}, {7, 'X'}}, 0x80000080, ".... 11 11 00 00 00 00"},
      // Four keys give a count of 4: logical button 4 is never polled.
      {"four keys", {{0, 'Z'}, {1, 'X'}, {2, 'C'}, {3, 'V'}, {4, 0}}, 0x1F, ".... 11 11 11 11 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DICONTROL input;
    // Bind's poll must find the buttons up. One left down from the case before would count as
    // already held, and its press would go unreported.
    ASSERT_TRUE(WinMM_Test_SetJoystick(32768, 32768, 0));
    Bind(input, c.triggers);
    ASSERT_TRUE(WinMM_Test_SetJoystick(32768, 32768, c.buttons));
    input.Update();
    EXPECT_EQ(State(input), c.state);
  }
}

TEST_F(DIControlTest, UnpluggedJoystickReadsAsACentredStickWithoutButtons) {
  ASSERT_TRUE(WinMM_Test_PlugJoystick(8));
  Bind(m_input, kFiveButtons);
  ASSERT_TRUE(WinMM_Test_SetJoystick(65535, 0, 0x03));
  m_input.Update();
  EXPECT_EQ(State(m_input), "u..r 11 11 00 00 00 00");
  WinMM_Test_UnplugJoystick();
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 00 00 00 00 00");
  // The device needs no new binding to go on with the keyboard once the joystick is gone.
  HoldOnly({VK_DOWN, 'C'});
  m_input.Update();
  EXPECT_EQ(State(m_input), ".d.. 00 00 11 00 00 00");
}

TEST_F(DIControlTest, ButtonHeldWhileAScreenStartsIsNotPressedUntilReleased) {
  Hold('Z');
  m_input.Update();
  EXPECT_EQ(State(m_input).substr(5, 2), "11");
  // What the common stage does when it starts.
  m_input.Update();
  m_input.ClearState();
  m_input.ResetTrigger();

  // Z stays down for two polls and counts as held without a press; the poll at index 2 sees it up,
  // so the next one reports a new press, and the last one just a hold. Hold marks the key as
  // pressed since the last query in each held frame, so that mark alone must not make a press.
  const char* const frames[] = {"10", "10", "00", "11", "10"};
  const bool held[] = {true, true, false, true, true};
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    Hold('Z', held[frame]);
    m_input.Update();
    EXPECT_EQ(State(m_input).substr(5, 2), frames[frame]);
  }
}

TEST_F(DIControlTest, KeyTappedBetweenTwoPollsCountsOnce) {
  m_input.Update();
  // The key is already up at the poll but was pressed since the last query. The query uses this
  // mark up, which is why the second poll reports nothing.
  Win32_Test_SetKeyState('X', false, true);
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 11 00 00 00 00");
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 00 00 00 00 00");
}

TEST_F(DIControlTest, OnlyButtonsBelowTheCountArePolled) {
  struct Case {
    const char* name;
    std::vector<DITrigger> triggers;
    std::vector<BYTE> keys;
    const char* state;
  };
  // The count is the number of joystick buttons that have a key, and logical buttons from that
  // number on are skipped. In the shared case number 0 ends up with X and number 1 with C, so the
  // count is 2: logical buttons 0 and 1 both follow X, Z does nothing, and C on logical button 2
  // is not polled.
  const Case cases[] = {
      {"five buttons", kFiveButtons, {'Z', 'C', 'B'}, ".... 11 00 11 00 11 00"},
      // A gap in the logical buttons leaves the last one out of the count.
      {"gap", {{0, 'Z'}, {-1, 0}, {2, 'C'}, {3, 'V'}, {5, 'B'}}, {'Z', 'C', 'V', 'B'}, ".... 11 00 11 11 00 00"},
      // Two logical buttons on one joystick number share its key entry: the last key wins for
      // both and the count drops by one.
      {"shared number", {{0, 'Z'}, {0, 'X'}, {1, 'C'}}, {'X', 'C'}, ".... 11 11 00 00 00 00"},
      {"shared number, first key", {{0, 'Z'}, {0, 'X'}, {1, 'C'}}, {'Z'}, ".... 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Win32_Test_Reset();
    DICONTROL input;
    Bind(input, c.triggers);
    for (BYTE vk : c.keys) Hold(vk);
    input.Update();
    EXPECT_EQ(State(input), c.state);
  }
}

TEST_F(DIControlTest, TapOfAKeyThatIsBothADirectionAndAButtonReachesBoth) {
  Bind(m_input, {{0, VK_LEFT}});
  // The mark of a tap is gone after one query, so the direction and the button have to share a
  // single reading of the key; a second query in the same poll would find it up.
  Win32_Test_SetKeyState(VK_LEFT, false, true);
  m_input.Update();
  EXPECT_EQ(State(m_input), "..l. 11 00 00 00 00 00");
}

TEST_F(DIControlTest, ButtonsOutsideTheArrayAreRefused) {
  m_input.SetButtonKey(32, 'Q');
  m_input.SetButtonKey(-1, 'Q');
  EXPECT_EQ(ErrorLog(),
            "[error] DICONTROL::SetButtonKey : ジョイスティックのボタン番号 32 は範囲外です。\n"
            "[error] DICONTROL::SetButtonKey : ジョイスティックのボタン番号 -1 は範囲外です。\n");
  // The refused calls must not have stored Q under some other button either.
  Hold('Q');
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 00 00 00 00 00");
  EXPECT_EQ(m_input.IsHold(32), 0);
  EXPECT_EQ(m_input.IsTrigger(-1), 0);
}

TEST_F(DIControlTest, DetailLineOfEveryPoll) {
  CGLogFile log;
  log.SetFileName(m_folder.Path("debug.log").c_str());
  log.SetLevel(3);
  SetDebugLogFile(&log);
  Hold(VK_LEFT);
  Hold('X');
  m_input.Update();
  // The labels are right, left, up and down, then two groups for logical buttons 0 to 2; X is
  // button 1 and sets the middle entry of both.
  EXPECT_EQ(CTestFolder::Read(m_folder.Path("debug.log")),
            "DIControl : 右:0 左:1 上:0 下:0 Ａ:0 Ｂ:1 Ｃ:0 ａ:0 ｂ:1 ｃ:0\n");
}

TEST_F(DIControlTest, RecordThenPlaybackGivesTheSameStatesFrameByFrame) {
  const std::vector<std::vector<BYTE>> frames = {
      {}, {VK_LEFT}, {VK_LEFT, 'Z'}, {'Z'}, {VK_UP, 'X'}, {}, {VK_DOWN, VK_RIGHT, 'C', 'B'}, {'B'}, {},
  };
  const std::string path = m_folder.Path("input.rec");
  ASSERT_EQ(m_input.StartRecord(path.c_str()), 1);
  std::vector<std::string> recorded;
  for (const std::vector<BYTE>& keys : frames) {
    HoldOnly(keys);
    m_input.Update();
    recorded.push_back(State(m_input));
  }
  // The file is written here, not while polling, so it can be read back from this point on.
  EXPECT_EQ(m_input.EndRecordPlay(), 0);

  // Frame 2: X 0 and Y 127 (the key range of an absent stick), left, button 0 held and pressed,
  // buttons 1 to 4 released.
  const std::string file = CTestFolder::Read(path);
  ASSERT_EQ(file.size(), frames.size() * 20);
  // A record is five little-endian 32-bit values, 20 bytes, so frame 2 starts at byte 40. The last
  // value, 0x1E = 2 + 4 + 8 + 16, marks buttons 1 to 4. The explicit length is needed because the
  // text contains zero bytes.
  EXPECT_EQ(file.substr(40, 20), std::string("\x7F\0\0\0\x04\0\0\0\x01\0\0\0\x01\0\0\0\x1E\0\0\0", 20));

  // The keys must be up during playback: a live button would end it, and the states below have to
  // come from the file.
  HoldOnly({});
  m_input.ClearState();
  ASSERT_EQ(m_input.StartPlay(path.c_str()), 1);
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    SCOPED_TRACE(frame);
    m_input.Update();
    EXPECT_EQ(State(m_input), recorded[frame]);
  }
  // The record is over: the live input again.
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 00 00 00 00 00");
}

TEST_F(DIControlTest, PlaybackEndsWhenALiveButtonIsHeld) {
  const std::string path = m_folder.Path("input.rec");
  ASSERT_EQ(m_input.StartRecord(path.c_str()), 1);
  for (int frame = 0; frame < 4; ++frame) {
    HoldOnly({VK_RIGHT});
    m_input.Update();
  }
  m_input.EndRecordPlay();

  HoldOnly({});
  ASSERT_EQ(m_input.StartPlay(path.c_str()), 1);
  m_input.Update();
  EXPECT_EQ(State(m_input), "...r 00 00 00 00 00 00");
  // The live state replaces the recorded one within the same poll: X is reported as pressed and
  // the recorded right direction is gone.
  HoldOnly({'X'});
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 11 00 00 00 00");
  // At least two of the four recorded frames are still unplayed, yet letting go of the key does
  // not resume the playback.
  HoldOnly({});
  m_input.Update();
  EXPECT_EQ(State(m_input), ".... 00 00 00 00 00 00");
}

// The record's name is the game's own: Shift-JIS, folders separated by "\".
TEST_F(DIControlTest, RecordFileNamesAreShiftJisWithBackslashes) {
  // The folder is created under its UTF-8 name, while the name given to StartRecord is a plain
  // literal in the execution character set. The recording lands in this folder only if both the
  // characters and the separator are converted.
  std::filesystem::create_directory(std::filesystem::path(m_folder.Path("")) / u8"記録");
  const std::string name = m_folder.Path("") + "記録\\input.rec";
  ASSERT_EQ(m_input.StartRecord(name.c_str()), 1);
  HoldOnly({VK_LEFT});
  m_input.Update();
  m_input.Update();
  EXPECT_EQ(m_input.EndRecordPlay(), 0);
  const std::filesystem::path host = std::filesystem::path(m_folder.Path("")) / u8"記録" / "input.rec";
  // Two polls of 20 bytes each.
  EXPECT_EQ(CTestFolder::Read(host.string()).size(), 40u);

  HoldOnly({});
  ASSERT_EQ(m_input.StartPlay(name.c_str()), 1);
  m_input.Update();
  EXPECT_EQ(State(m_input), "..l. 00 00 00 00 00 00");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DIControlTest, RecordFilesThatCannotBeUsed) {
  const std::string missing = m_folder.Path("no/such/folder/input.rec");
  // Starting succeeds although the folder does not exist, because the file is not created before
  // EndRecordPlay, which then logs the failure.
  ASSERT_EQ(m_input.StartRecord(missing.c_str()), 1);
  m_input.Update();
  m_input.EndRecordPlay();
  EXPECT_EQ(m_input.StartPlay(missing.c_str()), 0);
  // 30 bytes are one whole record of 20 and half of another, so the length alone shows the damage.
  const std::string torn = m_folder.Write("torn.rec", std::string(30, '\0'));
  EXPECT_EQ(m_input.StartPlay(torn.c_str()), 0);
  EXPECT_EQ(m_input.StartRecord(std::string(300, 'a').c_str()), 0);
  // A recording that could never be written is refused up front.
  EXPECT_EQ(m_input.StartRecord(""), 0);

  EXPECT_EQ(ErrorLog(),
            "[error] DICONTROL::EndRecordPlay : 入力記録ファイル[" + missing + "]を作成できませんでした。\n"
            "[error] DICONTROL::StartPlay : 入力記録ファイル[" + missing + "]を開けませんでした。\n"
            "[error] DICONTROL::StartPlay : 入力記録ファイル[" + torn + "]が壊れています。\n"
            "[error] DICONTROL::StartRecord : 入力記録ファイル名が不正です。\n"
            "[error] DICONTROL::StartRecord : 入力記録ファイル名が不正です。\n");
  // Nothing plays: the keys act.
  HoldOnly({VK_UP});
  m_input.Update();
  EXPECT_EQ(State(m_input), "u... 00 00 00 00 00 00");
}

// The game's own bindings: each logical button 0 to 4 on its key and on its joystick button.
TEST_F(DIControlTest, VorletCfgBindsFiveLogicalButtons) {
  CGDIConfig config;
  config.Initialize();
  ASSERT_EQ(config.ReadFile(VORLET_DATA_DIR "/Vorlet.cfg"), 1);
  ASSERT_EQ(config.Exec(), 1);
  EXPECT_FALSE(CTestFolder::Exists(m_folder.Path("error.log")));

  ASSERT_EQ(config.GetSemanticsMap().IsExist("Player1"), 1);
  const DISemantics& player = config.GetSemanticsMap().Get("Player1");
  // Shot and decide, turn, blade, pause, page through conversations.
  const DITrigger expected[] = {{0, 'Z'}, {1, 'X'}, {2, 'C'}, {3, VK_ESCAPE}, {4, VK_SPACE}};
  // Entries 5 to 31 must be unbound, not merely unused.
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    DITrigger want = i < 5 ? expected[i] : DITrigger{-1, 0};
    EXPECT_EQ(player.aTrigger[i].nButton, want.nButton);
    EXPECT_EQ(player.aTrigger[i].nKey, want.nKey);
  }

  ASSERT_TRUE(WinMM_Test_PlugJoystick(32));
  DICONTROL input;
  const BYTE none[32] = {};
  input.OpenJoystick(0);
  input.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, none);
  input.SetSemantics(player);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    std::string state = ".... 00 00 00 00 00 00";
    state.replace(5 + 3 * i, 2, "11");
    for (bool byKey : {true, false}) {
      SCOPED_TRACE(byKey ? "key" : "joystick button");
      // An idle poll comes before each press. Without it the joystick pass would follow the key
      // pass with the button still held and read "10" instead of "11".
      HoldOnly({});
      ASSERT_TRUE(WinMM_Test_SetJoystick(32768, 32768, 0));
      input.Update();
      if (byKey)
        HoldOnly({static_cast<BYTE>(expected[i].nKey)});
      else
        ASSERT_TRUE(WinMM_Test_SetJoystick(32768, 32768, 1u << i));
      input.Update();
      EXPECT_EQ(State(input), state);
    }
  }
}

// This test has no fixture and works on the device shared by the whole program, so it resets the
// simulated keys itself at both ends.
TEST(DIControlGlobalTest, ResetRestoresTheConstructedDevice) {
  Win32_Test_Reset();
  const BYTE keys[32] = {'Z'};
  g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, keys);
  g_DIControl.SetSemantics(Bindings({{0, 'Z'}}));
  g_DIControl.Update();
  HoldOnly({'Z', VK_LEFT});
  g_DIControl.Update();
  ASSERT_EQ(State(g_DIControl), "..l. 11 00 00 00 00 00");
  // Z and the left arrow stay down across the reset. The next poll gives left but no button, so a
  // fresh device knows the arrow keys and has no button bindings.
  DICONTROL_Test_Reset();
  EXPECT_EQ(State(g_DIControl), ".... 00 00 00 00 00 00");
  g_DIControl.Update();
  EXPECT_EQ(State(g_DIControl), "..l. 00 00 00 00 00 00");
  Win32_Test_Reset();
}

} // namespace

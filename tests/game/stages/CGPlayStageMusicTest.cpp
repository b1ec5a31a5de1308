// The play stages' music on the real media controller: the names "BGM" and "BOSS" read from a
// stage's list, the pre-roll that leaves the stage music paused at its start, its start when the
// stage opens, and the change to the boss music. A list without a boss tune keeps the boss index
// at -1 and the change then only stops the stage music; BGM_SWITCH OFF keeps everything silent.

#include <gtest/gtest.h>

#include <string>

#include "../CGameScreenFixture.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGPlayStage.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "graphics/CGDGConfig.h"
#include "platform/testing.h"

namespace {

class CMusicStage : public CGPlayStage {
 public:
  int ExecEvent(int /*nStep*/) override { return 1; }
};

enum EState { NONE, STOPPED, PAUSED, RUNNING };

struct SCase {
  const char* id;
  const char* name;
  const char* list;
  int bBGMSwitch;
  int nBGM, nBoss;
  // Media 0 and 1 after the pre-roll, after the stage's start and after the boss change.
  EState afterPreRoll[2], afterStart[2], afterBoss[2];
};

const SCase kCases[] = {
    {"StageAndBoss", "stage and boss music",
     "Audio(BGM) = ('Resource/Stage1/BGM.ogg', TRUE)\nAudio(BOSS) = ('Resource/Stage1/BOSS.ogg', TRUE)\n", 1, 0, 1,
     {PAUSED, STOPPED}, {RUNNING, STOPPED}, {STOPPED, RUNNING}},
    {"NoBoss", "no boss music: the other tune is never played",
     "Audio(BGM) = ('Resource/Stage1/BGM.ogg', TRUE)\nAudio(Other) = ('Resource/Stage1/BOSS.ogg', TRUE)\n", 1, 0, -1,
     {PAUSED, STOPPED}, {RUNNING, STOPPED}, {STOPPED, STOPPED}},
    {"SwitchedOff", "music switched off",
     "Audio(BGM) = ('Resource/Stage1/BGM.ogg', TRUE)\nAudio(BOSS) = ('Resource/Stage1/BOSS.ogg', TRUE)\n", 0, 0, 1,
     {PAUSED, STOPPED}, {PAUSED, STOPPED}, {PAUSED, STOPPED}},
    {"NoMusic", "no music at all", "", 1, -1, -1, {NONE, NONE}, {NONE, NONE}, {NONE, NONE}},
};

class PlayStageMusicTest : public CGameScreenFixture, public ::testing::WithParamInterface<SCase> {
 protected:
  PlayStageMusicTest() : CGameScreenFixture("PlayStageMusicTest", "play stage music") { m_bMediaWindow = true; }
  void SetUp() override {
    CGameScreenFixture::SetUp();
    Win32_Test_SetSleep([](DWORD) {});
  }
  void TearDown() override {
    CGVorletConfig::ResetSettings();
    CGameScreenFixture::TearDown();
  }
  static EState State(int n) {
    CDShowControl* pShow = CDShowControl::GetInstance();
    if (n >= pShow->GetCount()) return NONE;
    if (pShow->IsStop(n)) return STOPPED;
    return pShow->IsPause(n) ? PAUSED : RUNNING;
  }
  static void Expect(const EState (&expected)[2], const char* pszWhen) {
    SCOPED_TRACE(pszWhen);
    for (int n = 0; n < 2; n++) EXPECT_EQ(State(n), expected[n]) << "medium " << n;
  }
  CTestFolder m_lists;
};

TEST_P(PlayStageMusicTest, TheStageAndBossMusicFollowTheList) {
  const SCase& c = GetParam();
  BGM_SWITCH = c.bBGMSwitch;
  const std::string strList = m_lists.Write("Stage.cfg", std::string("AVResource\n{\n") + c.list + "}\n");
  CMusicStage stage;
  CGDGConfig graphics;
  CGAVConfig media;
  ASSERT_EQ(stage.ReadLists(strList.c_str(), &graphics, &media), 1) << ErrorLog();
  ASSERT_EQ(stage.ReadMusic(&media), 1);
  EXPECT_EQ(stage.GetBGMIndex(), c.nBGM);
  EXPECT_EQ(stage.GetBossBGMIndex(), c.nBoss);
  ASSERT_EQ(stage.PreRollMusic("play\n", "pause\n"), 1);
  Expect(c.afterPreRoll, "pre-roll");
  ASSERT_EQ(stage.StartStageMusic("start\n"), 1);
  Expect(c.afterStart, "start");
  ASSERT_EQ(stage.SwitchToBossMusic(), 1);
  Expect(c.afterBoss, "boss");
  EXPECT_EQ(ErrorLog(), "");
}

void PrintTo(const SCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Lists, PlayStageMusicTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SCase>& info) { return info.param.id; });

}  // namespace

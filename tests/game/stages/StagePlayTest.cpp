// Stages 1 to 3 played through without conversations by the game's own shell in this process,
// on the unpaced clock, in a copy of the game's data started on the stage with endless lives and
// fire held: the stage reaches the next stage's code with no caption or scene ever made, passes
// every step of its script, leaves the error log empty, and its clear bonus in the player status
// is exactly 40000 + 50000 x no-miss + 100 x items + 10000 x flow level. A pause on the way
// freezes the script's step, event frame and progress frame until the game resumes. The
// mid-boss and the boss come at progress frames 1000 and 2000, to keep the runs short.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

#include "../../foundation/TestFolder.h"
#include "CUnpacedClock.h"
#include "framework/core/CGComponent.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGGame.h"
#include "game/CGPlayerStatus.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/common/CGPlayStage.h"
#include "game/overlays/CGCmpStageCaption.h"
#include "platform/Win32.h"
#include "platform/testing.h"

int VorletMain(int argc, char* argv[]);
extern void (*g_pfnFramePassEnd)(CGGame* pGame);

namespace {

namespace fs = std::filesystem;

struct SPlay {
  const char* pszName;
  const char* pszStartingStage;
  // The stage's two thresholds, brought forward to keep the run short.
  const char* pszMBossKey;
  const char* pszBossKey;
  int nCode;
  int nNextCode;
  // The step that adds the clear bonus, and the last step.
  int nBonusStep;
  int nLastStep;
  int nFrames;
};

// The pause button goes down for one frame at each of these frames: the first pauses the game,
// the second resumes it.
constexpr int kPauseFrame = 1500, kResumeFrame = 1700;

// What the frames saw.
struct SSeen {
  const SPlay* pPlay = nullptr;
  int nFrame = 0;
  std::set<int> steps;
  int nHandOver = 0;
  bool bTalkMade = false;
  // The score, no-miss flag, items and flow level in the frame before the bonus step ran.
  int64_t llScoreBefore = -1;
  int nNoMiss = -1, nItems = -1, nFlow = -1;
  int64_t llBonus = -1;
  // The script's clocks when the pause took hold, and whether they moved while paused.
  int nPausedFrames = 0;
  int anPausedAt[3] = {-1, -1, -1};
  bool bMovedWhilePaused = false;
  std::string strMoved;
};
SSeen s_seen;

// The stage that ran the frame, after its sweep and before a finished stage is replaced.
void OnFrameSwept(CGGame* pGame) {
  const int nFrame = s_seen.nFrame + 1;
  CGPlayStage* pStage = pGame ? dynamic_cast<CGPlayStage*>(pGame->GetStage()) : nullptr;
  CGPlayerStatus* pStatus = CGPlayerStatus::GetInstance();
  if (!pStage || s_seen.nHandOver != 0) return;
  const int nStep = pStage->GetEventStep();
  s_seen.steps.insert(nStep);
  for (CGComponent* p = pStage->GetMoveCategory(CGStage::CATEGORY_EFFECT)->GetHead(); p; p = p->GetNextInCategory())
    if (dynamic_cast<CGCmpTalkScene*>(p) || dynamic_cast<CGCmpStageCaption*>(p)) s_seen.bTalkMade = true;
  if (nStep == s_seen.pPlay->nBonusStep) {
    s_seen.llScoreBefore = pStatus->GetScore();
    s_seen.nNoMiss = pStage->IsNoMiss();
    s_seen.nItems = pStage->GetItemCount();
    s_seen.nFlow = pStatus->GetFlowLevel();
  } else if (nStep == s_seen.pPlay->nBonusStep + 1 && s_seen.llBonus < 0) {
    s_seen.llBonus = pStatus->GetScore() - s_seen.llScoreBefore;
  }
  if (pStage->IsPause() == 1) {
    const int anNow[3] = {nStep, pStage->GetEventFrame(), pStage->GetProgressFrame()};
    if (s_seen.nPausedFrames++ == 0) std::copy(anNow, anNow + 3, s_seen.anPausedAt);
    if (!std::equal(anNow, anNow + 3, s_seen.anPausedAt) && !s_seen.bMovedWhilePaused) {
      s_seen.bMovedWhilePaused = true;
      s_seen.strMoved = "frame " + std::to_string(nFrame) + ": step " + std::to_string(anNow[0]) + " event frame " +
                        std::to_string(anNow[1]) + " progress " + std::to_string(anNow[2]) + " after step " +
                        std::to_string(s_seen.anPausedAt[0]) + " event frame " + std::to_string(s_seen.anPausedAt[1]) +
                        " progress " + std::to_string(s_seen.anPausedAt[2]);
    }
  }
  if (pStage->IsFinished() == 1 && pStage->GetNextStage() == s_seen.pPlay->nNextCode) s_seen.nHandOver = nFrame;
}

// The end of the pass: the next frame's keys, and the close once the stage has handed over.
void OnPassEnd(CGGame* /*pGame*/) {
  const int nFrame = ++s_seen.nFrame;
  if (nFrame == s_seen.nHandOver || nFrame == s_seen.pPlay->nFrames) Win32_Test_PostClose(Win32_Test_GetFirstWindow());
  // Fire held, let go for one frame in every hundred so that the result screen takes a press;
  // not while paused, where a press would answer the pause menu.
  const int nNext = nFrame + 1;
  const bool bPausing = nNext >= kPauseFrame && nNext <= kResumeFrame + 100;
  const bool bFire = nNext % 100 != 0 || bPausing;
  Win32_Test_SetKeyState('Z', bFire, bFire);
  const bool bPause = nNext == kPauseFrame || nNext == kResumeFrame;
  Win32_Test_SetKeyState(VK_ESCAPE, bPause, bPause);
}

class CStagePlayFixture : public ::testing::Test {
 protected:
  void SetUp() override { m_previous = fs::current_path(); }
  void TearDown() override {
    g_pfnFramePassEnd = nullptr;
    CGGame::SetFrameSweptHook(nullptr);
    fs::current_path(m_previous);
    Win32_Test_Reset();
  }
  fs::path m_previous;
  CTestFolder m_game;
};

class StagePlayTest : public CStagePlayFixture, public ::testing::WithParamInterface<SPlay> {};
class MissingPropertyPlayTest : public CStagePlayFixture {};

// Plays the stage in a fresh copy of the data; edit changes the copy first.
int Play(const SPlay& play, const fs::path& game, const std::function<void(const fs::path&)>& edit) {
  fs::copy(VORLET_DATA_DIR, game, fs::copy_options::recursive);
  std::string strSystem = CTestFolder::Read((game / "Resource/system.dat").string());
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"STARTING_STAGE", play.pszStartingStage},
                                   {"INFINITE_JIKI_LEFT", "TRUE"},
                                   {"CONVERSATION_EVENT", "OFF"},
                                   {play.pszMBossKey, "1000"},
                                   {play.pszBossKey, "2000"}}) {
    const size_t at = strSystem.find("\n" + key + " ");
    if (at == std::string::npos) return -1;
    strSystem.replace(at + 1, strSystem.find('\n', at + 1) - at - 1, key + " " + value);
  }
  std::ofstream(game / "Resource/system.dat", std::ios::binary) << strSystem;
  if (edit) edit(game);
  fs::current_path(game);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  s_seen = SSeen();
  s_seen.pPlay = &play;
  g_pfnFramePassEnd = OnPassEnd;
  CGGame::SetFrameSweptHook(OnFrameSwept);
  Win32_Test_SetKeyState('Z', true, true);
  CUnpacedClock clock;
  clock.Install();
  char szName[] = "vorlet";
  char* argv[] = {szName, nullptr};
  return VorletMain(1, argv);
}

TEST_P(StagePlayTest, WithoutConversationsTheStageIsPlayedThroughAndPaysItsBonus) {
  const SPlay& play = GetParam();
  const fs::path game(m_game.Path("data"));
  EXPECT_EQ(Play(play, game, nullptr), 0);
  EXPECT_EQ(CTestFolder::Read((game / "error.log").string()), "");
  EXPECT_GT(s_seen.nHandOver, 0) << "never reached code " << play.nNextCode;
  EXPECT_FALSE(s_seen.bTalkMade);
  for (int nStep = 1; nStep <= play.nLastStep + 1; nStep++) EXPECT_EQ(s_seen.steps.count(nStep), 1u) << nStep;
  ASSERT_GE(s_seen.nNoMiss, 0);
  EXPECT_EQ(s_seen.llBonus, 40000 + 50000 * s_seen.nNoMiss + 100 * s_seen.nItems + 10000 * s_seen.nFlow);
  // The pause froze the script's step, event frame and progress frame.
  EXPECT_GT(s_seen.nPausedFrames, kResumeFrame - kPauseFrame - 10);
  EXPECT_FALSE(s_seen.bMovedWhilePaused) << s_seen.strMoved;
  RecordProperty("HandOverFrame", s_seen.nHandOver);
  RecordProperty("Items", s_seen.nItems);
}

const SPlay kPlays[] = {
    {"Stage1", "STAGE1", "STAGE1_MBOSS", "STAGE1_BOSS", 3, 4, 29, 33, 9000},
    {"Stage2", "STAGE2", "STAGE2_MBOSS", "STAGE2_BOSS", 4, 5, 28, 32, 9000},
    {"Stage3", "STAGE3", "STAGE3_MBOSS", "STAGE3_BOSS", 5, 6, 24, 28, 9000},
};

void PrintTo(const SPlay& play, std::ostream* os) { *os << play.pszName; }

INSTANTIATE_TEST_SUITE_P(FirstStages, StagePlayTest, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<SPlay>& info) { return info.param.pszName; });

// A property file without the boss's main form: the step writes its line after the property
// manager's, the appear form is cleared with nothing in its place, and the stage goes on to its
// end.
TEST_F(MissingPropertyPlayTest, AStageWithoutItsBossPropertyWritesItsLineAndEnds) {
  const SPlay& play = kPlays[0];
  const fs::path game(m_game.Path("data"));
  const int nExitCode = Play(play, game, [](const fs::path& copy) {
    const std::string strFile = (copy / "Resource/Stage1/St1Prop.cfg").string();
    std::string strProps = CTestFolder::Read(strFile);
    const size_t at = strProps.find("\tScriptComponent ( Boss1 )");
    ASSERT_NE(at, std::string::npos);
    strProps.erase(at, strProps.find("\t}\n", at) + 3 - at);
    std::ofstream(strFile, std::ios::binary) << strProps;
  });
  EXPECT_EQ(nExitCode, 0);
  EXPECT_EQ(CTestFolder::Read((game / "error.log").string()),
            "[error] CGPropManager::GetProp : 特性 Boss1 は登録されていません。\n"
            "[error] Stage1::ExecEvent : ボス(Main)出現に失敗しました。\n");
  EXPECT_GT(s_seen.nHandOver, 0);
}

}  // namespace

// Stage 1 as a player meets it, through gamerun with the fire button held: the shots kill enemies,
// each kill leaves its explosion, popup, debris and item, and the error log stays empty.

#include <gtest/gtest.h>

#include "../latestages/CStageRun.h"

namespace {

// The move categories of the trace that the kills fill.
constexpr int kItems = 3;
constexpr int kExplosions = 11;
constexpr int kEffects = 12;

TEST(KillRunTest, ShotsKillStageOneEnemiesThatLeaveTheirEffectsAndItems) {
  CStageRun run({{"STARTING_STAGE", "STAGE1"},
                 {"CONVERSATION_EVENT", "OFF"},
                 {"INFINITE_JIKI_LEFT", "TRUE"},
                 {"BGM_SWITCH", "OFF"}});
  const SRunResult result = run.Run(1250);
  ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_EQ(result.strErrorLog, "");
  ASSERT_GE(result.frames.size(), 1250u);
  // A small kill adds a flash and three puffs to the explosions, and a popup and four pieces to
  // the effects, in one frame; the ship's own burst adds 22 explosions and no effects.
  int nKills = 0, nItemFrames = 0;
  for (size_t i = 1; i < result.frames.size(); i++) {
    const STraceFrame& was = result.frames[i - 1];
    const STraceFrame& now = result.frames[i];
    const int nBursts = now.anCounts[kExplosions] - was.anCounts[kExplosions];
    const int nEffects = now.anCounts[kEffects] - was.anCounts[kEffects];
    if (nBursts > 0 && nBursts % 4 == 0 && nEffects >= 5 * (nBursts / 4)) nKills += nBursts / 4;
    if (now.anCounts[kItems] > 0) nItemFrames++;
    EXPECT_EQ(now.nStageCode, 3) << now.nFrame;
  }
  EXPECT_GE(nKills, 5);
  EXPECT_GT(nItemFrames, 0);
}

}  // namespace

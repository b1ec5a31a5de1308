// The free-play stage's data read the way free play reads it. It flies over the fourth stage's
// scenery and keeps no list of its own: the common lists, then "Resource/Stage4/Stage4.cfg" for
// its sky ball and music, and "Resource/Stage4/ChipMap.cfg" for its ground, whose loop the
// Return key leaves to run on to the first stop line. The test waits for the fourth stage's data
// to be in the data folder and skips until then.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenDataTest.h"
#include "graphics/CGChipMap.h"
#include "graphics/CGChipMapReader.h"

namespace {

bool HasStage4() {
  return std::filesystem::exists(std::filesystem::path(VORLET_DATA_DIR) / "Resource" / "Stage4" / "Stage4.cfg");
}

class FreePlayDataTest : public CScreenDataTest {};

TEST_F(FreePlayDataTest, TheSkyBallResolvesAndTheMusicPreRollsWhenThereIsOne) {
  if (!HasStage4()) GTEST_SKIP() << "the fourth stage's data is not in this data folder yet";
  SScreenLists common, korune, stage;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/KoruneCommon.cfg", korune));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Stage4/Stage4.cfg", stage));
  EXPECT_EQ(stage.graphics.Get3DObjectTable().IsExist("BackBall"), 1);
  // Free play tests the name before it takes the music; without it there is none, and no fault.
  if (stage.media.GetAudioMap().IsExist("BGM") == 1) {
    ASSERT_NO_FATAL_FAILURE(PreRoll(stage.media.GetAudioMap().Get("BGM")));
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Loaded as free play loads it, the ground names only meshes the lists made, circles in a loop
// until the loop is left, then halts on a stop line before its last line, so the ground never
// runs out under the player.
TEST_F(FreePlayDataTest, TheGroundLoopsUntilLeftAndThenHaltsOnAStopLine) {
  if (!HasStage4()) GTEST_SKIP() << "the fourth stage's data is not in this data folder yet";
  SScreenLists common, korune, stage;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/KoruneCommon.cfg", korune));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Stage4/Stage4.cfg", stage));
  CGChipMap map;
  ASSERT_EQ(map.Reset(), 1);
  CGChipMapReader reader;
  ASSERT_EQ(reader.SetGraphics(&m_body), 1);
  ASSERT_EQ(reader.Initialize(), 1);
  ASSERT_EQ(reader.ReadFile("Resource/Stage4/ChipMap.cfg"), 1);
  ASSERT_EQ(reader.SetChipMap(&map), 1);
  ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
  ASSERT_EQ(map.SetData(0), 1);
  for (int i = 0; i < map.GetDispLineCount(); ++i) ASSERT_EQ(map.MoveCursor(), 1);
  const int nLines = map.GetLineCount();
  ASSERT_GT(nLines, 0);
  for (int line = 0; line < nLines; ++line)
    for (int chip = 0; chip < map.GetLineChipCount(); ++chip)
      EXPECT_NE(map.GetData(line, chip), -1) << "line " << line << " chip " << chip;

  // Circling: within one pass over the lines the cursor jumps back at least once.
  bool bLooped = false;
  for (int i = 0; i < nLines && !bLooped; ++i) {
    const int nBefore = map.GetCursor();
    ASSERT_EQ(map.MoveCursor(), 1);
    bLooped = map.GetCursor() < nBefore;
  }
  EXPECT_TRUE(bLooped) << "the ground has no loop to leave";
  // Return: the loop is left, and the cursor comes to rest on a line that exists.
  ASSERT_EQ(map.ExitLoop(1), 1);
  for (int i = 0; i < nLines + map.GetDispLineCount(); ++i) ASSERT_EQ(map.MoveCursor(), 1);
  const int nHalt = map.GetCursor();
  ASSERT_EQ(map.MoveCursor(), 1);
  EXPECT_EQ(map.GetCursor(), nHalt) << "the ground runs on without a stop line";
  EXPECT_LT(nHalt, nLines);
  for (int line = 0; line < map.GetDispLineCount(); ++line) EXPECT_NE(map.GetDispData(line, 0), -1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

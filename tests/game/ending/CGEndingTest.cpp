// The ending as the game runs it, from its start to the title: the wait, the two pictures, the
// six pages with their chips, the closing sign, the code of the title; with the music on and off
// the sequence is the same, and a page whose chip has no sprite shows the rest and moves on.

#include "game/ending/CGEnding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../overlays/COverlayFixture.h"
#include "framework/stage/CGFContCategory.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "media/CDShowControl.h"

namespace {

// The game with the ending as its stage, drawing on the fixture's graphics object; the title is
// a screen that only notes it was built.
class CEndingGame : public CGVorlet {
 public:
  class CMarker : public CGStage {
   public:
    int Initialize() override { return 1; }
    int Move(DWORD /*dwElapsed*/) override { return 1; }
    int GetSkipDraw() override { return 1; }
    CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  };
  std::vector<int> m_built;
  ~CEndingGame() override {
    delete m_pStage;
    m_pStage = nullptr;
    m_pDGControl = nullptr;
  }
  CGStage* PrepareTitle() override {
    m_built.push_back(STAGE_TITLE);
    return new CMarker();
  }
  int Start() {
    m_pDGControl = CDGControl::GetInstance();
    m_pStage = PrepareNextStage(STAGE_ENDING);
    return m_pStage != nullptr;
  }
  CGEnding* Ending() const { return dynamic_cast<CGEnding*>(m_pStage); }
};

// What the run showed: the frame at which each event step began, and the chips standing in
// category 12 when each page's step began.
struct SEndingRun {
  std::vector<int> steps;
  std::vector<int> chips;
  int nFrames = 0;
};

class EndingTest : public COverlayFixture {
 protected:
  EndingTest() { m_bMediaWindow = true; }
  void TearDown() override {
    CDShowControl::GetInstance()->StopAll();
    COverlayFixture::TearDown();
  }
  // Frames until the game has left the ending, drawn or only moved.
  SEndingRun Run(bool bDraw) {
    SEndingRun run;
    CEndingGame game;
    EXPECT_TRUE(game.Start()) << ErrorLog();
    CGEnding* pEnding = game.Ending();
    if (!pEnding) return run;
    EXPECT_EQ(pEnding->GetBGMIndex() != -1, true);
    const int nBGM = pEnding->GetBGMIndex();
    int nStep = -1;
    while (game.m_built.empty() && run.nFrames < 8000) {
      if (pEnding->GetEventStep() != nStep) {
        nStep = pEnding->GetEventStep();
        run.steps.push_back(run.nFrames);
        if (nStep % 2 == 0 && nStep >= 4 && nStep <= 16)
          run.chips.push_back(pEnding->GetMoveCategory(CGStage::CATEGORY_EFFECT)->GetCount());
      }
      if (run.nFrames == 100) {
        EXPECT_EQ(CDShowControl::GetInstance()->IsPause(nBGM), BGM_SWITCH ? 0 : 1);
      }
      if (bDraw) {
        EXPECT_EQ(game.OnOneFrame(0), 1);
      } else {
        EXPECT_EQ(pEnding->Move(16), 1);
        EXPECT_EQ(pEnding->RemoveDeadComponents(), 1);
        if (pEnding->IsFinished()) {
          EXPECT_EQ(pEnding->GetNextStage(), CGVorlet::STAGE_TITLE);
          break;
        }
      }
      ++run.nFrames;
    }
    if (bDraw) {
      EXPECT_EQ(game.m_built, std::vector<int>{CGVorlet::STAGE_TITLE});
    }
    return run;
  }
};

TEST_F(EndingTest, TheEndingShowsItsPagesInTurnAndThenLeadsToTheTitleWithTheMusicOnOrOff) {
  BGM_SWITCH = 1;
  const SEndingRun on = Run(false);
  BGM_SWITCH = 0;
  const SEndingRun off = Run(false);
  // 200 frames of music alone, the pictures, then each page from its chips' arrival to the last
  // one's fading; step 17 stores the title's code and the game leaves.
  ASSERT_EQ(on.steps.size(), 18u);
  EXPECT_EQ(on.steps[1], 201);
  EXPECT_EQ(on.steps[2], 202);
  EXPECT_EQ(on.steps[3] - on.steps[2], 1955);
  for (int nPage = 0; nPage < 7; ++nPage) {
    SCOPED_TRACE(nPage);
    // A chip lives 60 frames in, then 125, then fades for 333.
    EXPECT_EQ(on.steps[5 + 2 * nPage] - on.steps[3 + 2 * nPage], 460);
  }
  EXPECT_EQ(on.chips, (std::vector<int>{5, 5, 7, 6, 7, 5, 1}));
  EXPECT_EQ(off.steps, on.steps);
  EXPECT_EQ(off.chips, on.chips);
  EXPECT_EQ(ErrorLog(), "");
}

// A page item whose sprite the list does not hold still flies, stays and fades with its page,
// drawing nothing and asking the graphics object for nothing; the ending goes on to the title.
TEST_F(EndingTest, AChipWithoutItsSpriteLeavesItsPageOnTime) {
  CTestFolder game;
  std::filesystem::copy(VORLET_DATA_DIR, game.Path(""), std::filesystem::copy_options::recursive);
  std::string strList = CTestFolder::Read(game.Path("Resource/Ending/Ending.cfg"));
  const size_t nAt = strList.find("\tSprite(roll_3_2)");
  ASSERT_NE(nAt, std::string::npos);
  strList.erase(nAt, strList.find('\n', nAt) + 1 - nAt);
  game.Write("Resource/Ending/Ending.cfg", strList);
  std::filesystem::current_path(game.Path(""));
  BGM_SWITCH = 0;
  const SEndingRun run = Run(true);
  ASSERT_EQ(run.steps.size(), 18u);
  EXPECT_EQ(run.chips, (std::vector<int>{5, 5, 7, 6, 7, 5, 1}));
  EXPECT_EQ(run.steps[9] - run.steps[7], 460);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

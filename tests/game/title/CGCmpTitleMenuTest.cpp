// The title's menu driven by the stick and the title's scenery as it moves, on the game's screen
// with the common resources loaded.

#include "game/title/CGCmpTitleMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../overlays/COverlayFixture.h"
#include "game/title/CGCmpTitleObject.h"
#include "game/title/CGTitleResource.h"
#include "media/CGWaveManager.h"

namespace {

// Drives the title menu and the title scenery one frame at a time and checks what they report
// after each step. SetUp resets the shared title resource, gives it the index of the cursor sound
// and then initializes the menu; TearDown resets that resource again, so no index outlives a test.
// A frame is a set of held keys passed to Input and then one Move, in that order, because the move
// reads the stick as it stands. Results come back through the menu's getters and the list of
// sounds played.
class TitleMenuTest : public COverlayFixture {
 protected:
  void SetUp() override {
    COverlayFixture::SetUp();
    CGTitleResource::Reset();
    CGTitleResource::Get().nCursor = CGWaveManager::GetInstance()->GetIndex("Cursor");
    ASSERT_EQ(m_menu.Initialize(), 1);
  }
  void TearDown() override {
    CGTitleResource::Reset();
    COverlayFixture::TearDown();
  }
  void Frame(const std::vector<BYTE>& down) {
    Input(down);
    // A fatal assertion leaves only this helper, so after a failed move the calling test carries
    // on with its next frame.
    ASSERT_EQ(m_menu.Move(16, 1.0f), 1);
  }

  CGCmpTitleMenu m_menu;
};

TEST_F(TitleMenuTest, TheStickReachesOnlyStartAndQuitOneMovePerPush) {
  // Most cases begin with kNone because a frame without a direction is what releases the latch the
  // menu opens with.
  const std::vector<BYTE> kNone, kDown{VK_DOWN}, kUp{VK_UP}, kDownLeft{VK_DOWN, VK_LEFT}, kLeft{VK_LEFT};
  struct Case {
    const char* what;
    std::vector<std::vector<BYTE>> frames;
    int nSelection;
    size_t nSounds;
  } kCases[] = {
      {"nothing", {kNone, kNone}, CGCmpTitleMenu::START, 0},
      {"down from START", {kNone, kDown}, CGCmpTitleMenu::QUIT, 1},
      {"down again wraps to START", {kNone, kDown, kNone, kDown}, CGCmpTitleMenu::START, 2},
      {"up from START wraps to QUIT", {kNone, kUp}, CGCmpTitleMenu::QUIT, 1},
      {"up from QUIT", {kNone, kDown, kNone, kUp}, CGCmpTitleMenu::START, 2},
      {"held down moves once", {kNone, kDown, kDown, kDown, kDown, kDown}, CGCmpTitleMenu::QUIT, 1},
      {"held, released, pushed again", {kNone, kDown, kDown, kNone, kDown, kDown}, CGCmpTitleMenu::START, 2},
      // The menu opens latched: a stick already held when it appears moves nothing.
      {"held from the first frame", {kDown, kDown, kDown}, CGCmpTitleMenu::START, 0},
      // Any direction held keeps the latch, so sliding from down to left and back is one push.
      {"down, left, down", {kNone, kDownLeft, kLeft, kDownLeft}, CGCmpTitleMenu::QUIT, 1},
      {"down and up together", {kNone, {VK_DOWN, VK_UP}}, CGCmpTitleMenu::QUIT, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Initializing the same menu again puts the selection back on START and closes the latch, so
    // no case depends on the one before.
    ASSERT_EQ(m_menu.Initialize(), 1);
    // The result is dropped on purpose: the call empties the list, so the count below belongs to
    // this case alone.
    PlayedSounds();
    for (const std::vector<BYTE>& keys : c.frames) {
      Frame(keys);
      // Checked after every frame, not just the last, so that a selection resting for a moment on
      // another item would show.
      EXPECT_TRUE(m_menu.GetSelection() == CGCmpTitleMenu::START || m_menu.GetSelection() == CGCmpTitleMenu::QUIT)
          << m_menu.GetSelection();
    }
    EXPECT_EQ(m_menu.GetSelection(), c.nSelection);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_EQ(sounds.size(), c.nSounds);
    for (const std::string& sound : sounds) EXPECT_EQ(sound, "Cursor");
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TitleMenuTest, ADecidedMenuIgnoresTheStick) {
  // This empty frame opens the latch. Without it the first push would be ignored anyway and the
  // test would say nothing about Decide.
  Frame({});
  m_menu.Decide();
  EXPECT_EQ(m_menu.IsDecided(), 1);
  Frame({VK_DOWN});
  Frame({});
  Frame({VK_UP});
  EXPECT_EQ(m_menu.GetSelection(), CGCmpTitleMenu::START);
  EXPECT_TRUE(PlayedSounds().empty());
}

// The cursor glides 5 pixels a frame to 25 left of and 40 below its word; only once it is there
// does the bar run out, 32 pixels a frame up to 300.
TEST_F(TitleMenuTest, TheCursorGlidesToItsWordAndTheBarRunsOutOnceItIsThere) {
  // The pointer is taken once and read again after later frames, so it has to refer to the menu's
  // own moving coordinate.
  const CGCoordinate* pCursor = m_menu.GetCursorCoordinate();
  EXPECT_EQ(pCursor->GetPos(0), 535.0f);
  EXPECT_EQ(pCursor->GetPos(1), 310.0f);
  std::vector<int> bars;
  for (int i = 0; i < 11; ++i) {
    Frame({});
    bars.push_back(m_menu.GetBarLength());
  }
  EXPECT_EQ(bars, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 256, 288, 300, 300}));
  Frame({VK_DOWN});
  // A new selection empties the bar in the same frame in which the cursor takes its first step,
  // from (535, 310) to (540, 315).
  EXPECT_EQ(m_menu.GetBarLength(), 0);
  EXPECT_EQ(pCursor->GetPos(0), 540.0f);
  EXPECT_EQ(pCursor->GetPos(1), 315.0f);
  // QUIT's place is (625, 460): 90 across and 150 down, so 30 frames.
  int nFrames = 1;
  while (m_menu.GetBarLength() == 0 && nFrames < 100) Frame({}), ++nFrames;
  EXPECT_EQ(nFrames, 30);
  EXPECT_EQ(pCursor->GetPos(0), static_cast<float>(m_menu.GetItemX(CGCmpTitleMenu::QUIT) - 25));
  EXPECT_EQ(pCursor->GetPos(1), static_cast<float>(m_menu.GetItemY(CGCmpTitleMenu::QUIT) + 40));
}

TEST_F(TitleMenuTest, TheCursorGemFlipsBetweenOneAndMinusOne) {
  float fMin = 1.0f, fMax = -1.0f;
  int nTurns = 0;
  // The scale is expected to shrink first, hence the starting direction of -1; a scale that grew
  // first would count as an extra turn.
  float fPrevious = m_menu.GetCursorScale(), fDirection = -1.0f;
  for (int i = 0; i < 300; ++i) {
    Frame({});
    const float fScale = m_menu.GetCursorScale();
    ASSERT_LE(std::fabs(fScale), 1.0f);
    // A turn is a step against the current direction. A frame without change gives a product of
    // zero and is not counted.
    if ((fScale - fPrevious) * fDirection < 0) ++nTurns, fDirection = -fDirection;
    fMin = std::min(fMin, fScale), fMax = std::max(fMax, fScale);
    fPrevious = fScale;
  }
  // Exact comparison holds only if the scale is clamped at its ends, since steps of 0.03 would not
  // land on -1 by themselves.
  EXPECT_EQ(fMin, -1.0f);
  EXPECT_EQ(fMax, 1.0f);
  // One half-turn is 2 / 0.03, about 67 frames.
  EXPECT_EQ(nTurns, 4);
}

TEST_F(TitleMenuTest, TheGroundDriftsOneTileAndJumpsBackWhileTheSkyTurns) {
  CGCmpTitleObject scenery;
  ASSERT_EQ(scenery.Initialize(), 1);
  int nJumps = 0, nJumpFrame = -1;
  float fPrevious = scenery.GetPhase();
  for (int i = 1; i <= 4000; ++i) {
    ASSERT_EQ(scenery.Move(16, 1.0f), 1);
    const float fPhase = scenery.GetPhase();
    // The lower end is open and the upper one closed: the phase may be 0 but has to jump before it
    // shows -256.
    ASSERT_GT(fPhase, -256.0f);
    ASSERT_LE(fPhase, 0.0f);
    if (fPhase > fPrevious) ++nJumps, nJumpFrame = i;
    fPrevious = fPhase;
  }
  // 4000 frames at 0.07 make 280 pixels, more than one tile of 256 and less than two, so there is
  // a single jump.
  EXPECT_EQ(nJumps, 1);
  // 256 / 0.07 is 3657.1.
  EXPECT_NEAR(nJumpFrame, 3658, 2);
  // The angle grows by 0.0005 a frame, to about 2.0 here; the tolerance takes up the rounding of
  // 4000 float additions.
  EXPECT_NEAR(scenery.GetPos(4), 4000 * 0.0005f, 1e-3);
}

}  // namespace

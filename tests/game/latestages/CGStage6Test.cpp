// Stage 6's movies and motion blur on its own data.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "CLateStageFixture.h"
#include "framework/components/CGCmpMotionBlur.h"
#include "game/CGVorletConfig.h"
#include "game/stage6/CGStage6.h"
#include "media/CDShowControl.h"

namespace {

// Stage 6 with its blur calls counted.
class CCountingStage6 : public CGStage6 {
 public:
  int StartMotionBlur(int nStrength) override {
    ++m_nStarts;
    return CGStage6::StartMotionBlur(nStrength);
  }
  int SetMotionBlur(int nTarget, int nStep, int bStopAtZero) override {
    ++m_nSets;
    return CGStage6::SetMotionBlur(nTarget, nStep, bStopAtZero);
  }
  int m_nStarts = 0;
  int m_nSets = 0;
};

class CGStage6Test : public CLateStageFixture {
 protected:
  CCountingStage6* Stage() { return static_cast<CCountingStage6*>(m_pStage.get()); }
};

// Either list: the five movies are looked up in it and started, half a second apart.
TEST_F(CGStage6Test, TheFiveMoviesOfTheChosenListStartHalfASecondApart) {
  struct Case {
    int bMovieTexture;
    const char* pszFile;
  };
  const Case kCases[] = {{1, "Resource/Stage6/Stage6.cfg"}, {0, "Resource/Stage6/Stage6_OffMovieTexture.cfg"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    m_pStage.reset();
    MOVIE_TEXTURE = c.bMovieTexture;
    EXPECT_STREQ(CGStage6::GetResourceFile(), c.pszFile);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Five starts with their waits, and the music's pre-roll after them.
    EXPECT_GE(elapsed, std::chrono::milliseconds(5 * CGStage6::MOVIE_START_INTERVAL + 300));
    std::set<int> movies;
    for (int i = 0; i < CGStage6::MOVIE_COUNT; i++) {
      const int nMovie = Stage()->GetMovieIndex(i);
      ASSERT_GE(nMovie, 0);
      movies.insert(nMovie);
      EXPECT_EQ(CDShowControl::GetInstance()->IsStop(nMovie), 0) << i;
      EXPECT_EQ(CDShowControl::GetInstance()->IsPause(nMovie), 0) << i;
    }
    EXPECT_EQ(movies.size(), 5u);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// With STAGE_MOTION_BLUR on the blur starts at 160 and is set back toward it every frame; off,
// the stage makes no blur call at all.
TEST_F(CGStage6Test, TheStageBlursOnlyWithTheSetting) {
  for (int bBlur : {1, 0}) {
    SCOPED_TRACE(bBlur);
    m_pStage.reset();
    STAGE_MOTION_BLUR = bBlur;
    ASSERT_EQ(Build(new CCountingStage6()), 1) << ErrorLog();
    Stage()->SetConversationEvent(0);
    for (int i = 0; i < 5; i++) ASSERT_EQ(Stage()->Move(16), 1) << ErrorLog();
    EXPECT_EQ(Stage()->m_nStarts, bBlur);
    EXPECT_EQ(Stage()->m_nSets, bBlur ? 5 : 0);
    EXPECT_EQ(Stage()->GetMotionBlur()->IsActive(), bBlur);
    if (bBlur) {
      EXPECT_EQ(Stage()->GetMotionBlur()->GetStrength(), CGStage6::BLUR_STRENGTH);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

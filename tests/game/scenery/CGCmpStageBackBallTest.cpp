// The stage back balls: their start values, the script's ticks (kept until the ball waits for
// them), stage 1's exact velocity test and its camera roll in a second play, stage 2's opening
// wait in a second play, stage 4's scenes by mode and its mode draws, and stage 6's movie plates.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "SceneryTestSupport.h"
#include "foundation/Random.h"
#include "game/backdrops/CGCmpMovie.h"
#include "game/stage1/CGCmpSt1BackBall.h"
#include "game/stage2/CGCmpSt2BackBall.h"
#include "game/stage3/CGCmpSt3BackBall.h"
#include "game/stage4/CGCmpSt4BackBall.h"
#include "game/stage5/CGCmpSt5BackBall.h"
#include "game/stage6/CGCmpSt6BackBall.h"

namespace {

constexpr float kPi = 3.14159265f;

class StageBackBallTest : public CSceneryTest {
 protected:
  // A ball of the class, initialised on the stage, with one ground of plates.
  std::unique_ptr<CGCmpStageBackBall> Make(int nStage) {
    std::unique_ptr<CGCmpStageBackBall> pBall;
    switch (nStage) {
      case 1: pBall = MakeBall<CGCmpSt1BackBall>(); break;
      case 2: pBall = MakeBall<CGCmpSt2BackBall>(); break;
      case 3: pBall = MakeBall<CGCmpSt3BackBall>(); break;
      case 4: pBall = MakeBall<CGCmpSt4BackBall>(); break;
      case 5: pBall = MakeBall<CGCmpSt5BackBall>(); break;
      default: pBall = MakeBall<CGCmpSt6BackBall>(); break;
    }
    return pBall;
  }
  // Runs the ball until it stands in the step; the frames it took, or -1.
  int RunToStep(CGCmpStageBackBall* pBall, int nStep, int nMax = 20000) {
    return RunUntil(pBall, [&] { return pBall->GetStep() == nStep; }, nMax);
  }
};

TEST_F(StageBackBallTest, EachBallStartsFromItsOwnAttitudeAndGroundSpeed) {
  struct Case {
    int nStage;
    float afBall[3];
    float fBallRyVel;
    float afGround[3];
    float fGroundXVel;
    int nShift;
  };
  const Case cases[] = {
      {1, {0.75f, 0.0f, -0.6f}, 0.002f, {0.75f, 1.56f, -0.6f}, -4.0f, 0},
      {2, {-0.4f, 4.0f, -0.5f}, 0.002f, {-0.4f, 4.0f, -0.5f}, -24.0f, 1},
      {3, {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, -16.0f, 1},
      {4, {0.28f, -1.57f, 0.0f}, 0.0f, {0.28f, -1.57f, 0.0f}, 9.0f, 1},
      {5, {-0.98f, -0.4f, 0.0f}, 0.0f, {-0.98f, -0.4f, 0.0f}, -24.0f, 0},
      {6, {0.0f, kPi / 2, 0.0f}, 0.0f, {0.0f, kPi / 2, 0.0f}, -16.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStage);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(c.nStage);
    for (int k = 0; k < 3; k++) {
      EXPECT_FLOAT_EQ(pBall->GetPos(3 + k), c.afBall[k]) << k;
      EXPECT_FLOAT_EQ(pBall->GetGround()->GetPos(3 + k), c.afGround[k]) << k;
      EXPECT_EQ(pBall->GetPos(k), 0.0f);
      EXPECT_EQ(pBall->GetGround()->GetPos(k), 0.0f);
    }
    EXPECT_FLOAT_EQ(pBall->GetVel(4), c.fBallRyVel);
    EXPECT_FLOAT_EQ(pBall->GetGround()->GetVel(0), c.fGroundXVel);
    EXPECT_EQ(pBall->GetShiftMode(), c.nShift);
    EXPECT_EQ(pBall->GetClampFlag(), 0);
    EXPECT_EQ(pBall->GetStep(), 0);
    EXPECT_EQ(pBall->GetGroundCount(), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// With a short threshold the script ticks while the ball is still turning to its flight
// attitude; the tick waits for the step that holds for it instead of being spent on the turn.
TEST_F(StageBackBallTest, ATickBeforeTheBallWaitsForOneIsKeptUntilItDoes) {
  struct Case {
    int nStage;
    int nWaitingStep;  // the first step that holds for the script
    int nWantStep;     // where the kept tick takes the ball
  };
  const Case cases[] = {{1, 2, 3}, {2, 3, 4}, {3, 1, 2}, {5, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStage);
    AddJiki(0.0f);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(c.nStage);
    ASSERT_EQ(Frame(pBall.get()), 1);
    pBall->CountFrame();
    EXPECT_EQ(pBall->GetStep(), 0);
    EXPECT_EQ(pBall->GetPendingTicks(), 1);
    ASSERT_GE(RunToStep(pBall.get(), c.nWaitingStep), 0);
    EXPECT_EQ(pBall->GetPendingTicks(), 1);
    ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_GE(pBall->GetStep(), c.nWantStep);
    EXPECT_EQ(pBall->GetPendingTicks(), 0);
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKI);
    m_pStage->RemoveDeadComponents();
  }
}

TEST_F(StageBackBallTest, ATickInAStepThatWaitsForItIsSpentInTheNextFrame) {
  std::unique_ptr<CGCmpStageBackBall> pBall = Make(1);
  ASSERT_GE(RunToStep(pBall.get(), 2), 0);
  for (int n = 0; n < 50; n++) ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(pBall->GetStep(), 2);
  pBall->CountFrame();
  ASSERT_EQ(Frame(pBall.get()), 1);
  // Step 3 finds the velocity at -4 and hands on to step 4 in the same frame.
  EXPECT_EQ(pBall->GetStep(), 4);
}

TEST_F(StageBackBallTest, Stage1Step3WaitsForAGroundVelocityOfExactlyMinusFour) {
  struct Case {
    const char* what;
    float fVelocity;
    int nWantStep;
  };
  const Case cases[] = {
      {"the start value, left as it was", -4.0f, 4},
      {"a hair slower", -3.99f, 3},
      {"a hair faster", -4.0001f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(1);
    ASSERT_GE(RunToStep(pBall.get(), 2), 0);
    pBall->GetGround()->SetVel(0, c.fVelocity);
    pBall->CountFrame();
    for (int n = 0; n < 100; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(pBall->GetStep(), c.nWantStep);
  }
}

TEST_F(StageBackBallTest, TheClampHoldsTheTiltWithinOneExceptOnStage6) {
  struct Case {
    int nStage;
    int nStep;
    float fWantRx;
  };
  const Case cases[] = {{1, 0, 1.5f}, {1, 2, 1.0f}, {6, 0, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.nStage << " step " << c.nStep);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(c.nStage);
    ASSERT_GE(RunToStep(pBall.get(), c.nStep), 0);
    pBall->SetPos(3, 1.5f);
    pBall->GetGround()->SetPos(3, 1.5f);
    ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(pBall->GetClampFlag(), c.fWantRx == 1.0f || c.nStage == 6 ? 1 : 0);
    EXPECT_NEAR(pBall->GetPos(3), c.fWantRx, c.nStage == 1 && c.nStep == 0 ? 0.01f : 0.0f);
  }
}

// Velocity -4 wraps the ground every 64 frames from frame 65; the ring of three shows line 2 at
// the start, so the school's line 5 comes into view with the third wrap, at frame 193.
TEST_F(StageBackBallTest, Stage1MeasuresTheGroundFromTheFrameTheSchoolComesIntoView) {
  const int nMeadow = Plate("Meadow", 0xFF00FF00, true);
  const int nSchool = Plate("FieldSchool", 0xFFFF0000, true);
  CGChipMap map;
  MakeMap(&map, nMeadow, 3, 3, 12);
  ASSERT_EQ(map.SetData(5, 1, nSchool), 1);
  std::unique_ptr<CGCmpSt1BackBall> pBall = MakeBall<CGCmpSt1BackBall>();
  ASSERT_EQ(pBall->AddGround(&map, 3), 0);
  struct Case {
    int nFrame;
    float fDistance;
  };
  const Case cases[] = {{65, 0.0f}, {192, 0.0f}, {193, 4.0f}, {203, 44.0f}, {300, 432.0f}};
  int nFrame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFrame);
    for (; nFrame < c.nFrame; nFrame++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_FLOAT_EQ(pBall->GetDistance(), c.fDistance);
  }
}

// Every tick of the stage's script queued at once carries the ball through to its last step.
TEST_F(StageBackBallTest, Stage1RollsTheCameraInEveryPlayOfTheStage) {
  for (int nPlay = 1; nPlay <= 2; nPlay++) {
    SCOPED_TRACE(nPlay);
    m_pCamera->SetUp(0.0f, 1.0f, 0.0f);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(1);
    EXPECT_EQ(CGCmpSt1BackBall::GetRollAngle(), 0.0f);
    const int nEventStep = m_pStage->GetEventStep();
    for (int n = 0; n < 6; n++) pBall->CountFrame();
    ASSERT_GE(RunToStep(pBall.get(), 12), 0);
    // Steps 4 and 7 each handed the script on once.
    EXPECT_EQ(m_pStage->GetEventStep(), nEventStep + 2);
    // The frame that reached step 12 already rolled once.
    for (int n = 0; n < 99; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_NEAR(CGCmpSt1BackBall::GetRollAngle(), 1.5f, 1e-3f);
    EXPECT_NEAR(m_pCamera->GetUp(0), std::sin(1.5f), 1e-3f);
    for (int n = 0; n < 400; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_FLOAT_EQ(CGCmpSt1BackBall::GetRollAngle(), 2 * kPi);
    EXPECT_NEAR(m_pCamera->GetUp(0), 0.0f, 1e-5f);
    EXPECT_NEAR(m_pCamera->GetUp(1), 1.0f, 1e-5f);
  }
}

TEST_F(StageBackBallTest, Stage2WaitsSixtyFramesAtTheStartOfEveryPlay) {
  for (int nPlay = 1; nPlay <= 2; nPlay++) {
    SCOPED_TRACE(nPlay);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(2);
    EXPECT_EQ(CGCmpSt2BackBall::GetStartCounter(), 0);
    EXPECT_EQ(RunUntil(pBall.get(), [&] { return pBall->GetStep() != 0; }, 1000), 60);
  }
}

class Stage4BackBallTest : public StageBackBallTest {
 protected:
  void SetUp() override {
    StageBackBallTest::SetUp();
    const D3DCOLOR colors[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; i++) {
      m_anBall[i] = Plate(("ball" + std::to_string(i)).c_str(), colors[i]);
      m_anChip[i] = Plate(("chip" + std::to_string(i)).c_str(), colors[i], true);
      MakeMap(&m_maps[i], m_anChip[i]);
    }
    Draws();
  }
  // The stage's first request: the three balls and grounds, the night ones hidden.
  std::unique_ptr<CGCmpSt4BackBall> MakeStage4() {
    std::unique_ptr<CGCmpSt4BackBall> pBall = MakeBall<CGCmpSt4BackBall>();
    const int anLayer[3] = {3, 5, 6};
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(pBall->AddBall(m_anBall[i], anLayer[i]), i);
      EXPECT_EQ(pBall->AddGround(&m_maps[i], anLayer[i]), i);
    }
    pBall->SetBallAlpha(2, 0);
    pBall->SetGroundAlpha(2, 0);
    return pBall;
  }
  // The draws on each of the three layers: 1 + 9 for a ball and its ground of 3 x 3 chips.
  std::vector<int> DrawsByLayer(CGCmpSt4BackBall* pBall) {
    std::vector<int> counts;
    for (int nLayer : {3, 5, 6}) {
      EXPECT_EQ(pBall->Draw(16, 1.0f, nLayer), 1);
      counts.push_back(static_cast<int>(Draws().size()));
    }
    return counts;
  }
  int m_anBall[3] = {};
  int m_anChip[3] = {};
  CGChipMap m_maps[3];
};

TEST_F(Stage4BackBallTest, EachStepFadesInItsSceneOverTheDayAndSetsItsFog) {
  struct Case {
    int nStep;
    int nMode;
    std::vector<int> draws;  // layers 3, 5, 6
    int anFog[3];
  };
  const Case cases[] = {
      {4, 1, {10, 10, 0}, {255, 255, 255}},
      {5, 0, {10, 0, 0}, {255, 255, 255}},
      {6, 2, {10, 0, 10}, {32, 32, 48}},
      {7, 1, {10, 10, 0}, {255, 255, 255}},
      {9, 2, {10, 0, 10}, {32, 32, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStep);
    AddJiki(0.0f);
    std::unique_ptr<CGCmpSt4BackBall> pBall = MakeStage4();
    EXPECT_EQ(CGCmpSt4BackBall::GetMode(), 0);
    ASSERT_GE(RunToStep(pBall.get(), 4), 0);
    if (c.nStep > 4) {
      pBall->NotifyMBoss();
      // Step 8 is run through with a tick in its first frame.
      for (int n = 5; n < c.nStep; n++) pBall->CountFrame();
      ASSERT_GE(RunToStep(pBall.get(), c.nStep), 0);
    }
    for (int n = 0; n < 200; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(pBall->GetStep(), c.nStep);
    EXPECT_EQ(CGCmpSt4BackBall::GetMode(), c.nMode);
    EXPECT_EQ(DrawsByLayer(pBall.get()), c.draws);
    for (int i = 0; i < 3; i++) EXPECT_EQ(pBall->GetFogChannel(i), c.anFog[i]) << i;
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKI);
    m_pStage->RemoveDeadComponents();
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Stage4BackBallTest, Step4HoldsUntilTheFirstMidBossIsNotified) {
  std::unique_ptr<CGCmpSt4BackBall> pBall = MakeStage4();
  ASSERT_GE(RunToStep(pBall.get(), 4), 0);
  for (int n = 0; n < 5000; n++) ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(pBall->GetStep(), 4);
  EXPECT_EQ(pBall->NotifyMBoss(), 1);
  ASSERT_EQ(Frame(pBall.get()), 1);
  EXPECT_EQ(pBall->GetStep(), 5);
  EXPECT_EQ(pBall->NotifyMBoss(), 2);
}

// A seed after which the generator's next draw modulo 3 is the value.
unsigned int SeedDrawing(int nValue) {
  for (unsigned int nSeed = 1;; nSeed++) {
    SRand(nSeed);
    if (Rand() % 3 == nValue) return nSeed;
  }
}

TEST_F(Stage4BackBallTest, Step8DrawsANewModeAtEachEventStartAndNeverRepeatsTheCurrentOne) {
  struct Case {
    int nCurrent;
    int nDraw;
    int nWant;
  };
  const Case cases[] = {{2, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nCurrent << " draws " << c.nDraw);
    std::unique_ptr<CGCmpSt4BackBall> pBall = MakeStage4();
    ASSERT_GE(RunToStep(pBall.get(), 4), 0);
    pBall->NotifyMBoss();
    for (int n = 0; n < 3; n++) pBall->CountFrame();
    ASSERT_GE(RunToStep(pBall.get(), 8), 0);
    // A new event step of the stage, whose first frame draws r.
    auto drawMode = [&](int r) {
      m_pStage->NextEventStep();
      SRand(SeedDrawing(r));
      ASSERT_EQ(Frame(pBall.get()), 1);
    };
    // Step 7 left twilight (1).
    ASSERT_EQ(CGCmpSt4BackBall::GetMode(), 1);
    if (c.nCurrent == 1) drawMode(2);
    drawMode(c.nCurrent);
    ASSERT_EQ(CGCmpSt4BackBall::GetMode(), c.nCurrent);
    // Later frames of the same event step draw nothing.
    for (int n = 0; n < 10; n++) ASSERT_EQ(Frame(pBall.get()), 1);
    EXPECT_EQ(CGCmpSt4BackBall::GetMode(), c.nCurrent);
    drawMode(c.nDraw);
    EXPECT_EQ(CGCmpSt4BackBall::GetMode(), c.nWant);
  }
}

TEST_F(StageBackBallTest, Stage6ThrowsAMoviePlateEvery32EventFrames) {
  struct Case {
    int nEventFrame;
    int nPlates;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {31, 1}, {32, 2}, {63, 2}, {64, 3}, {95, 3}};
  std::unique_ptr<CGCmpStageBackBall> pBall = Make(6);
  int nCase = 0;
  for (int nFrame = 0; nFrame <= 95; nFrame++) {
    ASSERT_EQ(m_pStage->GetEventFrame(), nFrame);
    ASSERT_EQ(Frame(pBall.get()), 1);
    if (nCase < static_cast<int>(std::size(cases)) && cases[nCase].nEventFrame == nFrame) {
      SCOPED_TRACE(nFrame);
      EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_BACKGROUND), cases[nCase].nPlates);
      nCase++;
    }
  }
  EXPECT_EQ(nCase, static_cast<int>(std::size(cases)));
}

// Two placement draws, then the plate's own seven; a reseeded stage throws the same plates.
TEST_F(StageBackBallTest, Stage6PlatesAreDrawnFromNineNumbersAndRepeatAfterAReseed) {
  std::vector<float> first;
  for (int nRun = 0; nRun < 2; nRun++) {
    SCOPED_TRACE(nRun);
    std::unique_ptr<CGCmpStageBackBall> pBall = Make(6);
    SRand(123456);
    ASSERT_EQ(Frame(pBall.get()), 1);
    const int nAfter = Rand();
    SRand(123456);
    for (int n = 0; n < 9; n++) Rand();
    EXPECT_EQ(nAfter, Rand());
    CGComponent* pPlate = m_pStage->GetMoveCategory(CGStage::CATEGORY_BACKGROUND)->GetNth(0);
    ASSERT_NE(pPlate, nullptr);
    EXPECT_EQ(pPlate->GetPos(2), -2000.0f);
    EXPECT_LE(std::fabs(pPlate->GetPos(0)), 192.0f);
    EXPECT_LE(std::fabs(pPlate->GetPos(1)), 192.0f);
    std::vector<float> values = {pPlate->GetPos(0), pPlate->GetPos(1)};
    for (int nAxis = 0; nAxis < 6; nAxis++) values.push_back(pPlate->GetVel(nAxis));
    values.push_back(static_cast<float>(static_cast<CGCmpMovie*>(pPlate)->GetPlate()));
    if (nRun == 0) {
      first = values;
    } else {
      EXPECT_EQ(values, first);
    }
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_BACKGROUND);
    m_pStage->RemoveDeadComponents();
    m_pStage->NextEventStep();
  }
}

}  // namespace

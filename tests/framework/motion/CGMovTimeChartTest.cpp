/*
 * Attaches a time chart mover to a component, fills its chart with records keyed by frame, and
 * steps the component to see which records ran. A step goes from the component's Move into the
 * mover, which runs the chart's Initialize list once, then the records of the current frame, and
 * then advances the frame. Position, velocity and existence of the component show the outcome, and
 * the error log shows which failures stop a step. The chart must be set before the first step. The
 * last test takes its chart from a property file and checks 300 steps against a hand-computed
 * path.
 */
#include "framework/motion/CGMovTimeChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "StageTestSupport.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGPropReader.h"

namespace {

// By default an entry runs on its start frame alone. Single and open entries leave the end frame
// at 0, which does not stop an open entry that starts later.
CGMTCFrameSpec Spec(int nStart, int nEndKind = CGMTCFrameSpec::END_SINGLE, int nEnd = 0) {
  CGMTCFrameSpec spec;
  spec.m_nStartFrame = nStart;
  spec.m_nEndKind = nEndKind;
  spec.m_nEndFrame = nEnd;
  return spec;
}

// With the other two arguments at zero the value is exactly f, which lets the tests compare
// positions without a tolerance.
CGRandomFloat F(float f) { return CGRandomFloat(f, 0.0f, 0.0f); }

class MoverTest : public CStageTest {
 protected:
  // A plain component driven by m_chart.
  CProbe* Driven() {
    m_pMover = new CGMovTimeChart();
    EXPECT_EQ(m_pMover->SetMTCData(&m_chart), 1);
    // The expected answer is 0, not the 1 that SetMTCData gives for success.
    EXPECT_EQ(m_component.AddMover(m_pMover), 0);
    return &m_component;
  }
  int Step() { return m_component.Move(16, 1.0f); }

  // Members are destroyed in reverse order, so the chart declared here outlives the component that
  // is stepped with it.
  CGMTCData m_chart;
  CProbe m_component{"driven", nullptr};
  CGMovTimeChart* m_pMover = nullptr;
};

TEST_F(MoverTest, AnOpenEntryRunsOnEveryStepFromItsStart) {
  m_chart.AddComSet(Spec(5, CGMTCFrameSpec::END_OPEN), CreateComSet_AddPos(0, F(1)));
  Driven();
  for (int i = 0; i < 12; i++) ASSERT_EQ(Step(), 1);
  // Frames 5 to 11.
  EXPECT_EQ(m_component.GetPos(0), 7.0f);
}

TEST_F(MoverTest, ARangeEntryRunsFromItsStartToItsEndInclusive) {
  m_chart.AddComSet(Spec(3, CGMTCFrameSpec::END_RANGE, 6), CreateComSet_AddPos(0, F(1)));
  Driven();
  for (int i = 0; i < 10; i++) ASSERT_EQ(Step(), 1);
  // Frames 3, 4, 5 and 6 each add 1, and frames 7 to 9 add nothing.
  EXPECT_EQ(m_component.GetPos(0), 4.0f);
}

TEST_F(MoverTest, SpecifyNextFrameRunsTheFrameBeforeItsValueNext) {
  // Frame 30 jumps; the entries of 9 and 10 tell which frames ran afterwards.
  m_chart.AddComSet(Spec(30), CreateComSet_SpecifyNextFrame(10));
  m_chart.AddComSet(Spec(30), CreateComSet_AddPos(2, F(100)));  // after the jump, same frame
  m_chart.AddComSet(Spec(9), CreateComSet_AddPos(0, F(1)));
  m_chart.AddComSet(Spec(10), CreateComSet_AddPos(1, F(1)));
  Driven();
  // These 31 steps run frames 0 to 30, so the entries of 9 and 10 have each run once before the
  // jump takes effect.
  for (int i = 0; i <= 30; i++) ASSERT_EQ(Step(), 1);
  EXPECT_EQ(m_component.GetPos(0), 1.0f);
  // The jump does not cut its own frame short: the record added after it still ran.
  EXPECT_EQ(m_component.GetPos(2), 100.0f);
  // The value 10 leaves 9 as the current frame, so a chart that wants to go on at frame n has to
  // give n + 1.
  EXPECT_EQ(m_pMover->GetCurrentFrame(), 9);
  ASSERT_EQ(Step(), 1);  // frame 9
  EXPECT_EQ(m_component.GetPos(0), 2.0f);
  EXPECT_EQ(m_component.GetPos(1), 1.0f);
  ASSERT_EQ(Step(), 1);  // frame 10
  EXPECT_EQ(m_component.GetPos(1), 2.0f);
  EXPECT_EQ(m_pMover->GetCurrentFrame(), 11);
}

struct ClipCase {
  const char* name;
  int nAxis;
  float fPos;
  int nExist;
};

// The default box reaches 400 in X, 300 in Y and 100 in Z to either side, and a position on the
// bound still counts as inside. A NaN compares false with every bound, so it is killed only if the
// check asks whether the position is inside, not whether it is outside.
const ClipCase kClipCases[] = {
    {"XOnTheMinimum", 0, -400.0f, 1},     {"XJustBelow", 0, -400.01f, 0}, {"XOnTheMaximum", 0, 400.0f, 1},
    {"XJustAbove", 0, 400.01f, 0},        {"YOnTheMinimum", 1, -300.0f, 1}, {"YJustAbove", 1, 300.01f, 0},
    {"ZOnTheMaximum", 2, 100.0f, 1},      {"ZJustBelow", 2, -100.01f, 0},
    {"XNotANumber", 0, std::nanf(""), 0},
};

class ClipTest : public MoverTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, TheDefaultBoxKeepsItsBoundsAndKillsBeyond) {
  const ClipCase& c = GetParam();
  Driven();
  m_component.SetPos(c.nAxis, c.fPos);
  // Leaving the box is not a failure: the step still answers 1, and only the existence flag is
  // cleared.
  ASSERT_EQ(Step(), 1);
  EXPECT_EQ(m_component.IsExist(), c.nExist);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Mover, ClipTest, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST_F(MoverTest, AFailingRecordKeepsThePositionAndTheFrame) {
  m_chart.AddComSet(Spec(0, CGMTCFrameSpec::END_OPEN), CreateComSet_SetVel(0, F(2)));
  m_chart.AddComSet(Spec(3), CreateComSet_SetPos(6, F(1)));  // no axis 6
  m_chart.AddComSet(Spec(3), CreateComSet_AddPos(1, F(50)));  // not reached
  Driven();
  for (int i = 0; i < 3; i++) ASSERT_EQ(Step(), 1);
  // The velocity of 2 was added in frames 0, 1 and 2.
  EXPECT_EQ(m_component.GetPos(0), 6.0f);
  EXPECT_EQ(Step(), 0);
  // Frame 3 ran the velocity record but failed before the velocity was added, so X stays 6. The
  // frame number stays as well, and a further step would start frame 3 again.
  EXPECT_EQ(m_component.GetPos(0), 6.0f);
  EXPECT_EQ(m_component.GetPos(1), 0.0f);
  EXPECT_EQ(m_pMover->GetCurrentFrame(), 3);
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::SetPos : 値の設定に失敗しました。\n"
            "[error] CGComponent::ExecComSet_SetPos : SetPos に失敗しました。\n");
}

TEST_F(MoverTest, TheInitializeListRunsOnceBeforeFrameZero) {
  // Frame 0 doubles what Initialize set; a second Initialize would show as 6.
  m_chart.AddEventComSet(CGMTCFrameSpec::EVENT_INITIALIZE, CreateComSet_AddPos(0, F(1)));
  m_chart.AddComSet(Spec(0), CreateComSet_AddPos(0, F(1)));
  m_chart.AddComSet(Spec(1), CreateComSet_AddPos(0, F(1)));
  Driven();
  EXPECT_EQ(m_pMover->IsStarted(), 0);
  ASSERT_EQ(Step(), 1);
  EXPECT_EQ(m_pMover->IsStarted(), 1);
  // One step runs both the Initialize list and frame 0, which gives 1 + 1.
  EXPECT_EQ(m_component.GetPos(0), 2.0f);
  ASSERT_EQ(Step(), 1);
  ASSERT_EQ(Step(), 1);
  // Frame 1 added 1 and frame 2 has no entry, so a repeated Initialize would push the sum above 3.
  EXPECT_EQ(m_component.GetPos(0), 3.0f);
}

TEST_F(MoverTest, AFailingInitializeListFailsTheStepAndRunsAgainNextStep) {
  m_chart.AddEventComSet(CGMTCFrameSpec::EVENT_INITIALIZE, CreateComSet_AddPos(7, F(1)));
  Driven();
  EXPECT_EQ(Step(), 0);
  // The mover counts as started only after the list has succeeded, and this is what makes the list
  // run again.
  EXPECT_EQ(m_pMover->IsStarted(), 0);
}

TEST_F(MoverTest, TheChartsRotationOrderReplacesTheComponentsEveryStep) {
  m_chart.SetRotSequence(2, 1, 0);
  Driven();
  // Two angles are non-zero because the order of rotations would not show in the matrix with only
  // one.
  m_component.SetPos(0, 0, 0, 0.5f, 0.25f, 0.0f);
  m_component.SetRotSequence(0, 1, 2);
  ASSERT_EQ(Step(), 1);
  CProbe expected("expected", nullptr);
  expected.SetPos(0, 0, 0, 0.5f, 0.25f, 0.0f);
  expected.SetRotSequence(2, 1, 0);
  expected.PrepareLocalTransformMatrix();
  for (int i = 0; i < 16; i++)
    EXPECT_EQ(reinterpret_cast<const float*>(m_component.GetTransformMatrix())[i],
              reinterpret_cast<const float*>(expected.GetTransformMatrix())[i])
        << i;
}

TEST_F(MoverTest, WithoutAChartTheStepFailsAndNoChartIsTaken) {
  auto* pMover = new CGMovTimeChart();
  EXPECT_EQ(pMover->SetMTCData(nullptr), 0);
  m_component.AddMover(pMover);
  // A refused null leaves the mover without a chart, and the component passes the mover's failure
  // on as its own.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGMovTimeChart::Mover : MTCDataが設定される前に呼ばれました。\n");
}

TEST_F(MoverTest, ASoundThatCannotPlayIsLoggedAndTheNextRecordsRun) {
  m_chart.AddComSet(Spec(0), CreateComSet_PlayWav("nowhere", -1));
  m_chart.AddComSet(Spec(0), CreateComSet_AddPos(0, F(5)));
  Driven();
  // A failed sound is the exception among the records: it is logged and the frame goes on, where a
  // failed SetPos would end the step.
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(m_component.GetPos(0), 5.0f);
  // Without a sound device the manager answers index 0 for any name and plays nothing.
  EXPECT_EQ(ErrorLog(),
            "[error] CGComponent::ExecComSet_PlayWav : 音声の再生に失敗しました。\n"
            "[error] CGMovTimeChart::Mover : 効果音を再生できませんでした。次のコマンドに進みます。\n");
}

TEST_F(MoverTest, ANullRecordFailsTheComSetMover) {
  Driven();
  EXPECT_EQ(m_pMover->ExecComSet(nullptr), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGComSetMover::ExecComSet : ComSet に NULL が指定されました。\n");
}

// A chart read from a property file, stepped for 300 frames, against the trajectory worked out
// from the chart's text: frames 0-250 in order, then the loop 199-250.
TEST_F(MoverTest, AWholeChartFromAPropertyFileFor300Frames) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->Initialize();
  {
    // The reader is gone before the chart is used, so the chart has to live on in the property
    // manager.
    CGPropReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile((std::string(VORLET_FIXTURES_DIR) + "/framework/MotionProp.cfg").c_str()), 1);
    ASSERT_EQ(reader.Exec(), 1);
  }
  ASSERT_EQ(ErrorLog(), "");
  CGMTCData* pChart = pManager->GetMTCData("DartPath");
  ASSERT_NE(pChart, nullptr);
  CGCmpScript dart;
  auto* pMover = new CGMovTimeChart();
  ASSERT_EQ(pMover->SetMTCData(pChart), 1);
  dart.AddMover(pMover);

  // The expected path is kept in float and updated in the component's order, acceleration to
  // velocity and then velocity to position, because the comparisons below are exact.
  float x = -200.0f, y = 100.0f, rz = 0.0f;
  float vx = 1.5f, vy = 0.0f, ay = 0.0f;
  float alpha = 1.0f, alphaVel = 0.0f;
  for (int nStep = 0; nStep < 300; nStep++) {
    // Steps 0 to 250 are the frames themselves. After that the 52 frames from 199 to 250 repeat:
    // step 251 is frame 199 and the last step, 299, is frame 247. Frames 60, 100 and 150 do not
    // come round again, so their changes apply once.
    const int f = nStep <= 250 ? nStep : 199 + (nStep - 251) % 52;
    if (f <= 59) ay = -0.02f;
    if (f == 60) ay = 0.0f;
    if (f == 100) vx += -0.5f;
    if (f >= 120) rz += 0.01f;
    if (f == 150) alphaVel += -0.002f;
    vy += ay;
    x += vx;
    y += vy;
    alpha = std::fmin(1.0f, std::fmax(0.0f, alpha + alphaVel));
    ASSERT_EQ(dart.Move(16, 1.0f), 1) << nStep;
    ASSERT_EQ(dart.GetPos(0), x) << nStep;
    ASSERT_EQ(dart.GetPos(1), y) << nStep;
    ASSERT_EQ(dart.GetPos(5), rz) << nStep;
    ASSERT_EQ(dart.GetAlpha(), alpha) << nStep;
    ASSERT_EQ(pMover->GetCurrentFrame(), nStep < 250 ? f + 1 : (f == 250 ? 199 : f + 1)) << nStep;
  }
  // The path ends near X 150 and Y -224.6, which is inside the default box.
  EXPECT_EQ(dart.IsExist(), 1);
  // The component counts its steps, so the chart's jump back does not lower this number.
  EXPECT_EQ(dart.GetFrameCount(), 300);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

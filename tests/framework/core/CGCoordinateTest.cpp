/*
 * Checks the motion, angle and matrix arithmetic of a coordinate against values worked out by
 * hand. One table drives single operations: each entry acts on a freshly initialised coordinate,
 * then its result and chosen fields are compared and the error log must be empty. Separate tests
 * cover repeated approaches to a target, copying, rotation order and the composition with a
 * parent. Axes 0 to 2 are x, y and z, and 3 to 5 the rotations about them in radians. Matrices
 * must be prepared before they are read or composed, parent and child alike.
 */
#include "framework/core/CGCoordinate.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "../foundation/TestFolder.h"
#include "CaseName.h"

namespace {

const float kPi = 3.14159265358979f;

enum class Field { Pos, Vel, Acc, GlobalPos, Alpha, AlphaVel, AlphaAcc };

// One value to check after the action. The axis has no effect when the field is one of the alpha
// fields.
struct Probe {
  Field field;
  int axis;
  float expected;
};

struct StateCase {
  const char* name;
  std::function<int(CGCoordinate&)> act;  // returns the result of the last operation
  // Compared with whatever act returns, which in the PosToByAcc entries is the arrival flag
  // instead of the call's own result.
  int expectedResult;
  std::vector<Probe> probes;
};

float Read(const CGCoordinate& c, const Probe& p) {
  switch (p.field) {
    case Field::Pos: return c.GetPos(p.axis);
    case Field::Vel: return c.GetVel(p.axis);
    case Field::Acc: return c.GetAcc(p.axis);
    case Field::GlobalPos: return c.GetGlobalPos(p.axis);
    case Field::Alpha: return c.GetAlpha();
    case Field::AlphaVel: return c.GetAlphaVel();
    case Field::AlphaAcc: return c.GetAlphaAcc();
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return 0.0f;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const float kZeros[6] = {0, 0, 0, 0, 0, 0};

const std::vector<StateCase>& StateCases() {
  // Built on the first call and kept, so references into the table stay valid for the test body
  // and for the name generator.
  static const std::vector<StateCase> cases = {
      {"alpha above one clamps", [](CGCoordinate& c) { return c.SetAlpha(1.5f); }, 1, {{Field::Alpha, 0, 1.0f}}},
      {"alpha below zero clamps", [](CGCoordinate& c) { return c.SetAlpha(-0.2f); }, 1, {{Field::Alpha, 0, 0.0f}}},
      {"alpha NaN becomes zero", [](CGCoordinate& c) { return c.SetAlpha(kNaN); }, 1, {{Field::Alpha, 0, 0.0f}}},
      {"alpha infinities clamp",
       [](CGCoordinate& c) {
         // Each call must clamp by itself: 0, then 0.25, then 1. If the clamping were missing,
         // minus infinity plus infinity would give NaN, and the result could not be 1.
         c.SetAlpha(-kInf);
         c.AddAlpha(0.25f);
         return c.AddAlpha(kInf);
       },
       1,
       {{Field::Alpha, 0, 1.0f}}},
      {"alpha step clamps, velocity stays unbounded",
       [](CGCoordinate& c) {
         // 0.9 + 0.3 = 1.2 is held at 1, while the velocity keeps its 0.3.
         c.SetAlpha(0.9f);
         c.SetAlphaVel(0.3f);
         return c.CaluculateNextState(1.0f);
       },
       1,
       {{Field::Alpha, 0, 1.0f}, {Field::AlphaVel, 0, 0.3f}}},
      {"alpha steps ignore the time scale",
       [](CGCoordinate& c) {
         // The velocity takes the acceleration first, 0.125 + 0.0625 = 0.1875, and alpha then
         // becomes 0.25 + 0.1875 = 0.4375. The scale of 0.5 enters neither sum.
         c.SetAlpha(0.25f);
         c.SetAlphaVel(0.125f);
         c.SetAlphaAcc(0.0625f);
         return c.CaluculateNextState(0.5f);
       },
       1,
       {{Field::Alpha, 0, 0.4375f}, {Field::AlphaVel, 0, 0.1875f}, {Field::AlphaAcc, 0, 0.0625f}}},
      {"NORMAL step at time scale 1",
       [](CGCoordinate& c) {
         // Velocity is updated before position: axis 0 goes to 1 + 0.5 = 1.5 and moves by 1.5, not
         // by the old 1.
         c.SetVel(1, 2, 3, 0.5f, 0, -1);
         c.SetAcc(0.5f, 0, -1, 0, 0.25f, 0);
         return c.CaluculateNextState(1.0f);
       },
       1,
       {{Field::Vel, 0, 1.5f}, {Field::Pos, 0, 1.5f}, {Field::Pos, 1, 2}, {Field::Vel, 2, 2}, {Field::Pos, 2, 2},
        {Field::Pos, 3, 0.5f}, {Field::Vel, 4, 0.25f}, {Field::Pos, 4, 0.25f}, {Field::Pos, 5, -1}}},
      {"NORMAL step scales velocity and position",
       [](CGCoordinate& c) {
         // The scale applies twice: velocity 1 + 2 * 0.5 = 2, then position 10 + 2 * 0.5 = 11.
         c.SetPos(0, 10.0f);
         c.SetVel(0, 1.0f);
         c.SetAcc(0, 2.0f);
         return c.CaluculateNextState(0.5f);
       },
       1,
       {{Field::Vel, 0, 2.0f}, {Field::Pos, 0, 11.0f}}},
      {"an unknown coordinate type steps as NORMAL",
       [](CGCoordinate& c) {
         // Type 7 falls back to the plain step, 3 * 0.5 = 1.5; a polar step would have moved by
         // the full 3.
         c.SetCoordType(7);
         c.SetVel(3, 0, 0);
         return c.CaluculateNextState(0.5f);
       },
       1,
       {{Field::Pos, 0, 1.5f}, {Field::Pos, 1, 0}}},
      {"XYPOLAR moves along the heading",
       [](CGCoordinate& c) {
         c.SetCoordType(CGCoordinate::XYPOLAR);
         // In this mode velocity 0 is a speed and velocity 1 a heading. A heading of a quarter
         // turn sends both steps of 2 along y, and rotation 5 does not follow it.
         c.SetVel(2.0f, kPi / 2, 0.0f);
         c.CaluculateNextState(1.0f);
         return c.CaluculateNextState(1.0f);
       },
       1,
       {{Field::Pos, 1, 4.0f}, {Field::Pos, 0, 0.0f}, {Field::Pos, 5, 0.0f}}},
      {"XYPOLAR displacement ignores the time scale, rotations and velocities do not",
       [](CGCoordinate& c) {
         c.SetCoordType(CGCoordinate::XYPOLAR);
         // Speed becomes 2 + 2 * 0.5 = 3 and x moves by the whole 3. z likewise moves by its full
         // 1, but rotation 3 turns by 1 * 0.5 = 0.5.
         c.SetVel(2.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
         c.SetAcc(2.0f, 0.0f, 0.0f);
         return c.CaluculateNextState(0.5f);
       },
       1,
       {{Field::Vel, 0, 3.0f}, {Field::Pos, 0, 3.0f}, {Field::Pos, 1, 0.0f}, {Field::Pos, 2, 1.0f},
        {Field::Pos, 3, 0.5f}}},
      {"XYPOLAR_RZ faces the direction of travel",
       [](CGCoordinate& c) {
         c.SetCoordType(CGCoordinate::XYPOLAR_RZ);
         // The heading becomes 0.25 + 0.5 * 0.5 = 0.5 and is written to rotation 5. The velocity
         // of 5 on that axis is overridden; otherwise it would have added 2.5.
         c.SetVel(1.0f, 0.25f, 0.0f, 0.0f, 0.0f, 5.0f);
         c.SetAcc(1, 0.5f);
         return c.CaluculateNextState(0.5f);
       },
       1,
       {{Field::Vel, 1, 0.5f}, {Field::Pos, 5, 0.5f}, {Field::Pos, 0, std::cos(0.5f)}, {Field::Pos, 1, std::sin(0.5f)}}},
      {"SetFrameInCondition from rest to rest",
       [](CGCoordinate& c) {
         // The arrays are passed as starting velocity, target position and final velocity. With
         // both velocities zero there is no way to travel, so the start is the target itself.
         const float q[6] = {100, 0, 0, 0, 0, 0};
         return c.SetFrameInCondition(10, kZeros, q, kZeros);
       },
       1,
       {{Field::Pos, 0, 100}, {Field::Acc, 0, 0}, {Field::Vel, 0, 0}}},
      {"SetFrameInCondition accelerating",
       [](CGCoordinate& c) {
         // Axis 0 needs acceleration (10 - 0) / 10 = 1. Its ten steps cover 1 + 2 + ... + 10 = 55,
         // so it starts at 100 - 55 = 45. Axis 1 slows from -2 by 0.2 a step and covers -1.8 - 1.6
         // - ... - 0.2 = -9, so it starts at -20 + 9 = -11.
         const float q[6] = {100, -20, 0, 0, 0, 0};
         const float w[6] = {10, 0, 0, 0, 0, 0};
         const float u[6] = {0, -2, 0, 0, 0, 0};
         return c.SetFrameInCondition(10, u, q, w);
       },
       1,
       {{Field::Pos, 0, 45}, {Field::Acc, 0, 1}, {Field::Vel, 0, 0}, {Field::Pos, 1, -11}, {Field::Acc, 1, 0.2f},
        {Field::Vel, 1, -2}}},
      {"SetFrameInCondition arrives after its frames",
       [](CGCoordinate& c) {
         const float q[6] = {100, 0, 0, 0, 0, 0};
         const float w[6] = {10, 0, 0, 0, 0, 0};
         // The inverse check: stepping the computed start ten times must land on 100 with velocity
         // 10. The results are combined with &=, so one failed step shows in n.
         c.SetFrameInCondition(10, kZeros, q, w);
         int n = 1;
         for (int i = 0; i < 10; i++) n &= c.CaluculateNextState(1.0f);
         return n;
       },
       1,
       {{Field::Pos, 0, 100}, {Field::Vel, 0, 10}}},
      {"SetFrameInCondition refuses zero frames",
       [](CGCoordinate& c) {
         // The acceleration is a velocity difference spread over the frames, which has no meaning
         // for zero frames. The refusal must leave position 7 in place.
         c.SetPos(0, 7);
         const float w[6] = {10, 0, 0, 0, 0, 0};
         return c.SetFrameInCondition(0, kZeros, kZeros, w);
       },
       0,
       {{Field::Pos, 0, 7}, {Field::Acc, 0, 0}}},
      {"SetFrameInCondition refuses negative frames",
       [](CGCoordinate& c) { return c.SetFrameInCondition(-3, kZeros, kZeros, kZeros); },
       0,
       {{Field::Pos, 0, 0}}},
      {"PosToByAcc standing on the target stops",
       [](CGCoordinate& c) {
         // Already at 5, so the call arrives at once and, with stop set to 1, clears both velocity
         // and acceleration.
         c.SetPos(1, 5);
         c.SetVel(1, 3);
         c.SetAcc(1, 1);
         int nArrived = 0;
         c.PosToByAcc(1, 5, 2, 1, 0, &nArrived);
         return nArrived;
       },
       1,
       {{Field::Vel, 1, 0}, {Field::Acc, 1, 0}, {Field::Pos, 1, 5}}},
      {"PosToByAcc without stop swings past the target",
       [](CGCoordinate& c) {
         c.SetPos(0, 8);
         // Velocity grows to 4 + 1 = 5 and 8 + 5 = 13 would pass the target, so the position is
         // put on 10. With stop at 0 the velocity of 5 remains.
         c.SetVel(0, 4);
         int nArrived = -1;
         c.PosToByAcc(0, 10, 1, 0, 1, &nArrived);
         return nArrived;
       },
       1,
       {{Field::Vel, 0, 5}, {Field::Pos, 0, 10}}},
      {"PosToByAcc moving away is not arrived even when fast",
       [](CGCoordinate& c) {
         // Velocity becomes -20 + 4 = -16. That exceeds the distance of 10 but points away from
         // the target, so it must not count as arrival; the last 1 makes the call move the
         // position too.
         c.SetVel(0, -20);
         int nArrived = -1;
         c.PosToByAcc(0, 10, 4, 1, 1, &nArrived);
         return nArrived;
       },
       0,
       {{Field::Vel, 0, -16}, {Field::Pos, 0, -16}}},
      {"StopMove clears velocities and accelerations only",
       [](CGCoordinate& c) {
         // Distinct positions, so that one cleared or swapped by StopMove would be noticed; axis 5
         // must still hold 6.
         c.SetPos(1, 2, 3, 4, 5, 6);
         c.SetVel(1, 1, 1, 1, 1, 1);
         c.SetAcc(1, 1, 1, 1, 1, 1);
         c.SetAlphaVel(0.5f);
         c.SetAlphaAcc(0.5f);
         return c.StopMove();
       },
       1,
       {{Field::Pos, 5, 6}, {Field::Vel, 5, 0}, {Field::Acc, 0, 0}, {Field::AlphaVel, 0, 0}, {Field::AlphaAcc, 0, 0}}},
      {"an axis past the arrays is refused",
       [](CGCoordinate& c) {
         c.SetPos(0, 1);
         // The plain | evaluates all six calls without short-circuiting, and one wrong success
         // would make the result nonzero. The getters answer 0 for such an axis.
         return c.SetPos(6, 9) | c.AddPos(-1, 9) | c.SetVel(6, 9) | c.AddVel(100, 9) | c.SetAcc(-1, 9) |
                c.AddAcc(6, 9);
       },
       0,
       {{Field::Pos, 0, 1}, {Field::Pos, 6, 0}, {Field::Vel, -1, 0}, {Field::Acc, 6, 0}}},
  };
  return cases;
}

// The parameter is an index into StateCases(), from which both the test body and the test name are
// looked up.
class CoordinateStateTest : public CErrorLogTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(CoordinateStateTest, Run) {
  const StateCase& tc = StateCases()[GetParam()];
  SCOPED_TRACE(tc.name);
  CGCoordinate c;
  c.Initiailze();
  // The action runs once, and the probes then read the state it left.
  EXPECT_EQ(tc.act(c), tc.expectedResult);
  for (const Probe& p : tc.probes) {
    SCOPED_TRACE(testing::Message() << "field " << static_cast<int>(p.field) << " axis " << p.axis);
    // The tolerance absorbs the rounding of sines, cosines and repeated additions.
    EXPECT_NEAR(Read(c, p), p.expected, 1e-5f);
  }
  // Holds for the refused cases as well: a bad axis or frame count is reported by the result
  // alone.
  EXPECT_EQ(ErrorLog(), "");
}

// Names go through CaseName because GoogleTest accepts only letters, digits and underscores in
// them.
INSTANTIATE_TEST_SUITE_P(Cases, CoordinateStateTest, ::testing::Range<size_t>(0, StateCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return CaseName(StateCases()[info.param].name); });

// One target approached call after call: the value after each call and when it reports arrival.
struct ApproachCase {
  const char* name;
  // Chooses the method under test: VelTo when true, PosTo when false.
  bool velocity;
  float start;
  float target;
  float step;
  // One value per call. Arrival is expected on exactly those calls whose value equals the target.
  std::vector<float> values;
};

TEST(CoordinateApproach, StepsUntilArrival) {
  // Only the size of the step matters, not its sign: -3 still climbs 3, 6, 9, and the next step is
  // cut from 12 to 10. A further call stays there and reports arrival again. A zero step leaves
  // the value unchanged and does not arrive.
  const ApproachCase cases[] = {
      {"PosTo with a negative step", false, 0, 10, -3, {3, 6, 9, 10, 10}},
      {"PosTo downward", false, 10, 0, 4, {6, 2, 0}},
      {"PosTo already there", false, 5, 5, 1, {5}},
      {"VelTo downward", true, 0, -5, 2, {-2, -4, -5}},
      {"VelTo with a zero step never moves", true, 1, 2, 0, {1, 1}},
  };
  for (const ApproachCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    CGCoordinate c;
    c.Initiailze();
    tc.velocity ? c.SetVel(2, tc.start) : c.SetPos(2, tc.start);
    for (size_t i = 0; i < tc.values.size(); i++) {
      // Reset before each call, so that a 0 must really have been written and is not left from the
      // call before.
      int nArrived = -1;
      const int nResult = tc.velocity ? c.VelTo(2, tc.target, tc.step, &nArrived)
                                      : c.PosTo(2, tc.target, tc.step, &nArrived);
      EXPECT_EQ(nResult, 1);
      EXPECT_FLOAT_EQ(tc.velocity ? c.GetVel(2) : c.GetPos(2), tc.values[i]) << "call " << i;
      EXPECT_EQ(nArrived, tc.values[i] == tc.target ? 1 : 0) << "call " << i;
    }
  }
  CGCoordinate c;
  // The arrival pointer is optional; null is accepted and the call still succeeds.
  EXPECT_EQ(c.PosTo(0, 1, 1, nullptr), 1);
  EXPECT_EQ(c.VelTo(0, 1, 1, nullptr), 1);
}

TEST(CoordinateApproach, PosToByAccOverTwoFrames) {
  CGCoordinate c;
  c.Initiailze();
  int nArrived = -1;
  // With the last flag at 0 the call changes only the velocity, so the position waits for
  // CaluculateNextState.
  ASSERT_EQ(c.PosToByAcc(0, 10, 4, 1, 0, &nArrived), 1);
  EXPECT_EQ(nArrived, 0);
  EXPECT_FLOAT_EQ(c.GetVel(0), 4);
  EXPECT_FLOAT_EQ(c.GetPos(0), 0);
  c.CaluculateNextState(1.0f);
  EXPECT_FLOAT_EQ(c.GetPos(0), 4);
  // Velocity would be 4 + 4 = 8 and 4 + 8 = 12 passes 10, so the position is set to the target and
  // the motion stops.
  ASSERT_EQ(c.PosToByAcc(0, 10, 4, 1, 0, &nArrived), 1);
  EXPECT_EQ(nArrived, 1);
  EXPECT_FLOAT_EQ(c.GetVel(0), 0);
  EXPECT_FLOAT_EQ(c.GetAcc(0), 0);
  EXPECT_FLOAT_EQ(c.GetPos(0), 10);
}

class CoordinateLogTest : public CErrorLogTest {};

TEST_F(CoordinateLogTest, BadAxisWritesThePosToLine) {
  CGCoordinate c;
  c.Initiailze();
  int nArrived = -1;
  EXPECT_EQ(c.PosTo(6, 1, 1, &nArrived), 0);
  EXPECT_EQ(c.VelTo(-1, 1, 1, &nArrived), 0);
  EXPECT_EQ(c.PosToByAcc(6, 1, 1, 1, 1, &nArrived), 0);
  // A refused call leaves the caller's flag as it was.
  EXPECT_EQ(nArrived, -1);
  const std::string line = "[error] CGCoordinate::PosTo : 新値の設定に失敗しました。\n";
  // The three methods log the same text, so the line does not tell which of them was called.
  EXPECT_EQ(ErrorLog(), line + line + line);
}

TEST(CoordinateAngle, QuadrantBorders) {
  struct Case {
    float dx, dy, expected;
  };
  // The range differs from atan2: results run from -pi/2 up to, but not including, 3pi/2. A target
  // at (-1, -1) gives 5pi/4 where atan2 gives -3pi/4. Equal positions give 0.
  const Case cases[] = {
      {1, 1, kPi / 4},      {0, 1, kPi / 2},       {-1, 1, 3 * kPi / 4}, {-1, 0, kPi},
      {-1, -1, 5 * kPi / 4}, {0, -1, -kPi / 2},    {1, -1, -kPi / 4},    {1, 0, 0},
      {0, 0, 0},            {-2, 2 * 1.7320508f, 2 * kPi / 3},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << tc.dx << " dy " << tc.dy);
    CGCoordinate a, b;
    a.Initiailze();
    b.Initiailze();
    // A start away from the origin makes the angle depend on differences, and the far-apart z
    // values must not influence it.
    a.SetPos(3, -2, 7);
    b.SetPos(3 + tc.dx, -2 + tc.dy, -50);
    EXPECT_NEAR(a.GetAngleTo(&b), tc.expected, 1e-6f);
  }
  CGCoordinate a;
  EXPECT_EQ(a.GetAngleTo(nullptr), 0.0f);
}

TEST(CoordinateAngle, DistanceUsesThreeAxes) {
  CGCoordinate a, b;
  // The differences 2, 3 and 6 give the root of 4 + 9 + 36 = 49, which is 7. The rotations of 9
  // must not enter.
  a.SetPos(1, 2, 3, 9, 9, 9);
  b.SetPos(3, 5, 9);
  EXPECT_FLOAT_EQ(a.GetDistance(&b), 7.0f);
}

TEST(CoordinateCopy, AssignmentKeepsOrderModeMatricesAndParentFlag) {
  CGCoordinate src;
  src.Initiailze();
  src.SetCoordType(CGCoordinate::XYPOLAR);
  src.SetPos(1, 2, 3, 0.1f, 0.2f, 0.3f);
  src.SetVel(4, 5, 6);
  src.SetAcc(7, 8, 9);
  src.SetAlpha(0.5f);
  src.SetAlphaVel(0.25f);
  src.SetAlphaAcc(0.125f);
  src.SetAlphaMode(2);
  src.SetRotSequence(0, 1, 2);
  src.SetRelativeToParent(1);
  // Gives the source a matrix other than the identity; otherwise the check that the target keeps
  // its own matrix would prove nothing.
  ASSERT_EQ(src.PrepareLocalTransformMatrix(), 1);

  CGCoordinate dst;
  dst.Initiailze();
  dst.SetRotSequence(2, 2, 2);
  dst = src;
  EXPECT_EQ(dst.GetCoordType(), CGCoordinate::XYPOLAR);
  for (int i = 0; i < 6; i++) EXPECT_EQ(dst.GetPos(i), src.GetPos(i));
  EXPECT_EQ(dst.GetVel(2), 6);
  EXPECT_EQ(dst.GetAcc(1), 8);
  EXPECT_EQ(dst.GetAlpha(), 0.5f);
  EXPECT_EQ(dst.GetAlphaVel(), 0.25f);
  EXPECT_EQ(dst.GetAlphaAcc(), 0.125f);
  // Alpha mode and parent flag stay at the target's values, although the source had 2 and 1.
  EXPECT_EQ(dst.GetAlphaMode(), 1);
  EXPECT_EQ(dst.IsRelativeToParent(), 0);
  const D3DXMATRIX* pm = dst.GetTransformMatrix();
  for (int r = 0; r < 4; r++) {
    for (int col = 0; col < 4; col++) EXPECT_EQ(pm->m[r][col], r == col ? 1.0f : 0.0f);
  }
  // The target's own order Z, Z, Z survives: only rz turns the matrix.
  ASSERT_EQ(dst.PrepareLocalTransformMatrix(), 1);
  // Three turns about z by 0.3 add up to 0.9. If the source's order X, Y, Z had been copied, rx
  // and ry would enter as well.
  EXPECT_NEAR(dst.GetTransformMatrix()->_11, std::cos(0.3f * 3), 1e-6f);
}

// Row-vector rotations written out by hand, independent of the matrix code.
struct Vec {
  double x, y, z;
};
// A positive angle turns y towards z here, z towards x in RotY and x towards y in RotZ.
Vec RotX(Vec v, double a) { return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)}; }
Vec RotY(Vec v, double a) { return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)}; }
Vec RotZ(Vec v, double a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z}; }

// Multiplies the point as a row vector with w = 1, so the translation comes from the fourth row.
// There is no division by w, which is valid only while the fourth column is 0, 0, 0, 1.
Vec Apply(const D3DXMATRIX& m, Vec v) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43};
}

TEST(CoordinateMatrix, DefaultOrderIsZThenXThenY) {
  CGCoordinate c;
  c.Initiailze();
  // Three different nonzero angles, so that a wrong order or a swapped axis changes the result.
  const float rx = 0.4f, ry = -1.1f, rz = 2.3f;
  c.SetPos(5, -6, 7, rx, ry, rz);
  ASSERT_EQ(c.PrepareLocalTransformMatrix(), 1);
  const D3DXMATRIX& m = *c.GetTransformMatrix();
  EXPECT_EQ(m._14, 0.0f);
  EXPECT_EQ(m._24, 0.0f);
  EXPECT_EQ(m._34, 0.0f);
  EXPECT_EQ(m._44, 1.0f);
  // The origin shows the translation alone, the unit vectors show where each axis goes, and the
  // last point mixes them.
  const Vec points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, -3, 0.5}};
  for (const Vec& p : points) {
    // The innermost call is applied first: z, then x, then y, with the translation added at the
    // end.
    const Vec want = RotY(RotX(RotZ(p, rz), rx), ry);
    const Vec got = Apply(m, p);
    EXPECT_NEAR(got.x, want.x + 5, 1e-5);
    EXPECT_NEAR(got.y, want.y - 6, 1e-5);
    EXPECT_NEAR(got.z, want.z + 7, 1e-5);
  }
  for (int i = 0; i < 6; i++) EXPECT_EQ(c.GetGlobalPos(i), c.GetPos(i));
}

TEST(CoordinateMatrix, ChartOrderYThenXThenZ) {
  CGCoordinate c;
  c.Initiailze();
  // The codes are 0 for x, 1 for y and 2 for z, listed in the order in which the turns are
  // applied.
  c.SetRotSequence(1, 0, 2);
  c.SetPos(0, 0, 0, 0.7f, 0.2f, -0.9f);
  ASSERT_EQ(c.PrepareLocalTransformMatrix(), 1);
  const Vec p = {1, 2, 3};
  // Changing the order does not reassign the angles: 0.7 still belongs to x, 0.2 to y and -0.9 to
  // z.
  const Vec want = RotZ(RotX(RotY(p, 0.2f), 0.7f), -0.9f);
  const Vec got = Apply(*c.GetTransformMatrix(), p);
  EXPECT_NEAR(got.x, want.x, 1e-5);
  EXPECT_NEAR(got.y, want.y, 1e-5);
  EXPECT_NEAR(got.z, want.z, 1e-5);
}

TEST_F(CoordinateLogTest, BadRotationCodeNamesItsPlace) {
  struct Case {
    int a1, a2, a3;
    const char* line;
  };
  const Case cases[] = {
      {3, 0, 1, "lAxis1 に不正な値[3]が指定されています。"},
      {0, -1, 1, "lAxis2 に不正な値[-1]が指定されています。"},
      {0, 1, 7, "lAxis3 に不正な値[7]が指定されています。"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.line);
    // The log keeps growing through the loop, so only the text added after this point belongs to
    // the current case.
    const size_t before = ErrorLog().size();
    CGCoordinate c;
    c.Initiailze();
    c.SetPos(4, 5, 6);
    c.SetRotSequence(tc.a1, tc.a2, tc.a3);
    EXPECT_EQ(c.PrepareLocalTransformMatrix(), 0);
    EXPECT_EQ(ErrorLog().substr(before), std::string("[error] CGCoordinate::PrepareLocalTransformMatrix : ") + tc.line + "\n");
    // The x position of 4 has not reached the matrix, so the bad code is noticed before anything
    // is written to it.
    EXPECT_EQ(c.GetTransformMatrix()->_41, 0.0f);
  }
}

TEST(CoordinateMatrix, ComposedGlobalPositionFollowsTheParent) {
  CGCoordinate parent, child;
  parent.Initiailze();
  child.Initiailze();
  // A quarter turn carries the child's (1, 0, 0) to (0, 1, 0), and the parent's position then
  // brings it to (10, 1, 2).
  parent.SetPos(10, 0, 2, 0.0f, 0.0f, kPi / 2);
  child.SetPos(1, 0, 0, 0.1f, 0.0f, 0.25f);
  child.SetRelativeToParent(1);
  ASSERT_EQ(parent.PrepareLocalTransformMatrix(), 1);
  ASSERT_EQ(child.PrepareLocalTransformMatrix(), 1);
  // Both local matrices must be ready by now, since the composition builds on them.
  ASSERT_EQ(child.ComposeTransformMatrix(&parent), 1);

  const D3DXMATRIX& pm = *parent.GetTransformMatrix();
  const Vec want = Apply(pm, {1, 0, 0});
  EXPECT_NEAR(child.GetGlobalPos(0), want.x, 1e-5);
  EXPECT_NEAR(child.GetGlobalPos(1), want.y, 1e-5);
  EXPECT_NEAR(child.GetGlobalPos(2), want.z, 1e-5);
  EXPECT_NEAR(child.GetGlobalPos(0), 10.0f, 1e-5);
  EXPECT_NEAR(child.GetGlobalPos(1), 1.0f, 1e-5);
  // Rotations are added axis by axis instead of being taken from the matrix: 0.1 + 0 for x and
  // 0.25 + pi/2 for z.
  EXPECT_FLOAT_EQ(child.GetGlobalPos(3), 0.1f);
  EXPECT_FLOAT_EQ(child.GetGlobalPos(5), 0.25f + kPi / 2);
  // Composing leaves the local position alone.
  EXPECT_EQ(child.GetPos(0), 1.0f);

  // The composed matrix takes the child's own origin to its global position.
  const Vec origin = Apply(*child.GetTransformMatrix(), {0, 0, 0});
  EXPECT_NEAR(origin.x, child.GetGlobalPos(0), 1e-5);
  EXPECT_NEAR(origin.y, child.GetGlobalPos(1), 1e-5);
  EXPECT_NEAR(origin.z, child.GetGlobalPos(2), 1e-5);

  // Without the relative flag the global position is the local one.
  child.SetRelativeToParent(0);
  // The flag is consulted when the value is read, so clearing it takes effect without another
  // composition.
  EXPECT_EQ(child.GetGlobalPos(0), 1.0f);
  EXPECT_EQ(child.ComposeTransformMatrix(nullptr), 0);
}

// The previous matrix and position have no reader, so what a save can be held to is that it copies
// the current frame and leaves it whole: a copy the wrong way round would put back the identity
// matrix and the zero position the previous frame starts with.
TEST(CoordinateMatrix, SavePrevPositionLeavesTheCurrentFrame) {
  CGCoordinate c;
  c.Initiailze();
  c.SetPos(3, 4, 5, 0.5f, 0.25f, 1.0f);
  ASSERT_EQ(c.PrepareLocalTransformMatrix(), 1);
  // A copy by value: a reference would follow later changes to the matrix, and the comparison
  // would always hold.
  const D3DXMATRIX before = *c.GetTransformMatrix();
  EXPECT_EQ(c.SavePrevPosition(), 1);
  for (int r = 0; r < 4; r++)
    for (int k = 0; k < 4; k++) EXPECT_EQ(c.GetTransformMatrix()->m[r][k], before.m[r][k]) << r << "," << k;
  const float pos[] = {3, 4, 5, 0.5f, 0.25f, 1.0f};
  for (int axis = 0; axis < 6; axis++) EXPECT_EQ(c.GetPos(axis), pos[axis]) << axis;
}

TEST(CoordinateAlpha, ByteTruncates) {
  CGCoordinate c;
  const float values[] = {0.0f, 1.0f, 0.5f, 0.999f, 0.003f};
  // The product with 255 is cut, not rounded: 127.5 gives 127, 254.745 gives 254 and 0.765 gives
  // 0. Only a full 1.0 reaches 255.
  const int bytes[] = {0, 255, 127, 254, 0};
  for (int i = 0; i < 5; i++) {
    c.SetAlpha(values[i]);
    EXPECT_EQ(c.GetAlphaByte(), bytes[i]) << values[i];
  }
}

}  // namespace

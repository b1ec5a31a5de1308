/*
 * Checks CGHitAreaModel, a box whose corners are offsets from the position of a CGCoordinate. A
 * table of placed boxes goes through HitTest from both sides, which shows that the answer does not
 * depend on which box asks. Further tests cover an owner composed with its parent, the mode of the
 * other model, and the upkeep of the six box values by ordering, mirroring, shifting, cloning,
 * printing and releasing. Coordinates are initialised before they are positioned, and local
 * matrices are prepared before a child is composed with its parent.
 */
#include "framework/core/CGHitAreaModel.h"

#include <gtest/gtest.h>

#include <memory>

#include "CaseName.h"
#include "foundation/CGString.h"
#include "framework/core/CGCoordinate.h"

namespace {

struct Box {
  float x1, y1, z1, x2, y2, z2;
};

// The box corners are relative to x, y, z: a box from -5 to 0 on X placed at x = 100 covers 95 to
// 100.
struct Placed {
  float x, y, z;
  Box box;
};

struct HitCase {
  const char* name;
  Placed a;
  Placed b;
  int expected;
};

// Two of these boxes meet on an axis as long as their positions differ by no more than 1 + 1 = 2.
const Box kUnit = {-1, -1, -1, 1, 1, 1};

// Touching faces count as a hit, and a gap on a single axis is enough for a miss. In the two
// offset rows a covers 95 to 100 on X: b at 94 ends at 95.5 and hits, b at 93.49 ends at 94.99 and
// misses. A box without thickness follows the same rule.
const HitCase kHitCases[] = {
    {"same place", {0, 0, 0, kUnit}, {0, 0, 0, kUnit}, 1},
    {"touching on X", {0, 0, 0, kUnit}, {2, 0, 0, kUnit}, 1},
    {"a hair apart on X", {0, 0, 0, kUnit}, {2.001f, 0, 0, kUnit}, 0},
    {"touching on Y from below", {0, 5, 0, kUnit}, {0, 3, 0, kUnit}, 1},
    {"apart on X only", {0, 0, 0, kUnit}, {3, 0.5f, 0.5f, kUnit}, 0},
    {"apart on Y only", {0, 0, 0, kUnit}, {0.5f, -3, 0.5f, kUnit}, 0},
    {"apart on Z only", {0, 0, 0, kUnit}, {0.5f, 0.5f, 2.5f, kUnit}, 0},
    {"zero thickness on Z at the same Z", {0, 0, 0, {-1, -1, 0, 1, 1, 0}}, {0.5f, 0.5f, 0, kUnit}, 1},
    {"two flat boxes at the same Z", {0, 0, 4, {-1, -1, 0, 1, 1, 0}}, {1, 1, 4, {-1, -1, 0, 1, 1, 0}}, 1},
    {"zero thickness beside the other box", {0, 0, 1.5f, {-1, -1, 0, 1, 1, 0}}, {0, 0, 0, kUnit}, 0},
    {"one box inside the other", {0, 0, 0, {-10, -10, -10, 10, 10, 10}}, {3, -4, 5, {0, 0, 0, 0.5f, 0.5f, 0.5f}}, 1},
    {"offset boxes overlapping", {100, 0, 0, {-5, 0, 0, 0, 2, 2}}, {94, 1, 1, {0, 0, 0, 1.5f, 1, 1}}, 1},
    {"offset boxes a hair short", {100, 0, 0, {-5, 0, 0, 0, 2, 2}}, {93.49f, 1, 1, {0, 0, 0, 1.5f, 1, 1}}, 0},
};

// gtest finds this through the namespace of HitCase and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const HitCase& tc, std::ostream* os) { *os << tc.name; }

class HitTestCases : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestCases, BothWays) {
  const HitCase& tc = GetParam();
  CGCoordinate ca, cb;
  ca.Initiailze();
  cb.Initiailze();
  ca.SetPos(tc.a.x, tc.a.y, tc.a.z);
  cb.SetPos(tc.b.x, tc.b.y, tc.b.z);
  CGHitAreaModel ma, mb;
  ma.SetBox(tc.a.box.x1, tc.a.box.y1, tc.a.box.z1, tc.a.box.x2, tc.a.box.y2, tc.a.box.z2);
  mb.SetBox(tc.b.box.x1, tc.b.box.y1, tc.b.box.z1, tc.b.box.x2, tc.b.box.y2, tc.b.box.z2);
  EXPECT_EQ(ma.HitTest(&ca, &cb, &mb), tc.expected);
  // Swapping owner and model together must give the same answer.
  EXPECT_EQ(mb.HitTest(&cb, &ca, &ma), tc.expected);
}

// gtest accepts only letters, digits and underscores in generated test names, so the names with
// spaces go through CaseName.
INSTANTIATE_TEST_SUITE_P(Boxes, HitTestCases, ::testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) { return CaseName(info.param.name); });

TEST(HitAreaModel, TestsAtTheGlobalPositionOfAComposedOwner) {
  CGCoordinate parent, child, other;
  parent.Initiailze();
  child.Initiailze();
  other.Initiailze();
  parent.SetPos(50, 0, 0);
  child.SetPos(1, 0, 0);
  child.SetRelativeToParent(1);
  other.SetPos(51, 0, 0);
  ASSERT_EQ(parent.PrepareLocalTransformMatrix(), 1);
  ASSERT_EQ(child.PrepareLocalTransformMatrix(), 1);
  // Composing puts the child at 50 + 1 = 51 on X, where the other owner stands.
  ASSERT_EQ(child.ComposeTransformMatrix(&parent), 1);
  CGHitAreaModel m;
  m.SetBox(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(m.HitTest(&child, &other, &m), 1);
  child.SetRelativeToParent(0);
  // Without the parent the child counts as standing at 1, which is 50 away from the other owner
  // and far beyond the half width of 0.5.
  EXPECT_EQ(m.HitTest(&child, &other, &m), 0);
}

class NopModel : public CGHitAreaModel {
 public:
  int GetMode() const override { return NOP; }
};

TEST(HitAreaModel, ModeZeroNeverHits) {
  CGCoordinate c;
  c.Initiailze();
  CGHitAreaModel box;
  box.SetBox(-1, -1, -1, 1, 1, 1);
  NopModel nop;
  nop.SetBox(-1, -1, -1, 1, 1, 1);
  // Both owners are the same coordinate and the boxes are equal, so only the mode can cause the
  // miss.
  EXPECT_EQ(box.HitTest(&c, &c, &nop), 0);
  EXPECT_EQ(nop.HitTest(&c, &c, &box), 1);  // only the other model's mode is looked at
  EXPECT_EQ(box.HitTest(&c, &c, nullptr), 0);
}

TEST(HitAreaModel, SetBoxOrdersEachAxis) {
  CGHitAreaModel m;
  for (int i = 0; i < 6; i++) EXPECT_EQ(m.GetParams()[i], 0.0f);
  EXPECT_EQ(m.GetMode(), CGHitAreaModel::BOUNDARYBOX);
  EXPECT_EQ(m.SetBox(10, -5, 0, -10, 5, 0), 1);
  const float want[6] = {-10, -5, 0, 10, 5, 0};
  for (int i = 0; i < 6; i++) EXPECT_EQ(m.GetParams()[i], want[i]) << i;
  // The values are stored as three minima followed by three maxima. Here Y and Z arrive reversed
  // while X is in order, so each axis has to be sorted by itself.
  m.SetBox(1, 9, 3, 2, -9, -3);
  const float want2[6] = {1, -9, -3, 2, 9, 3};
  for (int i = 0; i < 6; i++) EXPECT_EQ(m.GetBoundaryBox()[i], want2[i]) << i;
}

TEST(HitAreaModel, MirrorXStaysOrdered) {
  CGHitAreaModel m;
  m.SetBox(-3, 1, 2, 5, 4, 6);
  // Negating -3 and 5 gives 3 and -5, so the two X values must also change places to keep the
  // minimum first.
  EXPECT_EQ(m.MirrorX(), 1);
  const float want[6] = {-5, 1, 2, 3, 4, 6};
  for (int i = 0; i < 6; i++) EXPECT_EQ(m.GetParams()[i], want[i]) << i;
}

TEST(HitAreaModel, AddValueShiftsOneValue) {
  CGHitAreaModel m;
  m.SetBox(0, 0, 0, 1, 1, 1);
  EXPECT_EQ(m.AddValue(3, 2.5f), 1);
  EXPECT_EQ(m.GetParams()[3], 3.5f);
  // Valid indices are 0 to 5; outside them the call returns 0.
  EXPECT_EQ(m.AddValue(6, 1.0f), 0);
  EXPECT_EQ(m.AddValue(-1, 1.0f), 0);
}

TEST(HitAreaModel, CloneIsIndependent) {
  auto src = std::make_unique<CGHitAreaModel>();
  src->SetBox(-1, -2, -3, 4, 5, 6);
  std::unique_ptr<CGHitAreaModel> copy(src->Clone());
  ASSERT_TRUE(copy);
  // Both changing and destroying the source must leave the copy as it was. The caller owns the
  // clone.
  src->AddValue(0, 100);
  src.reset();
  const float want[6] = {-1, -2, -3, 4, 5, 6};
  for (int i = 0; i < 6; i++) EXPECT_EQ(copy->GetParams()[i], want[i]) << i;
}

TEST(HitAreaModel, ToStringWritesThePropertyFileForm) {
  CGHitAreaModel m;
  m.SetBox(-1.5f, -2, 0, 1.5f, 2, 0.25f);
  CGString text;
  CGString& result = m.ToString(text);
  EXPECT_EQ(&result, &text);
  EXPECT_STREQ(text.GetString(),
               "\t\tHitAreaModel( BOUNDARYBOX , -1.500000 , -2.000000 , 0.000000 , 1.500000 , 2.000000 , 0.250000 )\n");
  NopModel nop;
  // The same string is passed again, so the expected text also shows that ToString replaces the
  // old content and does not append.
  nop.ToString(text);
  EXPECT_STREQ(text.GetString(),
               "\t\tHitAreaModel( NOP , 0.000000 , 0.000000 , 0.000000 , 0.000000 , 0.000000 , 0.000000 )\n");
}

TEST(HitAreaModel, ReleaseEmptiesTheBox) {
  CGHitAreaModel m;
  m.SetBox(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(m.Release(), 1);
  for (int i = 0; i < 6; i++) EXPECT_EQ(m.GetParams()[i], 0.0f);
}

}  // namespace

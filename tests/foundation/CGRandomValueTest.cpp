/*
 * Checks the random number generator, the random parameter types built on it, and two numeric
 * helpers. The expected draws come from a second implementation of the recurrence, and a test
 * seeds both with the same number so that they advance in step, one draw per value. The
 * generator's state is global, so the order and number of draws matter, and the fixture reseeds it
 * around each of its tests. The later tests need no seed: they cover copying, resetting, text
 * forms and a matrix transform.
 */
#include "foundation/CGRandomBool.h"
#include "foundation/CGRandomFloat.h"
#include "foundation/CGRandomInt.h"
#include "foundation/Numeric.h"
#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The recurrence written out independently of the generator under test.
std::vector<int> Recurrence(uint32_t state, int count) {
  // The unsigned state wraps modulo 2^32, and bits 16 to 30 form the draw. From state 1 the next
  // state is 214013 + 2531011 = 2745024, and shifted right by 16 that gives 41.
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) {
    state = state * 214013u + 2531011u;
    draws.push_back(static_cast<int>((state >> 16) & 0x7FFF));
  }
  return draws;
}

std::vector<int> Draw(int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Rand());
  return draws;
}

class RandomTest : public ::testing::Test {
 protected:
  // Seeding again afterwards as well keeps a test's seed from reaching code that runs later in the
  // same process.
  void SetUp() override { SRand(1); }
  void TearDown() override { SRand(1); }
};

TEST_F(RandomTest, FirstDrawsFromTheInitialState) {
  EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  SRand(1);
  EXPECT_EQ(Draw(1000), Recurrence(1, 1000));
}

TEST_F(RandomTest, ScreensReseedWith123456) {
  SRand(123456);
  const std::vector<int> first = Draw(200);
  EXPECT_EQ(first, Recurrence(123456, 200));
  SRand(123456);
  EXPECT_EQ(Draw(200), first);
  for (int draw : first) {
    EXPECT_GE(draw, 0);
    EXPECT_LE(draw, 32767);
  }
}

TEST_F(RandomTest, UnitDrawStaysBelowOne) {
  // The factor is slightly more than 1/32768, yet the largest draw stays below one: 32767 * 32769
  // = 1073741823, one less than the divisor 2^30.
  EXPECT_EQ(static_cast<double>(kRandUnit), 32769.0 / 1073741824.0);
  EXPECT_LT(32767 * static_cast<double>(kRandUnit), 1.0);
  SRand(1);
  EXPECT_EQ(DrawUnit(), 41 * (32769.0 / 1073741824.0));
}

// A parameter whose range is 0 gives its base and draws nothing: the next draw is unchanged.
TEST_F(RandomTest, RangeZeroDrawsNothing) {
  SRand(1);
  EXPECT_EQ(CGRandomInt(3, 0, 7).GetValue(), 3);
  EXPECT_EQ(CGRandomFloat(1.5f, 0.0f, 2.0f).GetValue(), 1.5f);
  // Negative zero compares equal to zero, so it must count as no range too.
  EXPECT_EQ(CGRandomFloat(1.5f, -0.0f, 2.0f).GetValue(), 1.5f);
  EXPECT_EQ(CGRandomBool(1, 0, 0).GetValue(), 1);
  EXPECT_EQ(CGRandomBool(0, 0, 0).GetValue(), 0);
  // 41 is the first draw after seeding with 1, so none of the calls above has consumed one.
  EXPECT_EQ(Rand(), 41);
}

TEST_F(RandomTest, IntegerValuesFollowTheFormula) {
  struct Case {
    int base, range, offset;
    int low, high;
    bool lowIsRare;  // reached only by a draw of 0
  };
  // The scaled draw is added to base plus offset and the sum is cut toward zero. With base 10 and
  // range 5 it lies from 10 up to just below 15, giving 10 to 14; with range -4 it lies above -4,
  // so -3 is the lowest result.
  const Case cases[] = {
      {10, 5, 0, 10, 14, false},
      {0, -4, 0, -3, 0, false},  // truncation toward zero
      {2, 3, 10, 12, 14, false},
      {-10, 4, 0, -10, -6, true},  // truncation toward zero again: -6.5 gives -6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.range << " " << c.offset);
    SRand(123456);
    // The predicted draws and GetValue start from the same seed, so the loop compares them one to
    // one.
    const std::vector<int> draws = Recurrence(123456, 2000);
    const CGRandomInt value(c.base, c.range, c.offset);
    bool low = false, high = false;
    for (int draw : draws) {
      const int v = value.GetValue();
      EXPECT_EQ(v, static_cast<int>(c.range * (draw * (32769.0 / 1073741824.0)) + (c.base + c.offset)));
      EXPECT_GE(v, c.low);
      EXPECT_LE(v, c.high);
      low |= v == c.low;
      high |= v == c.high;
    }
    // The low end of a rare case needs a draw of exactly 0, which 2000 draws need not contain; the
    // high end must turn up in each case.
    EXPECT_TRUE(low || c.lowIsRare);
    EXPECT_TRUE(high);
  }
}

TEST_F(RandomTest, FloatValuesFollowTheFormula) {
  SRand(123456);
  const std::vector<int> draws = Recurrence(123456, 100);
  const CGRandomFloat value(0.25f, -3.5f, 0.1f);
  // Offset and base are added and rounded as a float before the product is added in double. The
  // comparison is exact, so another rounding order could differ in the last bit.
  const float sum = 0.1f + 0.25f;
  for (int draw : draws) {
    const float expected = static_cast<float>(draw * (32769.0 / 1073741824.0) * -3.5 + sum);
    EXPECT_EQ(value.GetValue(), expected);
  }
}

TEST_F(RandomTest, FlagsTakeTheLowBit) {
  SRand(123456);
  const std::vector<int> draws = Recurrence(123456, 64);
  const CGRandomBool coin(0, 1, 0);
  // A draw of 41 gives 1 and a draw of 6334 gives 0; the draw is not scaled as it is for the
  // numeric types.
  for (int draw : draws) EXPECT_EQ(coin.GetValue(), draw & 1);
}

TEST_F(RandomTest, GetRandomFloat) {
  SRand(7);
  const int draw = Recurrence(7, 1)[0];
  // Here the third argument scales the draw and the first two are added: 1.0 + 2.5 = 3.5. The
  // order differs from the base, range, offset of the classes.
  EXPECT_EQ(GetRandomFloat(1.0f, 2.5f, 10.0f), static_cast<float>(draw * (32769.0 / 1073741824.0) * 10.0 + 3.5));
}

TEST(CGRandomValue, SetCopyAndReset) {
  CGRandomInt a(1, 2, 3);
  CGRandomInt b;
  EXPECT_EQ(b.GetBase(), 0);
  b = a;
  EXPECT_EQ(b.GetBase(), 1);
  EXPECT_EQ(b.GetRange(), 2);
  EXPECT_EQ(b.GetOffset(), 3);
  // Assigning through a reference to the base class must still carry all three numbers over.
  CGRandomValue<int>& base = b;
  base = CGRandomInt(4, 5, 6);
  EXPECT_EQ(b.GetOffset(), 6);
  EXPECT_EQ(b.Set(7, 8, 9), 1);
  EXPECT_EQ(b.GetRange(), 8);
  EXPECT_EQ(b.Initialize(), 1);
  // The bitwise OR is 0 only if base, range and offset are each 0.
  EXPECT_EQ(b.GetBase() | b.GetRange() | b.GetOffset(), 0);
  CGRandomFloat f(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(f.Release(), 1);
  EXPECT_EQ(f.GetRange(), 0.0f);
}

TEST(CGRandomValue, TextForms) {
  struct Case {
    // Each case sets one of the two pointers, and the null one tells the loop which type to call.
    const CGRandomValue<int>* intValue;
    const CGRandomValue<float>* floatValue;
    const char* text;
  };
  const CGRandomInt plainInt(5, 0, 9), rndInt(1, -2, 3);
  const CGRandomFloat plainFloat(1.5f, 0.0f, 0.0f), rndFloat(1.0f, 0.5f, -2.0f);
  const CGRandomBool yes(1, 0, 0), no(0, 0, 0), odd(2, 0, 0), coin(0, 1, 0);
  // Without a range only the base is printed, so the offset 9 of the first case does not show. For
  // flags only a base of 1 reads TRUE; 2 reads FALSE.
  const Case cases[] = {
      {&plainInt, nullptr, "5"},
      {&rndInt, nullptr, "rnd( 1 , -2 , 3 )"},
      {nullptr, &plainFloat, "1.500000"},
      {nullptr, &rndFloat, "rnd( 1.000000 , 0.500000 , -2.000000 )"},
      {&yes, nullptr, "TRUE"},
      {&no, nullptr, "FALSE"},
      {&odd, nullptr, "FALSE"},
      {&coin, nullptr, "rnd()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CGString text;
    EXPECT_EQ(c.intValue ? c.intValue->ToString(text) : c.floatValue->ToString(text), 1);
    EXPECT_STREQ(text.GetString(), c.text);
  }
}

struct Vec3 {
  float x, y, z;
};
struct Matrix {
  float _11, _12, _13, _14, _21, _22, _23, _24, _31, _32, _33, _34, _41, _42, _43, _44;
};

TEST(Numeric, TransformVec3UsesRowVectors) {
  // A quarter turn about z (x -> y) with a translation; w is ignored.
  const Matrix m = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 5};
  const Vec3 in = {1, 2, 3};
  Vec3 out = {};
  EXPECT_EQ(TransformVec3(&out, &in, &m), &out);
  // The vector multiplies the matrix from the left and the fourth row is added: x = 2 * -1 + 10 =
  // 8, y = 1 * 1 + 20 = 21, z = 3 * 1 + 30 = 33. Dividing by the 5 in the corner would change all
  // three.
  EXPECT_EQ(out.x, 8.0f);
  EXPECT_EQ(out.y, 21.0f);
  EXPECT_EQ(out.z, 33.0f);
  EXPECT_EQ(GetPI(), 3.141592653589793);
}

}  // namespace

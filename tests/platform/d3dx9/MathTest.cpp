/*
 * Checks the D3DX matrix and vector functions against results worked out by hand. Small helpers
 * return each kind of matrix by value, so that a case can be written as a product, and points go
 * through Apply to be compared within a fixed tolerance. The tests fix the conventions callers
 * depend on: row vectors, the order of products, the handedness of views and projections, and a
 * depth range from 0 to 1. No device is involved.
 */
#include "platform/D3DX9.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kHalfPi = 1.57079633f;
constexpr float kEps = 1e-5f;

void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

// The point is taken with w = 1 and the result divided by its own w, so projections come out
// already divided. The tests below rely on this.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, D3DXVECTOR3 v) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

D3DXMATRIX Scaling(float sx, float sy, float sz) {
  D3DXMATRIX m;
  // The D3DX function returns a pointer to the local it filled, so dereferencing it returns a copy
  // and no dangling pointer.
  return *D3DXMatrixScaling(&m, sx, sy, sz);
}
D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  return *D3DXMatrixTranslation(&m, x, y, z);
}
D3DXMATRIX RotX(float a) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationX(&m, a);
}
D3DXMATRIX RotY(float a) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationY(&m, a);
}
D3DXMATRIX RotZ(float a) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationZ(&m, a);
}

struct TransformCase {
  const char* name;
  D3DXMATRIX matrix;
  D3DXVECTOR3 in;
  D3DXVECTOR3 out;
};

// Row vectors: v * M, and A * B applies A first.
TEST(D3DXMath, TransformsRowVectorsWithWorkedResults) {
  // With _44 at one half, (1, 0, 0) becomes (1, 0, 0) with w = 0.5. The move then adds 10 * 0.5 =
  // 5, giving x = 6, and the division by w makes it 12, the last case below.
  D3DXMATRIX shrinkToHalf = Scaling(1, 1, 1);
  shrinkToHalf._44 = 0.5f;  // the uniform-scale trick: the object doubles about its origin
  // The order of a product shows in the two middle cases: scaling first gives 1 * 2 + 1 = 3,
  // moving first gives (1 + 1) * 2 = 4.
  const TransformCase cases[] = {
      {"translation", Translation(1, 2, 3), {1, 0, 0}, {2, 2, 3}},
      {"scaling", Scaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
      {"rotation x turns y into z", RotX(kHalfPi), {0, 1, 0}, {0, 0, 1}},
      {"rotation y turns z into x", RotY(kHalfPi), {0, 0, 1}, {1, 0, 0}},
      {"rotation z turns x into y", RotZ(kHalfPi), {1, 0, 0}, {0, 1, 0}},
      {"scale then move", Scaling(2, 2, 2) * Translation(1, 0, 0), {1, 0, 0}, {3, 0, 0}},
      {"move then scale", Translation(1, 0, 0) * Scaling(2, 2, 2), {1, 0, 0}, {4, 0, 0}},
      {"rotate then move", RotZ(kHalfPi) * Translation(10, 0, 0), {1, 0, 0}, {10, 1, 0}},
      {"w of one half doubles before the move", shrinkToHalf * Translation(10, 0, 0), {1, 0, 0}, {12, 0, 0}},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Apply(c.matrix, c.in), c.out);
  }
}

TEST(D3DXMath, MultiplyMayWriteOverAnOperand) {
  D3DXMATRIX a = RotZ(0.3f) * Translation(1, 2, 3);
  D3DXMATRIX b = Scaling(2, 5, 7) * RotX(1.1f);
  D3DXMATRIX expected = a * b;
  D3DXMATRIX left = a, right = b;
  // The output is the left operand here and the right one in the next call. An element written too
  // early would spoil later sums, which still read the old values.
  D3DXMatrixMultiply(&left, &left, &b);
  D3DXMatrixMultiply(&right, &a, &right);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(left.m[r][c], expected.m[r][c]);
      EXPECT_FLOAT_EQ(right.m[r][c], expected.m[r][c]);
    }
}

TEST(D3DXMath, YawPitchRollRollsThenPitchesThenYaws) {
  // The columns are yaw, pitch and roll. The third row pitches by a quarter turn, where yaw and
  // roll turn about the same axis.
  const float angles[][3] = {{0.4f, -0.7f, 1.9f}, {kHalfPi, 0, 0}, {0, kHalfPi, 0}, {-2.5f, 0.1f, -0.3f}};
  for (const auto& a : angles) {
    SCOPED_TRACE(testing::Message() << a[0] << " " << a[1] << " " << a[2]);
    D3DXMATRIX got;
    D3DXMatrixRotationYawPitchRoll(&got, a[0], a[1], a[2]);
    D3DXMATRIX want = RotZ(a[2]) * RotX(a[1]) * RotY(a[0]);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], kEps);
  }
}

TEST(D3DXMath, LookAtPutsTheTargetOnTheViewAxis) {
  // The eye looks straight down world -z from a distance of 5, so expected view coordinates can be
  // read off as plain differences from the eye.
  D3DXVECTOR3 eye(3, 4, 5), at(3, 4, 0), up(0, 1, 0);
  D3DXMATRIX rh, lh;
  D3DXMatrixLookAtRH(&rh, &eye, &at, &up);
  D3DXMatrixLookAtLH(&lh, &eye, &at, &up);
  ExpectNear(Apply(rh, eye), {0, 0, 0});
  ExpectNear(Apply(rh, at), {0, 0, -5});  // right-handed: in front is -z
  ExpectNear(Apply(lh, at), {0, 0, 5});
  ExpectNear(Apply(rh, D3DXVECTOR3(3, 5, 5)), {0, 1, 0});
  // Right-handed keeps world +x on the right when looking down -z; left-handed mirrors it.
  ExpectNear(Apply(rh, D3DXVECTOR3(4, 4, 0)), {1, 0, -5});
  ExpectNear(Apply(lh, D3DXVECTOR3(4, 4, 0)), {-1, 0, 5});
}

TEST(D3DXMath, PerspectiveMapsNearAndFarToZeroAndOne) {
  D3DXMATRIX rh, lh;
  D3DXMatrixPerspectiveFovRH(&rh, kHalfPi, 2.0f, 1.0f, 100.0f);
  D3DXMatrixPerspectiveFovLH(&lh, kHalfPi, 2.0f, 1.0f, 100.0f);
  ExpectNear(Apply(rh, D3DXVECTOR3(0, 0, -1)), {0, 0, 0});
  ExpectNear(Apply(rh, D3DXVECTOR3(0, 0, -100)), {0, 0, 1});
  ExpectNear(Apply(lh, D3DXVECTOR3(0, 0, 1)), {0, 0, 0});
  ExpectNear(Apply(lh, D3DXVECTOR3(0, 0, 100)), {0, 0, 1});
  // A 90 degree field of view: the top edge at distance d is d up; aspect 2 halves x.
  ExpectNear(Apply(rh, D3DXVECTOR3(4, 2, -2)), {1, 1, rh._43 / 2.0f - rh._33});
  // _34 puts the view depth into w, negated for the right-handed form. The point (4, 2, -2) above
  // thus has w = 2, and its x is 4 * 0.5 / 2 = 1.
  EXPECT_FLOAT_EQ(rh._34, -1.0f);
  EXPECT_FLOAT_EQ(lh._34, 1.0f);
  EXPECT_FLOAT_EQ(rh._44, 0.0f);
}

TEST(D3DXMath, Vec3TransformKeepsW) {
  D3DXMATRIX proj;
  D3DXMatrixPerspectiveFovRH(&proj, kHalfPi, 1.0f, 1.0f, 10.0f);
  D3DXVECTOR3 ones(1, 1, 1);
  D3DXVECTOR4 p;
  // Unlike Apply, this function does not divide: w arrives as 1 * _34 + _44 = -1 and x, y and z
  // keep their undivided sums.
  D3DXVec3Transform(&p, &ones, &proj);
  EXPECT_NEAR(p.x, proj._11, kEps);
  EXPECT_NEAR(p.y, proj._22, kEps);
  EXPECT_NEAR(p.z, proj._33 + proj._43, kEps);
  EXPECT_NEAR(p.w, -1.0f, kEps);
}

}  // namespace

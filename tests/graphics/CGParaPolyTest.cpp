/*
 * Checks the geometry of single triangles and of the object that collects them. A triangle gets
 * its three vertices first; its normal and bounding box are then computed on request, and the
 * point queries build on them. The object tests cover deep copies, scaling, transforms and refused
 * indexes, with the exact log lines where a refusal is logged.
 */
#include "graphics/CGParaPoly.h"

#include <gtest/gtest.h>

#include <string>

#include "GraphicsTestSupport.h"
#include "graphics/CGParaObj.h"

namespace {

// The normal and box are not updated by SetVertex here but made by separate calls, so they come
// after the last vertex is set.
CGParaPoly Triangle(const float (&v)[3][3]) {
  CGParaPoly poly;
  for (int i = 0; i < 3; ++i) poly.SetVertex(i, v[i][0], v[i][1], v[i][2]);
  poly.MakeNormal();
  poly.MakeBoundingBox();
  return poly;
}

// Clockwise seen from +z: faces up.
constexpr float kFlat[3][3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
// The plane z = y.
constexpr float kSlope[3][3] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}};
// Counter-clockwise from +z: faces down.
constexpr float kDown[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
// In the plane y = 0.
constexpr float kVertical[3][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};

// The expected normals equal (v2 - v0) x (v1 - v0), not scaled to unit length. For the slope that
// is (1, 0, 0) x (0, 1, 1) = (0, -1, 1).
TEST(CGParaPolyTest, NormalAndBox) {
  struct Case {
    const char* name;
    const float (*v)[3];
    float normal[3];
  } cases[] = {
      {"flat", kFlat, {0, 0, 1}},
      {"slope", kSlope, {0, -1, 1}},
      {"down", kDown, {0, 0, -1}},
      {"vertical", kVertical, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table keeps a pointer to the first row, while Triangle takes a reference to the whole
    // array, so the cast restores the full type.
    CGParaPoly poly = Triangle(*reinterpret_cast<const float(*)[3][3]>(c.v));
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(poly.GetNormal()[axis], c.normal[axis]) << axis;
  }
  // The extremes are spread over the vertices: the lowest y comes from the first, the lowest x
  // from the second and the lowest z from the third.
  CGParaPoly box = Triangle({{3, -1, 2}, {-2, 4, 7}, {5, 0, -6}});
  EXPECT_EQ(box.GetMinX(), -2);
  EXPECT_EQ(box.GetMaxX(), 5);
  EXPECT_EQ(box.GetMinY(), -1);
  EXPECT_EQ(box.GetMaxY(), 4);
  EXPECT_EQ(box.GetMinZ(), -6);
  EXPECT_EQ(box.GetMaxZ(), 7);
}

TEST(CGParaPolyTest, PointQueries) {
  struct Case {
    const char* name;
    const float (*v)[3][3];
    float x, y, z;
    // The dot product of the normal and the point's offset from the plane. Over the slope, (0, -1,
    // 1) with (0.2, 0.5, 1) gives -0.5 + 1 = 0.5, which is not a true distance as the normal is
    // longer than 1.
    float side;
    // A side value of 0 counts as upper, and a point on a vertex counts as inside. The height is
    // that of the whole plane, so it exists beyond the edges too, but not for a vertical triangle.
    int upper, inside, hasHeight;
    float height;
  } cases[] = {
      {"above the flat triangle", &kFlat, 0.2f, 0.2f, 5, 5, 1, 1, 1, 0},
      {"below it", &kFlat, 0.2f, 0.2f, -1, -1, 0, 1, 1, 0},
      {"on its surface", &kFlat, 0.2f, 0.2f, 0, 0, 1, 1, 1, 0},
      {"its own vertex", &kFlat, 1, 0, 0, 0, 1, 1, 1, 0},
      {"beyond its long edge", &kFlat, 0.8f, 0.8f, 1, 1, 1, 0, 1, 0},
      {"left of it", &kFlat, -0.1f, 0.5f, 1, 1, 1, 0, 1, 0},
      {"over the slope", &kSlope, 0.2f, 0.5f, 1, 0.5f, 1, 1, 1, 0.5f},
      {"vertical", &kVertical, 0.2f, 0, 0.5f, 0, 1, 1, 0, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGParaPoly poly = Triangle(*c.v);
    EXPECT_FLOAT_EQ(poly.GetSideValue(c.x, c.y, c.z), c.side);
    EXPECT_EQ(poly.IsOnUpperSide(c.x, c.y, c.z), c.upper);
    EXPECT_EQ(poly.IsInsideXY(c.x, c.y), c.inside);
    // Stays -99 when GetHeight returns 0, which shows that a refused query leaves the caller's
    // value alone.
    float height = -99;
    EXPECT_EQ(poly.GetHeight(&height, c.x, c.y), c.hasHeight);
    EXPECT_FLOAT_EQ(height, c.height);
  }
}

class CGParaPolyRefusalTest : public CErrorLogTest {};

TEST_F(CGParaPolyRefusalTest, VerticesOutsideTheTriangleAreRefused) {
  CGParaPoly poly = Triangle(kFlat);
  EXPECT_EQ(poly.GetVertex(3), nullptr);
  EXPECT_EQ(poly.GetVertex(-1), nullptr);
  EXPECT_EQ(poly.SetVertex(3, 7, 7, 7), 0);
  EXPECT_EQ(poly.SetVertex(-1, 7, 7, 7), 0);
  // Nothing written: the triangle and what follows its vertices are as they were.
  for (int i = 0; i < 3; ++i)
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(poly.GetVertex(i)[axis], kFlat[i][axis]);
  EXPECT_EQ(poly.GetAttributeFlag(), 0);
  EXPECT_EQ(poly.GetMinX(), 0.0f);
  // Four calls were refused but only two lines appear: SetVertex logs a bad index, GetVertex just
  // returns null.
  EXPECT_EQ(ErrorLog(),
            "[error] CGParaPoly::SetVertex : 不正番号 3 が指定されました。\n"
            "[error] CGParaPoly::SetVertex : 不正番号 -1 が指定されました。\n");
}

class CGParaObjTest : public CErrorLogTest {};

// The coordinates run from 1 to 9 in the first triangle and from 11 to 19 in the second. Only the
// first has its attribute flag set, so mixing them up would show.
CGParaObj TwoTriangles() {
  CGParaObj obj;
  for (float base : {0.0f, 10.0f}) {
    CGParaPoly* poly = new CGParaPoly();
    poly->SetVertex(0, base + 1, base + 2, base + 3);
    poly->SetVertex(1, base + 4, base + 5, base + 6);
    poly->SetVertex(2, base + 7, base + 8, base + 9);
    poly->SetAttributeFlag(base == 0.0f ? 1 : 0);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_GE(obj.PushParaPoly(poly), 0);
  }
  return obj;
}

TEST_F(CGParaObjTest, CopiesAreDeep) {
  CGParaObj original = TwoTriangles();
  CGParaObj copy(original);
  CGParaObj assigned;
  assigned = original;
  for (CGParaObj* other : {&copy, &assigned}) {
    ASSERT_EQ(other->GetParaPolyCount(), 2);
    EXPECT_NE(other->GetParaPoly(0), original.GetParaPoly(0));
    EXPECT_EQ(other->GetParaPoly(1)->GetVertex(2)[1], 18.0f);
    EXPECT_EQ(other->GetParaPoly(0)->GetAttributeFlag(), 1);
    // Scales each copy in turn: 18 becomes 36 in the copy, while the original must still read 18.
    other->Scaling(2);
  }
  EXPECT_EQ(original.GetParaPoly(1)->GetVertex(2)[1], 18.0f);
  EXPECT_EQ(copy.GetParaPoly(1)->GetVertex(2)[1], 36.0f);
  // Copying onto itself must keep what it has.
  CGParaObj& self = original;
  // An assignment that cleared its target before reading the source would leave no triangles here.
  original = self;
  EXPECT_EQ(original.GetParaPolyCount(), 2);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGParaObjTest, IndexesOutsideTheTrianglesAreLogged) {
  CGParaObj obj = TwoTriangles();
  EXPECT_EQ(obj.GetParaPoly(-1), nullptr);
  // With two triangles, 2 is the first index past the end; it is logged in other words than a
  // negative one.
  EXPECT_EQ(obj.GetParaPoly(2), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGParaPoly::GetParaPoly : 負のインデックス[-1]が指定されました。\n"
            "[error] CGParaPoly::GetParaPoly : 不正なインデックス[2]が指定されました。\n");
}

// The upper 3 x 3 block enters transposed: a row-vector product would give another result.
TEST_F(CGParaObjTest, TransformUsesTheTransposeAndTheTranslationRow) {
  CGParaObj obj = TwoTriangles();
  const D3DXMATRIX m(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1);
  ASSERT_EQ(obj.Transform(m), 1);
  const float* v = obj.GetParaPoly(0)->GetVertex(0);  // was (1, 2, 3)
  // Each result is a row of the upper block times the vertex, plus the translation: 1*1 + 2*2 +
  // 3*3 + 10 = 24. A row-vector product would use the column 1, 4, 7 and give 40.
  EXPECT_EQ(v[0], 1 + 4 + 9 + 10.0f);
  EXPECT_EQ(v[1], 4 + 10 + 18 + 11.0f);
  EXPECT_EQ(v[2], 7 + 16 + 27 + 12.0f);
}

}  // namespace

#include "graphics/CGParaWorld.h"

#include <gtest/gtest.h>

#include <string>

#include "GraphicsTestSupport.h"

namespace {

// A triangle over the box x0..x1, y0..y1, clockwise from +z (facing up) at height z; with
// down set it runs the other way.
CGParaPoly Flat(float x0, float y0, float x1, float y1, float z, bool down = false) {
  CGParaPoly poly;
  poly.SetVertex(0, x0, y0, z);
  poly.SetVertex(down ? 2 : 1, x0, y1, z);
  poly.SetVertex(down ? 1 : 2, x1, y0, z);
  return poly;
}

class CGParaWorldTest : public CSceneryTest {
 protected:
  // Builds normals, boxes and the grid.
  void Build(int columns, int rows) {
    ASSERT_EQ(m_world.MakeNormals(), 1);
    ASSERT_EQ(m_world.MakePolyBoundingBox(), 1);
    ASSERT_EQ(m_world.MakeBGMesh(columns, rows), 1);
  }
  static bool Holds(const CGParaWorld::Cell* cell, const CGParaPoly* poly) {
    for (int i = 0; cell != nullptr && i < cell->GetCount(); ++i)
      if (cell->GetAt(i) == poly) return true;
    return false;
  }

  CGParaWorld m_world;
};

TEST_F(CGParaWorldTest, PointsFallIntoTheirCells) {
  // The first triangle sets the bounds x 0..100, y 0..50; the markers sit in single cells.
  m_world.AddParaPoly(Flat(0, 0, 100, 50, 0));
  m_world.AddParaPoly(Flat(31, 11, 33, 13, 0));  // row 1, column 3
  m_world.AddParaPoly(Flat(1, 45, 2, 48, 0));    // row 4, column 0
  m_world.AddParaPoly(Flat(95, 41, 99, 49, 0));  // row 4, column 9
  m_world.AddParaPoly(Flat(15, 5, 25, 5, 0));    // row 0, columns 1 and 2
  Build(10, 5);
  EXPECT_EQ(m_world.GetCellWidth(), 10.0f);
  EXPECT_EQ(m_world.GetCellHeight(), 10.0f);
  struct Case {
    float x, y;
    int row;
    int marker;  // -1: none
  } cases[] = {
      {35, 12, 1, 1}, {-5, 70, 4, 2}, {100, 50, 4, 3}, {15, 5, 0, 4},
      {29.9f, 5, 0, 4}, {30, 5, 0, -1}, {5, 5, 0, -1}, {35, 22, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(m_world.GetRowOfY(c.y), c.row);
    const CGParaWorld::Cell* cell = m_world.GetBGMeshCell(c.x, c.y);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Holds(cell, m_world.GetParaPoly(0)));
    for (int marker = 1; marker <= 4; ++marker) EXPECT_EQ(Holds(cell, m_world.GetParaPoly(marker)), marker == c.marker);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGParaWorldTest, GroundIsTheHighestUpwardTriangleAtOrBelowThePoint) {
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 0));          // 0: ground
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 10));         // 1: a floor above it
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 15, true));   // 2: facing down
  CGParaPoly wall;                                      // 3: vertical, in the plane x = 2
  wall.SetVertex(0, 2, 0, 0);
  wall.SetVertex(1, 2, 10, 0);
  wall.SetVertex(2, 2, 0, 30);
  m_world.AddParaPoly(wall);
  Build(2, 2);
  struct Case {
    float x, y, z;
    int found;  // -1: none
  } cases[] = {
      {1, 1, 20, 1}, {1, 1, 10, 1}, {1, 1, 9.99f, 0}, {1, 1, 5, 0}, {1, 1, 0, 0},
      {1, 1, -1, -1}, {2, 1, 25, 1}, {9, 9, 20, -1},  // beyond the triangles' long edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
    EXPECT_EQ(m_world.FindGroundPoly(c.x, c.y, c.z), c.found < 0 ? nullptr : m_world.GetParaPoly(c.found));
  }
}

TEST_F(CGParaWorldTest, EqualHeightsKeepTheLaterTriangle) {
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 3));
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 3));
  Build(1, 1);
  EXPECT_EQ(m_world.FindGroundPoly(1, 1, 5), m_world.GetParaPoly(1));
}

TEST_F(CGParaWorldTest, AWorldWithoutWidthPutsEveryXInColumnZero) {
  CGParaPoly wall;
  wall.SetVertex(0, 5, 0, 0);
  wall.SetVertex(1, 5, 20, 0);
  wall.SetVertex(2, 5, 0, 9);
  m_world.AddParaPoly(wall);
  Build(3, 2);
  EXPECT_EQ(m_world.GetCellWidth(), 0.0f);
  EXPECT_EQ(m_world.GetBGMeshCell(-1000, 15), m_world.GetBGMeshCell(1000, 15));
  EXPECT_TRUE(Holds(m_world.GetBGMeshCell(1000, 15), m_world.GetParaPoly(0)));
}

TEST_F(CGParaWorldTest, EmptyWorldsAndMissingGrids) {
  EXPECT_EQ(m_world.MakePolyBoundingBox(), 1);
  EXPECT_EQ(m_world.GetMinX(), 0.0f);
  EXPECT_EQ(m_world.GetMinY(), 0.0f);
  // Before a grid, queries find nothing rather than reading outside it.
  m_world.AddParaPoly(Flat(0, 0, 10, 10, 0));
  EXPECT_EQ(m_world.GetBGMeshCell(1, 1), nullptr);
  EXPECT_EQ(m_world.FindGroundPoly(1, 1, 1), nullptr);
  EXPECT_EQ(m_world.GetRowOfY(1), -1);
  EXPECT_EQ(m_world.GetCellWidth(), 0.0f);
  EXPECT_EQ(m_world.MakeBGMesh(0, 4), 0);
  EXPECT_EQ(m_world.MakeBGMesh(4, -1), 0);
  EXPECT_EQ(m_world.GetBGMeshCell(1, 1), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGParaWorld::MakeBGMesh : 列数[0]と行数[4]には１以上を指定してください。\n"
            "[error] CGParaWorld::MakeBGMesh : 列数[4]と行数[-1]には１以上を指定してください。\n");
  // A reset world keeps its name empty, drops the triangles and the grid.
  Build(2, 2);
  m_world.SetName("Field");
  ASSERT_EQ(m_world.Initialize(), 1);
  EXPECT_STREQ(m_world.GetName().GetString(), "");
  EXPECT_EQ(m_world.GetParaPolyCount(), 0);
  EXPECT_EQ(m_world.GetBGMeshCell(1, 1), nullptr);
}

}  // namespace

#pragma once
// The solid scenery of a screen: triangles with their boxes and normals, the bounds of them all and
// a grid of cells over x and y (rows along y, columns along x), each cell listing the triangles
// whose box overlaps it, so that a ground query looks at one cell instead of every triangle.
// The graphics object registers a world and sets its name; removal finds the name-table entry by it.
// The grid describes the triangles it was built from; later additions do not update it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "graphics/CGParaPoly.h"

class CGParaWorld : public CGObject {
 public:
  // Pointers to triangles of the world, which the cell does not own.
  using Cell = DArray<CGParaPoly*>;

  CGParaWorld();
  ~CGParaWorld() override;
  CGParaWorld(const CGParaWorld&) = delete;
  CGParaWorld& operator=(const CGParaWorld&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  int Initialize();
  int AddParaPoly(const CGParaPoly& poly);
  int GetParaPolyCount() const { return m_aParaPoly.GetCount(); }
  CGParaPoly* GetParaPoly(int i) const;

  int MakeNormals();
  int MakePolyBoundingBox();
  // At least one column and one row.
  int MakeBGMesh(int nColumns, int nRows);

  float GetMinX() const { return m_afMin[0]; }
  float GetMinY() const { return m_afMin[1]; }
  // 0 without a grid.
  float GetCellWidth() const;
  float GetCellHeight() const;
  // -1 without a grid.
  int GetRowOfY(float y) const;
  // Null without a grid.
  const Cell* GetBGMeshCell(float x, float y) const;
  // The highest upward-facing triangle at or below the point, or null.
  CGParaPoly* FindGroundPoly(float x, float y, float z) const;

 private:
  using Row = DPtrArray<Cell>;

  int GetColumnCount() const;
  int GetRowCount() const { return m_aRow.GetCount(); }
  int GetColumnOfX(float x) const;

  CGString m_strName;
  DPtrArray<CGParaPoly> m_aParaPoly;
  float m_afMin[3];
  float m_afMax[3];
  DPtrArray<Row> m_aRow;
};

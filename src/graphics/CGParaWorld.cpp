/*
 * Collects triangles, derives their normals, boxes and common bounds, and sorts them into a grid
 * that answers which ground lies under a point. The order of calls matters: AddParaPoly for the
 * triangles, then MakeNormals and MakePolyBoundingBox, then MakeBGMesh, which reads boxes and
 * bounds, and only then FindGroundPoly. Cell sizes are not stored but computed from the bounds and
 * the grid's counts, so changing the bounds without rebuilding the grid makes lookups miss the
 * right cell.
 */
#include "graphics/CGParaWorld.h"

#include <new>

#include "foundation/CGLogFile.h"

namespace {

// The cell index of a coordinate, clamped to 0 .. count - 1; a cell size of 0 gives 0.
int IndexOf(float value, float minimum, float size, int count) {
  // With minimum 0, size 10 and count 4, the value 25 gives 2.5 and so cell 2, while 40, the upper
  // bound itself, gives 4.0 and is pulled back to cell 3. A count below 1 has no valid cell and
  // gives -1.
  if (count < 1) return -1;
  if (size == 0.0f) return 0;
  const float index = (value - minimum) / size;
  // Compared as floats first: a value far outside (or NaN) has no int conversion.
  if (!(index >= 1.0f)) return 0;
  if (index >= static_cast<float>(count)) return count - 1;
  const int truncated = static_cast<int>(index);
  // For very large counts the float form of count can round up, so the truncated index is checked
  // once more as an integer.
  return truncated < count ? truncated : count - 1;
}

}  // namespace

CGParaWorld::CGParaWorld() : m_aParaPoly(10), m_afMin(), m_afMax(), m_aRow(10) {
  if (Initialize() == 0) WriteErrorLog("CGParaWorld::CGParaWorld : オブジェクトに初期値を設定できませんでした。\n");
}

CGParaWorld::~CGParaWorld() {
  if (Initialize() == 0) WriteErrorLog("CGParaWorld::~CGParaWorld : オブジェクトの内容を破棄できませんでした。\n");
}

int CGParaWorld::Initialize() {
  m_strName.SetString("");
  // Cells point at the triangles: the grid goes first.
  m_aRow.Clear();
  m_aParaPoly.Clear();
  m_aParaPoly.SetGrowth(5000);
  for (int axis = 0; axis < 3; ++axis) {
    m_afMin[axis] = 0.0f;
    m_afMax[axis] = 0.0f;
  }
  return 1;
}

int CGParaWorld::AddParaPoly(const CGParaPoly& poly) {
  if (m_aParaPoly.Add(poly) < 0) {
    WriteErrorLog("CGParaWorld::AddParaPoly : ParaPoly を追加できませんでした。\n");
    return 0;
  }
  return 1;
}

CGParaPoly* CGParaWorld::GetParaPoly(int i) const {
  return i >= 0 && i < m_aParaPoly.GetCount() ? m_aParaPoly.GetAt(i) : nullptr;
}

int CGParaWorld::MakeNormals() {
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) m_aParaPoly.GetAt(i)->MakeNormal();
  return 1;
}

int CGParaWorld::MakePolyBoundingBox() {
  // Without triangles the bounds stay as they are, which is 0 on all axes after Initialize.
  if (m_aParaPoly.GetCount() == 0) return 1;
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) {
    if (m_aParaPoly.GetAt(i)->MakeBoundingBox() == 0) {
      WriteErrorLog("CGParaWorld::MakePolyBoundingBox : ParaPolyにバウンディングボックスを設定できませんでした。\n");
      return 0;
    }
  }
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) {
    const CGParaPoly* poly = m_aParaPoly.GetAt(i);
    const float minimum[3] = {poly->GetMinX(), poly->GetMinY(), poly->GetMinZ()};
    const float maximum[3] = {poly->GetMaxX(), poly->GetMaxY(), poly->GetMaxZ()};
    for (int axis = 0; axis < 3; ++axis) {
      // The first triangle sets the bounds outright; otherwise the starting zeros would stretch
      // them to the origin.
      if (i == 0 || minimum[axis] < m_afMin[axis]) m_afMin[axis] = minimum[axis];
      if (i == 0 || maximum[axis] > m_afMax[axis]) m_afMax[axis] = maximum[axis];
    }
  }
  return 1;
}

int CGParaWorld::MakeBGMesh(int nColumns, int nRows) {
  // The old grid goes before the arguments are checked, so each failure leaves no grid at all, and
  // queries then return null instead of reading a half-filled one.
  m_aRow.Clear();
  if (nColumns < 1 || nRows < 1) {
    WriteErrorLog("CGParaWorld::MakeBGMesh : 列数[%d]と行数[%d]には１以上を指定してください。\n", nColumns, nRows);
    return 0;
  }
  for (int y = 0; y < nRows; ++y) {
    Row* row = new (std::nothrow) Row(10);
    const int index = row != nullptr ? m_aRow.AddOwned(row) : -1;
    if (index < 0) delete row;
    if (index != y) {
      WriteErrorLog("CGParaWorld::MakeBGMesh : ロジックエラー lIndexとlYが異なります\n");
      m_aRow.Clear();
      return 0;
    }
    for (int x = 0; x < nColumns; ++x) {
      Cell* cell = new (std::nothrow) Cell(10);
      const int cellIndex = cell != nullptr ? row->AddOwned(cell) : -1;
      if (cellIndex < 0) delete cell;
      if (cellIndex != x) {
        WriteErrorLog("CGParaWorld::MakeBGMesh : ロジックエラー lIndexとlXが異なります\n");
        m_aRow.Clear();
        return 0;
      }
    }
  }
  // Both sizes divide by the counts of the grid itself, so they can only be taken once all rows
  // and cells exist.
  const float width = GetCellWidth();
  const float height = GetCellHeight();
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) {
    CGParaPoly* poly = m_aParaPoly.GetAt(i);
    // A triangle is entered in each cell its box touches. With bounds 0 to 100 and 4 columns the
    // width is 25, so a box from x = 20 to 60 goes into columns 0 to 2.
    const int x0 = IndexOf(poly->GetMinX(), m_afMin[0], width, nColumns);
    const int x1 = IndexOf(poly->GetMaxX(), m_afMin[0], width, nColumns);
    const int y0 = IndexOf(poly->GetMinY(), m_afMin[1], height, nRows);
    const int y1 = IndexOf(poly->GetMaxY(), m_afMin[1], height, nRows);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (m_aRow.GetAt(y)->GetAt(x)->Add(poly) < 0) {
          WriteErrorLog("CGParaWorld::MakeBGMesh : セルにポリゴンを登録できませんでした。\n");
          m_aRow.Clear();
          return 0;
        }
      }
    }
  }
  return 1;
}

// The first row speaks for all of them, since MakeBGMesh gives every row the same number of cells.
int CGParaWorld::GetColumnCount() const { return GetRowCount() > 0 ? m_aRow.GetAt(0)->GetCount() : 0; }

float CGParaWorld::GetCellWidth() const {
  const int columns = GetColumnCount();
  return columns > 0 ? (m_afMax[0] - m_afMin[0]) / static_cast<float>(columns) : 0.0f;
}

float CGParaWorld::GetCellHeight() const {
  const int rows = GetRowCount();
  return rows > 0 ? (m_afMax[1] - m_afMin[1]) / static_cast<float>(rows) : 0.0f;
}

int CGParaWorld::GetRowOfY(float y) const { return IndexOf(y, m_afMin[1], GetCellHeight(), GetRowCount()); }

int CGParaWorld::GetColumnOfX(float x) const { return IndexOf(x, m_afMin[0], GetCellWidth(), GetColumnCount()); }

// Points outside the bounds get the nearest border cell, not null, so callers must still test the
// triangles against the point.
const CGParaWorld::Cell* CGParaWorld::GetBGMeshCell(float x, float y) const {
  const int row = GetRowOfY(y);
  const int column = GetColumnOfX(x);
  if (row < 0 || column < 0) return nullptr;
  return m_aRow.GetAt(row)->GetAt(column);
}

CGParaPoly* CGParaWorld::FindGroundPoly(float x, float y, float z) const {
  const Cell* cell = GetBGMeshCell(x, y);
  if (cell == nullptr) return nullptr;
  CGParaPoly* found = nullptr;
  float foundHeight = 0.0f;
  for (int i = 0; i < cell->GetCount(); ++i) {
    CGParaPoly* poly = cell->GetAt(i);
    // The tests are written as negated comparisons so that a NaN coordinate fails them and the
    // triangle is skipped.
    if (!(poly->GetMinZ() <= z)) continue;
    if (!(poly->GetMinX() <= x && x <= poly->GetMaxX())) continue;
    if (!(poly->GetMinY() <= y && y <= poly->GetMaxY())) continue;
    // Vertical triangles, with a normal z of 0, pass here and are dropped by GetHeight below, as
    // are those whose normal was never made.
    if (!(poly->GetNormal()[2] >= 0.0f)) continue;
    // The side test drops surfaces above the point: at z = 5, level triangles at heights 2, 4 and
    // 7 leave 2 and 4, and 4 wins.
    if (poly->IsOnUpperSide(x, y, z) == 0 || poly->IsInsideXY(x, y) == 0) continue;
    float height;
    if (poly->GetHeight(&height, x, y) == 0) continue;
    // An equal height later in the cell replaces the kept one.
    if (found == nullptr || height >= foundHeight) {
      found = poly;
      foundHeight = height;
    }
  }
  return found;
}

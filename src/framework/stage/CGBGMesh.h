#pragma once
// A uniform x-y grid of component cells over the play area, refilled every frame, through which
// hit checks find their candidates. A process-wide registry holds the grid of each move
// category; the current stage registers its enemy and enemy-shot grids there.

#include <vector>

#include "foundation/CGObject.h"
#include "foundation/DArray.h"

class CGComponent;
class CGCoordinate;
class CGHitAreaModel;

class CGBGMesh : public CGObject {
 public:
  enum { REGISTRY_SIZE = 16, CELL_ROOM = 30 };

  CGBGMesh();
  CGBGMesh(const CGBGMesh&) = delete;
  CGBGMesh& operator=(const CGBGMesh&) = delete;
  ~CGBGMesh() override;

  // A width, height, column or row count below 1 (or not a number) is refused with its line.
  int Initialize(float fMinX, float fMinY, float fMaxX, float fMaxY, int nColumns, int nRows);
  int Release();
  int Clear();
  // Indexes are taken from clamped floating-point values, so any coordinate gives a defined
  // range; a range wholly outside the grid covers no cell (column0 > column1 or row0 > row1).
  int GetCellRange(float fX0, float fY0, float fX1, float fY1, int* pnColumn0, int* pnRow0, int* pnColumn1,
                   int* pnRow1) const;
  int GetModelCellRange(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, int* pnColumn0, int* pnRow0,
                        int* pnColumn1, int* pnRow1) const;
  // Null outside the grid.
  std::vector<CGComponent*>* GetCell(int nColumn, int nRow);
  // Enters the component, and its slaves first, into the grid registered for its category.
  static int AddComponent(CGComponent* pComponent);
  int GetComponentList(int nColumn0, int nColumn1, int nRow0, int nRow1, int bClearMarks,
                       DArray<CGComponent*>* pList);

  int GetColumnCount() const { return m_nColumns; }
  int GetRowCount() const { return m_nRows; }
  float GetCellWidth() const { return m_fCellWidth; }
  float GetCellHeight() const { return m_fCellHeight; }

  // The registry; entries outside 0-15 are null and cannot be set.
  static CGBGMesh* GetRegistered(int nCategory);
  static int Register(int nCategory, CGBGMesh* pGrid);
  // Clears every entry that refers to pGrid.
  static void Unregister(const CGBGMesh* pGrid);

 private:
  int Enter(CGComponent* pComponent);

  std::vector<std::vector<CGComponent*>> m_Cells;  // row by row
  float m_fMinX;
  float m_fMinY;
  float m_fMaxX;
  float m_fMaxY;
  float m_fWidth;
  float m_fHeight;
  float m_fCellWidth;
  float m_fCellHeight;
  int m_nColumns;
  int m_nRows;
};

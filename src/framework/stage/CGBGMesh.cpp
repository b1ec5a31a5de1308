/*
 * Sorts components into the cells their hit boxes touch, so that a hit check needs to look at only
 * a few cells. A frame's use runs from Clear through AddComponent, which finds the right grid in
 * the static registry, to GetComponentList over a cell range. Cells and registry hold plain
 * pointers and own nothing, so the cells must be cleared before a component in them is deleted and
 * used again.
 */
#include "framework/stage/CGBGMesh.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComponent.h"
#include "framework/core/CGCoordinate.h"
#include "framework/core/CGHitAreaModel.h"

namespace {

// Static storage starts as all null, so a category counts as having no grid until one is
// registered.
CGBGMesh* s_apRegistry[CGBGMesh::REGISTRY_SIZE] = {};

// The cell index of an offset in cells, truncated toward zero after the offset is clamped to
// [-1, nCount]: a NaN becomes -1, and nothing beyond the int range reaches the conversion.
int CellIndex(float fCells, int nCount) {
  // Written as a negated comparison because every comparison with NaN is false; a plain less-than
  // would let NaN through to the conversion.
  if (!(fCells >= -1.0f)) fCells = -1.0f;
  if (fCells > static_cast<float>(nCount)) fCells = static_cast<float>(nCount);
  return static_cast<int>(fCells);
}

}  // namespace

CGBGMesh::CGBGMesh() { Release(); }

CGBGMesh::~CGBGMesh() {
  // Done first so that no registry entry is left pointing at a destroyed grid.
  Unregister(this);
  Release();
}

// The old grid is dropped before the arguments are checked, so a refused call leaves an empty grid
// that covers no cells.
int CGBGMesh::Initialize(float fMinX, float fMinY, float fMaxX, float fMaxY, int nColumns, int nRows) {
  Release();
  const float fWidth = fMaxX - fMinX;
  const float fHeight = fMaxY - fMinY;
  // The negated test also refuses a NaN width, which a test for zero or less would accept.
  if (!(fWidth > 0.0f) || nColumns < 1) {
    WriteErrorLog("CGBGMesh::Initialize : Ｘ方向サイズ指定に誤りがあります。\n");
    return 0;
  }
  if (!(fHeight > 0.0f) || nRows < 1) {
    WriteErrorLog("CGBGMesh::Initialize : Ｙ方向サイズ指定に誤りがあります。\n");
    return 0;
  }
  m_fMinX = fMinX;
  m_fMinY = fMinY;
  m_fMaxX = fMaxX;
  m_fMaxY = fMaxY;
  m_fWidth = fWidth;
  m_fHeight = fHeight;
  m_nColumns = nColumns;
  m_nRows = nRows;
  // A width of 640 in 20 columns gives cells 32 wide. The checks above keep the divisor from being
  // zero.
  m_fCellWidth = fWidth / static_cast<float>(nColumns);
  m_fCellHeight = fHeight / static_cast<float>(nRows);
  m_Cells.resize(static_cast<size_t>(nColumns) * static_cast<size_t>(nRows));
  // Room for CELL_ROOM entries avoids early reallocations; it is not a limit, as a cell grows when
  // more are entered.
  for (std::vector<CGComponent*>& cell : m_Cells) cell.reserve(CELL_ROOM);
  return 1;
}

int CGBGMesh::Release() {
  m_Cells.clear();
  m_Cells.shrink_to_fit();
  m_fMinX = m_fMinY = m_fMaxX = m_fMaxY = 0.0f;
  m_fWidth = m_fHeight = 0.0f;
  m_fCellWidth = m_fCellHeight = 0.0f;
  m_nColumns = m_nRows = 0;
  return 1;
}

// Only the entries go; the cells keep their memory, so refilling them each frame rarely allocates.
int CGBGMesh::Clear() {
  for (std::vector<CGComponent*>& cell : m_Cells) cell.clear();
  return 1;
}

int CGBGMesh::GetCellRange(float fX0, float fY0, float fX1, float fY1, int* pnColumn0, int* pnRow0, int* pnColumn1,
                           int* pnRow1) const {
  if (m_nColumns < 1 || m_nRows < 1) {
    // A grid without cells covers nothing.
    *pnColumn0 = *pnRow0 = 0;
    *pnColumn1 = *pnRow1 = -1;
    return 1;
  }
  // With 20 columns of width 32 from x 0, a box from 40 to 100 gives 1.25 and 3.125, so columns 1
  // to 3. A box from 700 to 720 is clamped to 20 at both ends, and the limit below lowers only the
  // end to 19, which leaves an empty range.
  int nColumn0 = CellIndex((fX0 - m_fMinX) / m_fCellWidth, m_nColumns);
  int nRow0 = CellIndex((fY0 - m_fMinY) / m_fCellHeight, m_nRows);
  int nColumn1 = CellIndex((fX1 - m_fMinX) / m_fCellWidth, m_nColumns);
  int nRow1 = CellIndex((fY1 - m_fMinY) / m_fCellHeight, m_nRows);
  if (nColumn0 < 0) nColumn0 = 0;
  if (nRow0 < 0) nRow0 = 0;
  if (nColumn1 > m_nColumns - 1) nColumn1 = m_nColumns - 1;
  if (nRow1 > m_nRows - 1) nRow1 = m_nRows - 1;
  *pnColumn0 = nColumn0;
  *pnRow0 = nRow0;
  *pnColumn1 = nColumn1;
  *pnRow1 = nRow1;
  return 1;
}

int CGBGMesh::GetModelCellRange(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, int* pnColumn0,
                                int* pnRow0, int* pnColumn1, int* pnRow1) const {
  if (!pModel || !pCoord) return 0;
  // Entries 0 and 1 are the box's minimum x and y and entries 3 and 4 its maximum, relative to the
  // coordinate. Entries 2 and 5 are not needed in a flat grid.
  const float* pfBox = pModel->GetParams();
  const float fX = pCoord->GetGlobalPos(0);
  const float fY = pCoord->GetGlobalPos(1);
  return GetCellRange(pfBox[0] + fX, pfBox[1] + fY, pfBox[3] + fX, pfBox[4] + fY, pnColumn0, pnRow0, pnColumn1,
                      pnRow1);
}

std::vector<CGComponent*>* CGBGMesh::GetCell(int nColumn, int nRow) {
  if (nColumn < 0 || nColumn >= m_nColumns || nRow < 0 || nRow >= m_nRows) return nullptr;
  // Cells lie row after row: column 3 of row 2 in a 20-column grid is index 43.
  return &m_Cells[static_cast<size_t>(nRow) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(nColumn)];
}

int CGBGMesh::AddComponent(CGComponent* pComponent) {
  // A component that does not exist is passed over together with its slaves, and this counts as
  // success.
  if (!pComponent || pComponent->IsExist() == 0) return 1;
  DArray<CGComponent*>* pSlaves = pComponent->GetSlaves();
  for (int i = 0; i < pSlaves->GetCount(); i++) {
    CGComponent* pSlave = pSlaves->GetAt(i);
    if (pSlave && !AddComponent(pSlave)) {
      WriteErrorLog("CGBGMesh::AddComponent : スレイブコンポーネントの登録に失敗しました。\n");
      return 0;
    }
  }
  // Each slave is placed by its own category, which may differ from its owner's. A category
  // without a grid simply takes no part.
  CGBGMesh* pGrid = GetRegistered(pComponent->GetMoveCategory());
  if (!pGrid) return 1;
  return pGrid->Enter(pComponent);
}

// A component is entered once per model and touched cell, so two models over the same cell put it
// there twice.
int CGBGMesh::Enter(CGComponent* pComponent) {
  for (int i = 0; i < pComponent->GetHitAreaModelCount(); i++) {
    const CGHitAreaModel* pModel = pComponent->GetHitAreaModel(i);
    if (!pModel) continue;
    int nColumn0 = 0, nRow0 = 0, nColumn1 = 0, nRow1 = 0;
    if (!GetModelCellRange(pModel, pComponent->GetCoordinate(), &nColumn0, &nRow0, &nColumn1, &nRow1)) return 0;
    for (int r = nRow0; r <= nRow1; r++) {
      // The range is already cut to the grid, so GetCell cannot return null here, and an empty
      // range runs no pass.
      for (int c = nColumn0; c <= nColumn1; c++) GetCell(c, r)->push_back(pComponent);
    }
  }
  return 1;
}

// The arguments are both columns and then both rows, unlike GetCellRange, which gives column and
// row in pairs. A component found in several cells is listed several times; with bClearMarks at 1
// its mark is reset to 0, ready for a caller to track repeats.
int CGBGMesh::GetComponentList(int nColumn0, int nColumn1, int nRow0, int nRow1, int bClearMarks,
                               DArray<CGComponent*>* pList) {
  if (!pList) return 0;
  pList->RemoveAll();
  for (int r = nRow0; r <= nRow1; r++) {
    for (int c = nColumn0; c <= nColumn1; c++) {
      std::vector<CGComponent*>* pCell = GetCell(c, r);
      if (!pCell) continue;
      for (CGComponent* pComponent : *pCell) {
        if (pList->Add(pComponent) < 0) {
          WriteErrorLog("CGBGMesh::GetComponentList : コンポーネントを配列に追加できませんでした。\n");
          return 0;
        }
        if (bClearMarks == 1) pComponent->SetHitCheckMark(0);
      }
    }
  }
  return 1;
}

CGBGMesh* CGBGMesh::GetRegistered(int nCategory) {
  return nCategory >= 0 && nCategory < REGISTRY_SIZE ? s_apRegistry[nCategory] : nullptr;
}

// Passing null empties the entry. A grid that was there before is replaced but not deleted.
int CGBGMesh::Register(int nCategory, CGBGMesh* pGrid) {
  if (nCategory < 0 || nCategory >= REGISTRY_SIZE) return 0;
  s_apRegistry[nCategory] = pGrid;
  return 1;
}

void CGBGMesh::Unregister(const CGBGMesh* pGrid) {
  for (CGBGMesh*& pEntry : s_apRegistry)
    if (pEntry == pGrid) pEntry = nullptr;
}

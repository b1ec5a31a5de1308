/*
 * Tests two axis-aligned boxes for contact and writes a box as a property file entry. The six
 * values are offsets from the owner's position, the low corner in 0-2 and the high corner in 3-5,
 * an order AxisHits relies on. HitTest filters by the other model's mode, then HitTestBoundaryBox
 * checks axis after axis and stops at the first gap.
 */
#include "framework/core/CGHitAreaModel.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <new>
#include <utility>

#include "foundation/CGString.h"
#include "framework/core/CGCoordinate.h"

namespace {

const char* const s_pszModeNames[] = {"NOP", "BOUNDARYBOX"};

// Overlap or touch of [fOwnLo, fOwnHi] and [fOtherLo, fOtherHi], in the order of operations that
// every replay relies on.
bool AxisHits(float fOwnPos, float fOwnLo, float fOwnHi, float fOtherPos, float fOtherLo, float fOtherHi) {
  const float fA1 = fOwnPos + fOwnLo;
  const float fA2 = fOwnPos + fOwnHi;
  const float fB1 = fOtherPos + fOtherLo;
  const float fB2 = fOtherPos + fOtherHi;
  // Boxes of [-1, 1] at 0 and 2 have half-sum 2 and distance 2, so they touch and count as a hit.
  const float fHalfSum = (fA2 - fA1 + fB2 - fB1) / 2.0f;
  const float fDistance = std::fabs((fA1 + fA2) / 2.0f - (fB1 + fB2) / 2.0f);
  // Not the same as fDistance <= fHalfSum: a NaN makes this form true and that one false.
  return !(fHalfSum < fDistance);
}

}  // namespace

CGHitAreaModel::CGHitAreaModel() { Release(); }

CGHitAreaModel::~CGHitAreaModel() = default;

int CGHitAreaModel::GetMode() const { return BOUNDARYBOX; }

const float* CGHitAreaModel::GetParams() const { return m_fValues; }

const float* CGHitAreaModel::GetBoundaryBox() const { return m_fValues; }

// The caller owns the copy and gets null when memory runs out. A derived class needs its own
// override, as this one builds the base type.
CGHitAreaModel* CGHitAreaModel::Clone() const {
  CGHitAreaModel* pClone = new (std::nothrow) CGHitAreaModel;
  if (!pClone) return nullptr;
  for (int i = 0; i < VALUE_COUNT; i++) pClone->m_fValues[i] = m_fValues[i];
  return pClone;
}

CGString& CGHitAreaModel::ToString(CGString& strOut) const {
  // The text is read back by the property file reader, so the decimal point must not follow
  // the process locale.
  static const locale_t s_locC = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  // uselocale switches the calling thread only, and the former locale is put back once the text is
  // formatted.
  const locale_t locPrev = s_locC ? uselocale(s_locC) : static_cast<locale_t>(0);
  char szText[512];
  const int nMode = GetMode();
  // GetMode is virtual, so a mode without a name here must not index the table.
  const char* pszMode = (nMode == NOP || nMode == BOUNDARYBOX) ? s_pszModeNames[nMode] : "";
  std::snprintf(szText, sizeof(szText), "\t\tHitAreaModel( %s , %f , %f , %f , %f , %f , %f )\n", pszMode,
                m_fValues[0], m_fValues[1], m_fValues[2], m_fValues[3], m_fValues[4], m_fValues[5]);
  if (s_locC) uselocale(locPrev);
  strOut.SetString(szText);
  return strOut;
}

int CGHitAreaModel::HitTest(const CGCoordinate* pOwn, const CGCoordinate* pOther,
                            const CGHitAreaModel* pOtherModel) const {
  if (!pOtherModel || pOtherModel->GetMode() == NOP) return 0;
  return HitTestBoundaryBox(pOwn, pOther, pOtherModel);
}

int CGHitAreaModel::HitTestBoundaryBox(const CGCoordinate* pOwn, const CGCoordinate* pOther,
                                       const CGHitAreaModel* pOtherModel) const {
  if (!pOwn || !pOther || !pOtherModel) return 0;
  const float* pfOther = pOtherModel->GetBoundaryBox();
  for (int nAxis = 0; nAxis < 3; nAxis++) {
    if (!AxisHits(pOwn->GetGlobalPos(nAxis), m_fValues[nAxis], m_fValues[nAxis + 3], pOther->GetGlobalPos(nAxis),
                  pfOther[nAxis], pfOther[nAxis + 3])) {
      return 0;
    }
  }
  return 1;
}

// Corners may come in either order: x1 5 and x2 2 are stored as 2 and 5.
int CGHitAreaModel::SetBox(float fX1, float fY1, float fZ1, float fX2, float fY2, float fZ2) {
  m_fValues[0] = fX1;
  m_fValues[1] = fY1;
  m_fValues[2] = fZ1;
  m_fValues[3] = fX2;
  m_fValues[4] = fY2;
  m_fValues[5] = fZ2;
  for (int i = 0; i < 3; i++) {
    if (m_fValues[i] > m_fValues[i + 3]) std::swap(m_fValues[i], m_fValues[i + 3]);
  }
  return 1;
}

// Moves one edge without sorting again, so the caller has to keep low and high in order.
int CGHitAreaModel::AddValue(int nIndex, float fDelta) {
  if (nIndex < 0 || nIndex >= VALUE_COUNT) return 0;
  m_fValues[nIndex] += fDelta;
  return 1;
}

// Negating swaps the roles of the edges: x from 1 to 4 becomes -4 to -1.
int CGHitAreaModel::MirrorX() {
  const float fX1 = -m_fValues[0];
  m_fValues[0] = -m_fValues[3];
  m_fValues[3] = fX1;
  return 1;
}

// Six zeros are still a point at the owner's position, which can hit.
int CGHitAreaModel::Release() {
  for (int i = 0; i < VALUE_COUNT; i++) m_fValues[i] = 0.0f;
  return 1;
}

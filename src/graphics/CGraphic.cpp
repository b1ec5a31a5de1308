#include "graphics/CGraphic.h"

#include <algorithm>

#include "graphics/CDGTexture.h"

namespace {

// A scroll position reduced into 0 to size - 1; a negative one counts from the far end.
int Wrap(int nScroll, int nSize) { return (nSize + nScroll % nSize) % nSize; }

// One run of tiles along an axis: where the next tile starts (pixels from the rectangle's edge)
// and which texels it shows.
struct CTileRun {
  int nStart;
  int nFirst;
  int nLast;
};

// The tile at texel position nTexel once nCovered pixels of nLength are covered; false when no
// tile fits. A negative texel position starts the tile further on, at texel 0.
bool NextTile(int nCovered, int nTexel, int nLength, int nSize, CTileRun* pRun) {
  if (nCovered >= nLength || nTexel >= nSize) return false;
  pRun->nStart = nCovered + (nTexel < 0 ? -nTexel : 0);
  pRun->nFirst = std::max(nTexel, 0);
  if (pRun->nStart >= nLength) return false;
  pRun->nLast = std::min(nSize - 1, pRun->nFirst + (nLength - pRun->nStart) - 1);
  return true;
}

// A run of magnified tiles: pixels from fStart to fEnd show texels fFirst to fLast (exclusive
// ends); a new run starts at 0.
struct CMagnifiedRun {
  float fStart = 0.0f;
  float fEnd = 0.0f;
  float fFirst = 0.0f;
  float fLast = 0.0f;
};

bool NextMagnifiedTile(float fCovered, int nTexel, float fLength, int nSize, float fScale, CMagnifiedRun* pRun) {
  if (fCovered >= fLength || nTexel >= nSize) return false;
  pRun->fStart = fCovered + (nTexel < 0 ? static_cast<float>(-nTexel) * fScale : 0.0f);
  pRun->fFirst = static_cast<float>(std::max(nTexel, 0));
  if (pRun->fStart >= fLength) return false;
  pRun->fEnd = std::min(fLength, pRun->fStart + (static_cast<float>(nSize) - pRun->fFirst) * fScale);
  pRun->fLast = pRun->fFirst + (pRun->fEnd - pRun->fStart) / fScale;
  return true;
}

}  // namespace

CGraphic::CGraphic() : m_bWrapX(TRUE), m_bWrapY(TRUE) {}

CGraphic::~CGraphic() { Release(); }

void CGraphic::Release() {
  C2DObject::Release();
  m_strName.Release();
  m_bWrapX = FALSE;
  m_bWrapY = FALSE;
}

BOOL CGraphic::SetWrap(BOOL bWrapX, BOOL bWrapY) {
  m_bWrapX = bWrapX;
  m_bWrapY = bWrapY;
  return TRUE;
}

BOOL CGraphic::Draw(DeviceInfo* pDeviceInfo, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) {
  const CDGTexture* pTexture = GetTexture();
  const int nTexWidth = pTexture != nullptr ? pTexture->GetWidth() : 0;
  const int nTexHeight = pTexture != nullptr ? pTexture->GetHeight() : 0;
  if (nTexWidth <= 0 || nTexHeight <= 0) return TRUE;
  const RECT& rc = GetRect();
  const int nWidth = rc.right - rc.left + 1, nHeight = rc.bottom - rc.top + 1;
  if (m_bWrapX) nScrollX = Wrap(nScrollX, nTexWidth);
  if (m_bWrapY) nScrollY = Wrap(nScrollY, nTexHeight);

  CTileRun row, tile;
  for (int nRowTexel = nScrollY, nCoveredY = 0; NextTile(nCoveredY, nRowTexel, nHeight, nTexHeight, &row);) {
    for (int nTexel = nScrollX, nCoveredX = 0; NextTile(nCoveredX, nTexel, nWidth, nTexWidth, &tile);) {
      const RECT rcTexels{tile.nFirst, row.nFirst, tile.nLast, row.nLast};
      C2DObject::Draw(pDeviceInfo, rcTexels, rc.left + tile.nStart, rc.top + row.nStart, color, fZ);
      if (!m_bWrapX) break;
      nCoveredX = tile.nStart + tile.nLast - tile.nFirst + 1;
      nTexel = 0;
    }
    if (!m_bWrapY) break;
    nCoveredY = row.nStart + row.nLast - row.nFirst + 1;
    nRowTexel = 0;
  }
  return TRUE;
}

// The same tiling, in texels of scale x scale pixels; the tiles at the far edges end on the
// rectangle's edge, part-way through a texel.
BOOL CGraphic::DrawMagnified(DeviceInfo* pDeviceInfo, int nScrollX, int nScrollY, float fScaleX, float fScaleY,
                             D3DCOLOR color, float fZ) {
  const CDGTexture* pTexture = GetTexture();
  const int nTexWidth = pTexture != nullptr ? pTexture->GetWidth() : 0;
  const int nTexHeight = pTexture != nullptr ? pTexture->GetHeight() : 0;
  if (static_cast<int>(fScaleX) == 0 || static_cast<int>(fScaleY) == 0 ||
      static_cast<float>(nTexWidth) * fScaleX < 1.0f || static_cast<float>(nTexHeight) * fScaleY < 1.0f)
    return TRUE;
  const RECT& rc = GetRect();
  const float fWidth = static_cast<float>(rc.right - rc.left + 1), fHeight = static_cast<float>(rc.bottom - rc.top + 1);
  if (m_bWrapX) nScrollX = Wrap(nScrollX, nTexWidth);
  if (m_bWrapY) nScrollY = Wrap(nScrollY, nTexHeight);

  const float fLeft = static_cast<float>(rc.left), fTop = static_cast<float>(rc.top);
  CMagnifiedRun row, tile;
  for (int nRowTexel = nScrollY; NextMagnifiedTile(row.fEnd, nRowTexel, fHeight, nTexHeight, fScaleY, &row);) {
    for (int nTexel = nScrollX; NextMagnifiedTile(tile.fEnd, nTexel, fWidth, nTexWidth, fScaleX, &tile);) {
      DrawWindow(pDeviceInfo, fLeft + tile.fStart, fTop + row.fStart, fLeft + tile.fEnd, fTop + row.fEnd,
                 tile.fFirst, row.fFirst, tile.fLast, row.fLast, color, fZ);
      if (!m_bWrapX) break;
      nTexel = 0;
    }
    tile = CMagnifiedRun{};
    if (!m_bWrapY) break;
    nRowTexel = 0;
  }
  return TRUE;
}

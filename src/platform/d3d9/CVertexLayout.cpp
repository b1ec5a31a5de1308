/*
 * Turns a vertex format code into byte offsets by walking the parts in the fixed order Direct3D
 * stores them and adding each size to a running offset. The constructor returns early on a code it
 * can't decode, which leaves IsValid() false and the stride 0.
 */
#include "platform/d3d9/CVertexLayout.h"

CVertexLayout::CVertexLayout(DWORD fvf) : m_dwFVF(fvf) {
  const DWORD known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE |
                      D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK | 0xFFFF0000u;
  if (fvf & ~known) return;
  int offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      offset = 12;
      break;
    case D3DFVF_XYZRHW:
      offset = 16;
      m_bPretransformed = true;
      break;
    case D3DFVF_XYZW:
      offset = 16;
      break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
      // Blend weights follow x, y, z; the fixed pipeline here draws without vertex blending.
      offset = 12 + 4 * static_cast<int>(((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZRHW) / 2);  // B1 has one
      break;
    default:
      return;
  }
  // XYZRHW also counts as 3 here although it takes 16 bytes.
  m_nPositionSize = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZW ? 4 : 3;
  if (fvf & D3DFVF_NORMAL) {
    m_nNormal = offset;
    offset += 12;
  }
  if (fvf & D3DFVF_PSIZE) {
    m_nPointSize = offset;
    offset += 4;
  }
  if (fvf & D3DFVF_DIFFUSE) {
    m_nDiffuse = offset;
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    m_nSpecular = offset;
    offset += 4;
  }
  m_nTexCoords = static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // The count field can hold up to 15, so this check keeps the loop inside the arrays.
  if (m_nTexCoords > kMaxTexCoords) return;
  for (int i = 0; i < m_nTexCoords; ++i) {
    static const int kSizes[4] = {2, 3, 4, 1};  // D3DFVF_TEXTUREFORMAT2, 3, 4, 1
    m_anTexOffset[i] = offset;
    // Two bits per set, from bit 16 up.
    m_anTexSize[i] = kSizes[(fvf >> (i * 2 + 16)) & 3];
    offset += 4 * m_anTexSize[i];
  }
  m_uStride = static_cast<UINT>(offset);
  m_bValid = true;
}

#pragma once
// Where each part of a flexible-vertex-format vertex lies, decoded once per format.

#include "platform/d3d9/Types.h"

class CVertexLayout {
 public:
  static constexpr int kMaxTexCoords = 8;
  static constexpr int kNone = -1;

  // Decodes fvf; IsValid() is false for codes without a position or with unknown bits.
  explicit CVertexLayout(DWORD fvf = 0);

  bool IsValid() const { return m_bValid; }
  DWORD GetFVF() const { return m_dwFVF; }
  UINT GetStride() const { return m_uStride; }
  bool IsPretransformed() const { return m_bPretransformed; }
  int GetPositionSize() const { return m_nPositionSize; }
  // Byte offsets, or kNone when the vertex lacks the part.
  int GetNormalOffset() const { return m_nNormal; }
  int GetPointSizeOffset() const { return m_nPointSize; }
  int GetDiffuseOffset() const { return m_nDiffuse; }
  int GetSpecularOffset() const { return m_nSpecular; }
  int GetTexCoordCount() const { return m_nTexCoords; }
  int GetTexCoordOffset(int set) const { return m_anTexOffset[set]; }
  int GetTexCoordSize(int set) const { return m_anTexSize[set]; }

 private:
  DWORD m_dwFVF;
  bool m_bValid = false;
  bool m_bPretransformed = false;
  UINT m_uStride = 0;
  int m_nPositionSize = 0;
  int m_nNormal = kNone;
  int m_nPointSize = kNone;
  int m_nDiffuse = kNone;
  int m_nSpecular = kNone;
  int m_nTexCoords = 0;
  int m_anTexOffset[kMaxTexCoords] = {};
  int m_anTexSize[kMaxTexCoords] = {};
};

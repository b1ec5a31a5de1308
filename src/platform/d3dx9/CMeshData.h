#pragma once
// A mesh's geometry in memory: vertices of one FVF, a triangle list, and a subset id per face.
// What the D3DX meshes are made from, cloned through and simplified on.

#include <cstdint>
#include <vector>

#include "platform/d3d9/Types.h"

class CMeshData {
 public:
  static constexpr DWORD kNoFace = 0xFFFFFFFFu;

  DWORD m_dwFVF = 0;
  UINT m_uStride = 0;
  std::vector<uint8_t> m_aryVertices;
  std::vector<uint32_t> m_aryIndices;  // three per face
  std::vector<DWORD> m_aryAttributes;  // one per face

  UINT GetVertexCount() const { return m_uStride ? static_cast<UINT>(m_aryVertices.size() / m_uStride) : 0; }
  UINT GetFaceCount() const { return static_cast<UINT>(m_aryAttributes.size()); }

  // Per face the faces across its edges v0-v1, v1-v2 and v2-v0, kNoFace where there is none.
  // Vertices at the same position are one point, so seams of normals or texture coordinates do
  // not part faces.
  std::vector<DWORD> Adjacency() const;
  // Only the vertices some face uses, in their order; remap[new] is the old index.
  CMeshData Compacted(std::vector<DWORD>* remap) const;
  // The same vertices in another FVF: parts that both formats have are copied, the others are
  // zero. False for an FVF without a position, or pretransformed.
  bool ConvertTo(DWORD fvf, CMeshData* out) const;
};

/*
 * Works out face adjacency, drops unused vertices and converts between vertex formats, all on
 * geometry in memory. Each method leaves its source unchanged and writes a new result. Indexes are
 * used to address vertices without a check, so they must lie below the vertex count. Adjacency
 * compares positions only, while the other two carry whole vertices or the parts both formats
 * share.
 */
#include "platform/d3dx9/CMeshData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/d3d9/CVertexLayout.h"

namespace {

// Direction is part of the key: 1 to 2 gives 0x0000000100000002, and 2 to 1 gives
// 0x0000000200000001.
uint64_t EdgeKey(uint32_t from, uint32_t to) { return static_cast<uint64_t>(from) << 32 | to; }

// Positions match only when their bits do; there is no tolerance, so points a rounding error apart
// stay separate.
struct CPositionKey {
  uint32_t bits[3];
  bool operator==(const CPositionKey& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

struct CPositionHash {
  // Collisions do no harm, as operator== settles whether two keys are equal.
  size_t operator()(const CPositionKey& k) const {
    return (static_cast<size_t>(k.bits[0]) * 73856093u) ^ (static_cast<size_t>(k.bits[1]) * 19349663u) ^
           (static_cast<size_t>(k.bits[2]) * 83492791u);
  }
};

CPositionKey KeyOf(const uint8_t* vertex) {
  CPositionKey key;
  for (int i = 0; i < 3; ++i) {
    float f;
    std::memcpy(&f, vertex + i * sizeof(float), sizeof f);
    // The two zeros compare equal but differ in their sign bit, so without this they would become
    // two points.
    if (f == 0.0f) f = 0.0f;  // -0 and +0 are one position
    std::memcpy(&key.bits[i], &f, sizeof f);
  }
  return key;
}

// A part that either format lacks is skipped, which leaves the zeros ConvertTo filled the target
// with.
void CopyPart(uint8_t* to, int toOffset, const uint8_t* from, int fromOffset, size_t bytes) {
  if (toOffset == CVertexLayout::kNone || fromOffset == CVertexLayout::kNone) return;
  std::memcpy(to + toOffset, from + fromOffset, bytes);
}

}  // namespace

std::vector<DWORD> CMeshData::Adjacency() const {
  const UINT faces = GetFaceCount();
  std::vector<DWORD> adjacency(static_cast<size_t>(faces) * 3, kNoFace);
  // One point id per vertex: the first vertex at its position.
  std::unordered_map<CPositionKey, uint32_t, CPositionHash> points;
  std::vector<uint32_t> point(GetVertexCount());
  // emplace keeps an entry that is already there, so later vertices at a position get the number
  // of the first.
  for (UINT v = 0; v < point.size(); ++v)
    point[v] = points.emplace(KeyOf(&m_aryVertices[static_cast<size_t>(v) * m_uStride]), v).first->second;
  // Directed edges to the face edges that run along them.
  std::unordered_multimap<uint64_t, uint32_t> edges;
  // A face edge is numbered face * 3 + e. Number 7 is edge 1 of face 2 and runs from its corner 1
  // to its corner 2; the % 3 brings edge 2 back to corner 0.
  auto endsOf = [&](uint32_t faceEdge, uint32_t* a, uint32_t* b) {
    const uint32_t face = faceEdge / 3, e = faceEdge % 3;
    *a = point[m_aryIndices[face * 3 + e]];
    *b = point[m_aryIndices[face * 3 + (e + 1) % 3]];
  };
  for (uint32_t fe = 0; fe < faces * 3; ++fe) {
    uint32_t a, b;
    endsOf(fe, &a, &b);
    // An edge whose ends are one point has no direction to match, so it is left out and keeps
    // kNoFace.
    if (a != b) edges.emplace(EdgeKey(a, b), fe);
  }
  auto otherFace = [&](uint64_t key, uint32_t face) {
    auto range = edges.equal_range(key);
    uint32_t best = kNoFace;
    // Where several faces share the edge, the lowest number wins, so the answer does not depend on
    // the map's order. kNoFace is the largest value, so any face replaces it.
    for (auto it = range.first; it != range.second; ++it)
      if (it->second / 3 != face) best = std::min(best, it->second / 3);
    return best;
  };
  // This needs every edge in the map first, since a neighbour may come later in the list. With
  // faces 0, 1, 2 and 2, 1, 3 at separate positions, edge 1 to 2 of the first finds 2 to 1 of the
  // second.
  for (uint32_t fe = 0; fe < faces * 3; ++fe) {
    uint32_t a, b;
    endsOf(fe, &a, &b);
    if (a == b) continue;
    // A neighbour of the same winding runs the edge the other way; one of the other winding, the
    // same way.
    DWORD found = otherFace(EdgeKey(b, a), fe / 3);
    if (found == kNoFace) found = otherFace(EdgeKey(a, b), fe / 3);
    adjacency[fe] = found;
  }
  return adjacency;
}

CMeshData CMeshData::Compacted(std::vector<DWORD>* remap) const {
  std::vector<uint32_t> newIndex(GetVertexCount(), UINT32_MAX);
  // Any value but UINT32_MAX marks a used vertex; the real numbers are given in the next loop.
  for (uint32_t index : m_aryIndices) newIndex[index] = 0;
  CMeshData out;
  out.m_dwFVF = m_dwFVF;
  out.m_uStride = m_uStride;
  out.m_aryAttributes = m_aryAttributes;
  remap->clear();
  for (uint32_t v = 0; v < newIndex.size(); ++v) {
    if (newIndex[v] == UINT32_MAX) continue;
    // The new number is the count of vertices kept so far. If faces use 0, 2 and 5, these become
    // 0, 1 and 2, and remap holds 0, 2, 5.
    newIndex[v] = static_cast<uint32_t>(remap->size());
    remap->push_back(v);
    const uint8_t* vertex = &m_aryVertices[static_cast<size_t>(v) * m_uStride];
    out.m_aryVertices.insert(out.m_aryVertices.end(), vertex, vertex + m_uStride);
  }
  out.m_aryIndices.reserve(m_aryIndices.size());
  for (uint32_t index : m_aryIndices) out.m_aryIndices.push_back(newIndex[index]);
  return out;
}

bool CMeshData::ConvertTo(DWORD fvf, CMeshData* out) const {
  const CVertexLayout from(m_dwFVF), to(fvf);
  // The target is checked as well as the source, and out is not touched when either is refused.
  if (!from.IsValid() || !to.IsValid() || to.IsPretransformed() || from.IsPretransformed()) return false;
  out->m_dwFVF = fvf;
  out->m_uStride = to.GetStride();
  out->m_aryIndices = m_aryIndices;
  out->m_aryAttributes = m_aryAttributes;
  const UINT count = GetVertexCount();
  out->m_aryVertices.assign(static_cast<size_t>(count) * out->m_uStride, 0);
  // Formats may differ in position size, so only the floats both have are copied.
  const size_t position = sizeof(float) * std::min(from.GetPositionSize(), to.GetPositionSize());
  const int sets = std::min(from.GetTexCoordCount(), to.GetTexCoordCount());
  for (UINT v = 0; v < count; ++v) {
    const uint8_t* src = &m_aryVertices[static_cast<size_t>(v) * m_uStride];
    uint8_t* dst = &out->m_aryVertices[static_cast<size_t>(v) * out->m_uStride];
    std::memcpy(dst, src, position);
    CopyPart(dst, to.GetNormalOffset(), src, from.GetNormalOffset(), 3 * sizeof(float));
    CopyPart(dst, to.GetPointSizeOffset(), src, from.GetPointSizeOffset(), sizeof(float));
    CopyPart(dst, to.GetDiffuseOffset(), src, from.GetDiffuseOffset(), sizeof(DWORD));
    CopyPart(dst, to.GetSpecularOffset(), src, from.GetSpecularOffset(), sizeof(DWORD));
    // Sets are matched by number. A set of two floats copied into one of three leaves the third at
    // zero, and the reverse drops the third.
    for (int s = 0; s < sets; ++s)
      CopyPart(dst, to.GetTexCoordOffset(s), src, from.GetTexCoordOffset(s),
               sizeof(float) * std::min(from.GetTexCoordSize(s), to.GetTexCoordSize(s)));
  }
  return true;
}

/*
 * Collects vertices and indexes in its own memory and hands them to the device again at each draw.
 * The first accepted vertex fixes the size and format, and later ones are checked against it
 * before their bytes are appended or overwritten in place. Vertex i therefore lies at i times the
 * vertex size in the byte block. A pointer into that block holds only until the next AddVertex or
 * Release, since growing can move it. The texture is borrowed and is not freed here.
 */
#include "graphics/CAPrimitive.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"

namespace {

// Counted in bytes, not in vertices.
constexpr int kByteGrowth = 10;
constexpr int kIndexGrowth = 10;

}  // namespace

CAPrimitive::CAPrimitive()
    : m_nVertexSize(0),
      m_dwFVF(0),
      m_pbyVertices(nullptr),
      m_nByteCount(0),
      m_nByteCapacity(0),
      m_aryIndexes(kIndexGrowth),
      m_nVertexCount(0),
      m_pTexture(nullptr) {}

CAPrimitive::~CAPrimitive() { Release(); }

// The type and the point size stay.
BOOL CAPrimitive::Release() {
  m_nVertexSize = 0;
  m_dwFVF = 0;
  std::free(m_pbyVertices);
  m_pbyVertices = nullptr;
  m_nByteCount = 0;
  m_nByteCapacity = 0;
  m_aryIndexes.RemoveAll();
  m_nVertexCount = 0;
  m_pTexture = nullptr;
  return TRUE;
}

BOOL CAPrimitive::CheckVertex(const char* pszOperation, const DGVertexDesc* pVertex) const {
  if (pVertex == nullptr || pVertex->m_pData == nullptr || pVertex->m_nVertexSize <= 0) {
    WriteErrorLog("CAPrimitive::%s : 頂点データが指定されていません。\n", pszOperation);
    return FALSE;
  }
  // Size and format both 0 mean that no vertex is held yet, so any usable vertex passes and
  // AddVertex takes over its layout. A format of 0 with a real size still goes through the
  // comparisons below.
  if (m_nVertexSize == 0 && m_dwFVF == 0) return TRUE;
  if (pVertex->m_nVertexSize != m_nVertexSize) {
    WriteErrorLog("CAPrimitive::%s : 異なるサイズの頂点データは登録できません。\n", pszOperation);
    return FALSE;
  }
  if (pVertex->m_dwFVF != m_dwFVF) {
    WriteErrorLog("CAPrimitive::%s : 異なるフォーマットの頂点データは登録できません。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

bool CAPrimitive::AppendBytes(const void* pData, int nSize) {
  // Compared by subtraction because adding first could overflow int.
  if (nSize > INT_MAX - m_nByteCount) return false;
  const int nNeeded = m_nByteCount + nSize;
  if (nNeeded > m_nByteCapacity) {
    if (nNeeded > INT_MAX - kByteGrowth) return false;
    // Rounds up to a whole step: 24 bytes needed give (24 + 9) / 10 * 10 = 30, and 48 give 50. The
    // check above keeps the added 9 from overflowing.
    const int nCapacity = (nNeeded + kByteGrowth - 1) / kByteGrowth * kByteGrowth;
    // The result goes into a separate pointer because a failed realloc leaves the old block
    // allocated, so the vertices held so far stay usable. With no block yet, realloc allocates
    // one.
    void* pGrown = std::realloc(m_pbyVertices, static_cast<size_t>(nCapacity));
    if (pGrown == nullptr) return false;
    m_pbyVertices = static_cast<uint8_t*>(pGrown);
    m_nByteCapacity = nCapacity;
  }
  std::memcpy(m_pbyVertices + m_nByteCount, pData, static_cast<size_t>(nSize));
  m_nByteCount = nNeeded;
  return true;
}

int CAPrimitive::AddVertex(const DGVertexDesc* pVertex) {
  if (!CheckVertex("AddVertex", pVertex)) return -1;
  if (!AppendBytes(pVertex->m_pData, pVertex->m_nVertexSize)) {
    WriteErrorLog("CAPrimitive::AddVertex : 配列に情報を追加できませんでした。\n");
    return -1;
  }
  // Set only after the append, so a failed first vertex leaves the primitive open to another
  // format.
  m_nVertexSize = pVertex->m_nVertexSize;
  m_dwFVF = pVertex->m_dwFVF;
  return m_nVertexCount++;
}

int CAPrimitive::AddIndex(int nVertexIndex) {
  // The value is stored without a look at the vertex count, so indexes may be added before the
  // vertices they refer to.
  int nPosition = m_aryIndexes.Add(nVertexIndex);
  if (nPosition < 0) WriteErrorLog("CAPrimitive::AddIndex : インデックス情報を追加できませんでした。\n");
  return nPosition;
}

BOOL CAPrimitive::SetVertex(int i, const DGVertexDesc* pVertex) {
  if (!CheckVertex("SetVertex", pVertex)) return FALSE;
  if (i < 0 || i >= m_nVertexCount) {
    WriteErrorLog("CAPrimitive::SetVertex : 頂点データへのポインタを設定できませんでした。\n");
    return FALSE;
  }
  std::memcpy(m_pbyVertices + static_cast<size_t>(i) * m_nVertexSize, pVertex->m_pData,
              static_cast<size_t>(m_nVertexSize));
  return TRUE;
}

BOOL CAPrimitive::SetTexture(CDGTexture* pTexture) {
  m_pTexture = pTexture;
  return TRUE;
}

void* CAPrimitive::GetVertex(int i) {
  if (i < 0) {
    WriteErrorLog("CAPrimitive::GetVertex : 負の添え字が指定されました。\n");
    return nullptr;
  }
  if (i >= m_nVertexCount) {
    WriteErrorLog("CAPrimitive::GetVertex : 指定された添え字が大きすぎます。\n");
    return nullptr;
  }
  return m_pbyVertices + static_cast<size_t>(i) * m_nVertexSize;
}

void* CAPrimitive::GetIndexArray() { return m_aryIndexes.GetCount() > 0 ? &m_aryIndexes.GetAt(0) : nullptr; }

int CAPrimitive::GetIndex(int i) {
  if (i < 0 || i >= m_aryIndexes.GetCount()) {
    WriteErrorLog("CAPrimitive::GetIndex : 指定された添え字番号が大きすぎます。\n");
    return 0;
  }
  return m_aryIndexes.GetAt(i);
}

// The vertex numbered like the last position that holds the value.
void* CAPrimitive::GetIndexedVertex(int nValue) {
  // With the indexes 0, 1, 2, 2, 1, 3 the value 1 is last found at position 4, so vertex 4 is
  // returned.
  for (int i = m_aryIndexes.GetCount() - 1; i >= 0; --i)
    if (m_aryIndexes.GetAt(i) == nValue) return GetVertex(i);
  WriteErrorLog("CAPrimitive::GetIndexedVertex : インデックス番号が見つかりませんでした。\n");
  return nullptr;
}

BOOL CAPrimitive::CopyFrom(const CAPrimitive& other) {
  // Appends to what the target holds but takes over the other's counts, so the target must be
  // empty. Duplicate passes a new primitive and deletes it if this fails halfway.
  if (other.m_nByteCount > 0 && !AppendBytes(other.m_pbyVertices, other.m_nByteCount)) return FALSE;
  for (int i = 0; i < other.m_aryIndexes.GetCount(); ++i)
    if (m_aryIndexes.Add(other.m_aryIndexes.GetAt(i)) < 0) return FALSE;
  m_nVertexSize = other.m_nVertexSize;
  m_dwFVF = other.m_dwFVF;
  m_nVertexCount = other.m_nVertexCount;
  m_pTexture = other.m_pTexture;
  return TRUE;
}

// The copy starts with the type and point size of a new primitive.
CPrimitive* CAPrimitive::Duplicate() {
  CAPrimitive* pCopy = new (std::nothrow) CAPrimitive();
  if (pCopy == nullptr) {
    WriteErrorLog("CAPrimitive::Duplicate : 新規にオブジェクトを作成できませんでした。\n");
    return nullptr;
  }
  if (!pCopy->CopyFrom(*this)) {
    WriteErrorLog("CAPrimitive::Duplicate : オブジェクトの内容を複製できませんでした。\n");
    delete pCopy;
    return nullptr;
  }
  return pCopy;
}

BOOL CAPrimitive::Draw(DeviceInfo* pDeviceInfo, int nAlpha) {
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  if (pDevice == nullptr) {
    WriteErrorLog("CAPrimitive::Draw : IDirect3DDevice9 へのポインタが初期化前です。\n");
    return FALSE;
  }
  if (!BindTexture(pDeviceInfo, m_pTexture)) {
    WriteErrorLog("CAPrimitive::Draw : テクスチャの設定に失敗しました。\n");
    return FALSE;
  }
  const bool bAlpha = nAlpha != 255;
  // SetAlpha works on the stored vertices, not on a copy. That is why the failures below only set
  // bResult and run on to the reset instead of returning.
  if (bAlpha && !SetAlpha(m_pbyVertices, nAlpha)) {
    WriteErrorLog("CAPrimitive::Draw : α値の設定に失敗しました。\n");
    return FALSE;
  }
  const int nIndexes = m_aryIndexes.GetCount();
  D3DPRIMITIVETYPE type;
  UINT uPrimitives;
  BOOL bResult = TRUE;
  // Indexes, if there are any, decide the number of primitives; otherwise the vertices do. Zero
  // primitives count as success without a draw call.
  if (!GetDrawCall(nIndexes > 0 ? nIndexes : m_nVertexCount, &type, &uPrimitives)) {
    WriteErrorLog("CAPrimitive::Draw : 指定された描画タイプは不正です。\n");
    bResult = FALSE;
  } else if (uPrimitives > 0) {
    const bool bSprites = type == D3DPT_POINTLIST && m_pTexture != nullptr;
    if (bSprites) BeginPointSprites(pDevice);
    const UINT uStride = static_cast<UINT>(m_nVertexSize);
    HRESULT hr = nIndexes > 0 ? pDevice->DrawIndexedPrimitiveUP(type, 0, static_cast<UINT>(m_nVertexCount),
                                                                uPrimitives, &m_aryIndexes.GetAt(0), D3DFMT_INDEX32,
                                                                m_pbyVertices, uStride)
                              : pDevice->DrawPrimitiveUP(type, uPrimitives, m_pbyVertices, uStride);
    if (bSprites) EndPointSprites(pDevice);
    if (FAILED(hr)) {
      WriteErrorLog("CAPrimitive::Draw : 描画に失敗しました。\n");
      bResult = FALSE;
    }
  }
  // The draw's alpha is the caller's for this draw only.
  if (bAlpha && !SetAlpha(m_pbyVertices, 255)) {
    WriteErrorLog("CAPrimitive::Draw : αの値を元に戻せませんでした。\n");
    return FALSE;
  }
  return bResult;
}

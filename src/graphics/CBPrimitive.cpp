/*
 * Keeps vertices and indexes in two Direct3D buffers and tracks for each whether it is locked and
 * where its memory is mapped. Additions take a write lock and reads take a read lock, and both
 * leave it in place, so a run of the same operation locks once. Switching between the two unlocks
 * first, which ends the use of pointers handed out earlier. Callers finish with UnLock before
 * Draw, because Direct3D does not draw from a locked buffer and Draw unlocks by itself only when
 * it changes the alpha. Device and texture are borrowed pointers.
 */
#include "graphics/CBPrimitive.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"

namespace {

// One of the two buffers as the lock operations see it.
template <class Buffer>
struct CBufferLock {
  // Both buffer interfaces have the same Lock and Unlock calls, so one template serves vertices
  // and indexes.
  Buffer* pBuffer;
  // This and the state point at the primitive's own fields, so a lock or unlock done through this
  // view updates the primitive. The mapped pointer is null exactly while the state is kUnlocked.
  void** ppLocked;
  int* pnState;
};

// Unlocks a locked buffer; false when the buffer refuses.
template <class Buffer>
bool Unlock(const CBufferLock<Buffer>& lock) {
  if (*lock.pnState == CBPrimitive::kUnlocked) return true;
  // On failure the pointer and state stay as they were, so the buffer still counts as locked.
  if (FAILED(lock.pBuffer->Unlock())) return false;
  *lock.ppLocked = nullptr;
  *lock.pnState = CBPrimitive::kUnlocked;
  return true;
}

// Brings the buffer into the wanted lock state, giving up another lock first. The lines name
// the operation and the buffer.
template <class Buffer>
BOOL LockAs(const CBufferLock<Buffer>& lock, int nWanted, const char* pszOperation, const char* pszMissing) {
  if (lock.pBuffer == nullptr) {
    WriteErrorLog("CBPrimitive::%s : %s", pszOperation, pszMissing);
    return FALSE;
  }
  // Makes repeated additions or reads cheap, and keeps pointers from the same kind of lock valid.
  if (*lock.pnState == nWanted) return TRUE;
  if (!Unlock(lock)) {
    WriteErrorLog("CBPrimitive::%s : アンロックに失敗しました。\n", pszOperation);
    return FALSE;
  }
  void* pData = nullptr;
  // Offset 0 and size 0 lock the whole buffer. Both kinds of lock make this same call and differ
  // only in the state recorded. If it fails, the earlier lock is already gone and the state reads
  // kUnlocked.
  if (FAILED(lock.pBuffer->Lock(0, 0, &pData, 0)) || pData == nullptr) {
    WriteErrorLog(nWanted == CBPrimitive::kReadLocked ? "CBPrimitive::%s : 読み込みロックに失敗しました。\n "
                                                      : "CBPrimitive::%s : 書き込みロックに失敗しました。\n ",
                  pszOperation);
    return FALSE;
  }
  *lock.ppLocked = pData;
  *lock.pnState = nWanted;
  return TRUE;
}

template <class Buffer>
BOOL UnlockAs(const CBufferLock<Buffer>& lock, const char* pszOperation, const char* pszMissing) {
  if (lock.pBuffer == nullptr) {
    WriteErrorLog("CBPrimitive::%s : %s", pszOperation, pszMissing);
    return FALSE;
  }
  if (!Unlock(lock)) {
    WriteErrorLog("CBPrimitive::%s : アンロックに失敗しました。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

// Copies a whole buffer into another of the same size, through its lock when it is locked.
template <class Buffer>
bool CopyBuffer(const CBufferLock<Buffer>& from, Buffer* pTo, UINT uBytes) {
  void* pTarget = nullptr;
  if (FAILED(pTo->Lock(0, 0, &pTarget, 0)) || pTarget == nullptr) return false;
  // A buffer that is already locked is read through its existing mapping, so its owner's lock and
  // pointers survive the copy. Only a lock taken here is given back below.
  void* pSource = *from.ppLocked;
  bool bLocked = false;
  if (pSource == nullptr) {
    bLocked = SUCCEEDED(from.pBuffer->Lock(0, 0, &pSource, D3DLOCK_READONLY)) && pSource != nullptr;
    if (!bLocked) {
      // The target was locked first and must not stay locked when the source cannot be read.
      pTo->Unlock();
      return false;
    }
  }
  std::memcpy(pTarget, pSource, uBytes);
  if (bLocked) from.pBuffer->Unlock();
  pTo->Unlock();
  return true;
}

}  // namespace

// No buffer is made here, since the vertex size is unknown until the first vertex. Duplicate
// passes a null pDeviceInfo and sets the device afterwards.
CBPrimitive::CBPrimitive(DeviceInfo* pDeviceInfo, int nCapacity)
    : m_pDevice(pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr),
      m_nVertexSize(0),
      m_dwFVF(0),
      m_nCapacity(nCapacity),
      m_pVertexBuffer(nullptr),
      m_pLockedVertices(nullptr),
      m_nVertexLockState(kUnlocked),
      m_nVertexCount(0),
      m_pIndexBuffer(nullptr),
      m_pLockedIndexes(nullptr),
      m_nIndexLockState(kUnlocked),
      m_nIndexCount(0),
      m_pTexture(nullptr) {}

CBPrimitive::~CBPrimitive() { Release(); }

BOOL CBPrimitive::Release() {
  // Both results are taken before they are combined, so a failure on the vertex buffer does not
  // keep the index buffer from being released.
  BOOL bVertices = ReleaseVertexBuffer();
  BOOL bIndexes = ReleaseIndexBuffer();
  m_pDevice = nullptr;
  m_nVertexSize = 0;
  m_dwFVF = 0;
  // Only the constructor sets a capacity above 0, so AddVertex returns -1 from here on; filling a
  // primitive again takes a new object.
  m_nCapacity = 0;
  return bVertices && bIndexes;
}

BOOL CBPrimitive::SetDevice(IDirect3DDevice9* pDevice) {
  m_pDevice = pDevice;
  return TRUE;
}

BOOL CBPrimitive::SetTexture(CDGTexture* pTexture) {
  m_pTexture = pTexture;
  return TRUE;
}

UINT CBPrimitive::VertexBufferBytes() const {
  if (m_nCapacity <= 0 || m_nVertexSize <= 0) return 0;
  // Multiplied in 64 bits so that a product too large for UINT is noticed: 100 vertices of 24
  // bytes give 2400, while 200000000 of them give 4800000000 and so 0, which the creation treats
  // as failure.
  const uint64_t u64Bytes = static_cast<uint64_t>(m_nCapacity) * static_cast<uint64_t>(m_nVertexSize);
  return u64Bytes <= UINT32_MAX ? static_cast<UINT>(u64Bytes) : 0;
}

UINT CBPrimitive::IndexBufferBytes() const {
  if (m_nCapacity <= 0) return 0;
  // A capacity of 100 gives 100 * 8 * 4 = 3200 bytes.
  const uint64_t u64Bytes = static_cast<uint64_t>(m_nCapacity) * kIndexesPerVertex * sizeof(uint32_t);
  return u64Bytes <= UINT32_MAX ? static_cast<UINT>(u64Bytes) : 0;
}

BOOL CBPrimitive::SetVertexFormat(int nVertexSize, DWORD dwFVF) {
  // The old buffers were sized and typed for the old format, so they go first. Their vertices and
  // indexes are lost, and the counts return to 0.
  if (!ReleaseVertexBuffer() || !ReleaseIndexBuffer()) return FALSE;
  m_nVertexSize = nVertexSize;
  m_dwFVF = dwFVF;
  return TRUE;
}

BOOL CBPrimitive::CreateVertexBuffer() {
  const UINT uBytes = VertexBufferBytes();
  // The release comes last in the test, so a missing device or an unusable size leaves the
  // existing buffer alone.
  if (m_pDevice == nullptr || uBytes == 0 || !ReleaseVertexBuffer()) return FALSE;
  // Direct3D keeps a system memory copy of managed buffers, so they survive a device reset without
  // being filled again.
  return SUCCEEDED(m_pDevice->CreateVertexBuffer(uBytes, 0, m_dwFVF, D3DPOOL_MANAGED, &m_pVertexBuffer, nullptr));
}

BOOL CBPrimitive::CreateIndexBuffer() {
  const UINT uBytes = IndexBufferBytes();
  if (m_pDevice == nullptr || uBytes == 0 || !ReleaseIndexBuffer()) return FALSE;
  return SUCCEEDED(
      m_pDevice->CreateIndexBuffer(uBytes, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &m_pIndexBuffer, nullptr));
}

BOOL CBPrimitive::ReleaseVertexBuffer() {
  if (m_pVertexBuffer == nullptr) return TRUE;
  // The buffer has to be unlocked before it is released. If that fails, the buffer and its count
  // are kept, and the caller can try again.
  if (!Unlock(CBufferLock<IDirect3DVertexBuffer9>{m_pVertexBuffer, &m_pLockedVertices, &m_nVertexLockState})) {
    WriteErrorLog("CBPrimitive::ReleaseVertexBuffer : ロック解除できませんでした。\n");
    return FALSE;
  }
  m_pVertexBuffer->Release();
  m_pVertexBuffer = nullptr;
  m_nVertexCount = 0;
  return TRUE;
}

BOOL CBPrimitive::ReleaseIndexBuffer() {
  if (m_pIndexBuffer == nullptr) return TRUE;
  if (!Unlock(CBufferLock<IDirect3DIndexBuffer9>{m_pIndexBuffer, &m_pLockedIndexes, &m_nIndexLockState})) {
    WriteErrorLog("CBPrimitive::ReleaseIndexBuffer : ロック解除できませんでした。\n");
    return FALSE;
  }
  m_pIndexBuffer->Release();
  m_pIndexBuffer = nullptr;
  m_nIndexCount = 0;
  return TRUE;
}

BOOL CBPrimitive::ReadLockVertex() {
  return LockAs(CBufferLock<IDirect3DVertexBuffer9>{m_pVertexBuffer, &m_pLockedVertices, &m_nVertexLockState},
                kReadLocked, "ReadLockVertex", "頂点バッファ構築前に呼ばれました。\n");
}

BOOL CBPrimitive::WriteLockVertex() {
  return LockAs(CBufferLock<IDirect3DVertexBuffer9>{m_pVertexBuffer, &m_pLockedVertices, &m_nVertexLockState},
                kWriteLocked, "WriteLockVertex", "頂点バッファ構築前に呼ばれました。\n");
}

BOOL CBPrimitive::ReadLockIndex() {
  return LockAs(CBufferLock<IDirect3DIndexBuffer9>{m_pIndexBuffer, &m_pLockedIndexes, &m_nIndexLockState},
                kReadLocked, "ReadLockIndex", "インデックスバッファ構築前に呼ばれました。\n");
}

BOOL CBPrimitive::WriteLockIndex() {
  return LockAs(CBufferLock<IDirect3DIndexBuffer9>{m_pIndexBuffer, &m_pLockedIndexes, &m_nIndexLockState},
                kWriteLocked, "WriteLockIndex", "インデックスバッファ構築前に呼ばれました。\n");
}

BOOL CBPrimitive::UnLockVertex() {
  return UnlockAs(CBufferLock<IDirect3DVertexBuffer9>{m_pVertexBuffer, &m_pLockedVertices, &m_nVertexLockState},
                  "UnLockVertex", "頂点バッファが存在しません。\n");
}

BOOL CBPrimitive::UnLockIndex() {
  return UnlockAs(CBufferLock<IDirect3DIndexBuffer9>{m_pIndexBuffer, &m_pLockedIndexes, &m_nIndexLockState},
                  "UnLockIndex", "インデックスバッファが存在しません。\n");
}

// Needs both buffers to exist: before the first vertex it logs and returns FALSE. Buffers that are
// already unlocked pass, so a second call does no harm.
BOOL CBPrimitive::UnLock() {
  if (!UnLockVertex()) {
    WriteErrorLog("CBPrimitive::UnLock : 頂点バッファをアンロックできませんでした。\n");
    return FALSE;
  }
  if (!UnLockIndex()) {
    WriteErrorLog("CBPrimitive::UnLock : インデックスバッファをアンロックできませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// The first vertex fixes the size and format and makes both buffers.
int CBPrimitive::AddVertex(const DGVertexDesc* pVertex) {
  if (pVertex == nullptr || pVertex->m_pData == nullptr || pVertex->m_nVertexSize <= 0) {
    WriteErrorLog("CBPrimitive::AddVertex : 頂点データが指定されていません。\n");
    return -1;
  }
  // A missing vertex buffer is the sign of a first vertex, so the format can change again after
  // ReleaseVertexBuffer.
  if (m_pVertexBuffer == nullptr) {
    if (!SetVertexFormat(pVertex->m_nVertexSize, pVertex->m_dwFVF)) return -1;
    if (!CreateVertexBuffer()) {
      WriteErrorLog("CBPrimitive::AddVertex : 頂点バッファの作成に失敗しました。\n");
      return -1;
    }
    if (!CreateIndexBuffer()) {
      WriteErrorLog("CBPrimitive::AddVertex : インデックスバッファの作成に失敗しました。\n");
      return -1;
    }
  } else if (pVertex->m_nVertexSize != m_nVertexSize) {
    // Its bytes would be read past their end, or the buffer's.
    WriteErrorLog("CBPrimitive::AddVertex : 異なるサイズの頂点データは登録できません。\n");
    return -1;
  }
  // Checked before locking, so a full buffer is left in the state it was in. The capacity is
  // fixed, and a refusal here writes no line to the log.
  if (m_nVertexCount >= m_nCapacity) return -1;
  if (!WriteLockVertex()) {
    WriteErrorLog("CBPrimitive::AddVertex : 書き込みロックに失敗しました。\n");
    return -1;
  }
  // The lock is held on return so that the next vertex can be added without another one.
  std::memcpy(static_cast<uint8_t*>(m_pLockedVertices) + static_cast<size_t>(m_nVertexCount) * m_nVertexSize,
              pVertex->m_pData, static_cast<size_t>(m_nVertexSize));
  return m_nVertexCount++;
}

int CBPrimitive::AddIndex(int nVertexIndex) {
  if (m_pIndexBuffer == nullptr) {
    WriteErrorLog("CBPrimitive::AddIndex : インデックスバッファが存在しません。\n");
    return -1;
  }
  // A capacity of 100 allows 800 indexes. The product fits an int, because IndexBufferBytes makes
  // no buffer whose 32 bytes per vertex of capacity exceed 32 bits.
  if (m_nIndexCount >= m_nCapacity * kIndexesPerVertex) return -1;
  if (!WriteLockIndex()) {
    WriteErrorLog("CBPrimitive::AddIndex : 書き込みロックに失敗しました。\n");
    return -1;
  }
  static_cast<uint32_t*>(m_pLockedIndexes)[m_nIndexCount] = static_cast<uint32_t>(nVertexIndex);
  return m_nIndexCount++;
}

void* CBPrimitive::GetVertexArray() {
  if (m_pVertexBuffer == nullptr) {
    WriteErrorLog("CBPrimitive::GetVertexArray : 頂点バッファが構築されていません。\n");
    return nullptr;
  }
  if (!ReadLockVertex()) {
    WriteErrorLog("CBPrimitive::GetVertexArray : 読み込みロックに失敗しました。\n");
    return nullptr;
  }
  // Good until UnLock, a write lock or a release of the buffer; AddVertex takes a write lock and
  // so ends it.
  return m_pLockedVertices;
}

void* CBPrimitive::GetVertex(int i) {
  if (m_pVertexBuffer == nullptr) {
    WriteErrorLog("CBPrimitive::GetVertex : 頂点バッファが構築されていません。\n");
    return nullptr;
  }
  if (i < 0) {
    WriteErrorLog("CBPrimitive::GetVertex : 負の添え字が指定されました。\n");
    return nullptr;
  }
  if (i >= m_nVertexCount) {
    WriteErrorLog("CBPrimitive::GetVertex : 指定された添え字が大きすぎます。\n");
    return nullptr;
  }
  if (!ReadLockVertex()) {
    WriteErrorLog("CBPrimitive::GetVertex : 読み込みロックに失敗しました。\n");
    return nullptr;
  }
  return static_cast<uint8_t*>(m_pLockedVertices) + static_cast<size_t>(i) * m_nVertexSize;
}

void* CBPrimitive::GetIndexArray() {
  if (!ReadLockIndex()) {
    WriteErrorLog("CBPrimitive::GetIndexArray : インデックスバッファをロックできませんでした。\n");
    return nullptr;
  }
  return m_pLockedIndexes;
}

int CBPrimitive::GetIndex(int i) {
  // Also catches a missing index buffer, whose count is 0. The 0 returned on failure can equally
  // be a stored index.
  if (i < 0 || i >= m_nIndexCount) {
    WriteErrorLog("CBPrimitive::GetIndex : 指定された添え字番号が大きすぎます。\n");
    return 0;
  }
  if (!ReadLockIndex()) {
    WriteErrorLog("CBPrimitive::GetIndex : インデックスバッファをロックできませんでした。\n");
    return 0;
  }
  return static_cast<int>(static_cast<const uint32_t*>(m_pLockedIndexes)[i]);
}

// The vertex numbered like the first position that holds the value.
void* CBPrimitive::GetIndexedVertex(int nValue) {
  if (!ReadLockVertex()) {
    WriteErrorLog("CBPrimitive::GetIndexedVertex : 頂点バッファを読み込みロックできませんでした。\n");
    return nullptr;
  }
  if (!ReadLockIndex()) {
    WriteErrorLog("CBPrimitive::GetIndexedVertex : インデックスバッファを読み込みロックできませんでした。\n");
    return nullptr;
  }
  const uint32_t* pIndexes = static_cast<const uint32_t*>(m_pLockedIndexes);
  // With the indexes 0, 1, 2, 2, 1, 3 the value 1 is first found at position 1, so vertex 1 is
  // returned. The value is cast just as AddIndex casts it, so negative values match too. GetVertex
  // finds the read lock already in place and does not lock again.
  for (int i = 0; i < m_nIndexCount; ++i)
    if (pIndexes[i] == static_cast<uint32_t>(nValue)) return GetVertex(i);
  WriteErrorLog("CBPrimitive::GetIndexedVertex : インデックスが見つかりませんでした。\n");
  return nullptr;
}

BOOL CBPrimitive::CopyFrom(CBPrimitive& other) {
  m_pTexture = other.m_pTexture;
  // Without vertices there is nothing to copy, and the new primitive makes its buffers at its own
  // first vertex.
  if (other.m_pVertexBuffer == nullptr) return TRUE;
  if (!SetVertexFormat(other.m_nVertexSize, other.m_dwFVF) || !CreateVertexBuffer() || !CreateIndexBuffer())
    return FALSE;
  // The byte count comes from this primitive's capacity, so both must have the same one; Duplicate
  // sees to that. The full buffer is copied, not just the part in use.
  if (!CopyBuffer(CBufferLock<IDirect3DVertexBuffer9>{other.m_pVertexBuffer, &other.m_pLockedVertices,
                                                      &other.m_nVertexLockState},
                  m_pVertexBuffer, VertexBufferBytes()))
    return FALSE;
  // The index buffer was created above even if this copy is skipped, so the duplicate can still
  // take indexes.
  if (other.m_nIndexCount > 0 &&
      !CopyBuffer(CBufferLock<IDirect3DIndexBuffer9>{other.m_pIndexBuffer, &other.m_pLockedIndexes,
                                                     &other.m_nIndexLockState},
                  m_pIndexBuffer, IndexBufferBytes()))
    return FALSE;
  // The new buffers start with counts of 0, so the counts are taken over once the contents are in
  // place.
  m_nVertexCount = other.m_nVertexCount;
  m_nIndexCount = other.m_nIndexCount;
  return TRUE;
}

// The copy has buffers of its own, unlocked; the original keeps its locks.
CPrimitive* CBPrimitive::Duplicate() {
  CBPrimitive* pCopy = new (std::nothrow) CBPrimitive(nullptr, m_nCapacity);
  if (pCopy == nullptr) {
    WriteErrorLog("CBPrimitive::Duplicate : 新規オブジェクトを作成できませんでした。\n");
    return nullptr;
  }
  pCopy->SetDevice(m_pDevice);
  if (!pCopy->CopyFrom(*this)) {
    WriteErrorLog("CBPrimitive::Duplicate : オブジェクトの内容を複製できませんでした。\n");
    delete pCopy;
    return nullptr;
  }
  return pCopy;
}

BOOL CBPrimitive::Draw(DeviceInfo* pDeviceInfo, int nAlpha) {
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  if (pDevice == nullptr) {
    WriteErrorLog("CBPrimitive::Draw : IDirect3DDevice9 へのポインタが初期化前です。\n");
    return FALSE;
  }
  if (!BindTexture(pDeviceInfo, m_pTexture)) {
    WriteErrorLog("CBPrimitive::Draw : テクスチャを設定できませんでした。\n");
    return FALSE;
  }
  const bool bAlpha = nAlpha != 255;
  if (bAlpha) {
    // This needs a vertex buffer, so an empty primitive drawn with an alpha other than 255 returns
    // FALSE.
    if (!WriteLockVertex()) {
      WriteErrorLog("CBPrimitive::Draw : 書き込みロックできませんでした。\n");
      return FALSE;
    }
    if (!SetAlpha(m_pLockedVertices, nAlpha)) {
      WriteErrorLog("CBPrimitive::Draw : αを設定できませんでした。\n");
      return FALSE;
    }
    // The buffers must be unlocked again before the draw calls below.
    if (!UnLock()) return FALSE;
  }
  D3DPRIMITIVETYPE type;
  UINT uPrimitives;
  BOOL bResult = TRUE;
  // From here on failures only set bResult, so that the point sprite state and the alpha are still
  // put back.
  if (!GetDrawCall(m_nIndexCount > 0 ? m_nIndexCount : m_nVertexCount, &type, &uPrimitives)) {
    WriteErrorLog("CBPrimitive::Draw : 指定された描画タイプは不正です。\n");
    bResult = FALSE;
  } else if (uPrimitives > 0) {
    const bool bSprites = type == D3DPT_POINTLIST && m_pTexture != nullptr;
    if (bSprites) BeginPointSprites(pDevice);
    if (FAILED(pDevice->SetStreamSource(0, m_pVertexBuffer, 0, static_cast<UINT>(m_nVertexSize)))) {
      WriteErrorLog("CBPrimitive::Draw : SetStreamSourceに失敗しました。\n");
      bResult = FALSE;
    } else if (m_nIndexCount > 0) {
      if (FAILED(pDevice->SetIndices(m_pIndexBuffer))) {
        WriteErrorLog("CBPrimitive::Draw : SetIndicies に失敗しました。\n");
        bResult = FALSE;
      } else if (FAILED(pDevice->DrawIndexedPrimitive(type, 0, 0, static_cast<UINT>(m_nVertexCount), 0,
                                                      uPrimitives))) {
        WriteErrorLog("CBPrimitive::Draw : 描画に失敗しました。\n");
        bResult = FALSE;
      }
    } else {
      pDevice->DrawPrimitive(type, 0, uPrimitives);
    }
    if (bSprites) EndPointSprites(pDevice);
  }
  if (bAlpha) {
    // Writes 255 rather than a remembered value; the buffer then has to be unlocked once more for
    // the next draw.
    if (!WriteLockVertex() || !SetAlpha(m_pLockedVertices, 255)) {
      WriteErrorLog("CBPrimitive::Draw : αを再設定できませんでした。\n");
      return FALSE;
    }
    if (!UnLock()) {
      WriteErrorLog("CBPrimitive::Draw : アンロックできませんでした。\n");
      return FALSE;
    }
  }
  return bResult;
}

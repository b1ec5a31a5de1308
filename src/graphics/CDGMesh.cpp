/*
 * Loads an X file into a D3DX mesh with its adjacency, material and effect buffers, and draws it
 * subset by subset, with one material and one texture slot for each. SimplifyFaces derives a
 * reduced mesh from the full one, and Draw and GetFaceCount prefer it once it exists. The vertex
 * edits work on the full mesh, so they belong before SimplifyFaces. D3DX objects are held by
 * reference count, while textures are plain pointers that the mesh never deletes, so ForgetTexture
 * must clear them before a texture goes away.
 */
#include "graphics/CDGMesh.h"

#include <cstring>
#include <new>
#include <utility>

#include "foundation/CGLogFile.h"
#include "graphics/CDGTexture.h"

namespace {

constexpr int kGrowth = 10;

// Nulling the caller's pointer makes a repeated release harmless. Release depends on this, as it
// runs at the start of Load, after a failed load and in the destructor.
template <typename T>
void ReleaseInterface(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

// Returns the pointer so that a copy counts its own reference as it stores it; ReleaseInterface
// later gives that reference back.
template <typename T>
T* AddReference(T* p) {
  if (p != nullptr) p->AddRef();
  return p;
}

// A byte copy of a D3DX buffer, or null for none. The texture names of a materials buffer live
// outside it, so the copy's records stay valid.
bool CopyBuffer(ID3DXBuffer* pSource, ID3DXBuffer** ppCopy) {
  *ppCopy = nullptr;
  // A missing source is a success with a null copy, so a mesh without one of the buffers can still
  // be duplicated.
  if (pSource == nullptr) return true;
  if (FAILED(D3DXCreateBuffer(pSource->GetBufferSize(), ppCopy)) || *ppCopy == nullptr) return false;
  std::memcpy((*ppCopy)->GetBufferPointer(), pSource->GetBufferPointer(), pSource->GetBufferSize());
  return true;
}

const char* SimplificationCause(HRESULT hr) {
  switch (hr) {
    case D3DERR_INVALIDCALL:
      return "原因＞D3DERR_INVALIDCALL\n";
    case D3DXERR_CANNOTATTRSORT:
      return "原因＞D3DXERR_CANNOTATTRSORT\n";
    case E_OUTOFMEMORY:
      return "原因＞E_OUTOFMEMORY\n";
    default:
      return nullptr;
  }
}

// The vertex parts the edits know: a position, a normal and two-float texture coordinates.
constexpr DWORD kEditableFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEXCOUNT_MASK;

bool IsAxis(int nAxis) { return nAxis >= CDGMesh::kAxisX && nAxis <= CDGMesh::kAxisZ; }

}  // namespace

CDGMesh::CDGMesh()
    : m_pMesh(nullptr),
      m_pSimpleMesh(nullptr),
      m_pSPMesh(nullptr),
      m_pAdjacency(nullptr),
      m_pMaterials(nullptr),
      m_pEffectInstances(nullptr),
      m_dwMaterialCount(0),
      m_aryTexture(kGrowth) {}

CDGMesh::~CDGMesh() { Release(); }

void CDGMesh::Release() {
  ReleaseInterface(m_pMesh);
  ReleaseInterface(m_pSimpleMesh);
  ReleaseInterface(m_pSPMesh);
  ReleaseInterface(m_pAdjacency);
  ReleaseInterface(m_pMaterials);
  ReleaseInterface(m_pEffectInstances);
  m_dwMaterialCount = 0;
  m_strName.Release();
  m_aryTexture.RemoveAll();
}

BOOL CDGMesh::Load(DeviceInfo* pDeviceInfo, const char* pszFile) {
  Release();
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  if (FAILED(D3DXLoadMeshFromXA(pszFile, D3DXMESH_MANAGED, pDevice, &m_pAdjacency, &m_pMaterials,
                                &m_pEffectInstances, &m_dwMaterialCount, &m_pMesh))) {
    WriteErrorLog("CDGMesh::Load : オブジェクト[%s]の読み込みに失敗しました。\n", pszFile != nullptr ? pszFile : "");
    Release();
    return FALSE;
  }
  // One empty slot per material keeps slot i in step with subset i, and lets SetTexture replace a
  // slot that already exists.
  for (DWORD i = 0; i < m_dwMaterialCount; ++i) {
    if (m_aryTexture.Add(nullptr) < 0) {
      WriteErrorLog("CDGMesh::Load : m_aryTexture にメンバを追加できませんでした。\n");
      Release();
      return FALSE;
    }
  }
  m_strName.SetString(pszFile);
  return TRUE;
}

BOOL CDGMesh::LoadSP(DeviceInfo* pDeviceInfo, const char* pszFile) {
  if (!Load(pDeviceInfo, pszFile)) {
    WriteErrorLog("CDGMesh::LoadSP : メッシュの読み込みに失敗しました。\n");
    return FALSE;
  }
  // If this step fails, the full mesh that Load read stays in place even though FALSE is returned.
  if (!SimplifyFaces(pDeviceInfo, 1)) {
    WriteErrorLog("CDGMesh::LoadSP : メッシュの単純化に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGMesh::SimplifyFaces(DeviceInfo* pDeviceInfo, DWORD dwFaces) {
  const DWORD* pdwAdjacency =
      m_pAdjacency != nullptr ? static_cast<const DWORD*>(m_pAdjacency->GetBufferPointer()) : nullptr;
  ID3DXSPMesh* pSPMesh = nullptr;
  const HRESULT hr = D3DXCreateSPMesh(m_pMesh, pdwAdjacency, nullptr, nullptr, &pSPMesh);
  if (FAILED(hr)) {
    WriteErrorLog("CDGMesh::SimplifyFaces : 単純化メッシュインターフェイスの生成に失敗しました。\n");
    if (const char* pszCause = SimplificationCause(hr)) WriteErrorLog("CDGMesh::SimplifyFaces : %s", pszCause);
    return FALSE;
  }
  if (FAILED(pSPMesh->ReduceFaces(dwFaces))) {
    WriteErrorLog("CDGMesh::SimplifyFaces : サーフェス数の減少に失敗しました。\n");
    pSPMesh->Release();
    return FALSE;
  }
  ID3DXMesh* pSimpleMesh = nullptr;
  if (FAILED(pSPMesh->CloneMesh(pSPMesh->GetOptions(), nullptr, pDeviceInfo->m_pD3DDevice, nullptr, nullptr,
                                &pSimpleMesh))) {
    WriteErrorLog("CDGMesh::SimplifyFaces : メッシュインターフェイスの生成に失敗しました。\n");
    pSPMesh->Release();
    return FALSE;
  }
  // The old pair is given up only now that both new objects exist, so a failure above leaves the
  // earlier simplified mesh usable. Each call starts from m_pMesh: reducing to 100 faces and then
  // asking for 500 works from the full mesh, not from the 100.
  ReleaseInterface(m_pSPMesh);
  ReleaseInterface(m_pSimpleMesh);
  m_pSPMesh = pSPMesh;
  m_pSimpleMesh = pSimpleMesh;
  return TRUE;
}

CDGMesh* CDGMesh::Duplicate() {
  CDGMesh* pCopy = new (std::nothrow) CDGMesh();
  if (pCopy == nullptr) {
    WriteErrorLog("CDGMesh::Duplicate : 新規にオブジェクトを作成できませんでした。\n");
    return nullptr;
  }
  // The meshes are shared, not copied, so a vertex edit made through the original or the copy
  // shows in both. The buffers below are copied instead.
  pCopy->m_pMesh = AddReference(m_pMesh);
  pCopy->m_pSimpleMesh = AddReference(m_pSimpleMesh);
  pCopy->m_pSPMesh = AddReference(m_pSPMesh);
  const std::pair<ID3DXBuffer* CDGMesh::*, const char*> aBuffers[] = {
      {&CDGMesh::m_pAdjacency, "Adjacencyのバッファ作成に失敗しました。\n"},
      {&CDGMesh::m_pMaterials, "Materialsのバッファ作成に失敗しました。\n"},
      {&CDGMesh::m_pEffectInstances, "EffectInstancesのバッファ作成に失敗しました。\n"},
  };
  bool bCopied = pCopy->m_strName.Assign(m_strName) != 0;
  // The first failure ends the copying, and deleting pCopy then releases the references and
  // buffers it already holds.
  for (const auto& buffer : aBuffers) {
    if (!bCopied) break;
    if (!CopyBuffer(this->*buffer.first, &(pCopy->*buffer.first))) {
      WriteErrorLog("CGMesh::CopyMembers : %s", buffer.second);
      bCopied = false;
    }
  }
  pCopy->m_dwMaterialCount = m_dwMaterialCount;
  for (int i = 0; bCopied && i < m_aryTexture.GetCount(); ++i)
    bCopied = pCopy->m_aryTexture.Add(m_aryTexture.GetAt(i)) >= 0;
  if (!bCopied) {
    WriteErrorLog("CDGMesh::Duplicate : オブジェクトの内容を複製できませんでした。\n");
    delete pCopy;
    return nullptr;
  }
  return pCopy;
}

BOOL CDGMesh::Draw(DeviceInfo* pDeviceInfo, int nAlpha) {
  if (m_dwMaterialCount == 0) return TRUE;
  IDirect3DDevice9* pDevice = pDeviceInfo->m_pD3DDevice;
  D3DXMATERIAL* pMaterials = static_cast<D3DXMATERIAL*>(m_pMaterials->GetBufferPointer());
  ID3DXMesh* pMesh = m_pSimpleMesh != nullptr ? m_pSimpleMesh : m_pMesh;
  // Maps 0 to 255 onto 0 to 1. With nAlpha 128 the scale is about 0.502, so a stored diffuse alpha
  // of 0.8 is drawn at about 0.402.
  const float fAlphaScale = static_cast<float>(nAlpha) * 0.003921569f;
  for (DWORD i = 0; i < m_dwMaterialCount; ++i) {
    D3DMATERIAL9& material = pMaterials[i].MatD3D;
    const float fStoredAlpha = material.Diffuse.a;
    material.Diffuse.a = fStoredAlpha * fAlphaScale;
    const HRESULT hrMaterial = pDevice->SetMaterial(&material);
    // Put back at once, even before the error check. Otherwise the scaling would add up from draw
    // to draw: 0.8 would become 0.402 and then 0.202.
    material.Diffuse.a = fStoredAlpha;
    if (FAILED(hrMaterial)) {
      WriteErrorLog("CDGMesh::Draw : サブセット %d のマテリアル設定に失敗しました。\n", static_cast<int>(i));
      return FALSE;
    }
    const CDGTexture* pTexture = m_aryTexture.GetAt(static_cast<int>(i));
    IDirect3DBaseTexture9* pD3DTexture = pTexture != nullptr ? pTexture->GetTexture() : nullptr;
    // The device is called only when the texture differs from the one recorded as bound. The
    // record changes only on success, so a failed call is not taken for a bound texture later.
    if (pD3DTexture != pDeviceInfo->m_pCurrentTexture && SUCCEEDED(pDevice->SetTexture(0, pD3DTexture)))
      pDeviceInfo->m_pCurrentTexture = pD3DTexture;
    if (FAILED(pMesh->DrawSubset(i))) {
      WriteErrorLog("CDGMesh::Draw : サブセット %d の描画に失敗しました。\n", static_cast<int>(i));
      return FALSE;
    }
  }
  return TRUE;
}

int CDGMesh::GetFaceCount() {
  if (m_pMesh == nullptr) return 0;
  return static_cast<int>(m_pSimpleMesh != nullptr ? m_pSimpleMesh->GetNumFaces() : m_pMesh->GetNumFaces());
}

const char* CDGMesh::GetTextureFilename(int i) {
  if (m_dwMaterialCount == 0) {
    WriteErrorLog("CDGMesh::GetTextureFilename : メッシュ読み込み前に呼び出されました。\n");
    return nullptr;
  }
  if (i < 0 || i >= GetMaterialCount()) {
    WriteErrorLog("CDGMesh::GetTextureFilename : 不正なインデックス番号 %d が指定されました。\n", i);
    return nullptr;
  }
  const D3DXMATERIAL* pMaterials =
      m_pMaterials != nullptr ? static_cast<const D3DXMATERIAL*>(m_pMaterials->GetBufferPointer()) : nullptr;
  if (pMaterials == nullptr) {
    WriteErrorLog("CDGMesh::GetTextureFilename : バッファの先頭ポインタを取得できませんでした。\n");
    return nullptr;
  }
  const char* pszName = pMaterials[i].pTextureFilename;
  // An empty name also becomes null, so callers have a single value to test for no texture.
  return pszName != nullptr && pszName[0] != '\0' ? pszName : nullptr;
}

BOOL CDGMesh::SetTexture(int i, CDGTexture* pTexture) {
  if (i >= GetMaterialCount() || i < 0) {
    WriteErrorLog("CDGMesh::SetTexture : 大きすぎるインデックス番号が指定されました。\n");
    return FALSE;
  }
  m_aryTexture.SetAt(i, pTexture);
  return TRUE;
}

CDGTexture* CDGMesh::GetTexture(int i) const {
  return i >= 0 && i < m_aryTexture.GetCount() ? m_aryTexture.GetAt(i) : nullptr;
}

// One texture may fill several slots, so the search does not stop at the first match.
void CDGMesh::ForgetTexture(const CDGTexture* pTexture) {
  for (int i = 0; i < m_aryTexture.GetCount(); ++i)
    if (m_aryTexture.GetAt(i) == pTexture) m_aryTexture.SetAt(i, nullptr);
}

// Calls edit once per vertex with its position and its normal, or null where the format has no
// normal. A return after a successful lock must unlock first, as the refused format below does.
template <typename Edit>
BOOL CDGMesh::EditVertices(const char* pszOperation, Edit edit) {
  void* pData = nullptr;
  if (m_pMesh == nullptr || FAILED(m_pMesh->LockVertexBuffer(D3DLOCK_DISCARD, &pData))) {
    WriteErrorLog("CDGMesh::%s : 頂点バッファをロックできませんでした。\n", pszOperation);
    return FALSE;
  }
  const DWORD dwFVF = m_pMesh->GetFVF();
  // The first test refuses parts outside the mask, including texture coordinates that are not two
  // floats, since their size sets further bits. The second refuses a format without a plain
  // position, such as a code of 0.
  if ((dwFVF & ~kEditableFVF) != 0 || (dwFVF & D3DFVF_POSITION_MASK) != D3DFVF_XYZ) {
    WriteErrorLog("CDGMesh::%s : 対応していない頂点フォーマットです。\n", pszOperation);
    m_pMesh->UnlockVertexBuffer();
    return FALSE;
  }
  const bool bNormal = (dwFVF & D3DFVF_NORMAL) != 0;
  const size_t uTexCoords = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // A position, a normal and one texture coordinate pair make 3 + 3 + 2 = 8 floats, or 32 bytes.
  // Without the normal but with two pairs it is 3 + 4 = 7 floats, or 28 bytes.
  const size_t uStride = (3 + (bNormal ? 3 : 0) + 2 * uTexCoords) * sizeof(float);
  uint8_t* pVertex = static_cast<uint8_t*>(pData);
  for (DWORD v = 0; v < m_pMesh->GetNumVertices(); ++v, pVertex += uStride) {
    float* pfPosition = reinterpret_cast<float*>(pVertex);
    edit(pfPosition, bNormal ? pfPosition + 3 : nullptr);
  }
  if (FAILED(m_pMesh->UnlockVertexBuffer())) {
    WriteErrorLog("CDGMesh::%s : 頂点バッファをアンロックできませんでした。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

BOOL CDGMesh::AxisReverse(int nAxis) {
  // The axis is used directly as an offset into the position and normal, so a value out of range
  // would reach other vertex data.
  if (!IsAxis(nAxis)) {
    WriteErrorLog("CDGMesh::AxisReverse : 不正な軸 %d が指定されました。\n", nAxis);
    return FALSE;
  }
  return EditVertices("AxisReverse", [nAxis](float* pfPosition, float* pfNormal) {
    pfPosition[nAxis] = -pfPosition[nAxis];
    if (pfNormal != nullptr) pfNormal[nAxis] = -pfNormal[nAxis];
  });
}

BOOL CDGMesh::AxisReplace(int nAxisA, int nAxisB) {
  if (!IsAxis(nAxisA) || !IsAxis(nAxisB)) {
    WriteErrorLog("CDGMesh::AxisReplace : 不正な軸 %d, %d が指定されました。\n", nAxisA, nAxisB);
    return FALSE;
  }
  // The normal is swapped along with the position so that the two still agree. Naming the same
  // axis twice changes nothing.
  return EditVertices("AxisReplace", [nAxisA, nAxisB](float* pfPosition, float* pfNormal) {
    std::swap(pfPosition[nAxisA], pfPosition[nAxisB]);
    if (pfNormal != nullptr) std::swap(pfNormal[nAxisA], pfNormal[nAxisB]);
  });
}

BOOL CDGMesh::Scaling(float fScale) {
  // Normals are left alone because an equal, positive scale on all three axes does not change
  // their direction.
  return EditVertices("Scaling", [fScale](float* pfPosition, float*) {
    for (int k = 0; k < 3; ++k) pfPosition[k] *= fScale;
  });
}

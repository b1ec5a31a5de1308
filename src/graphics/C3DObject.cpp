/*
 * Owns the parts of a 3D model and draws them under one world matrix. The add methods store a new
 * primitive or mesh in a free slot and return its index; removal leaves a null there, which the
 * loops allow for. The pose and billboard forms build an orientation, scale first, and pass it to
 * the overload that appends the translation, which in turn calls the Draw that sets the device
 * state and draws the parts.
 */
#include "graphics/C3DObject.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CAPrimitive.h"
#include "graphics/CBPrimitive.h"
#include "graphics/CDGMesh.h"

namespace {

constexpr int kGrowth = 10;
constexpr float kPi = 3.14159265f;

// The non-uniform scales, and the uniform one as the w term.
D3DXMATRIX ScaleMatrix(float fScaleX, float fScaleY, float fScaleZ, float fScale) {
  D3DXMATRIX matScale;
  D3DXMatrixScaling(&matScale, fScaleX, fScaleY, fScaleZ);
  // Positions are divided by w, so a uniform scale of 2 gives w = 0.5 and doubles x, y and z. The
  // later translation is multiplied by the same w and divided by it again, so the object's
  // position does not move. Callers return early on fScale 0.
  matScale._44 = 1.0f / fScale;
  return matScale;
}

// acos of a ratio that rounding may have pushed just past 1.
float AcosOf(float fRatio) { return std::acos(std::clamp(fRatio, -1.0f, 1.0f)); }

}  // namespace

C3DObject::C3DObject() : m_aryPrimitives(kGrowth), m_aryMeshes(kGrowth) {}

C3DObject::~C3DObject() { Release(); }

// Emptying the arrays after the deletes lets the destructor call this again without deleting a
// part twice.
void C3DObject::Release() {
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i) delete m_aryPrimitives.GetAt(i);
  m_aryPrimitives.RemoveAll();
  for (int i = 0; i < m_aryMeshes.GetCount(); ++i) delete m_aryMeshes.GetAt(i);
  m_aryMeshes.RemoveAll();
  m_strName.Release();
}

// Takes ownership: the primitive ends up in a slot or is deleted here. A null is a failed
// allocation in the callers' new (std::nothrow), which they pass on unchecked.
int C3DObject::StorePrimitive(CPrimitive* pPrimitive, const char* pszOperation) {
  if (pPrimitive == nullptr) {
    WriteErrorLog("C3DObject::%s : オブジェクトを追加できませんでした。\n", pszOperation);
    return -1;
  }
  int nPosition = DARRAY_SEARCHINDEX(m_aryPrimitives);
  if (nPosition < 0) {
    WriteErrorLog("C3DObject::%s : 配列にオブジェクトを追加できませんでした。\n", pszOperation);
    delete pPrimitive;
    return -1;
  }
  m_aryPrimitives.SetAt(nPosition, pPrimitive);
  return nPosition;
}

int C3DObject::AddPrimitive() { return StorePrimitive(new (std::nothrow) CAPrimitive(), "AddPrimitive"); }

int C3DObject::AddBPrimitive(DeviceInfo* pDeviceInfo, int nCapacity) {
  return StorePrimitive(new (std::nothrow) CBPrimitive(pDeviceInfo, nCapacity), "AddBPrimitive");
}

BOOL C3DObject::RemovePrimitive(int i) {
  if (i < 0) {
    WriteErrorLog("C3DObject::RemovePrimitive : 負のインデックスが指定されました。\n");
    return FALSE;
  }
  if (i >= m_aryPrimitives.GetCount()) {
    WriteErrorLog("C3DObject::RemovePrimitive : 指定されたインデックス番号が大きすぎます。\n");
    return FALSE;
  }
  CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i);
  if (pPrimitive == nullptr) return TRUE;
  pPrimitive->Release();
  delete pPrimitive;
  // The slot is nulled rather than closed up, since the indexes already handed out for other parts
  // must keep their meaning.
  m_aryPrimitives.SetAt(i, nullptr);
  return TRUE;
}

CPrimitive* C3DObject::GetPrimitive(int i) {
  if (i < 0) {
    WriteErrorLog("C3DObject::GetPrimitive : 負のインデックス値が指定されました。\n");
    return nullptr;
  }
  if (i >= m_aryPrimitives.GetCount()) {
    WriteErrorLog("C3DObject::GetPrimitive : 指定インデックスが大きすぎます。\n");
    return nullptr;
  }
  return m_aryPrimitives.GetAt(i);
}

int C3DObject::AddMesh(DeviceInfo* pDeviceInfo, const char* pszFile) {
  return LoadMesh(pDeviceInfo, pszFile, "AddMesh", &CDGMesh::Load);
}

int C3DObject::AddSPMesh(DeviceInfo* pDeviceInfo, const char* pszFile) {
  return LoadMesh(pDeviceInfo, pszFile, "AddSPMesh", &CDGMesh::LoadSP);
}

// The two public loaders differ only in the member function passed as pfnLoad. A slot is looked
// for only after the file has loaded, and until SetAt the mesh belongs to this method, so both
// later failures delete it.
int C3DObject::LoadMesh(DeviceInfo* pDeviceInfo, const char* pszFile, const char* pszOperation,
                        BOOL (CDGMesh::*pfnLoad)(DeviceInfo*, const char*)) {
  CDGMesh* pMesh = new (std::nothrow) CDGMesh();
  if (pMesh == nullptr) {
    WriteErrorLog("C3DObject::%s : オブジェクトを新規作成できませんでした。\n", pszOperation);
    return -1;
  }
  if (!(pMesh->*pfnLoad)(pDeviceInfo, pszFile)) {
    WriteErrorLog("C3DObject::%s : メッシュの読み込みに失敗しました。\n", pszOperation);
    delete pMesh;
    return -1;
  }
  const int nPosition = DARRAY_SEARCHINDEX(m_aryMeshes);
  if (nPosition < 0) {
    WriteErrorLog("C3DObject::%s : メッシュを登録できませんでした。\n", pszOperation);
    delete pMesh;
    return -1;
  }
  m_aryMeshes.SetAt(nPosition, pMesh);
  return nPosition;
}

BOOL C3DObject::RemoveMesh(int i) {
  if (i < 0) {
    WriteErrorLog("C3DObject::RemoveMesh : 負のインデックスが指定されました。\n");
    return FALSE;
  }
  if (i >= m_aryMeshes.GetCount()) {
    WriteErrorLog("C3DObject::RemoveMesh : 指定されたインデックスが大きすぎます。\n");
    return FALSE;
  }
  CDGMesh* pMesh = m_aryMeshes.GetAt(i);
  if (pMesh == nullptr) return TRUE;
  pMesh->Release();
  delete pMesh;
  m_aryMeshes.SetAt(i, nullptr);
  return TRUE;
}

CDGMesh* C3DObject::GetMesh(int i) {
  if (i < 0 || i >= m_aryMeshes.GetCount()) {
    WriteErrorLog("C3DObject::GetMesh : 不正なインデックス番号 %d が指定されました。\n", i);
    return nullptr;
  }
  return m_aryMeshes.GetAt(i);
}

// For a primitive a pointer comparison is enough; a mesh is asked to clear its own references.
void C3DObject::ForgetTexture(const CDGTexture* pTexture) {
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i) {
    CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i);
    if (pPrimitive != nullptr && pPrimitive->GetTexture() == pTexture) pPrimitive->SetTexture(nullptr);
  }
  for (int i = 0; i < m_aryMeshes.GetCount(); ++i)
    if (CDGMesh* pMesh = m_aryMeshes.GetAt(i)) pMesh->ForgetTexture(pTexture);
}

BOOL C3DObject::Draw(DeviceInfo* pDeviceInfo, int nAlpha, const D3DXMATRIX* pWorld) {
  if (pDeviceInfo == nullptr) {
    WriteErrorLog("C3DObject::Draw : 描画先デバイス情報にNULLが指定されました。\n");
    return FALSE;
  }
  IDirect3DDevice9* pDevice = pDeviceInfo->m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("C3DObject::Draw : IDirect3DDevice9 へのポインタが初期化前です。\n");
    return FALSE;
  }
  // Viewport and world matrix are device state shared by all parts, so they are set once, and a
  // failure stops the draw before any part appears.
  if (FAILED(pDevice->SetViewport(&pDeviceInfo->m_Viewport))) {
    WriteErrorLog("C3DObject::Draw : ビューポート設定に失敗しました。");
    return FALSE;
  }
  if (pWorld == nullptr || FAILED(pDevice->SetTransform(D3DTS_WORLD, pWorld))) {
    WriteErrorLog("C3DObject::Draw : ワールドトランスフォームに失敗しました。");
    return FALSE;
  }
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i) {
    CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i);
    if (pPrimitive == nullptr) continue;
    // Primitives can differ in vertex format, so it is set before each. A failure here ends the
    // whole draw, meshes included, unlike a failing part.
    if (FAILED(pDevice->SetFVF(pPrimitive->GetFVF()))) {
      WriteErrorLog("C3DObject::Draw : 頂点シェーダーへの設定に失敗しました。\n");
      return FALSE;
    }
    if (!pPrimitive->Draw(pDeviceInfo, nAlpha)) {
      WriteErrorLog("C3DObject::Draw : [%d]番目のプリミティブの描画に失敗しました。\n", i);
      WriteErrorLog("C3DObject::Draw : 対応しようがないので、そのまま処理を続行します。\n");
    }
  }
  for (int i = 0; i < m_aryMeshes.GetCount(); ++i) {
    CDGMesh* pMesh = m_aryMeshes.GetAt(i);
    if (pMesh == nullptr) continue;
    if (!pMesh->Draw(pDeviceInfo, nAlpha)) {
      WriteErrorLog("C3DObject::Draw : [%d]番目のメッシュの描画に失敗しました。\n", i);
      WriteErrorLog("C3DObject::Draw : 対応しようがないので、そのまま処理を続行します。\n");
    }
  }
  // TRUE means the setup worked, not that every part was drawn.
  return TRUE;
}

BOOL C3DObject::Draw(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, int nAlpha,
                     const D3DXMATRIX* pOrientation) {
  if (pOrientation == nullptr) {
    WriteErrorLog("C3DObject::Draw : 描画に失敗しました。\n");
    return FALSE;
  }
  D3DXMATRIX matTranslation, matWorld;
  D3DXMatrixTranslation(&matTranslation, fX, fY, fZ);
  // Row vectors take the left matrix first. The other order would swing the object around the
  // world origin instead of turning it in place.
  D3DXMatrixMultiply(&matWorld, pOrientation, &matTranslation);
  return Draw(pDeviceInfo, nAlpha, &matWorld);
}

// An object scaled to nothing covers no pixel: it is not drawn, and its w term is never divided
// by zero.
BOOL C3DObject::Draw(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ,
                     int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale) {
  if (fScale == 0.0f) return TRUE;
  const D3DXMATRIX matScale = ScaleMatrix(fScaleX, fScaleY, fScaleZ, fScale);
  D3DXMATRIX matRotation, matOrientation;
  // The arguments go y, x, z, but D3DX applies the roll about z first, then the pitch about x,
  // then the yaw about y.
  D3DXMatrixRotationYawPitchRoll(&matRotation, fRotY, fRotX, fRotZ);
  D3DXMatrixMultiply(&matOrientation, &matScale, &matRotation);
  if (!Draw(pDeviceInfo, fX, fY, fZ, nAlpha, &matOrientation)) {
    WriteErrorLog("C3DObject::Draw : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL C3DObject::Draw(DeviceInfo* pDeviceInfo) {
  if (!Draw(pDeviceInfo, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255, 1.0f, 1.0f, 1.0f, 1.0f)) {
    WriteErrorLog("C3DObject::Draw : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL C3DObject::DrawBillBoard(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, int nAlpha, float fScaleX,
                              float fScaleY, float fScaleZ, float fScale, const D3DXVECTOR3& vecEye) {
  if (fScale == 0.0f) return TRUE;
  const float fDX = vecEye.x - fX;
  const float fDY = vecEye.y - fY;
  const float fDZ = vecEye.z - fZ;
  const float fLevel = std::sqrt(fDX * fDX + fDZ * fDZ);
  const float fDistance = std::sqrt(fDX * fDX + fDY * fDY + fDZ * fDZ);
  float fYaw = kPi;
  // acos gives only 0 to pi, so the sign of fDX picks the half turn: an eye along +x gives pi / 2,
  // one along -x gives 3 pi / 2. Straight above or below, fLevel is 0 and the yaw stays pi instead
  // of dividing by zero.
  if (fLevel != 0.0f) fYaw = fDX >= 0.0f ? AcosOf(fDZ / fLevel) : 2.0f * kPi - AcosOf(fDZ / fLevel);
  float fPitch = 0.0f;
  // A negative turn about x lifts +z, so an eye above gives a negative pitch. With fDX 0, fDY 1
  // and fDZ 1 the ratio is about 0.707 and the pitch -pi / 4.
  if (fDistance != 0.0f) fPitch = fDY >= 0.0f ? -AcosOf(fLevel / fDistance) : AcosOf(fLevel / fDistance);

  const D3DXMATRIX matScale = ScaleMatrix(fScaleX, fScaleY, fScaleZ, fScale);
  D3DXMATRIX matYaw, matPitch, matTurned, matOrientation;
  D3DXMatrixRotationY(&matYaw, fYaw);
  D3DXMatrixRotationX(&matPitch, fPitch);
  D3DXMatrixMultiply(&matTurned, &matScale, &matYaw);
  D3DXMatrixMultiply(&matOrientation, &matTurned, &matPitch);
  if (!Draw(pDeviceInfo, fX, fY, fZ, nAlpha, &matOrientation)) {
    WriteDebugLog("C3DObject::DrawBillBoard : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL C3DObject::DrawBillBoardAxisZ(DeviceInfo* pDeviceInfo, float fX, float fY, float fZ, float fRotX, float fRotY,
                                   float fRotZ, int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale,
                                   const D3DXVECTOR3& vecEye) {
  if (fScale == 0.0f) return TRUE;
  const float fDX = vecEye.x - fX;
  const float fDY = vecEye.y - fY;
  const float fLevel = std::sqrt(fDX * fDX + fDY * fDY);
  float fTurn = 0.0f;
  // The angle from +x to the eye, seen in the xy plane; the eye's z has no effect. An eye along +y
  // gives pi / 2, along -y gives -pi / 2, and one on the axis leaves the turn 0.
  if (fLevel != 0.0f) fTurn = fDY >= 0.0f ? AcosOf(fDX / fLevel) : -AcosOf(fDX / fLevel);

  const D3DXMATRIX matScale = ScaleMatrix(fScaleX, fScaleY, fScaleZ, fScale);
  D3DXMATRIX matY, matX, matZ, matScaledY, matScaledYX, matOrientation;
  D3DXMatrixRotationY(&matY, fRotY);
  D3DXMatrixRotationX(&matX, fRotX);
  // Both turns are about z, so their angles simply add.
  D3DXMatrixRotationZ(&matZ, fTurn + fRotZ);
  // The model's own turns run y, x, z here, not z, x, y as in the pose form of Draw, so the same
  // three angles can give a different orientation.
  D3DXMatrixMultiply(&matScaledY, &matScale, &matY);
  D3DXMatrixMultiply(&matScaledYX, &matScaledY, &matX);
  D3DXMatrixMultiply(&matOrientation, &matScaledYX, &matZ);
  if (!Draw(pDeviceInfo, fX, fY, fZ, nAlpha, &matOrientation)) {
    WriteDebugLog("C3DObject::DrawBillBoard : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

int C3DObject::GetPolygonCount() {
  int nCount = 0;
  // Vertices are counted as a triangle list and a remainder is dropped: 7 vertices make 2
  // triangles.
  for (int i = 0; i < m_aryPrimitives.GetCount(); ++i)
    if (CPrimitive* pPrimitive = m_aryPrimitives.GetAt(i)) nCount += pPrimitive->GetVertexCount() / 3;
  for (int i = 0; i < m_aryMeshes.GetCount(); ++i)
    if (CDGMesh* pMesh = m_aryMeshes.GetAt(i)) nCount += pMesh->GetFaceCount();
  return nCount;
}

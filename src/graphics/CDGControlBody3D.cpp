// The meshes of 3D objects, with the binding of their material textures, and the 3D object draws.

#include <cstring>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

namespace {

// Whether the path ends with the name, byte for byte.
bool EndsWith(const char* pszPath, const char* pszName) {
  // A texture with no file path never matches, and strlen is not reached with a null pointer.
  if (pszPath == nullptr) return false;
  const size_t uPath = std::strlen(pszPath);
  const size_t uName = std::strlen(pszName);
  // The length test comes first because both lengths are unsigned: a name longer than the path
  // would wrap the subtraction round and make memcmp read outside the string. For the path
  // "tex/wood.bmp" (12 characters) and the name "wood.bmp" (8), the comparison starts at offset 4.
  // An empty name matches whatever path is given.
  return uName <= uPath && std::memcmp(pszPath + uPath - uName, pszName, uName) == 0;
}

}  // namespace

// The caller's array is cleared and then filled in index order, with empty slots left out. A
// position in the list is therefore not a registry index: with slots 0 and 2 occupied, the second
// name belongs to object 2. When an Add fails, the names added so far stay in the array.
BOOL CDGControlBody::Get3DObjectNameList(DPtrArray<CGString>* pNames) {
  if (pNames == nullptr) return FALSE;
  pNames->Clear();
  for (int i = 0; i < m_reg3DObjects.GetCount(); ++i)
    if (const C3DObject* pObject = m_reg3DObjects.Get(i))
      if (pNames->Add(pObject->GetName()) < 0) return FALSE;
  return TRUE;
}

// Get3DObject logs an index outside the registry, but an empty slot gives null without a log line,
// so callers have to test the result and report it themselves if it matters to them.
CDGMesh* CDGControlBody::FindMesh(int nObject, int nMesh) {
  C3DObject* pObject = Get3DObject(nObject);
  return pObject != nullptr ? pObject->GetMesh(nMesh) : nullptr;
}

// No texture is loaded here: the resource lists register the textures before the meshes. A
// texture whose file path ends with the material's name wins, the lowest index first; then one
// registered under that name.
BOOL CDGControlBody::BindMeshTextures(int nObject, int nMesh) {
  CDGMesh* pMesh = FindMesh(nObject, nMesh);
  if (pMesh == nullptr) {
    WriteErrorLog("CDGControlBody::BindMeshTextures : メッシュオブジェクトを取得できませんでした。\n");
    return FALSE;
  }
  // Each material is given a texture or null. One without a filename, or whose name matches
  // nothing, passes null to SetTexture, which on its own does not make the binding fail.
  for (int i = 0; i < pMesh->GetMaterialCount(); ++i) {
    const char* pszName = pMesh->GetTextureFilename(i);
    CDGTexture* pTexture = nullptr;
    if (pszName != nullptr) {
      for (int t = 0; t < m_regTextures.GetCount() && pTexture == nullptr; ++t) {
        CDGTexture* pCandidate = m_regTextures.Get(t);
        if (pCandidate != nullptr && EndsWith(pCandidate->GetFileName(), pszName)) pTexture = pCandidate;
      }
      if (pTexture == nullptr) pTexture = m_regTextures.Get(m_regTextures.GetIndex(pszName));
    }
    // A refusal ends the binding at once; the materials before this one keep the textures they
    // have just been given.
    if (!pMesh->SetTexture(i, pTexture)) return FALSE;
  }
  return TRUE;
}

// The common path of AddMesh and AddSPMesh: load, scale, then bind the textures. The operation
// name serves the log lines alone. A failure after the load returns -1 but does not take the mesh
// out of the object again.
int CDGControlBody::AddLoadedMesh(const char* pszOperation, int nObject, const char* pszXFile, float fScale,
                                  bool bSimplified) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::%s : ３Ｄオブジェクトを取得できませんでした。\n", pszOperation);
    return -1;
  }
  const int nMesh = bSimplified ? pObject->AddSPMesh(&m_DeviceInfo, pszXFile) : pObject->AddMesh(&m_DeviceInfo, pszXFile);
  if (nMesh < 0) {
    WriteErrorLog("CDGControlBody::%s : メッシュを追加できませんでした。\n", pszOperation);
    return -1;
  }
  // The comparison with 1.0f is exact, so a caller that passes the literal 1.0f skips the scaling
  // step. AddL2ExportedMeshRH depends on this to get the mesh in its file size first.
  if (fScale != 1.0f && !MeshScaling(nObject, nMesh, fScale)) {
    WriteErrorLog("CDGControlBody::%s : スケーリングに失敗しました\n", pszOperation);
    return -1;
  }
  if (!BindMeshTextures(nObject, nMesh)) {
    WriteErrorLog("CDGControlBody::%s : メッシュにテクスチャを関連づけられませんでした。\n", pszOperation);
    return -1;
  }
  return nMesh;
}

int CDGControlBody::AddMesh(int nObject, const char* pszXFile, float fScale) {
  return AddLoadedMesh("AddMesh", nObject, pszXFile, fScale, false);
}

int CDGControlBody::AddSPMesh(int nObject, const char* pszXFile, float fScale) {
  return AddLoadedMesh("AddSPMesh", nObject, pszXFile, fScale, true);
}

// The DoGA tool exports left-handed with z up: (x, y, z) becomes (-z, x, y). A failed step skips
// the rest, and the loaded mesh's position is still the result.
int CDGControlBody::AddL2ExportedMeshRH(int nObject, const char* pszXFile, float fScale) {
  // Loaded unscaled, since the requested scale is applied after the axes are in place. The
  // textures are already bound when this returns, as AddLoadedMesh does that too.
  const int nMesh = AddMesh(nObject, pszXFile, 1.0f);
  if (nMesh < 0) {
    WriteErrorLog("CDGControlBody::AddL2ExportedMeshRH : メッシュの読み込みに失敗しました。\n");
    return -1;
  }
  // The order of the two swaps matters. A vertex (1, 2, 3) becomes (1, 3, 2) after Y and Z change
  // places and (3, 1, 2) after X and Y do; reversing X then gives (-3, 1, 2). Swapping X and Y
  // first would end in another arrangement. Two swaps together keep the handedness, so it is the
  // single reversal that turns left-handed into right-handed.
  if (!MeshAxisReplace(nObject, nMesh, CDGMesh::kAxisY, CDGMesh::kAxisZ) ||
      !MeshAxisReplace(nObject, nMesh, CDGMesh::kAxisX, CDGMesh::kAxisY)) {
    WriteErrorLog("CDGControlBody::AddL2ExportedMeshRH : 座標軸を入れ替えられませんでした。\n");
  } else if (!MeshAxisReverse(nObject, nMesh, CDGMesh::kAxisX)) {
    WriteErrorLog("CDGControlBody::AddL2ExportedMeshRH : 座標軸を反転できませんでした。\n");
  } else if (fScale != 1.0f && !MeshScaling(nObject, nMesh, fScale)) {
    WriteErrorLog("CDGControlBody::AddL2ExportedMeshRH : スケーリングに失敗しました\n");
  }
  return nMesh;
}

// Just the missing object is logged here. The mesh number goes to the object unchecked and its
// answer is returned as it is.
BOOL CDGControlBody::RemoveMesh(int nObject, int nMesh) {
  C3DObject* pObject = Get3DObject(nObject);
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::RemoveMesh : ３Ｄオブジェクトを取得できませんでした。\n");
    return FALSE;
  }
  return pObject->RemoveMesh(nMesh);
}

// A missing mesh gives FALSE without a line of its own, as in the next two methods.
// AddL2ExportedMeshRH and AddLoadedMesh write the message for the step that failed.
BOOL CDGControlBody::MeshAxisReverse(int nObject, int nMesh, int nAxis) {
  CDGMesh* pMesh = FindMesh(nObject, nMesh);
  return pMesh != nullptr ? pMesh->AxisReverse(nAxis) : FALSE;
}

BOOL CDGControlBody::MeshAxisReplace(int nObject, int nMesh, int nAxisA, int nAxisB) {
  CDGMesh* pMesh = FindMesh(nObject, nMesh);
  return pMesh != nullptr ? pMesh->AxisReplace(nAxisA, nAxisB) : FALSE;
}

BOOL CDGControlBody::MeshScaling(int nObject, int nMesh, float fScale) {
  CDGMesh* pMesh = FindMesh(nObject, nMesh);
  return pMesh != nullptr ? pMesh->Scaling(fScale) : FALSE;
}

namespace {

// The object's draw through one of its forms; the body's two lines when it is missing or fails.
template <typename DrawForm>
BOOL DrawObject(const char* pszOperation, C3DObject* pObject, DrawForm draw) {
  // Get3DObject runs before this function, while the arguments are evaluated. An index out of
  // range has then already been logged and gets a second line naming the draw; for an empty slot
  // this is the first report.
  if (pObject == nullptr) {
    WriteErrorLog("CDGControlBody::%s : ３Ｄオブジェクトを取得できませんでした。\n", pszOperation);
    return FALSE;
  }
  // The draw is called before this function returns, which is why the callers' lambdas may capture
  // their parameters by reference.
  if (!draw(pObject)) {
    WriteErrorLog("CDGControlBody::%s : 描画に失敗しました。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CDGControlBody::Draw3DObject(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) {
  return DrawObject("Draw3DObject", Get3DObject(nIndex),
                    [&](C3DObject* pObject) { return pObject->Draw(&m_DeviceInfo, nAlpha, pWorld); });
}

BOOL CDGControlBody::Draw3DObject(int nIndex, float fX, float fY, float fZ, int nAlpha,
                                  const D3DXMATRIX* pOrientation) {
  return DrawObject("Draw3DObject", Get3DObject(nIndex), [&](C3DObject* pObject) {
    return pObject->Draw(&m_DeviceInfo, fX, fY, fZ, nAlpha, pOrientation);
  });
}

BOOL CDGControlBody::Draw3DObject(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY, float fRotZ,
                                  int nAlpha, float fScaleX, float fScaleY, float fScaleZ, float fScale) {
  return DrawObject("Draw3DObject", Get3DObject(nIndex), [&](C3DObject* pObject) {
    return pObject->Draw(&m_DeviceInfo, fX, fY, fZ, fRotX, fRotY, fRotZ, nAlpha, fScaleX, fScaleY, fScaleZ, fScale);
  });
}

BOOL CDGControlBody::Draw3DObject(int nIndex) {
  return DrawObject("Draw3DObject", Get3DObject(nIndex),
                    [&](C3DObject* pObject) { return pObject->Draw(&m_DeviceInfo); });
}

// A map that was never registered, or whose slot was emptied, is reported here; the map logs its
// own failing parts and goes on with the rest.
BOOL CDGControlBody::DrawMapData(int nIndex, int nAlpha, const D3DXMATRIX* pWorld) {
  const CGMapData* pMap = GetMapData(nIndex);
  if (pMap == nullptr) {
    WriteErrorLog("CDGControlBody::DrawMapData : マップを取得できませんでした。\n");
    return FALSE;
  }
  // The null test has to stay first because the matrix is dereferenced for the call. A missing
  // matrix counts as a failed draw, and so does a result of 0 from the map; other results count as
  // success.
  if (pWorld == nullptr || pMap->Draw(*pWorld, nAlpha) == 0) {
    WriteErrorLog("CDGControlBody::DrawMapData : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// Draws the map in its own coordinates. The identity matrix lives on this stack frame, which is
// enough because the other form uses it during the call.
BOOL CDGControlBody::DrawMapData(int nIndex) {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return DrawMapData(nIndex, 255, &identity);
}

BOOL CDGControlBody::DrawBillBoard(int nIndex, float fX, float fY, float fZ, int nAlpha, float fScaleX,
                                   float fScaleY, float fScaleZ, float fScale) {
  return DrawObject("DrawBillBoard", Get3DObject(nIndex), [&](C3DObject* pObject) {
    // The eye handed over is the one stored by the SetView form that takes eye, target and up
    // vector. The form that takes a finished matrix leaves it unchanged, and ResetMatrices sets it
    // to the origin, so a billboard drawn after either of them gets that stored position.
    return pObject->DrawBillBoard(&m_DeviceInfo, fX, fY, fZ, nAlpha, fScaleX, fScaleY, fScaleZ, fScale,
                                  m_DeviceInfo.m_vecEye);
  });
}

BOOL CDGControlBody::DrawBillBoardAxisZ(int nIndex, float fX, float fY, float fZ, float fRotX, float fRotY,
                                        float fRotZ, int nAlpha, float fScaleX, float fScaleY, float fScaleZ,
                                        float fScale) {
  return DrawObject("DrawBillBoardAxisZ", Get3DObject(nIndex), [&](C3DObject* pObject) {
    // Takes the stored eye as DrawBillBoard does, and passes three rotation values along with it.
    return pObject->DrawBillBoardAxisZ(&m_DeviceInfo, fX, fY, fZ, fRotX, fRotY, fRotZ, nAlpha, fScaleX, fScaleY,
                                       fScaleZ, fScale, m_DeviceInfo.m_vecEye);
  });
}

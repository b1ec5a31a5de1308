// What the registries of every kind share: the bulk releases, and the registration and removal
// of the map data and para worlds that the scenery readers build.

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

// Sprites and graphics go before the textures they are cut from. Render targets stay. A movie
// still playing may be writing into its texture: the textures go once its lock is given back.
// The lights' device lights go off with them.
BOOL CDGControlBody::ReleaseAllObjects() {
  m_reg3DObjects.DeleteAll();
  m_regSprites.DeleteAll();
  m_regGraphics.DeleteAll();
  m_regTextWindows.DeleteAll();
  for (int i = 0; i < m_regLights.GetCount(); ++i) TurnOffDeviceLight(m_regLights.Get(i));
  m_regLights.DeleteAll();
  {
    std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
    m_regTextures.DeleteAll();
    m_regTextures.ResetNames();
  }
  m_regMapData.EmptyAll();
  m_regParaWorlds.EmptyAll();
  m_reg3DObjects.ResetNames();
  m_regSprites.ResetNames();
  m_regGraphics.ResetNames();
  m_regTextWindows.ResetNames();
  m_regLights.ResetNames();
  m_regMapData.ResetNames();
  m_regParaWorlds.ResetNames();
  return ResetMatrices();
}

void CDGControlBody::ReleaseAllRenderTargets() {
  if (m_DeviceInfo.m_pD3DDevice == nullptr) return;
  SetRenderTargetAsBackBuffer();
  m_regRenderTargets.DeleteAll();
  m_nCurrentRenderTarget = -1;
  m_regRenderTargets.ResetNames();
}

// The device resets its viewport to the whole back buffer; the draws that need the stored one
// set it again.
BOOL CDGControlBody::SetRenderTargetAsBackBuffer() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  IDirect3DSurface9* pBackBuffer = nullptr;
  if (pDevice == nullptr || FAILED(pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer))) {
    WriteErrorLog("CDGControlBody::SetRenderTargetAsBackBuffer : バックバッファの取得に失敗しました。\n");
    return FALSE;
  }
  HRESULT hr = pDevice->SetRenderTarget(0, pBackBuffer);
  pBackBuffer->Release();
  if (FAILED(hr)) {
    WriteErrorLog("CDGControlBody::SetRenderTargetAsBackBuffer : RenderTargetの設定に失敗しました。\n");
    return FALSE;
  }
  m_nCurrentRenderTarget = -1;
  return TRUE;
}

int CDGControlBody::AddMapData(const char* pszName, CGMapData* pMap) {
  int nIndex = pMap != nullptr ? m_regMapData.Register(pMap, pszName) : -1;
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::AddMapData : マップデータを追加できませんでした。\n");
    delete pMap;
  }
  return nIndex;
}

BOOL CDGControlBody::RemoveMapData(int nIndex) {
  switch (m_regMapData.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveMapData : lMapIndexに負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveMapData : lMapIndexに指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::RemoveMapData : マップデータが削除済みです。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  m_regMapData.Delete(nIndex);
  return TRUE;
}

int CDGControlBody::AddParaWorld(const char* pszName, CGParaWorld* pWorld) {
  int nIndex = pWorld != nullptr ? m_regParaWorlds.Register(pWorld, pszName) : -1;
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::AddParaWorld : パラレルワールドを追加できませんでした。\n");
    delete pWorld;
  }
  return nIndex;
}

BOOL CDGControlBody::RemoveParaWorld(int nIndex) {
  switch (m_regParaWorlds.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveParaWorld : lParaIndexに負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveParaWorld : lParaIndexに指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::RemoveParaWorld : パラレルワールドが削除済みです。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  m_regParaWorlds.Delete(nIndex);
  return TRUE;
}

// Textures and render targets: loading, movie textures and their locks from the movie's
// streaming thread, and the targets drawn into and drawn back.
//
// The streaming thread reaches the textures by index while the main thread may register or
// delete them, so every change of the texture registry and every call the movie renderer makes
// holds m_mtxTextures. A lock taken through LockTextureRect keeps holding it until its
// UnlockTextureRect, so no texture is deleted while its texels are being written.

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

// Range errors are logged here, but an empty slot passes without a message, so callers that need a
// texture log the null themselves. No lock is taken here: the pointer is protected only while the
// caller holds m_mtxTextures.
CDGTexture* CDGControlBody::GetTexture(int nIndex) {
  switch (m_regTextures.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::GetTexture : 負のインデックスが指定されました。\n");
      return nullptr;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::GetTexture : 指定インデックスが大きすぎます。\n");
      return nullptr;
    case CDGSlot::kEmpty:
    case CDGSlot::kOccupied:
      break;
  }
  return m_regTextures.Get(nIndex);
}

int CDGControlBody::GetTextureIndex(const char* pszName) {
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  return m_regTextures.GetIndex(pszName);
}

// Last step of LoadTexture and AddTextureForMovie. It takes over pTexture whatever happens: the
// registry keeps it, or it is deleted here after a failed registration. Callers must not touch the
// pointer afterwards.
int CDGControlBody::RegisterTexture(const char* pszOperation, CDGTexture* pTexture, const char* pszName) {
  int nIndex;
  {
    // The guard ends with this block, so the logging and the delete below run without the mutex
    // and do not hold up a thread waiting for it.
    std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
    nIndex = m_regTextures.Register(pTexture, pszName);
  }
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::%s : テクスチャを配列に追加できませんでした。\n", pszOperation);
    delete pTexture;
  }
  return nIndex;
}

// The image is loaded before the registry is touched, so a file that cannot be read never takes up
// an index, and this method does not hold the mutex during the load. pszOperation puts the public
// method's name in the log.
int CDGControlBody::LoadTexture(const char* pszOperation, const char* pszName, const char* pszFile,
                                D3DCOLOR colorKey, BOOL bPreLoad, bool bInitializationHints) {
  CDGTexture* pTexture = new (std::nothrow) CDGTexture();
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::%s : テクスチャオブジェクトを作成きませんでした。\n", pszOperation);
    return -1;
  }
  if (!pTexture->Load(&m_DeviceInfo, pszFile, colorKey, bPreLoad)) {
    WriteErrorLog("CDGControlBody::%s : 画像を読み込めませんでした。\n", pszOperation);
    // Only AddTexture asks for these hints. The two pointers are tested separately, so when both
    // are null the same message is logged twice.
    if (bInitializationHints) {
      if (m_DeviceInfo.m_pD3D == nullptr)
        WriteErrorLog("CDGControlBody::%s : DGControlが初期化前かもしれません。\n", pszOperation);
      if (m_DeviceInfo.m_pD3DDevice == nullptr)
        WriteErrorLog("CDGControlBody::%s : DGControlが初期化前かもしれません。\n", pszOperation);
    }
    delete pTexture;
    return -1;
  }
  return RegisterTexture(pszOperation, pTexture, pszName);
}

int CDGControlBody::AddTexture(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) {
  return LoadTexture("AddTexture", pszName, pszFile, colorKey, bPreLoad, true);
}

int CDGControlBody::AddTextureForSprite(const char* pszName, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) {
  return LoadTexture("AddTextureForSprite", pszName, pszFile, colorKey, bPreLoad, false);
}

int CDGControlBody::AddTextureForGraphic(const char* pszName, const char* pszFile, D3DCOLOR colorKey,
                                         BOOL bPreLoad) {
  return LoadTexture("AddTextureForGraphic", pszName, pszFile, colorKey, bPreLoad, false);
}

int CDGControlBody::AddTextureForMovie(const char* pszName, int nWidth, int nHeight) {
  CDGTexture* pTexture = new (std::nothrow) CDGTexture();
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::AddTextureForMovie : テクスチャオブジェクトを作成きませんでした。\n");
    return -1;
  }
  if (!pTexture->CreateMovieTexture(&m_DeviceInfo, nWidth, nHeight)) {
    WriteErrorLog("CDGControlBody::AddTextureForMovie : 初期化できませんでした。\n");
    delete pTexture;
    return -1;
  }
  return RegisterTexture("AddTextureForMovie", pTexture, pszName);
}

// The sprites, graphics and primitives on the texture stay registered, but stop pointing at it.
BOOL CDGControlBody::RemoveTexture(int nIndex) {
  switch (m_regTextures.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveTexture : 負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveTexture : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      return TRUE;
    case CDGSlot::kOccupied:
      break;
  }
  // The users are detached before the Delete at the end, while pTexture can still be compared with
  // their pointers. In the other order they would be left pointing at a deleted texture.
  CDGTexture* pTexture = m_regTextures.Get(nIndex);
  for (int i = 0; i < pTexture->GetSpriteCount(); ++i) {
    CSprite* pSprite = m_regSprites.Get(pTexture->GetSpriteIndex(i));
    // The texture's list gives only an index, so the sprite's own pointer decides. If sprite 5 is
    // listed here but now uses another texture, it is left alone; detaching it would take away the
    // wrong texture.
    if (pSprite != nullptr && pSprite->GetTexture() == pTexture) pSprite->DetachTexture();
  }
  for (int i = 0; i < pTexture->GetGraphicCount(); ++i) {
    CGraphic* pGraphic = m_regGraphics.Get(pTexture->GetGraphicIndex(i));
    if (pGraphic != nullptr && pGraphic->GetTexture() == pTexture) pGraphic->DetachTexture();
  }
  // For 3D objects no index list is consulted: each slot of the registry is visited and the object
  // is told which pointer to drop.
  for (int i = 0; i < m_reg3DObjects.GetCount(); ++i)
    if (C3DObject* pObject = m_reg3DObjects.Get(i)) pObject->ForgetTexture(pTexture);
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  m_regTextures.Delete(nIndex);
  return TRUE;
}

int CDGControlBody::GetTextureWidth(int nIndex) {
  // The guard spans both the lookup and the read, so a RemoveTexture on another thread cannot
  // delete the texture between the two. A failed lookup gives 0.
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  const CDGTexture* pTexture = GetTexture(nIndex);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::GetTextureWidth : テクスチャオブジェクトを取得できませんでした。\n");
    return 0;
  }
  return pTexture->GetWidth();
}

int CDGControlBody::GetTextureHeight(int nIndex) {
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  const CDGTexture* pTexture = GetTexture(nIndex);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::GetTextureHeight : テクスチャオブジェクトを取得できませんでした。\n");
    return 0;
  }
  return pTexture->GetHeight();
}

D3DFORMAT CDGControlBody::GetTextureFormat(int nIndex) {
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  // Asks the registry directly instead of going through GetTexture, so a bad index is not logged
  // here and shows only as D3DFMT_UNKNOWN.
  const CDGTexture* pTexture = m_regTextures.Get(nIndex);
  return pTexture != nullptr ? pTexture->GetFormat() : D3DFMT_UNKNOWN;
}

// A TRUE result returns with the mutex still held, so it must be matched by an UnlockTextureRect
// on the same thread; after FALSE this call holds nothing. A lock_guard would let go on every
// return, hence the manual lock and the unlock on each failure path.
BOOL CDGControlBody::LockTextureRect(int nIndex, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags) {
  m_mtxTextures.lock();
  CDGTexture* pTexture = GetTexture(nIndex);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::LockTextureRect : テクスチャを取得できませんでした。\n");
    m_mtxTextures.unlock();
    return FALSE;
  }
  if (!pTexture->LockRect(pLocked, pRect, dwFlags)) {
    WriteErrorLog("CDGControlBody::LockTextureRect : テクスチャのロックに失敗しました。\n");
    m_mtxTextures.unlock();
    return FALSE;
  }
  // Held on until the unlock.
  ++m_nTextureLocks;
  return TRUE;
}

BOOL CDGControlBody::UnlockTextureRect(int nIndex) {
  // After one LockTextureRect the mutex is held once and m_nTextureLocks is 1. This guard raises
  // the hold to two, the explicit unlock below brings it back to one, and the guard's destructor
  // releases the last. That works only because the mutex is recursive.
  std::lock_guard<std::recursive_mutex> guard(m_mtxTextures);
  CDGTexture* pTexture = GetTexture(nIndex);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::UnlockTextureRect : テクスチャを取得できませんでした。\n");
    return FALSE;
  }
  if (!pTexture->UnlockRect()) {
    WriteErrorLog("CDGControlBody::UnlockTextureRect : テクスチャをアンロックできませんでした。\n");
    return FALSE;
  }
  // Only the thread that locked can unlock, and while it holds a lock no other thread holds the
  // mutex: an outstanding count is this thread's.
  if (m_nTextureLocks > 0) {
    // With a count of 0 there is no hold left over from LockTextureRect, and a second unlock would
    // release the guard's own hold too early, which is undefined once the guard unlocks again.
    --m_nTextureLocks;
    m_mtxTextures.unlock();
  }
  return TRUE;
}

// The same name and size give the target registered before: the common resource file registers
// its targets on every screen, and targets outlive the screens.
int CDGControlBody::AddRenderTarget(const char* pszOperation, int nKind, const char* pszName, int nWidth,
                                    int nHeight) {
  // Kind, width and height must all match as well as the name. A known 640x480 texture target
  // asked for again as such gives its old index; asked for as 800x600, or as a surface, it falls
  // through and a new target is created and registered with that name.
  if (const CDGRenderTarget* pKnown = m_regRenderTargets.Get(m_regRenderTargets.GetIndex(pszName))) {
    int nKnownWidth, nKnownHeight;
    pKnown->GetSurfaceSize(&nKnownWidth, &nKnownHeight);
    if (pKnown->GetKind() == nKind && nKnownWidth == nWidth && nKnownHeight == nHeight)
      return m_regRenderTargets.GetIndex(pszName);
  }
  CDGRenderTarget* pTarget = new (std::nothrow) CDGRenderTarget();
  if (pTarget == nullptr) {
    WriteErrorLog("CDGControlBody::%s : RenderTargetオブジェクトの作成に失敗しました。\n", pszOperation);
    return -1;
  }
  // Any kind other than kTexture is created as a surface, so a new kind needs its own branch here.
  const BOOL bCreated = nKind == CDGRenderTarget::kTexture ? pTarget->CreateByTexture(&m_DeviceInfo, nWidth, nHeight)
                                                           : pTarget->CreateBySurface(&m_DeviceInfo, nWidth, nHeight);
  if (!bCreated) {
    WriteErrorLog("CDGControlBody::%s : RenderTargetの初期化に失敗しました。\n", pszOperation);
    delete pTarget;
    return -1;
  }
  const int nIndex = m_regRenderTargets.Register(pTarget, pszName);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::%s : 要素の追加に失敗しました。\n", pszOperation);
    delete pTarget;
  }
  return nIndex;
}

int CDGControlBody::AddRenderTargetSurface(const char* pszName, int nWidth, int nHeight) {
  return AddRenderTarget("AddRenderTargetSurface", CDGRenderTarget::kSurface, pszName, nWidth, nHeight);
}

int CDGControlBody::AddRenderTargetTexture(const char* pszName, int nWidth, int nHeight) {
  return AddRenderTarget("AddRenderTargetTexture", CDGRenderTarget::kTexture, pszName, nWidth, nHeight);
}

BOOL CDGControlBody::SetRenderTarget(int nIndex) {
  if (m_DeviceInfo.m_pD3DDevice == nullptr) {
    WriteErrorLog("CDGControlBody::SetRenderTarget : 初期化前に呼び出されました。\n");
    return FALSE;
  }
  switch (m_regRenderTargets.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::SetRenderTarget : 負のインデックスが指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::SetRenderTarget : 指定されたインデックスが大きすぎます。\n");
      return FALSE;
    // An empty slot is an error here although RemoveRenderTarget accepts one, because there is no
    // target to draw into.
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::SetRenderTarget : 指定されたRenderTargetは削除されています。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  if (!m_regRenderTargets.Get(nIndex)->SetAsRenderTarget(&m_DeviceInfo)) {
    WriteErrorLog("CDGControlBody::SetRenderTarget : RenderTarget設定に失敗しました。\n");
    return FALSE;
  }
  // Recorded only after the switch succeeded, so a failed call leaves the previous index in place.
  m_nCurrentRenderTarget = nIndex;
  return TRUE;
}

BOOL CDGControlBody::RemoveRenderTarget(int nIndex) {
  // The back buffer is set first so that the target about to be deleted is not the one being drawn
  // into. This comes before the index check, so a call refused for a bad index has still switched
  // to the back buffer.
  if (!SetRenderTargetAsBackBuffer()) return FALSE;
  switch (m_regRenderTargets.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveRenderTarget : 負のインデックスが指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveRenderTarget : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      return TRUE;
    case CDGSlot::kOccupied:
      break;
  }
  m_regRenderTargets.Delete(nIndex);
  return TRUE;
}

BOOL CDGControlBody::ReSizeRenderTarget(int nIndex, int nWidth, int nHeight) {
  switch (m_regRenderTargets.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::ReSizeRenderTarget : 負のインデックスが指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::ReSizeRenderTarget : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::ReSizeRenderTarget : 指定されたRenderTargetは削除されています。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  // A failed resize is not logged here; the target's result goes straight to the caller.
  return m_regRenderTargets.Get(nIndex)->ReSize(&m_DeviceInfo, nWidth, nHeight);
}

BOOL CDGControlBody::DrawRenderTargetTexture(int nIndex, int nAlpha) {
  switch (m_regRenderTargets.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::DrawRenderTargetTexture : 負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::DrawRenderTargetTexture : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::DrawRenderTargetTexture : CDGRenderTarget として NULL が返りました。\n");
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  // nAlpha is neither checked nor clamped on the way to the target.
  if (!m_regRenderTargets.Get(nIndex)->Draw(&m_DeviceInfo, nAlpha)) {
    WriteErrorLog("CDGControlBody::DrawRenderTargetTexture : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

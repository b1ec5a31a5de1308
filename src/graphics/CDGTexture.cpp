/*
 * Creates a Direct3D texture from a file or empty, and keeps a reference to its level 0 surface
 * beside it. Each creation starts with Release and ends with m_ImageInfo filled, by D3DX for a
 * file and by hand otherwise, so the size getters work alike for every kind. Locking goes through
 * the surface and is open to movie textures alone. The sprite and graphic lists mark a removed
 * entry with -1 instead of closing the gap, so the ordinals already handed out stay valid.
 */
#include "graphics/CDGTexture.h"

#include <cstdlib>
#include <cstring>

#include "foundation/CGLogFile.h"

namespace {

constexpr int kListGrowth = 10;

// Adding 7 to the list 4, -1, 9 fills the gap and returns ordinal 1; with no gap the list grows by
// one.
int AddToList(DArray<int>& list, int nIndex, const char* pszOperation) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.GetAt(i) == -1) {
      list.SetAt(i, nIndex);
      return i;
    }
  }
  int nOrdinal = list.Add(nIndex);
  if (nOrdinal < 0) WriteErrorLog("CDGTexture::%s : 配列に要素を追加できませんでした。\n", pszOperation);
  return nOrdinal;
}

// A removed entry also comes back as -1, but without a log line; only a bad ordinal is logged.
int GetFromList(const DArray<int>& list, int nOrdinal, const char* pszOperation) {
  if (nOrdinal < 0) {
    WriteErrorLog("CDGTexture::%s : インデックスに負の値が指定されました。\n", pszOperation);
    return -1;
  }
  if (nOrdinal >= list.GetCount()) {
    WriteErrorLog("CDGTexture::%s : インデックス番号が大きすぎます。\n", pszOperation);
    return -1;
  }
  return list.GetAt(nOrdinal);
}

// Negative values are refused first because -1 would match an entry already removed. Only the
// first match is cleared.
bool RemoveFromList(DArray<int>& list, int nIndex) {
  if (nIndex < 0) return false;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.GetAt(i) == nIndex) {
      list.SetAt(i, -1);
      return true;
    }
  }
  return false;
}

}  // namespace

CDGTexture::CDGTexture()
    : m_nKind(kImageFile),
      m_pTexture(nullptr),
      m_pSurface(nullptr),
      m_ImageInfo{},
      m_pszFile(nullptr),
      m_colorKey(0),
      m_pDeviceInfo(nullptr),
      m_arySprites(kListGrowth),
      m_aryGraphics(kListGrowth) {}

CDGTexture::~CDGTexture() { Release(); }

// GetSurfaceLevel added a reference, so the surface needs its own Release besides the texture's.
// With the image info zeroed, width and height read 0 until the next creation.
void CDGTexture::ReleaseTexture() {
  if (m_pSurface != nullptr) m_pSurface->Release();
  m_pSurface = nullptr;
  if (m_pTexture != nullptr) m_pTexture->Release();
  m_pTexture = nullptr;
  std::memset(&m_ImageInfo, 0, sizeof m_ImageInfo);
}

// The name is dropped too, and every creation comes through here, so the name has to be set after
// creating.
void CDGTexture::Release() {
  m_strName.Release();
  m_nKind = kImageFile;
  ReleaseTexture();
  std::free(m_pszFile);
  m_pszFile = nullptr;
  m_colorKey = 0;
  m_pDeviceInfo = nullptr;
  m_arySprites.RemoveAll();
  m_aryGraphics.RemoveAll();
}

BOOL CDGTexture::Load(DeviceInfo* pDeviceInfo, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad) {
  Release();
  // pszFile must not be this texture's own GetFileName(), whose buffer Release has just freed.
  m_pDeviceInfo = pDeviceInfo;
  m_nKind = kImageFile;
  m_pszFile = pszFile != nullptr ? strdup(pszFile) : nullptr;
  if (m_pszFile == nullptr) {
    WriteErrorLog("CDGTexture::Load : ファイル名用のバッファを確保できませんでした。\n");
    return FALSE;
  }
  // Set before the load because LoadTextureFile passes it to D3DX.
  m_colorKey = colorKey;
  if (!LoadTextureFile(bPreLoad)) {
    m_colorKey = 0;
    WriteErrorLog("CDGTexture::Load : テクスチャの読み込みに失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// At the image's own size, one level, sampled texel for texel.
BOOL CDGTexture::LoadTextureFile(BOOL bPreLoad) {
  IDirect3DDevice9* pDevice = m_pDeviceInfo != nullptr ? m_pDeviceInfo->m_pD3DDevice : nullptr;
  // D3DX rounds a default size up to powers of two and, with no filter, does not stretch the
  // image: a 100 by 60 file gets a 128 by 64 texture, while m_ImageInfo keeps 100 by 60. The
  // default level count asks for a full mip chain. A colour key of 0 turns keying off. The managed
  // pool lets the texture survive a device reset.
  if (FAILED(D3DXCreateTextureFromFileExA(pDevice, m_pszFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                          D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                          m_colorKey, &m_ImageInfo, nullptr, &m_pTexture))) {
    m_pTexture = nullptr;
    std::memset(&m_ImageInfo, 0, sizeof m_ImageInfo);
    WriteErrorLog("CDGTexture::LoadTextureFile : ファイルからの読み込みに失敗しました。\n");
    return FALSE;
  }
  // Moves the managed texture to video memory now instead of at its first draw.
  if (bPreLoad) m_pTexture->PreLoad();
  if (FAILED(m_pTexture->GetSurfaceLevel(0, &m_pSurface))) {
    m_pSurface = nullptr;
    // Not Release, which would also drop the file name and the device pointer.
    ReleaseTexture();
    WriteErrorLog("CDGTexture::LoadTextureFile : テクスチャのサーフェスのインターフェイスを取得できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGTexture::CreateEmpty(const char* pszOperation, DeviceInfo* pDeviceInfo, int nKind, int nWidth, int nHeight,
                             DWORD dwUsage, D3DPOOL pool) {
  Release();
  m_pDeviceInfo = pDeviceInfo;
  m_nKind = nKind;
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  const D3DFORMAT format = pDeviceInfo != nullptr ? pDeviceInfo->m_PresentParameters.BackBufferFormat : D3DFMT_UNKNOWN;
  // The sizes are checked before the casts: a negative one would turn into a huge UINT, and -1
  // would equal D3DX_DEFAULT.
  if (nWidth <= 0 || nHeight <= 0 ||
      FAILED(D3DXCreateTexture(pDevice, static_cast<UINT>(nWidth), static_cast<UINT>(nHeight), 1, dwUsage, format,
                               pool, &m_pTexture))) {
    m_pTexture = nullptr;
    WriteErrorLog("CDGTexture::%s : テクスチャの作成に失敗しました。\n", pszOperation);
    Release();
    return FALSE;
  }
  // No file supplies these values, so they are written by hand, with the size as asked for.
  // pDeviceInfo cannot be null here, since creation fails without a device.
  m_ImageInfo = D3DXIMAGE_INFO{static_cast<UINT>(nWidth), static_cast<UINT>(nHeight), 0, 1,
                               pDeviceInfo->m_DisplayMode.Format, D3DRTYPE_TEXTURE, D3DXIFF_DIB};
  if (FAILED(m_pTexture->GetSurfaceLevel(0, &m_pSurface))) {
    m_pSurface = nullptr;
    WriteErrorLog("CDGTexture::%s : テクスチャサーフェスの取得に失敗しました。\n", pszOperation);
    Release();
    return FALSE;
  }
  return TRUE;
}

// Direct3D 9 allows render targets only in the default pool, so this texture must be released
// before the device is reset.
BOOL CDGTexture::CreateRenderTarget(DeviceInfo* pDeviceInfo, int nWidth, int nHeight) {
  return CreateEmpty("CreateRenderTarget", pDeviceInfo, kRenderTarget, nWidth, nHeight, D3DUSAGE_RENDERTARGET,
                     D3DPOOL_DEFAULT);
}

BOOL CDGTexture::CreateMovieTexture(DeviceInfo* pDeviceInfo, int nWidth, int nHeight) {
  // Managed with no usage flags, which keeps the level lockable for LockRect.
  return CreateEmpty("CreateMovieTexture", pDeviceInfo, kMovie, nWidth, nHeight, 0, D3DPOOL_MANAGED);
}

BOOL CDGTexture::LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags) {
  if (m_nKind != kMovie) {
    WriteErrorLog("CDGTexture::LockRect : このテクスチャの種類はロックできません。\n");
    return FALSE;
  }
  // A null pRect locks the whole level. Each successful lock needs an UnlockRect before the
  // texture is drawn.
  if (m_pSurface == nullptr || FAILED(m_pSurface->LockRect(pLocked, pRect, dwFlags))) {
    WriteErrorLog("CDGTexture::LockRect : ロックに失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGTexture::UnlockRect() {
  if (m_nKind != kMovie) {
    WriteErrorLog("CDGTexture::UnlockRect : このテクスチャの種類はロックできません。\n");
    return FALSE;
  }
  if (m_pSurface == nullptr || FAILED(m_pSurface->UnlockRect())) {
    WriteErrorLog("CDGTexture::UnlockRect : アンロックに失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

int CDGTexture::AddSpriteIndex(int nIndex) { return AddToList(m_arySprites, nIndex, "AddSpriteIndex"); }

int CDGTexture::AddGraphicIndex(int nIndex) { return AddToList(m_aryGraphics, nIndex, "AddGraphicIndex"); }

int CDGTexture::GetSpriteIndex(int nOrdinal) { return GetFromList(m_arySprites, nOrdinal, "GetSpriteIndex"); }

int CDGTexture::GetGraphicIndex(int nOrdinal) { return GetFromList(m_aryGraphics, nOrdinal, "GetGraphicIndex"); }

BOOL CDGTexture::RemoveSPIndex(int nIndex) {
  if (RemoveFromList(m_arySprites, nIndex)) return TRUE;
  WriteErrorLog("CDGTexture::RemoveSPIndex : 指定されたスプライトは登録されていません。\n");
  return FALSE;
}

BOOL CDGTexture::RemoveGRPIndex(int nIndex) {
  if (RemoveFromList(m_aryGraphics, nIndex)) return TRUE;
  WriteErrorLog("CDGTexture::RemoveGRPIndex : 指定された仮想グラフィック画面は登録されていません。\n");
  return FALSE;
}

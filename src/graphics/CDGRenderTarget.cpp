/*
 * Holds an off-screen Direct3D 9 target in one of two forms: a bare surface, or level 0 of a
 * CDGTexture with a quad that can draw it back. m_nKind records the form and so decides who gives
 * m_pSurface back. Both creation methods check the device, drop the old contents, build the new
 * ones and then set the region to the screen's size. ReSize changes the region alone when the
 * texture is big enough, and otherwise goes through creation again. SetAsRenderTarget serves both
 * forms, Draw the texture form only.
 */
#include "graphics/CDGRenderTarget.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "graphics/C2DObject.h"
#include "graphics/CDGTexture.h"

namespace {

// Gives 0, 0 while no screen mode object exists, so the regions and viewports built from it are
// then empty.
void GetScreenSize(int* pnWidth, int* pnHeight) {
  const CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  *pnWidth = pScreenMode != nullptr ? pScreenMode->GetWidth() : 0;
  *pnHeight = pScreenMode != nullptr ? pScreenMode->GetHeight() : 0;
}

}  // namespace

CDGRenderTarget::CDGRenderTarget()
    : m_nKind(kSurface),
      m_nRegionX(0),
      m_nRegionY(0),
      m_nRegionWidth(0),
      m_nRegionHeight(0),
      m_pDeviceInfo(nullptr),
      m_pSurface(nullptr),
      m_pTexture(nullptr),
      m_pQuad(nullptr) {}

CDGRenderTarget::~CDGRenderTarget() { Release(); }

// m_nKind must still describe the old contents here, so callers change it only afterwards; with
// the new kind already set, a texture's borrowed surface could be released twice or a bare one
// leaked. The quad goes before the texture it was created on. Name, region and device pointer
// stay, so a re-created target keeps its registered name.
void CDGRenderTarget::ReleaseContents() {
  delete m_pQuad;
  m_pQuad = nullptr;
  // A texture target's surface is its texture's.
  if (m_nKind == kSurface && m_pSurface != nullptr) m_pSurface->Release();
  m_pSurface = nullptr;
  delete m_pTexture;
  m_pTexture = nullptr;
}

void CDGRenderTarget::Release() {
  m_strName.Release();
  ReleaseContents();
  m_pDeviceInfo = nullptr;
  m_nKind = kSurface;
  m_nRegionX = m_nRegionY = m_nRegionWidth = m_nRegionHeight = 0;
}

void CDGRenderTarget::SetScreenRegion() {
  m_nRegionX = 0;
  m_nRegionY = 0;
  GetScreenSize(&m_nRegionWidth, &m_nRegionHeight);
}

void CDGRenderTarget::GetSurfaceSize(int* pnWidth, int* pnHeight) const {
  D3DSURFACE_DESC desc{};
  const bool bDesc = m_pSurface != nullptr && SUCCEEDED(m_pSurface->GetDesc(&desc));
  *pnWidth = bDesc ? static_cast<int>(desc.Width) : 0;
  *pnHeight = bDesc ? static_cast<int>(desc.Height) : 0;
}

// pszNoDevice has to bring its own line end, because the format adds none.
bool CDGRenderTarget::CheckDevice(DeviceInfo* pDeviceInfo, const char* pszOperation, const char* pszNoDevice) {
  if (pDeviceInfo == nullptr) {
    WriteErrorLog("CDGRenderTarget::%s : 指定された DeviceInfo が NULL です。\n", pszOperation);
    return false;
  }
  if (pDeviceInfo->m_pD3DDevice == nullptr) {
    WriteErrorLog("CDGRenderTarget::%s : %s", pszOperation, pszNoDevice);
    return false;
  }
  return true;
}

BOOL CDGRenderTarget::CreateBySurface(DeviceInfo* pDeviceInfo, int nWidth, int nHeight) {
  if (!CheckDevice(pDeviceInfo, "CreateBySurface", "DGControl の初期化前に呼び出されました。\n")) return FALSE;
  ReleaseContents();
  m_nKind = kSurface;
  const D3DPRESENT_PARAMETERS& params = pDeviceInfo->m_PresentParameters;
  // Format and multisampling follow the back buffer; Direct3D 9 wants a render target and its
  // depth buffer to agree on multisampling. The old surface is already gone at this point, so a
  // failure leaves the target without one.
  if (FAILED(pDeviceInfo->m_pD3DDevice->CreateRenderTarget(static_cast<UINT>(nWidth), static_cast<UINT>(nHeight),
                                                           params.BackBufferFormat, params.MultiSampleType,
                                                           params.MultiSampleQuality, TRUE, &m_pSurface, nullptr))) {
    m_pSurface = nullptr;
    WriteErrorLog("CDGRenderTarget::CreateBySurface : RenderTargetを作成できませんでした。\n");
    return FALSE;
  }
  m_pDeviceInfo = pDeviceInfo;
  SetScreenRegion();
  return TRUE;
}

BOOL CDGRenderTarget::CreateByTexture(DeviceInfo* pDeviceInfo, int nWidth, int nHeight) {
  if (!CheckDevice(pDeviceInfo, "Create", "DGControl の初期化前に呼び出されました。\n")) return FALSE;
  ReleaseContents();
  m_nKind = kTexture;
  // Stays in a local until its surface is known to exist, so the early failures delete just this
  // object and the members keep the nulls from ReleaseContents.
  CDGTexture* pTexture = new (std::nothrow) CDGTexture();
  if (pTexture == nullptr) {
    WriteErrorLog("CDGRenderTarget::CreateByTexture : テクスチャオブジェクトの作成に失敗しました。\n");
    return FALSE;
  }
  if (!pTexture->CreateRenderTarget(pDeviceInfo, nWidth, nHeight)) {
    WriteErrorLog("CDGRenderTarget::Create : RenderTargetを作成できませんでした。\n");
    delete pTexture;
    return FALSE;
  }
  if (pTexture->GetSurface() == nullptr) {
    WriteErrorLog("CDGRenderTarget::Create : RenderTargetを取得できませんでした。\n");
    delete pTexture;
    return FALSE;
  }
  m_pTexture = pTexture;
  // Borrowed without a reference of its own: the texture releases it, and the pointer is valid
  // only as long as m_pTexture lives.
  m_pSurface = pTexture->GetSurface();
  m_pDeviceInfo = pDeviceInfo;
  SetScreenRegion();
  // Needs m_pTexture set, since the quad is created on it. From here on a failure has to be undone
  // through the members.
  if (!PreparePrimitive(pDeviceInfo)) {
    WriteErrorLog("CDGRenderTarget::Create : 描画用ポリゴンを作成できませんでした。\n");
    ReleaseContents();
    return FALSE;
  }
  return TRUE;
}

// The quad shows the screen-sized source; each draw gives it the region.
BOOL CDGRenderTarget::PreparePrimitive(DeviceInfo* pDeviceInfo) {
  C2DObject* pQuad = new (std::nothrow) C2DObject();
  if (pQuad == nullptr || !pQuad->Create(pDeviceInfo, m_pTexture)) {
    delete pQuad;
    return FALSE;
  }
  int nWidth, nHeight;
  GetScreenSize(&nWidth, &nHeight);
  // The corners are inclusive: a 640 by 480 screen gives 0, 0, 639, 479.
  pQuad->SetRect(0, 0, nWidth - 1, nHeight - 1);
  pQuad->SetCenter(0, 0);
  m_pQuad = pQuad;
  return TRUE;
}

BOOL CDGRenderTarget::ReSize(DeviceInfo* pDeviceInfo, int nWidth, int nHeight) {
  if (!CheckDevice(pDeviceInfo, "ReSize", "DGControl の初期化前に呼び出されました。\n")) return FALSE;
  // Tests the last column and row of the new region, not its size. With the region at X 0 and a
  // texture 640 wide, a width of 640 ends at column 639 and fits, while 641 ends at 640 and makes
  // a new texture.
  if (m_nKind == kTexture && m_pTexture != nullptr && m_nRegionX + nWidth - 1 < m_pTexture->GetWidth() &&
      m_nRegionY + nHeight - 1 < m_pTexture->GetHeight()) {
    m_nRegionWidth = nWidth;
    m_nRegionHeight = nHeight;
    return TRUE;
  }
  if (m_nKind == kTexture) {
    if (CreateByTexture(pDeviceInfo, nWidth, nHeight)) return TRUE;
    WriteErrorLog("CDGRenderTarget::ReSize : RenderTarget(Texture)の再作成に失敗しました。\n");
    return FALSE;
  }
  if (CreateBySurface(pDeviceInfo, nWidth, nHeight)) return TRUE;
  WriteErrorLog("CDGRenderTarget::ReSize : RenderTargetの再作成に失敗しました。\n");
  return FALSE;
}

BOOL CDGRenderTarget::SetAsRenderTarget(DeviceInfo* pDeviceInfo) {
  if (!CheckDevice(pDeviceInfo, "SetAsRenderTarget", "初期化前に呼び出されました。\n")) return FALSE;
  IDirect3DDevice9* pDevice = pDeviceInfo->m_pD3DDevice;
  if (m_pSurface == nullptr || FAILED(pDevice->SetRenderTarget(0, m_pSurface))) {
    WriteErrorLog("CDGRenderTarget::SetAsRenderTarget : SetRenderTarget() に失敗しました。\n");
    return FALSE;
  }
  int nWidth, nHeight;
  GetScreenSize(&nWidth, &nHeight);
  const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(nWidth), static_cast<DWORD>(nHeight), 0.0f, 1.0f};
  // Has to follow SetRenderTarget, which in Direct3D 9 resets the viewport to the full size of the
  // new target.
  if (FAILED(pDevice->SetViewport(&viewport))) {
    WriteErrorLog("CDGRenderTarget::SetAsRenderTarget : ビューポートを設定できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// The viewport's Y moves the source with the picture; its X does not.
BOOL CDGRenderTarget::Draw(DeviceInfo* pDeviceInfo, int nAlpha) {
  if (m_nKind != kTexture || m_pQuad == nullptr || pDeviceInfo == nullptr) return FALSE;
  const int nTop = m_nRegionY + static_cast<int>(pDeviceInfo->m_Viewport.Y);
  // Inclusive corners again: region Y 0, height 480 and viewport Y 20 give rows 20 to 499.
  const RECT rcSource{m_nRegionX, nTop, m_nRegionX + m_nRegionWidth - 1, nTop + m_nRegionHeight - 1};
  // Alpha goes in the top byte over white: 128 gives 0x80FFFFFF. nAlpha should be 0 to 255, as
  // higher bits are shifted out and 256 would come out as 0.
  const D3DCOLOR color = static_cast<D3DCOLOR>(nAlpha) << 24 | 0xFFFFFFu;
  m_pQuad->Draw(pDeviceInfo, rcSource, 0, 0, color, 0.0f);
  return TRUE;
}

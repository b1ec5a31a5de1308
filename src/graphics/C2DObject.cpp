/*
 * Draws rectangles of a texture as two-triangle quads in screen pixels, plain, transformed,
 * stretched or from fractional texel windows. Create must succeed first; it ties one primitive to
 * a texture the object does not own. The drawing paths run Begin's checks, add the viewport
 * origin, work out four corners and hand them to Finish, which expands them into six vertices.
 * DrawStretch only derives scales and goes through the rotating Draw.
 */
#include "graphics/C2DObject.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CAPrimitive.h"
#include "graphics/CDGTexture.h"

namespace {

struct CQuadVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kQuadFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr int kQuadVertices = 6;
// Four position floats, a colour and two texture floats make 16 + 4 + 8 bytes, in the order
// kQuadFVF describes. Padding or another order would make Direct3D read the wrong fields.
static_assert(sizeof(CQuadVertex) == 28);

// The far edges reach this much further, so that neighbouring quads leave no gap.
constexpr float kWiden = 0.01f;

// The corner arrays are filled in this order, since Finish and the edge cuts index them by these
// names.
enum { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
// Two triangles: top-left, top-right, bottom-left and bottom-left, top-right, bottom-right.
constexpr int kQuadOrder[kQuadVertices] = {kTopLeft, kTopRight, kBottomLeft, kBottomLeft, kTopRight, kBottomRight};

}  // namespace

C2DObject::C2DObject() : m_pTexture(nullptr), m_pPrimitive(nullptr), m_rc{}, m_nCenterX(0), m_nCenterY(0) {}

C2DObject::~C2DObject() { Release(); }

// The texture is only let go, not deleted. With the primitive back to null, Create can run again.
void C2DObject::Release() {
  m_pTexture = nullptr;
  delete m_pPrimitive;
  m_pPrimitive = nullptr;
  m_rc = RECT{};
  m_nCenterX = 0;
  m_nCenterY = 0;
}

// The members are set only after all six vertices are in, so a failure at any step leaves the
// object as it was.
BOOL C2DObject::Create(DeviceInfo*, CDGTexture* pTexture) {
  if (m_pPrimitive != nullptr) {
    WriteErrorLog("C2DObject::Create : プリミティブはすでに作成されています。\n");
    return FALSE;
  }
  CAPrimitive* pPrimitive = new (std::nothrow) CAPrimitive();
  if (pPrimitive == nullptr) {
    WriteErrorLog("C2DObject::Create : プリミティブを作成できませんでした。\n");
    return FALSE;
  }
  if (!pPrimitive->SetTexture(pTexture)) {
    WriteErrorLog("C2DObject::Create : テクスチャの設定に失敗しました。\n");
    delete pPrimitive;
    return FALSE;
  }
  // Placeholders: every draw writes all six.
  const CQuadVertex placeholder{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
  const DGVertexDesc desc{sizeof placeholder, kQuadFVF, &placeholder};
  for (int i = 0; i < kQuadVertices; ++i) {
    if (pPrimitive->AddVertex(&desc) < 0) {
      WriteErrorLog("C2DObject::Create : プリミティブを作成できませんでした。\n");
      delete pPrimitive;
      return FALSE;
    }
  }
  m_pPrimitive = pPrimitive;
  m_pTexture = pTexture;
  return TRUE;
}

// The draws do not read this rectangle; they work from their arguments.
BOOL C2DObject::SetRect(int nLeft, int nTop, int nRight, int nBottom) {
  m_rc = RECT{nLeft, nTop, nRight, nBottom};
  return TRUE;
}

BOOL C2DObject::SetCenter(int nCenterX, int nCenterY) {
  m_nCenterX = nCenterX;
  m_nCenterY = nCenterY;
  return TRUE;
}

// The primitive stays, so Begin refuses draws on the null texture, and Create refuses too until
// Release has run.
void C2DObject::DetachTexture() {
  m_pTexture = nullptr;
  if (m_pPrimitive != nullptr) m_pPrimitive->SetTexture(nullptr);
}

// A texture without size maps every texel to 0 rather than dividing by zero.
float C2DObject::U(float fTexel) const {
  const int nWidth = m_pTexture->GetWidth();
  return nWidth > 0 ? fTexel / static_cast<float>(nWidth) : 0.0f;
}

float C2DObject::V(float fTexel) const {
  const int nHeight = m_pTexture->GetHeight();
  return nHeight > 0 ? fTexel / static_cast<float>(nHeight) : 0.0f;
}

// The vertex format comes last because it needs both the device and the primitive. pszOperation
// only names the draw in the log.
bool C2DObject::Begin(DeviceInfo* pDeviceInfo, const char* pszOperation) {
  if (pDeviceInfo == nullptr || pDeviceInfo->m_pD3DDevice == nullptr) {
    WriteErrorLog("C2DObject::%s : IDirect3DDevice9 へのポインタが初期化前です。\n", pszOperation);
    return false;
  }
  if (m_pPrimitive == nullptr || m_pTexture == nullptr) {
    WriteErrorLog("C2DObject::%s : テクスチャが設定されていません。\n", pszOperation);
    return false;
  }
  if (FAILED(pDeviceInfo->m_pD3DDevice->SetFVF(m_pPrimitive->GetFVF()))) {
    WriteErrorLog("C2DObject::%s : 頂点シェーダーへの設定に失敗しました。\n", pszOperation);
    return false;
  }
  return true;
}

BOOL C2DObject::Finish(DeviceInfo* pDeviceInfo, const CCorner (&corners)[4], D3DCOLOR color, float fZ,
                       const char* pszOperation) {
  // The top-right and bottom-left corners belong to both triangles and are written twice. An rhw
  // of 1 goes with coordinates already in screen space, so no perspective is applied.
  for (int i = 0; i < kQuadVertices; ++i) {
    const CCorner& c = corners[kQuadOrder[i]];
    const CQuadVertex vertex{c.x, c.y, fZ, 1.0f, color, c.u, c.v};
    const DGVertexDesc desc{sizeof vertex, kQuadFVF, &vertex};
    m_pPrimitive->SetVertex(i, &desc);
  }
  if (!m_pPrimitive->Draw(pDeviceInfo, 255)) {
    WriteErrorLog("C2DObject::%s : プリミティブの描画に失敗しました。\n", pszOperation);
    WriteErrorLog("C2DObject::%s : 対応しようがないので、そのまま処理を続行します。\n", pszOperation);
  }
  return TRUE;
}

BOOL C2DObject::Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, D3DCOLOR color, float fZ) {
  if (!Begin(pDeviceInfo, "Draw")) return FALSE;
  const int nLeft = nX + static_cast<int>(pDeviceInfo->m_Viewport.X) - m_nCenterX;
  const int nTop = nY + static_cast<int>(pDeviceInfo->m_Viewport.Y) - m_nCenterY;
  // Both source edges count, hence the + 1. Source 0 to 31 at nX 100, with centre 16 and viewport
  // X 0, gives a left edge of 84, a right edge of 116.01 and texels 0 to 32.
  const int nWidth = rcSource.right - rcSource.left + 1;
  const int nHeight = rcSource.bottom - rcSource.top + 1;
  const float fLeft = static_cast<float>(nLeft), fTop = static_cast<float>(nTop);
  const float fRight = static_cast<float>(nLeft + nWidth) + kWiden;
  const float fBottom = static_cast<float>(nTop + nHeight) + kWiden;
  const float fU1 = U(static_cast<float>(rcSource.left)), fU2 = U(static_cast<float>(rcSource.right + 1));
  const float fV1 = V(static_cast<float>(rcSource.top)), fV2 = V(static_cast<float>(rcSource.bottom + 1));
  const CCorner corners[4] = {
      {fLeft, fTop, fU1, fV1}, {fRight, fTop, fU2, fV1}, {fLeft, fBottom, fU1, fV2}, {fRight, fBottom, fU2, fV2}};
  return Finish(pDeviceInfo, corners, color, fZ, "Draw");
}

BOOL C2DObject::Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, float fAngle, float fScaleX,
                     float fScaleY, D3DCOLOR color, float fZ) {
  return DrawTransformed(pDeviceInfo, rcSource, nX, nY, rcSource.right - rcSource.left + 1,
                         rcSource.bottom - rcSource.top + 1, static_cast<float>(rcSource.right + 1),
                         static_cast<float>(rcSource.bottom + 1), fAngle, fScaleX, fScaleY, true, color, fZ);
}

BOOL C2DObject::Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, int nWidth, int nHeight,
                     float fAngle, float fScaleX, float fScaleY, D3DCOLOR color, float fZ) {
  // The source's right and bottom are ignored: left 8 with nWidth 32 shows texels 8 to 40,
  // whatever the rectangle's size.
  return DrawTransformed(pDeviceInfo, rcSource, nX, nY, nWidth, nHeight, static_cast<float>(rcSource.left + nWidth),
                         static_cast<float>(rcSource.top + nHeight), fAngle, fScaleX, fScaleY, false, color, fZ);
}

BOOL C2DObject::DrawTransformed(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, int nWidth,
                                int nHeight, float fRightTexel, float fBottomTexel, float fAngle, float fScaleX,
                                float fScaleY, bool bCutEdges, D3DCOLOR color, float fZ) {
  if (!Begin(pDeviceInfo, "Draw")) return FALSE;
  nX += static_cast<int>(pDeviceInfo->m_Viewport.X);
  nY += static_cast<int>(pDeviceInfo->m_Viewport.Y);
  // The cuts below divide by the scales, so a zero has to leave first. It counts as success, and
  // comes after Begin so that a bad device is still reported.
  if (bCutEdges && (fScaleX == 0.0f || fScaleY == 0.0f)) return TRUE;

  D3DXMATRIX matRotation, matScaling, matTranslation;
  D3DXMatrixRotationZ(&matRotation, fAngle);
  D3DXMatrixScaling(&matScaling, fScaleX, fScaleY, 1.0f);
  D3DXMatrixTranslation(&matTranslation, static_cast<float>(nX), static_cast<float>(nY), 0.0f);
  // Vectors are rows, so the leftmost matrix acts first. Scaling before rotation would stretch
  // along the quad's own axes instead of the screen's.
  const D3DXMATRIX m = matRotation * matScaling * matTranslation;

  // Corners are measured from the centre, which sits at the origin and so lands exactly on the
  // translation.
  const float fLeft = static_cast<float>(-m_nCenterX), fTop = static_cast<float>(-m_nCenterY);
  const float fRight = static_cast<float>(nWidth - m_nCenterX) + kWiden;
  const float fBottom = static_cast<float>(nHeight - m_nCenterY) + kWiden;
  const float fU1 = static_cast<float>(rcSource.left), fV1 = static_cast<float>(rcSource.top);
  CCorner corners[4] = {{fLeft, fTop, fU1, fV1},
                        {fRight, fTop, fRightTexel, fV1},
                        {fLeft, fBottom, fU1, fBottomTexel},
                        {fRight, fBottom, fRightTexel, fBottomTexel}};
  for (CCorner& c : corners) {
    const float x = c.x, y = c.y;
    c.x = x * m._11 + y * m._21 + m._41;
    c.y = x * m._12 + y * m._22 + m._42;
  }

  if (bCutEdges) {
    // The edge that lies first along each axis is moved onto 0, and its texels cut to match;
    // exact for unrotated quads.
    const bool bMirrorX = fScaleX < 0.0f, bMirrorY = fScaleY < 0.0f;
    // A negative scale puts the right edge leftmost, so that edge is the one tested.
    const float fCutX = -corners[bMirrorX ? kTopRight : kTopLeft].x;
    if (fCutX > 0.0f) {
      const int nA = bMirrorX ? kTopRight : kTopLeft, nB = bMirrorX ? kBottomRight : kBottomLeft;
      corners[nA].x += fCutX;
      corners[nB].x += fCutX;
      // Pixels divided by the scale are texels, which is why u is normalised only afterwards. At
      // scale 2 a left edge at -10 moves 10 pixels and 5 texels; at -2 the right edge moves 10
      // pixels and its texel drops by 5.
      corners[nA].u += fCutX / fScaleX;
      corners[nB].u += fCutX / fScaleX;
    }
    // The viewport offset is already in the corners, so 0 is the render target's edge, not the
    // viewport's.
    const float fCutY = -corners[bMirrorY ? kBottomLeft : kTopLeft].y;
    if (fCutY > 0.0f) {
      const int nA = bMirrorY ? kBottomLeft : kTopLeft, nB = bMirrorY ? kBottomRight : kTopRight;
      corners[nA].y += fCutY;
      corners[nB].y += fCutY;
      corners[nA].v += fCutY / fScaleY;
      corners[nB].v += fCutY / fScaleY;
    }
  }
  for (CCorner& c : corners) {
    c.u = U(c.u);
    c.v = V(c.v);
  }
  return Finish(pDeviceInfo, corners, color, fZ, "Draw");
}

BOOL C2DObject::DrawStretch(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX1, int nY1, int nX2, int nY2,
                            float fAngle, D3DCOLOR color, float fZ) {
  // A source without width or height stretches to nothing.
  const int nWidth = rcSource.right - rcSource.left + 1, nHeight = rcSource.bottom - rcSource.top + 1;
  // Both ends count: a 32-wide source over 10 to 73 scales by 64 / 32 = 2. A target end before its
  // start by more than one pixel gives a negative scale and so a mirrored quad.
  const float fScaleX = nWidth != 0 ? static_cast<float>(nX2 - nX1 + 1) / static_cast<float>(nWidth) : 0.0f;
  const float fScaleY = nHeight != 0 ? static_cast<float>(nY2 - nY1 + 1) / static_cast<float>(nHeight) : 0.0f;
  if (!Draw(pDeviceInfo, rcSource, nX1, nY1, fAngle, fScaleX, fScaleY, color, fZ)) {
    WriteErrorLog("C2DObject::DrawStretch : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL C2DObject::DrawWindow(DeviceInfo* pDeviceInfo, float fLeft, float fTop, float fRight, float fBottom, float fU1,
                           float fV1, float fU2, float fV2, D3DCOLOR color, float fZ) {
  // The centre is not used, and the edges stay floats, so a window can move by fractions of a
  // pixel or texel.
  if (!Begin(pDeviceInfo, "DrawWindow")) return FALSE;
  const float fX = static_cast<float>(pDeviceInfo->m_Viewport.X), fY = static_cast<float>(pDeviceInfo->m_Viewport.Y);
  fLeft += fX, fRight += fX, fTop += fY, fBottom += fY;
  const CCorner corners[4] = {{fLeft, fTop, U(fU1), V(fV1)},
                              {fRight, fTop, U(fU2), V(fV1)},
                              {fLeft, fBottom, U(fU1), V(fV2)},
                              {fRight, fBottom, U(fU2), V(fV2)}};
  return Finish(pDeviceInfo, corners, color, fZ, "DrawWindow");
}

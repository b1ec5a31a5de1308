// Render states, fog, the camera and the three draws that need no registered resource.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "graphics/CDGControlBody.h"
#include "graphics/FloatBits.h"

namespace {

// Position, diffuse colour and one pair of texture coordinates, 12 + 4 + 8 = 24 bytes, in the
// order kLineFVF describes.
struct CLineVertex {
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kLineFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The position is already in screen pixels: with rhw in the format, the device skips the world,
// view and projection transforms. The layout is 16 + 4 + 4 + 8 = 32 bytes.
struct CScreenLineVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  D3DCOLOR specular;
  float u, v;
};
constexpr DWORD kScreenLineFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// Position, diffuse and specular colour, 12 + 4 + 4 = 20 bytes, and no texture coordinates.
struct CTriangleVertex {
  float x, y, z;
  D3DCOLOR color;
  D3DCOLOR specular;
};
constexpr DWORD kTriangleFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR;

// These sizes are the strides given to DrawPrimitiveUP. Padding inside a struct would make the
// device read the second vertex from the wrong place.
static_assert(sizeof(CLineVertex) == 24 && sizeof(CScreenLineVertex) == 32 && sizeof(CTriangleVertex) == 20);

// A float pixel position as an int, truncated toward zero; far-off points stop at the int range
// instead of overflowing it.
int TruncateToPixel(float f) {
  // Written as a negated comparison so that NaN, which fails each comparison, ends here as
  // INT32_MIN and never reaches the cast.
  if (!(f > -2147483648.0f)) return INT32_MIN;
  // The bound is 2 to the 31st, which a float holds exactly; INT32_MAX itself cannot be
  // represented. The largest float below it is 2147483520, which fits an int. In the normal case
  // -3.7 becomes -3.
  if (!(f < 2147483648.0f)) return INT32_MAX;
  return static_cast<int>(f);
}

}  // namespace

// Mode 1 culls triangles that run counterclockwise on the screen; any other value switches culling
// off.
BOOL CDGControlBody::SetCullMode(int nMode) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr || FAILED(pDevice->SetRenderState(D3DRS_CULLMODE, nMode == 1 ? D3DCULL_CCW : D3DCULL_NONE))) {
    WriteErrorLog("CDGControlBody::SetCullMode : カリングの設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// Sets the same render state as SetCullMode with the opposite winding, so whichever of the two was
// called last decides.
BOOL CDGControlBody::SetReverseCullMode(int nMode) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr || FAILED(pDevice->SetRenderState(D3DRS_CULLMODE, nMode == 1 ? D3DCULL_CW : D3DCULL_NONE))) {
    WriteErrorLog("CDGControlBody::SetReverseCullMode : カリングの設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// TRUE means that one of the two windings is culled, without telling which. FALSE stands both for
// no culling and for a failed query, which differ in the log line alone.
BOOL CDGControlBody::GetCullMode() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  DWORD dwMode = D3DCULL_NONE;
  if (pDevice == nullptr || FAILED(pDevice->GetRenderState(D3DRS_CULLMODE, &dwMode))) {
    WriteErrorLog("CDGControlBody::GetCullMode : カリングモードの取得に失敗しました。\n");
    return FALSE;
  }
  return dwMode != D3DCULL_NONE ? TRUE : FALSE;
}

// The stage sets the mode for every layer: an unchanged mode costs no device call.
BOOL CDGControlBody::SetZBufferMode(int nMode) {
  if (nMode == m_DeviceInfo.m_nZBufferMode) return TRUE;
  m_DeviceInfo.m_nZBufferMode = nMode;
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  // Any mode other than 1 switches the depth test off.
  if (pDevice == nullptr ||
      FAILED(pDevice->SetRenderState(D3DRS_ZENABLE, nMode == 1 ? D3DZB_TRUE : D3DZB_FALSE))) {
    WriteErrorLog("CDGControlBody::SetZBufferMode : Ｚバッファの設定に失敗しました。");
    return FALSE;
  }
  return TRUE;
}

// Mode 0 is right-handed and mode 1 left-handed. The value is just stored: SetView, SetPers and
// AddNLImageVertex read it when called, so matrices and vertices made earlier keep their old
// handedness until they are made again.
BOOL CDGControlBody::SetCoordMode(int nMode) {
  if (nMode != 0 && nMode != 1) {
    WriteErrorLog("CDGControlBody::SetCoordMode : 不正なコードが指定されました。\n");
    return FALSE;
  }
  m_DeviceInfo.m_nCoordMode = nMode;
  return TRUE;
}

// The stage sets the mode before every drawn entry: an unchanged mode costs no device call. The
// source factor stays the source alpha of the initial render state.
BOOL CDGControlBody::SetAlphaMode(int nMode) {
  if (nMode == m_DeviceInfo.m_nAlphaMode) return TRUE;
  if (nMode != 1 && nMode != 2) {
    WriteErrorLog("CDGControlBody::SetAlphaMode : 不正なコードが指定されました。\n");
    return FALSE;
  }
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  // Mode 1 blends and mode 2 adds. With a source of 200 at half alpha over a destination of 100,
  // mode 1 gives 100 + 50 = 150 and mode 2 gives 100 + 100 = 200.
  if (pDevice != nullptr)
    pDevice->SetRenderState(D3DRS_DESTBLEND, nMode == 1 ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
  m_DeviceInfo.m_nAlphaMode = nMode;
  return TRUE;
}

// Density is given for the exponential modes, start and end for the linear one.
BOOL CDGControlBody::StartFog(const char* pszOperation, D3DFOGMODE mode, const float* pfDensity,
                              const float* pfStart, const float* pfEnd, D3DCOLOR color) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  struct CStep {
    D3DRENDERSTATETYPE state;
    DWORD dwValue;
    const char* pszFailure;
  };
  // Five entries hold the mode, the colour and all three optional values. The exponential callers
  // fill three of them and the linear one four.
  CStep aSteps[5];
  int nSteps = 0;
  aSteps[nSteps++] = {D3DRS_FOGTABLEMODE, static_cast<DWORD>(mode), "フォグを設定できませんでした。\n"};
  // Render states are passed as DWORD, and for the fog distances and density the device expects
  // the bits of the float, not its value converted to an integer: 0.5f goes over as 0x3F000000.
  if (pfDensity != nullptr)
    aSteps[nSteps++] = {D3DRS_FOGDENSITY, FloatBits(*pfDensity), "フォグの強さを設定できませんでした。\n"};
  if (pfStart != nullptr)
    aSteps[nSteps++] = {D3DRS_FOGSTART, FloatBits(*pfStart), "フォグの開始距離を設定できませんでした。\n"};
  if (pfEnd != nullptr)
    aSteps[nSteps++] = {D3DRS_FOGEND, FloatBits(*pfEnd), "フォグの終了距離を設定できませんでした。\n"};
  aSteps[nSteps++] = {D3DRS_FOGCOLOR, color, "フォグの色を設定できませんでした。\n"};
  for (int i = 0; i < nSteps; ++i) {
    // The device is tested inside the loop so that its absence is logged with the first step's
    // message. As the list always holds at least the mode and the colour, a null device returns
    // here and never reaches the call after the loop.
    if (pDevice == nullptr || FAILED(pDevice->SetRenderState(aSteps[i].state, aSteps[i].dwValue))) {
      WriteErrorLog("CDGControlBody::%s : %s", pszOperation, aSteps[i].pszFailure);
      return FALSE;
    }
  }
  // Fog is enabled last, so a failure in the steps above does not switch it on with half of its
  // values set.
  if (FAILED(pDevice->SetRenderState(D3DRS_FOGENABLE, TRUE))) {
    WriteErrorLog("CDGControlBody::%s : フォグの使用を開始できませんでした。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

// Visibility falls as e to the power of minus distance times density: with density 0.1, about 37
// percent of an object's own colour is left at distance 10.
BOOL CDGControlBody::StartFogExp(float fDensity, D3DCOLOR color) {
  return StartFog("StartFogExp", D3DFOG_EXP, &fDensity, nullptr, nullptr, color);
}

// The product of distance and density is squared here, which keeps near objects clearer: with
// density 0.1, about 78 percent is left at distance 5, against 61 percent for the plain
// exponential form.
BOOL CDGControlBody::StartFogExp2(float fDensity, D3DCOLOR color) {
  return StartFog("StartFogExp2", D3DFOG_EXP2, &fDensity, nullptr, nullptr, color);
}

// Between the two distances the fog grows evenly: with start 10 and end 50, an object at distance
// 30 is half fogged.
BOOL CDGControlBody::StartFogLiner(float fStart, float fEnd, D3DCOLOR color) {
  return StartFog("StartFogLiner", D3DFOG_LINEAR, nullptr, &fStart, &fEnd, color);
}

// Clears the enable state alone; the mode, colour and distances stay in the device until StartFog
// sets them again.
BOOL CDGControlBody::StopFog() {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr || FAILED(pDevice->SetRenderState(D3DRS_FOGENABLE, FALSE))) {
    WriteErrorLog("CDGControlBody::StopFog : フォグの使用を終了できませんでした。\n");
    return FALSE;
  }
  return TRUE;
}

// Resets the stored camera and makes no device call: the device keeps its transforms until the
// next SetView or SetPers. The coordinate mode is not touched.
BOOL CDGControlBody::ResetMatrices() {
  DeviceInfo& info = m_DeviceInfo;
  D3DXMatrixIdentity(&info.m_matView);
  D3DXMatrixIdentity(&info.m_matProjection);
  info.m_vecEye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  info.m_vecLookAt = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  info.m_vecUp = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  info.m_fFov = 0.0f;
  info.m_fAspect = 0.0f;
  info.m_fNear = 0.0f;
  info.m_fFar = 0.0f;
  return TRUE;
}

// The matrix must not be null, as it is copied without a test. The stored eye, target and up
// vector stay as they were, so they need not describe this matrix.
BOOL CDGControlBody::SetView(const D3DXMATRIX* pView) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::SetView : デバイスが NULL です。");
    return FALSE;
  }
  // The look-at form builds its matrix in place.
  if (pView != &m_DeviceInfo.m_matView) m_DeviceInfo.m_matView = *pView;
  // The device gets the stored copy, which keeps the matrix used by WorldToScreen equal to the one
  // used for drawing.
  if (FAILED(pDevice->SetTransform(D3DTS_VIEW, &m_DeviceInfo.m_matView))) {
    WriteErrorLog("CDGControlBody::SetView : カメラを設定できませんでした。");
    return FALSE;
  }
  return TRUE;
}

// The three vectors are stored before anything can fail, and the billboard draws read the eye from
// there.
BOOL CDGControlBody::SetView(float fEyeX, float fEyeY, float fEyeZ, float fAtX, float fAtY, float fAtZ, float fUpX,
                             float fUpY, float fUpZ) {
  DeviceInfo& info = m_DeviceInfo;
  info.m_vecEye = D3DXVECTOR3(fEyeX, fEyeY, fEyeZ);
  info.m_vecLookAt = D3DXVECTOR3(fAtX, fAtY, fAtZ);
  info.m_vecUp = D3DXVECTOR3(fUpX, fUpY, fUpZ);
  if (info.m_nCoordMode == 0) {
    D3DXMatrixLookAtRH(&info.m_matView, &info.m_vecEye, &info.m_vecLookAt, &info.m_vecUp);
  } else if (info.m_nCoordMode == 1) {
    D3DXMatrixLookAtLH(&info.m_matView, &info.m_vecEye, &info.m_vecLookAt, &info.m_vecUp);
  } else {
    WriteErrorLog("CDGControlBody::SetView : 指定されている座標系指定コードが不正です。");
    return FALSE;
  }
  // Passes the address of the stored matrix itself, which the other form recognises, so it skips
  // the copy and goes on to the device.
  if (!SetView(&info.m_matView)) {
    WriteErrorLog("CDGControlBody::SetView : ビューマトリクスの設定に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::SetPers(float fFovDegrees, float fAspect, float fNear, float fFar) {
  DeviceInfo& info = m_DeviceInfo;
  // The factor is pi / 180, and the projection needs half of the vertical angle: 90 degrees
  // becomes 45 degrees, or about 0.785 radians.
  const float fHalfAngle = fFovDegrees * 0.017453292f * 0.5f;
  const float fSin = std::sin(fHalfAngle);
  // A zero angle, aspect or depth range has no projection: its matrix would be infinite.
  if (fSin == 0.0f || fAspect == 0.0f || !std::isfinite(fAspect) || fNear == fFar) {
    WriteErrorLog("CDGControlBody::SetPers : 射影行列を作れない値が指定されました。\n");
    return FALSE;
  }
  // Stored after the checks, so refused values leave the previous camera settings in place.
  info.m_fFov = fFovDegrees;
  info.m_fAspect = fAspect;
  info.m_fNear = fNear;
  info.m_fFar = fFar;
  // The vertical scale is the cotangent of the half angle: 1 for a field of 90 degrees. Dividing
  // by an aspect of 4:3 gives a horizontal scale of 0.75, so that a square stays square on the
  // wider view.
  const float fYScale = std::cos(fHalfAngle) / fSin;
  const float fXScale = fYScale / fAspect;

  D3DXMATRIX matrix;
  std::memset(&matrix, 0, sizeof matrix);
  matrix._11 = fXScale;
  matrix._22 = fYScale;
  if (info.m_nCoordMode == 0) {
    // Right-handed: points ahead have a negative z, and -1 in _34 makes w positive for them. With
    // near 1 and far 101, _33 and _43 are both -1.01: z = -1 gives depth 0 / 1 = 0, and z = -101
    // gives 101 / 101 = 1.
    matrix._33 = fFar / (fNear - fFar);
    matrix._34 = -1.0f;
    matrix._43 = fNear * fFar / (fNear - fFar);
  } else if (info.m_nCoordMode == 1) {
    // Left-handed: points ahead have a positive z, which w takes over unchanged. With the same
    // near and far, _33 is 1.01 and _43 is -1.01, so z = 1 again gives depth 0 and z = 101 gives
    // 1.
    matrix._33 = fFar / (fFar - fNear);
    matrix._34 = 1.0f;
    matrix._43 = -fNear * fFar / (fFar - fNear);
  } else {
    WriteErrorLog("CDGControlBody::SetPers : 指定されている座標系指定コードが不正です。");
    return FALSE;
  }
  // Stored before the device is tested, so WorldToScreen can work with this projection even when
  // the call then returns FALSE.
  info.m_matProjection = matrix;

  IDirect3DDevice9* pDevice = info.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::SetPers : デバイスが NULL です。");
    return FALSE;
  }
  if (FAILED(pDevice->SetTransform(D3DTS_PROJECTION, &info.m_matProjection))) {
    WriteErrorLog("CDGControlBody::SetPers : パースを設定できませんでした。");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::SetPers(float fFovDegrees, int nWidth, int nHeight, float fNear, float fFar) {
  // Both sizes are converted before the division: 640 by 480 gives 1.333, where integers would
  // give 1. A height of 0 makes the quotient infinite or NaN and a width of 0 makes it zero, and
  // the other form refuses these.
  return SetPers(fFovDegrees, static_cast<float>(nWidth) / static_cast<float>(nHeight), fNear, fFar);
}

// From the stored matrices, not the device's: the view rectangle of the screen mode and the size
// given to Initialize place the point.
BOOL CDGControlBody::WorldToScreen(float fX, float fY, float fZ, int* pnX, int* pnY) {
  CGScreenMode* pScreenMode = CGScreenMode::GetInstance();
  if (pScreenMode == nullptr || pnX == nullptr || pnY == nullptr) return FALSE;
  const RECT& rcView = *pScreenMode->GetViewRect();
  const float fViewWidth = static_cast<float>(rcView.right - rcView.left);
  const float fViewHeight = static_cast<float>(rcView.bottom - rcView.top);

  // Transforming (1, 1, 1) reads the two scales out of the matrix: in a projection from SetPers, x
  // and y depend on _11 and _22 alone. The result is not divided by w.
  const D3DXVECTOR3 vecUnit(1.0f, 1.0f, 1.0f);
  D3DXVECTOR4 vecScale;
  D3DXVec3Transform(&vecScale, &vecUnit, &m_DeviceInfo.m_matProjection);
  // Pixels per unit of x / z. For a view 640 wide and a horizontal scale of 0.75 this is 640 *
  // 0.75 * 0.5 = 240.
  const float fHalfWidth = fViewWidth * vecScale.x * 0.5f;
  const float fHalfHeight = fViewHeight * vecScale.y * 0.5f;

  const D3DXVECTOR3 vecWorld(fX, fY, fZ);
  D3DXVECTOR3 vecView;
  D3DXVec3TransformCoord(&vecView, &vecWorld, &m_DeviceInfo.m_matView);
  // A point in the eye's own plane has no place on the screen.
  if (vecView.z == 0.0f) return FALSE;

  // The signs suit a right-handed view, where z is negative ahead of the eye. In a 640 by 480
  // window with the view rectangle at the origin and both half sizes 240, the view point (1, 1,
  // -2) gives x = 320 + 120 = 440 and y = 240 - 120 = 120, right of and above the centre.
  const float fScreenX =
      static_cast<float>(m_nWidth) * 0.5f - vecView.x * fHalfWidth / vecView.z - static_cast<float>(rcView.left);
  const float fScreenY =
      vecView.y * fHalfHeight / vecView.z + static_cast<float>(m_nHeight) * 0.5f - static_cast<float>(rcView.top);
  *pnX = TruncateToPixel(fScreenX);
  *pnY = TruncateToPixel(fScreenY);
  // TRUE means that a position was computed, not that the point is visible: one behind the eye or
  // outside the view rectangle gets a position too.
  return TRUE;
}

// The end points are world coordinates, hence the identity world matrix. It stays set on the
// device afterwards, so a later draw has to set its own.
BOOL CDGControlBody::DrawLine(float fX1, float fY1, float fZ1, float fX2, float fY2, float fZ2, D3DCOLOR color) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  D3DXMATRIX matIdentity;
  D3DXMatrixIdentity(&matIdentity);
  if (pDevice == nullptr || FAILED(pDevice->SetTransform(D3DTS_WORLD, &matIdentity))) {
    WriteErrorLog("CDGControlBody::DrawLine : ワールドトランスフォームに失敗しました。");
    return FALSE;
  }
  pDevice->SetTexture(0, nullptr);
  // Kept in step with the device, where stage 0 has just been unbound; otherwise the record would
  // still name the earlier texture.
  m_DeviceInfo.m_pCurrentTexture = nullptr;
  const CLineVertex aVertices[2] = {{fX1, fY1, fZ1, color, 0.0f, 0.0f}, {fX2, fY2, fZ2, color, 0.0f, 0.0f}};
  pDevice->SetFVF(kLineFVF);
  // The count is in lines, not vertices. The device reads the vertices from this array during the
  // call and leaves stream 0 unset afterwards, so a draw from a vertex buffer has to bind its
  // stream again.
  if (FAILED(pDevice->DrawPrimitiveUP(D3DPT_LINELIST, 1, aVertices, sizeof(CLineVertex)))) {
    WriteErrorLog("CDGControlBody::DrawLine : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::DrawLine2D(int nX1, int nY1, int nX2, int nY2, D3DCOLOR color) {
  // Read before the next call overwrites it, for the restore at the end.
  const int nZBufferMode = m_DeviceInfo.m_nZBufferMode;
  // With the depth test off, the line is drawn over what is already on the screen, whatever its
  // depth.
  if (!SetZBufferMode(0)) {
    WriteErrorLog("CDGControlBody::DrawLine2D : ZBufferモードの無効化に失敗しました。\n");
    return FALSE;
  }
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::DrawLine2D : 描画に失敗しました。\n");
    return FALSE;
  }
  pDevice->SetTexture(0, nullptr);
  m_DeviceInfo.m_pCurrentTexture = nullptr;
  // Pixel coordinates with depth 0 and rhw 1, so no perspective is applied. The camera set by
  // SetView and SetPers has no influence on this line.
  const CScreenLineVertex aVertices[2] = {
      {static_cast<float>(nX1), static_cast<float>(nY1), 0.0f, 1.0f, color, 0, 0.0f, 0.0f},
      {static_cast<float>(nX2), static_cast<float>(nY2), 0.0f, 1.0f, color, 0, 0.0f, 0.0f},
  };
  pDevice->SetFVF(kScreenLineFVF);
  if (FAILED(pDevice->DrawPrimitiveUP(D3DPT_LINELIST, 1, aVertices, sizeof(CScreenLineVertex)))) {
    WriteErrorLog("CDGControlBody::DrawLine2D : 描画に失敗しました。\n");
    return FALSE;
  }
  // Costs no device call when the depth test was already off at the start, since the mode is then
  // unchanged.
  if (!SetZBufferMode(nZBufferMode)) {
    WriteErrorLog("CDGControlBody::DrawLine2D : ZBufferモードの復帰に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// Its vertices carry no texture coordinates, so a texture left bound would tint it: stage 0 is
// unbound as for the lines.
BOOL CDGControlBody::DrawTriangle(const float afPoints[3][3], D3DCOLOR color1, D3DCOLOR color2, D3DCOLOR color3) {
  IDirect3DDevice9* pDevice = m_DeviceInfo.m_pD3DDevice;
  if (pDevice == nullptr) {
    WriteErrorLog("CDGControlBody::DrawTriangle : 描画に失敗しました。\n");
    return FALSE;
  }
  D3DXMATRIX matIdentity;
  D3DXMatrixIdentity(&matIdentity);
  // The points are world coordinates, so a matrix left over from an earlier object must not move
  // them.
  pDevice->SetTransform(D3DTS_WORLD, &matIdentity);
  pDevice->SetTexture(0, nullptr);
  m_DeviceInfo.m_pCurrentTexture = nullptr;
  const D3DCOLOR aColors[3] = {color1, color2, color3};
  CTriangleVertex aVertices[3];
  // Row i of the points supplies x, y and z of corner i, which takes colour i. The specular colour
  // is 0 and adds nothing.
  for (int i = 0; i < 3; ++i)
    aVertices[i] = {afPoints[i][0], afPoints[i][1], afPoints[i][2], aColors[i], 0};
  pDevice->SetFVF(kTriangleFVF);
  // The current cull mode applies, so the order of the three points decides whether the triangle
  // shows from a given side.
  if (FAILED(pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, aVertices, sizeof(CTriangleVertex)))) {
    WriteErrorLog("CDGControlBody::DrawTriangle : 描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

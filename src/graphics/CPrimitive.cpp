/*
 * Holds what the derived primitives share: patching alpha into raw vertices, turning a vertex or
 * index count into a Direct3D draw call, and setting texture and point-sprite state. SetAlpha asks
 * the derived class's virtual getters for format, stride and count, so it follows whatever layout
 * that class keeps. Texture binding goes through the current-texture pointer in DeviceInfo.
 */
#include "graphics/CPrimitive.h"

#include <cstdint>

#include "foundation/CGLogFile.h"
#include "graphics/CDGTexture.h"
#include "graphics/FloatBits.h"

namespace {

// Bytes before the diffuse colour, from the vertex format; -1 for an unknown position code.
int DiffuseOffsetOf(DWORD dwFVF) {
  // Vertex members lie in the order position, normal, point size, diffuse, so the sizes ahead of
  // the colour add up: XYZ with a normal gives 12 + 12 = 24.
  int nOffset;
  switch (dwFVF & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      nOffset = 12;
      break;
    case D3DFVF_XYZRHW:
    case D3DFVF_XYZB1:
      nOffset = 16;
      break;
    case D3DFVF_XYZB2:
      nOffset = 20;
      break;
    case D3DFVF_XYZB3:
      nOffset = 24;
      break;
    case D3DFVF_XYZB4:
      nOffset = 28;
      break;
    case D3DFVF_XYZB5:
      nOffset = 32;
      break;
    default:
      return -1;
  }
  if (dwFVF & D3DFVF_NORMAL) nOffset += 12;
  if (dwFVF & D3DFVF_PSIZE) nOffset += 4;
  return nOffset;
}

}  // namespace

CPrimitive::CPrimitive() : m_nType(kTriangleList), m_fPointSize(1.0f) {}

CPrimitive::~CPrimitive() = default;

BOOL CPrimitive::SetAlpha(void* pVertices, int nAlpha) {
  const DWORD dwFVF = GetFVF();
  const int nOffset = DiffuseOffsetOf(dwFVF);
  if (nOffset < 0) {
    WriteErrorLog("CPrimitive::SetAlpha : PositionCodeが不正です\n");
    return FALSE;
  }
  // Without a diffuse colour the byte would fall on another member, or past the last vertex.
  const int nStride = GetVertexSize();
  if (!(dwFVF & D3DFVF_DIFFUSE) || nStride < nOffset + 4) {
    WriteErrorLog("CPrimitive::SetAlpha : 頂点に色の情報がありません。\n");
    return FALSE;
  }
  const int nCount = GetVertexCount();
  if (pVertices == nullptr) return nCount == 0;
  // A D3DCOLOR lies in memory as blue, green, red, alpha, hence the 3: with XYZRHW the first alpha
  // is byte 16 + 3 = 19. The cast below keeps only the low eight bits of nAlpha.
  uint8_t* pAlpha = static_cast<uint8_t*>(pVertices) + nOffset + 3;
  for (int i = 0; i < nCount; ++i, pAlpha += nStride) *pAlpha = static_cast<uint8_t>(nAlpha);
  return TRUE;
}

BOOL CPrimitive::SetPrimitiveType(int nType) {
  m_nType = nType;
  return TRUE;
}

BOOL CPrimitive::SetPointSize(float fSize) {
  m_fPointSize = fSize;
  return TRUE;
}

bool CPrimitive::GetDrawCall(int nCount, D3DPRIMITIVETYPE* pType, UINT* puPrimitives) const {
  // Incomplete primitives are dropped by the divisions below: 7 vertices make 2 listed triangles.
  // A negative count acts as 0, and the strip tests for 0 because n - 1 would wrap.
  const UINT n = nCount > 0 ? static_cast<UINT>(nCount) : 0;
  switch (m_nType) {
    case kPointList:
      *puPrimitives = n;
      break;
    case kLineList:
      *puPrimitives = n / 2;
      break;
    case kLineStrip:
      *puPrimitives = n > 0 ? n - 1 : 0;
      break;
    case kTriangleList:
      *puPrimitives = n / 3;
      break;
    default:
      return false;
  }
  *pType = static_cast<D3DPRIMITIVETYPE>(m_nType);
  return true;
}

bool CPrimitive::BindTexture(DeviceInfo* pDeviceInfo, CDGTexture* pTexture) {
  if (pTexture == nullptr) return true;
  IDirect3DBaseTexture9* pD3DTexture = pTexture->GetTexture();
  if (pD3DTexture == pDeviceInfo->m_pCurrentTexture) return true;
  if (FAILED(pDeviceInfo->m_pD3DDevice->SetTexture(0, pD3DTexture))) return false;
  // Recorded only once the device has accepted the texture, so a refused one is tried again at the
  // next draw.
  pDeviceInfo->m_pCurrentTexture = pD3DTexture;
  return true;
}

void CPrimitive::BeginPointSprites(IDirect3DDevice9* pDevice) const {
  pDevice->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_POINTSIZE, FloatBits(m_fPointSize));
}

void CPrimitive::EndPointSprites(IDirect3DDevice9* pDevice) {
  pDevice->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
}

#pragma once
// A textured quad in screen pixels: the base of sprites and graphics, and the picture of a
// texture render target. It owns one primitive of six pre-transformed vertices (two triangles)
// that every draw rewrites in place, so drawing allocates nothing.
//
// Positions are relative to the viewport of the DeviceInfo, whose origin every draw adds once.
// Texture coordinates come from the texture's image size.

#include "foundation/CGObject.h"
#include "graphics/DeviceInfo.h"

class CAPrimitive;
class CDGTexture;

class C2DObject : public CGObject {
 public:
  C2DObject();
  ~C2DObject() override;
  C2DObject(const C2DObject&) = delete;
  C2DObject& operator=(const C2DObject&) = delete;

  // Once only: the quad's primitive, on the texture (kept, not owned).
  BOOL Create(DeviceInfo* pDeviceInfo, CDGTexture* pTexture);
  // The rectangle: a sprite's source texels, a graphic's screen pixels; edges inclusive.
  BOOL SetRect(int nLeft, int nTop, int nRight, int nBottom);
  // The point of the rectangle, from its top-left corner, that lands on the drawing position.
  BOOL SetCenter(int nCenterX, int nCenterY);
  const RECT& GetRect() const { return m_rc; }
  int GetCenterX() const { return m_nCenterX; }
  int GetCenterY() const { return m_nCenterY; }
  CDGTexture* GetTexture() const { return m_pTexture; }
  // The texture is gone: the quad stops drawing instead of reading it.
  void DetachTexture();

  // The source texels at (x, y), unscaled. The far edges reach 0.01 pixel further, so that
  // neighbouring quads leave no gap.
  BOOL Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, D3DCOLOR color, float fZ);
  // Rotated about the centre, then scaled along the screen axes, then moved to (x, y). A zero
  // scale draws nothing; edges left of or above the render target are cut at 0.
  BOOL Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, float fAngle, float fScaleX,
            float fScaleY, D3DCOLOR color, float fZ);
  // The same with a window of width x height texels from the source's top-left corner, without
  // the zero-scale test and the edge cuts.
  BOOL Draw(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, int nWidth, int nHeight, float fAngle,
            float fScaleX, float fScaleY, D3DCOLOR color, float fZ);
  // Scaled so that, with the centre at 0, 0, the source covers (x1, y1)-(x2, y2) inclusive.
  BOOL DrawStretch(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX1, int nY1, int nX2, int nY2,
                   float fAngle, D3DCOLOR color, float fZ);
  // An axis-aligned quad from (left, top) to (right, bottom) pixels showing the texels from
  // (u1, v1) to (u2, v2); no widening of the far edges.
  BOOL DrawWindow(DeviceInfo* pDeviceInfo, float fLeft, float fTop, float fRight, float fBottom, float fU1,
                  float fV1, float fU2, float fV2, D3DCOLOR color, float fZ);

  void Release();

 private:
  // A corner of the quad: screen position and texture coordinates.
  struct CCorner {
    float x, y, u, v;
  };
  // The checks every draw starts with; false after its line.
  bool Begin(DeviceInfo* pDeviceInfo, const char* pszOperation);
  // Writes the six vertices from the corners (top-left, top-right, bottom-left, bottom-right)
  // and draws them; a failing primitive draw is written and ignored.
  BOOL Finish(DeviceInfo* pDeviceInfo, const CCorner (&corners)[4], D3DCOLOR color, float fZ,
              const char* pszOperation);
  BOOL DrawTransformed(DeviceInfo* pDeviceInfo, const RECT& rcSource, int nX, int nY, int nWidth, int nHeight,
                       float fRightTexel, float fBottomTexel, float fAngle, float fScaleX, float fScaleY,
                       bool bCutEdges, D3DCOLOR color, float fZ);
  float U(float fTexel) const;
  float V(float fTexel) const;

  CDGTexture* m_pTexture;
  CAPrimitive* m_pPrimitive;
  RECT m_rc;
  int m_nCenterX;
  int m_nCenterY;
};

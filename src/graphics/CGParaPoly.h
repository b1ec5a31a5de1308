#pragma once
// One solid triangle of a DoGA part, used for ground and hit queries rather than for drawing.
// The normal is not normalised, so side values are distances scaled by its length.

#include "foundation/CGObject.h"

class CGParaPoly : public CGObject {
 public:
  CGParaPoly();
  CGParaPoly(const CGParaPoly& other);
  ~CGParaPoly() override;
  CGParaPoly& operator=(const CGParaPoly& other);

  int Initialize();
  int CopyMembers(const CGParaPoly& other);

  int SetVertex(int i, float x, float y, float z);
  // The three floats of vertex i (0 to 2), null for any other i.
  const float* GetVertex(int i) const;
  int SetAttributeFlag(int flag);
  int GetAttributeFlag() const { return m_nAttributeFlag; }

  int Scaling(float factor);
  int MakeNormal();
  int MakeBoundingBox();
  float GetMinX() const { return m_afMin[0]; }
  float GetMinY() const { return m_afMin[1]; }
  float GetMinZ() const { return m_afMin[2]; }
  float GetMaxX() const { return m_afMax[0]; }
  float GetMaxY() const { return m_afMax[1]; }
  float GetMaxZ() const { return m_afMax[2]; }
  const float* GetNormal() const { return m_afNormal; }

  float GetSideValue(float x, float y, float z) const;
  int IsOnUpperSide(float x, float y, float z) const;
  // Inside seen along z, edges included, for triangles that run clockwise from +z.
  int IsInsideXY(float x, float y) const;
  // The surface's height at (x, y), extended without bounds; 0 for a vertical triangle.
  int GetHeight(float* pfZ, float x, float y) const;
  // Through the graphics object, vertices red, green and blue.
  int Draw() const;

 private:
  float m_afVertex[3][3];
  int m_nAttributeFlag;
  float m_afMin[3];
  float m_afMax[3];
  float m_afNormal[3];
};

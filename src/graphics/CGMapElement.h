#pragma once
// One placed part of a DoGA scene: its world matrix, the pose it was placed with, the 3D object
// that draws it and the drawing attributes of its name.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "graphics/CGPartsAttribute.h"
#include "platform/D3DX9.h"

class CGMapElement : public CGObject {
 public:
  CGMapElement();
  CGMapElement(const CGMapElement& other);
  ~CGMapElement() override;
  CGMapElement& operator=(const CGMapElement& other);

  int Initialize();
  int CopyMembers(const CGMapElement& other);

  int SetPose(const D3DXMATRIX& world, float px, float py, float pz, float rx, float ry, float rz, float sx,
              float sy, float sz);
  int SetIndex(int nIndex);
  int SetObjectName(const CGString& name);
  int SetMirrored(int bMirrored);
  int SetPartsAttribute(const CGPartsAttribute& attribute);

  const D3DXMATRIX& GetWorldMatrix() const { return m_matWorld; }
  CGString GetObjectName() const { return m_strObjectName; }
  int GetIndex() const { return m_nIndex; }
  int IsMirrored() const { return m_bMirrored; }
  const CGPartsAttribute& GetPartsAttribute() const { return m_Attribute; }
  // 0, 1, 2 position x, y, z; 3, 4, 5 rotation x, y, z in radians; 0 for any other i.
  float GetPose(int i) const;
  // 0, 1, 2 scale x, y, z; 0 for any other i.
  float GetScale(int i) const;

  // Draws the part through the graphics singleton with the map's matrix and alpha (0 to 255):
  // placed by its world matrix, or as a billboard at its position. A hidden part draws nothing
  // and succeeds. The cull mode and lighting it changes are set back on every exit.
  int Draw(const D3DXMATRIX& matrix, int nAlpha) const;

 private:
  D3DXMATRIX m_matWorld;
  float m_afPose[6];
  float m_afScale[3];
  CGString m_strObjectName;
  int m_nIndex;
  int m_bMirrored;
  CGPartsAttribute m_Attribute;
};

#pragma once
// The pose one block of a DoGA scene file builds up, command by command.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "graphics/CGMapElement.h"
#include "platform/D3DX9.h"

class CGL2PElement : public CGObject {
 public:
  CGL2PElement();
  ~CGL2PElement() override;
  CGL2PElement(const CGL2PElement&) = delete;
  CGL2PElement& operator=(const CGL2PElement&) = delete;

  int Initialize();
  // Stores the position and multiplies a translation onto the translation matrix.
  int SetPosition(float x, float y, float z);
  int SetRotX(float radians);
  int SetRotY(float radians);
  int SetRotZ(float radians);
  // Stores the scale and multiplies a scaling onto the scale matrix.
  int SetScale(float x, float y, float z);
  int SetName(const CGString& name);

  // S x RotX x RotY x RotZ x T.
  D3DXMATRIX GetMatrix() const;
  // 1 when an odd number of the scale matrix's diagonal entries are negative.
  int IsMirrored() const;
  // The placed part; a name the table lacks (or no table) draws with 3D object 0.
  CGMapElement GetMapElement(CGStringHash<int>* pObjectTable) const;

 private:
  D3DXMATRIX m_matTranslation;
  D3DXMATRIX m_matScale;
  CGString m_strName;
  float m_afPosition[3];
  float m_afRotation[3];
  float m_afScale[3];
};

#pragma once
// One axis-aligned hit box, relative to its owner's global position. Two boxes hit when they
// overlap or touch on all three axes.

#include "foundation/CGObject.h"

class CGCoordinate;
class CGString;

class CGHitAreaModel : public CGObject {
 public:
  enum {
    NOP = 0,
    BOUNDARYBOX = 1,
  };
  // x1, y1, z1, x2, y2, z2
  enum { VALUE_COUNT = 6 };

  CGHitAreaModel();
  ~CGHitAreaModel() override;

  virtual int GetMode() const;
  virtual const float* GetParams() const;
  virtual CGHitAreaModel* Clone() const;
  // The model as a HitAreaModel entry of a property file.
  virtual CGString& ToString(CGString& strOut) const;
  virtual const float* GetBoundaryBox() const;
  virtual int HitTest(const CGCoordinate* pOwn, const CGCoordinate* pOther, const CGHitAreaModel* pOtherModel) const;
  virtual int HitTestBoundaryBox(const CGCoordinate* pOwn, const CGCoordinate* pOther,
                                 const CGHitAreaModel* pOtherModel) const;

  int SetBox(float fX1, float fY1, float fZ1, float fX2, float fY2, float fZ2);
  int AddValue(int nIndex, float fDelta);
  int MirrorX();
  // Empties the box to six 0.0.
  int Release();

 private:
  float m_fValues[VALUE_COUNT];
};

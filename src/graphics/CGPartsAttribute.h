#pragma once
// How the parts of one name draw in a DoGA scene: shown or hidden, turned toward the eye, unlit.

#include "foundation/CGObject.h"

class CGPartsAttribute : public CGObject {
 public:
  CGPartsAttribute();
  CGPartsAttribute(const CGPartsAttribute& other);
  ~CGPartsAttribute() override;
  CGPartsAttribute& operator=(const CGPartsAttribute& other);

  int Initialize();
  int CopyMembers(const CGPartsAttribute& other);
  int SetVisible(int bVisible);
  int SetBillBoard(int bBillBoard);
  // Turns no-light on; only Initialize turns it off again.
  int SetNoLight();
  int IsVisible() const { return m_bVisible; }
  int IsBillBoard() const { return m_bBillBoard; }
  int IsNoLight() const { return m_bNoLight; }

 private:
  int m_bVisible;
  int m_bBillBoard;
  int m_bNoLight;
};

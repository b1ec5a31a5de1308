/*
 * Keeps three drawing flags that default to visible, not a billboard and lit. The setters store
 * without checking and return 1.
 */
#include "graphics/CGPartsAttribute.h"

CGPartsAttribute::CGPartsAttribute() { Initialize(); }

// Needs no Initialize first, because CopyMembers writes all three flags.
CGPartsAttribute::CGPartsAttribute(const CGPartsAttribute& other) : CGObject() { CopyMembers(other); }

// Resetting the flags frees nothing; the object owns no resources.
CGPartsAttribute::~CGPartsAttribute() { Initialize(); }

CGPartsAttribute& CGPartsAttribute::operator=(const CGPartsAttribute& other) {
  CopyMembers(other);
  return *this;
}

int CGPartsAttribute::Initialize() {
  m_bVisible = 1;
  m_bBillBoard = 0;
  m_bNoLight = 0;
  return 1;
}

int CGPartsAttribute::CopyMembers(const CGPartsAttribute& other) {
  m_bVisible = other.m_bVisible;
  m_bBillBoard = other.m_bBillBoard;
  m_bNoLight = other.m_bNoLight;
  return 1;
}

int CGPartsAttribute::SetVisible(int bVisible) {
  m_bVisible = bVisible;
  return 1;
}

int CGPartsAttribute::SetBillBoard(int bBillBoard) {
  m_bBillBoard = bBillBoard;
  return 1;
}

int CGPartsAttribute::SetNoLight() {
  m_bNoLight = 1;
  return 1;
}

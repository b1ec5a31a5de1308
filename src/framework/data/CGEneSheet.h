#pragma once
// A name that does not fit its field is refused, never cut: SetPropName and SetItemName answer 0
// and leave the field as it was.

// One appearance of one enemy in an enemy map: when, which property, where, and what it drops.
// A plain record, copied by value.
struct CGEneSheet {
  // Bytes of a name field, terminator included.
  static constexpr int NAME_SIZE = 64;

  CGEneSheet();

  int SetPropName(const char* pszName);
  int SetItemName(const char* pszName);
  // 1 when the name and its terminator fit a name field.
  static int IsNameFit(const char* pszName);

  int m_nFrame;  // from the start of the session block
  char m_szPropName[NAME_SIZE];
  int m_nPropCode;  // -1 when the name is not registered
  float m_fX;
  float m_fY;
  float m_fZ;
  float m_fRx;
  float m_fRy;
  float m_fRz;
  int m_nItemCode;  // -1 for none
  char m_szItemName[NAME_SIZE];
  int m_bLastFlag;  // the Appear line's flag on the last sheet of a repetition, 0 on the others
};

#pragma once
// A name that does not fit its field is refused, never cut: SetPropName answers 0 and leaves the
// field as it was.

// Which property to build a plain component from and where to put it. A plain record, copied by
// value.
struct CGComponentSheet {
  // Bytes of the name field, terminator included.
  static constexpr int NAME_SIZE = 64;

  CGComponentSheet();

  int SetPropName(const char* pszName);

  char m_szPropName[NAME_SIZE];
  int m_nPropCode;  // -1 when the name is not registered
  float m_fX;
  float m_fY;
  float m_fZ;
  float m_fRx;
  float m_fRy;
  float m_fRz;
};

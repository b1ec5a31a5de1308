/*
 * Reads a flag as its fixed base or, with a nonzero range, as a fresh random bit.
 */
#include "foundation/CGRandomBool.h"

#include "foundation/Random.h"

int CGRandomBool::GetValue() const {
  if (m_Range == 0) return m_Base;
  return Rand() & 1;
}

int CGRandomBool::ToString(CGString& out) const {
  if (m_Range != 0) return out.SetString("rnd()");
  return out.SetString(m_Base == 1 ? "TRUE" : "FALSE");
}

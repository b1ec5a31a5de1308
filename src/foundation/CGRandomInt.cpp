/*
 * Draws a whole number from base, range and offset, or returns the plain base when the range is 0.
 */
#include "foundation/CGRandomInt.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/Random.h"

int CGRandomInt::GetValue() const {
  if (m_Range == 0) return m_Base;
  // Added in 64 bits, since an int sum could overflow.
  const int sum = static_cast<int>(static_cast<int64_t>(m_Offset) + m_Base);
  const double value = std::trunc(m_Range * DrawUnit() + sum);
  // Converting a double beyond the int range is undefined, so such values stop at the limits.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

int CGRandomInt::ToString(CGString& out) const {
  char text[1024];
  if (m_Range != 0)
    snprintf(text, sizeof(text), "rnd( %d , %d , %d )", m_Base, m_Range, m_Offset);
  else
    snprintf(text, sizeof(text), "%d", m_Base);
  return out.SetString(text);
}

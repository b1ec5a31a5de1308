/*
 * Draws a float from base, range and offset, or returns the plain base when the range is 0.
 */
#include "foundation/CGRandomFloat.h"

#include <cstdio>

#include "foundation/Random.h"

float CGRandomFloat::GetValue() const {
  if (m_Range == 0.0f) return m_Base;
  // Base 1, offset 0.5 and range 4 give 1.5 plus four times the draw.
  const float sum = m_Offset + m_Base;
  return static_cast<float>(DrawUnit() * m_Range + sum);
}

int CGRandomFloat::ToString(CGString& out) const {
  char text[1024];
  if (m_Range != 0.0f)
    snprintf(text, sizeof(text), "rnd( %f , %f , %f )", m_Base, m_Range, m_Offset);
  else
    snprintf(text, sizeof(text), "%f", m_Base);
  return out.SetString(text);
}

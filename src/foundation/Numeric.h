#pragma once
// TransformVec3 is a template over the vector and matrix types (x, y, z and _11 to _44 members),
// so that the foundation needs no graphics header.

#include <cstdint>

inline double GetPI() { return 3.141592653589793; }

// A sum or difference of ints taken modulo 2^32, as the game's 32-bit arithmetic gave it, without
// the undefined behaviour of a signed overflow: settings may hold any 32-bit value.
inline int WrapToInt(int64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }

// The number conversions of the Windows C runtime on its 32-bit long, which data files were
// written against: decimal values saturate, "0x" values above 0x7FFFFFFF keep their bits (ARGB
// colours), and Atof reads decimals only. None depends on the locale.
int Atol(const char* text);
// "0x" hexadecimal, else Atol.
int ParseInt(const char* text);
double Atof(const char* text);

// The point transformed by a row-vector 4 x 4 matrix, without the division by w; each row sum
// in double precision, rounded to float before the translation is added. out and in differ.
template <typename Vec3, typename Matrix>
Vec3* TransformVec3(Vec3* out, const Vec3* in, const Matrix* m) {
  const double x = in->x, y = in->y, z = in->z;
  out->x = static_cast<float>((m->_31 * z + m->_21 * y) + m->_11 * x);
  out->y = static_cast<float>((m->_32 * z + m->_22 * y) + m->_12 * x);
  out->z = static_cast<float>((m->_33 * z + m->_23 * y) + m->_13 * x);
  out->x = static_cast<float>(static_cast<double>(m->_41) + out->x);
  out->y = static_cast<float>(static_cast<double>(m->_42) + out->y);
  out->z = static_cast<float>(static_cast<double>(m->_43) + out->z);
  return out;
}

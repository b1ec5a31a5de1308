#pragma once
// Render states that hold floats (fog distances and density, point sizes) take the bits of the
// float as their DWORD.

#include <cstring>

#include "platform/D3D9.h"

inline DWORD FloatBits(float f) {
  DWORD dw;
  std::memcpy(&dw, &f, sizeof dw);
  return dw;
}

#pragma once
// 28 bytes: a pre-transformed screen vertex, as the game's 2D quads; shared by the device and the
// graphics tests.

#include "platform/D3D9.h"

struct CScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kScreenFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

#pragma once
// The vertex layouts the 2D quads and the flat plates are made of, as tests read them back.

#include "platform/D3D9.h"

// 28 bytes: a pre-transformed screen vertex.
struct CScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kScreenFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// 24 bytes: a textured vertex in the world.
struct CFlatVertex {
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kFlatFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

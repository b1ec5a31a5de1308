#pragma once
// The vertex layouts the 2D quads and the flat plates are made of, as tests read them back.

#include "../platform/d3d9/ScreenVertex.h"
#include "platform/D3D9.h"

// 24 bytes: a textured vertex in the world.
struct CFlatVertex {
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kFlatFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

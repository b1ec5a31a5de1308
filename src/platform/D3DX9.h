#pragma once
// Umbrella header of the D3DX 9 stand-in.
#include "platform/D3D9.h"
#include "platform/d3dx9/Font.h"
#include "platform/d3dx9/Math.h"
#include "platform/d3dx9/Mesh.h"
#include "platform/d3dx9/Texture.h"

#pragma once
// Reading a texture's texels and comparing a drawn image with a reference PNG: shared by the D3DX
// and the graphics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/D3D9.h"
#include "platform/testing.h"

// The texels of level 0, row by row.
std::vector<DWORD> ReadTexels(IDirect3DTexture9* texture);

// Every channel of every pixel within tolerance of the reference at path. With
// VORLET_UPDATE_REFERENCES set, the image becomes the reference instead (regenerating references
// is a deliberate act).
void ExpectMatchesReferenceFile(IDirect3DDevice9* device, const D3D9Testing::CImage& image, const std::string& path,
                                int tolerance);

#pragma once
// Drawn images against reference PNGs under tests/fixtures/graphics/references/.

#include <gtest/gtest.h>

#include <string>

#include "platform/D3D9.h"
#include "platform/testing.h"

// Every channel of every pixel within tolerance of the reference's. With VORLET_UPDATE_REFERENCES
// set, the image becomes the reference instead (regenerating references is a deliberate act).
void ExpectMatchesReference(IDirect3DDevice9* pDevice, const D3D9Testing::CImage& image, const std::string& name,
                            int nTolerance);

// One pixel's red, green and blue within tolerance.
::testing::AssertionResult NearColor(DWORD actual, int nRed, int nGreen, int nBlue, int nTolerance = 2);

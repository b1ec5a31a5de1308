/*
 * Resolves a reference name to its place under the graphics fixtures before the image comparison,
 * and judges a single pixel by the distance of each colour channel.
 */
#include "ReferenceImage.h"

#include <cstdlib>

#include "../platform/d3dx9/ReferenceCompare.h"
#include "GraphicsTestSupport.h"

void ExpectMatchesReference(IDirect3DDevice9* pDevice, const D3D9Testing::CImage& image, const std::string& name,
                            int nTolerance) {
  ExpectMatchesReferenceFile(pDevice, image, FixturePath("references/" + name), nTolerance);
}

::testing::AssertionResult NearColor(DWORD actual, int nRed, int nGreen, int nBlue, int nTolerance) {
  // The shifts read a 0xAARRGGBB value; alpha is dropped, so a pixel that differs only there still
  // passes.
  const int r = static_cast<int>((actual >> 16) & 0xFF), g = static_cast<int>((actual >> 8) & 0xFF),
            b = static_cast<int>(actual & 0xFF);
  if (std::abs(r - nRed) <= nTolerance && std::abs(g - nGreen) <= nTolerance && std::abs(b - nBlue) <= nTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << r << "," << g << "," << b << " is not " << nRed << "," << nGreen
                                       << "," << nBlue;
}

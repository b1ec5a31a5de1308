#include "ReferenceImage.h"

#include <cstdlib>

#include "GraphicsTestSupport.h"
#include "PngFile.h"
#include "platform/D3DX9.h"

void ExpectMatchesReference(IDirect3DDevice9* pDevice, const D3D9Testing::CImage& image, const std::string& name,
                            int nTolerance) {
  const std::string path = FixturePath("references/" + name);
  if (std::getenv("VORLET_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WritePngFile(path.c_str(), image.width, image.height, image.pixels.data())) << path;
    GTEST_SKIP() << "wrote " << path;
  }
  IDirect3DTexture9* pTexture = nullptr;
  D3DXIMAGE_INFO info{};
  ASSERT_EQ(D3DXCreateTextureFromFileExA(pDevice, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_X8R8G8B8,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
                                         &pTexture),
            D3D_OK)
      << path;
  ASSERT_EQ(info.Width, image.width);
  ASSERT_EQ(info.Height, image.height);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  int nWrong = 0;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD want = reinterpret_cast<const DWORD*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
      if (NearColor(image.At(x, y), (want >> 16) & 0xFF, (want >> 8) & 0xFF, want & 0xFF, nTolerance)) continue;
      if (nWrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << (image.At(x, y) & 0xFFFFFF)
                      << ", the reference " << (want & 0xFFFFFF);
    }
  pTexture->UnlockRect(0);
  pTexture->Release();
  EXPECT_EQ(nWrong, 0) << "pixels off the reference " << name;
}

::testing::AssertionResult NearColor(DWORD actual, int nRed, int nGreen, int nBlue, int nTolerance) {
  const int r = static_cast<int>((actual >> 16) & 0xFF), g = static_cast<int>((actual >> 8) & 0xFF),
            b = static_cast<int>(actual & 0xFF);
  if (std::abs(r - nRed) <= nTolerance && std::abs(g - nGreen) <= nTolerance && std::abs(b - nBlue) <= nTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << r << "," << g << "," << b << " is not " << nRed << "," << nGreen
                                       << "," << nBlue;
}

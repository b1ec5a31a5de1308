/*
 * Turns a texture into a flat list of texels and uses that to compare a drawn image with a PNG on
 * disk. The reference is loaded through D3DX on the caller's device, read back, released, and then
 * compared pixel by pixel with the image.
 */
#include "ReferenceCompare.h"

#include <cstdlib>

#include "PngFile.h"
#include "platform/D3DX9.h"

std::vector<DWORD> ReadTexels(IDirect3DTexture9* texture) {
  D3DSURFACE_DESC desc;
  EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  D3DLOCKED_RECT locked;
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::vector<DWORD> texels;
  // Rows lie Pitch bytes apart, which may be more than Width * 4, so the row is found in bytes
  // before the DWORD index applies. The result has no such gaps: texel (x, y) is at y * Width + x.
  // Texels must be 32 bits wide.
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x)
      texels.push_back(reinterpret_cast<const DWORD*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x]);
  texture->UnlockRect(0);
  return texels;
}

void ExpectMatchesReferenceFile(IDirect3DDevice9* device, const D3D9Testing::CImage& image, const std::string& path,
                                int tolerance) {
  // In this mode nothing is compared. The skip returns from this function only, so the calling
  // test goes on after it.
  if (std::getenv("VORLET_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WritePngFile(path.c_str(), image.width, image.height, image.pixels.data())) << path;
    GTEST_SKIP() << "wrote " << path;
  }
  IDirect3DTexture9* texture = nullptr;
  D3DXIMAGE_INFO info{};
  // One level with no filtering, so the reference's texels arrive unscaled.
  ASSERT_EQ(D3DXCreateTextureFromFileExA(device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_X8R8G8B8,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
                                         &texture),
            D3D_OK)
      << path;
  ASSERT_EQ(info.Width, image.width);
  ASSERT_EQ(info.Height, image.height);
  const std::vector<DWORD> reference = ReadTexels(texture);
  texture->Release();
  int wrong = 0;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD want = reference[static_cast<size_t>(y) * image.width + x];
      const DWORD got = image.At(x, y);
      // Shifts 0, 8 and 16 cover blue, green and red; the top byte is left out of the comparison.
      for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(difference) <= tolerance) continue;
        // The count runs on after the fifth message, and the break counts a pixel once however
        // many channels are off.
        if (wrong++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << (got & 0xFFFFFF) << ", the reference "
                        << (want & 0xFFFFFF);
        break;
      }
    }
  EXPECT_EQ(wrong, 0) << "pixels off the reference " << path;
}

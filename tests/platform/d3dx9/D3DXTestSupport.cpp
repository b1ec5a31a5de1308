#include "D3DXTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "PngFile.h"

CScratchFolder::CScratchFolder() {
  static std::atomic<int> s_count{0};
  m_path = std::filesystem::temp_directory_path() /
           ("vorlet-d3dx9-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
  std::filesystem::create_directories(m_path);
}

CScratchFolder::~CScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string CScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string FixturePath(const std::string& name) { return std::string(VORLET_FIXTURES_DIR "/platform/d3dx9/") + name; }

void ExpectMatchesReference(IDirect3DDevice9* device, const D3D9Testing::CImage& image, const std::string& name,
                            int tolerance) {
  const std::string path = FixturePath(name);
  if (std::getenv("VORLET_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WritePngFile(path.c_str(), image.width, image.height, image.pixels.data())) << path;
    GTEST_SKIP() << "wrote " << path;
  }
  IDirect3DTexture9* texture = nullptr;
  D3DXIMAGE_INFO info{};
  ASSERT_EQ(D3DXCreateTextureFromFileExA(device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_X8R8G8B8,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
                                         &texture),
            D3D_OK)
      << path;
  ASSERT_EQ(info.Width, image.width);
  ASSERT_EQ(info.Height, image.height);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  int wrong = 0;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD want = reinterpret_cast<const DWORD*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
      const DWORD got = image.At(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(difference) <= tolerance) continue;
        if (wrong++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << (got & 0xFFFFFF) << ", the reference "
                        << (want & 0xFFFFFF);
        break;
      }
    }
  texture->UnlockRect(0);
  texture->Release();
  EXPECT_EQ(wrong, 0) << "pixels off the reference " << name;
}

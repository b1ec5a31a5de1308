// The image files of textures (PNG, JPEG, BMP, TGA, told apart by their content), loaded the way
// the graphics object loads a texture file.

#include "FuzzGraphics.h"
#include "FuzzInput.h"
#include "platform/D3DX9.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IDirect3DDevice9* pDevice = fuzz::Device();
  const std::string path = fuzz::WriteInput("image", data, size);
  for (D3DCOLOR colorKey : {D3DCOLOR{0}, D3DCOLOR{0xFF000000}}) {
    D3DXIMAGE_INFO info{};
    IDirect3DTexture9* pTexture = nullptr;
    if (SUCCEEDED(D3DXCreateTextureFromFileExA(pDevice, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                               colorKey, &info, nullptr, &pTexture)))
      pTexture->Release();
  }
  return 0;
}

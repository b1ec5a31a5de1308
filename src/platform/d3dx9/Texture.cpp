#include "platform/d3dx9/Texture.h"

#include <cstring>
#include <vector>

#include "platform/d3d9/Formats.h"
#include "platform/d3dx9/CDecodedImage.h"
#include "platform/d3dx9/FileBytes.h"

namespace {

// By content, as D3DX does; TGA has no signature and is tried last.
bool Decode(const std::vector<uint8_t>& bytes, CDecodedImage* image, D3DXIMAGE_FILEFORMAT* format) {
  struct Reader {
    bool (*read)(const uint8_t*, size_t, CDecodedImage*);
    D3DXIMAGE_FILEFORMAT format;
  };
  static const Reader kReaders[] = {{D3DX_ReadPng, D3DXIFF_PNG},
                                    {D3DX_ReadJpeg, D3DXIFF_JPG},
                                    {D3DX_ReadBmp, D3DXIFF_BMP},
                                    {D3DX_ReadTga, D3DXIFF_TGA}};
  for (const Reader& reader : kReaders) {
    *image = CDecodedImage();
    if (reader.read(bytes.data(), bytes.size(), image)) {
      *format = reader.format;
      return true;
    }
  }
  return false;
}

UINT SideOf(UINT asked, UINT image) {
  return asked == 0 || asked == D3DX_DEFAULT || asked == D3DX_DEFAULT_NONPOW2 || asked == D3DX_FROM_FILE ? image
                                                                                                        : asked;
}

// The nearest format a texture can have here.
D3DFORMAT TextureFormatOf(D3DFORMAT format) {
  if (D3D9_BytesPerPixel(format) != 0) return format;
  return format == D3DFMT_A2R10G10B10 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

uint32_t Narrow(uint32_t argb, int bits, int shift) { return ((argb >> shift) & 0xFF) >> (8 - bits); }

void StoreTexel(uint8_t* p, D3DFORMAT format, uint32_t argb) {
  uint16_t v;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      std::memcpy(p, &argb, 4);
      return;
    case D3DFMT_R5G6B5:
      v = static_cast<uint16_t>(Narrow(argb, 5, 16) << 11 | Narrow(argb, 6, 8) << 5 | Narrow(argb, 5, 0));
      break;
    case D3DFMT_A4R4G4B4:
      v = static_cast<uint16_t>(Narrow(argb, 4, 24) << 12 | Narrow(argb, 4, 16) << 8 | Narrow(argb, 4, 8) << 4 |
                                Narrow(argb, 4, 0));
      break;
    default:  // A1R5G5B5, X1R5G5B5
      v = static_cast<uint16_t>(Narrow(argb, 1, 24) << 15 | Narrow(argb, 5, 16) << 10 | Narrow(argb, 5, 8) << 5 |
                                Narrow(argb, 5, 0));
      break;
  }
  std::memcpy(p, &v, 2);
}

}  // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (width == 0 || width == D3DX_DEFAULT) width = 256;
  if (height == 0 || height == D3DX_DEFAULT) height = 256;
  if (format == D3DFMT_UNKNOWN) format = D3DFMT_A8R8G8B8;
  return device->CreateTexture(width, height, 1, usage, TextureFormatOf(format), pool, texture, nullptr);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR file, UINT width, UINT height, UINT, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool, DWORD, DWORD, D3DCOLOR colorKey,
                                     D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY*, IDirect3DTexture9** texture) {
  if (!device || !file || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  std::vector<uint8_t> bytes;
  CDecodedImage image;
  D3DXIMAGE_FILEFORMAT fileFormat;
  if (!D3DX_ReadFileBytes(file, &bytes) || !Decode(bytes, &image, &fileFormat)) return D3DXERR_INVALIDDATA;
  if (colorKey != 0) {
    for (uint32_t& texel : image.texels)
      if (texel == colorKey) texel = 0;
  }
  const UINT w = SideOf(width, image.width), h = SideOf(height, image.height);
  if (format == D3DFMT_UNKNOWN) format = image.hasAlpha || colorKey != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  format = TextureFormatOf(format);
  IDirect3DTexture9* created = nullptr;
  HRESULT hr = device->CreateTexture(w, h, 1, usage, format, pool, &created, nullptr);
  if (FAILED(hr)) return hr;
  D3DLOCKED_RECT locked;
  hr = created->LockRect(0, &locked, nullptr, 0);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  const UINT bytesPerTexel = D3D9_BytesPerPixel(format);
  for (UINT y = 0; y < h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    for (UINT x = 0; x < w; ++x)
      StoreTexel(row + x * bytesPerTexel, format, x < image.width && y < image.height ? image.At(x, y) : 0);
  }
  created->UnlockRect(0);
  if (sourceInfo)
    *sourceInfo = D3DXIMAGE_INFO{image.width, image.height, 1, 1, image.sourceFormat, D3DRTYPE_TEXTURE, fileFormat};
  *texture = created;
  return D3D_OK;
}

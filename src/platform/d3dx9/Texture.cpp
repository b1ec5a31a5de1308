/*
 * Creates one-level textures, either empty or filled from an image file. A file goes from raw
 * bytes through the first decoder that accepts it into a CDecodedImage, has its colour key applied
 * there, and is then written texel by texel into the locked texture. Size and format defaults are
 * settled before the device is asked. The file loader hands the texture to the caller only after
 * it has been filled, so a failure past the argument check leaves *texture null.
 */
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
  // Each reader starts from an empty image, so a size or texels left by one that failed halfway
  // cannot reach the next one's result.
  for (const Reader& reader : kReaders) {
    *image = CDecodedImage();
    if (reader.read(bytes.data(), bytes.size(), image)) {
      *format = reader.format;
      return true;
    }
  }
  return false;
}

// The special values all mean the image's own side, with no rounding to a power of two: an image
// 300 wide gives 300.
UINT SideOf(UINT asked, UINT image) {
  return asked == 0 || asked == D3DX_DEFAULT || asked == D3DX_DEFAULT_NONPOW2 || asked == D3DX_FROM_FILE ? image
                                                                                                        : asked;
}

// The nearest format a texture can have here.
D3DFORMAT TextureFormatOf(D3DFORMAT format) {
  // A pixel size of 0 marks a format that cannot be used here. The 10-bit format falls back to one
  // that keeps alpha, the others to an opaque one.
  if (D3D9_BytesPerPixel(format) != 0) return format;
  return format == D3DFMT_A2R10G10B10 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

}  // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // Without an image to take a size from, an unspecified side becomes 256.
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
  // A key of 0 means no keying. The whole ARGB word must match, so 0xFFFF00FF clears opaque
  // magenta but not a half-transparent one.
  if (colorKey != 0) {
    for (uint32_t& texel : image.texels)
      if (texel == colorKey) texel = 0;
  }
  const UINT w = SideOf(width, image.width), h = SideOf(height, image.height);
  // A keyed image needs an alpha format even if its file was opaque, or the cleared texels would
  // show as black.
  if (format == D3DFMT_UNKNOWN) format = image.hasAlpha || colorKey != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  format = TextureFormatOf(format);
  IDirect3DTexture9* created = nullptr;
  HRESULT hr = device->CreateTexture(w, h, 1, usage, format, pool, &created, nullptr);
  if (FAILED(hr)) return hr;
  D3DLOCKED_RECT locked;
  hr = created->LockRect(0, &locked, nullptr, 0);
  if (FAILED(hr)) {
    // The texture is still owned here, so it is released before the error is returned.
    created->Release();
    return hr;
  }
  const UINT bytesPerTexel = D3D9_BytesPerPixel(format);
  for (UINT y = 0; y < h; ++y) {
    // Rows are stepped by Pitch, which may be larger than w * bytesPerTexel. A texture smaller
    // than the image keeps its top left part.
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    for (UINT x = 0; x < w; ++x)
      D3D9_WritePixel(row + x * bytesPerTexel, format, x < image.width && y < image.height ? image.At(x, y) : 0);
  }
  created->UnlockRect(0);
  // Reports the size and format of the file, which may differ from those of the texture.
  if (sourceInfo)
    *sourceInfo = D3DXIMAGE_INFO{image.width, image.height, 1, 1, image.sourceFormat, D3DRTYPE_TEXTURE, fileFormat};
  *texture = created;
  return D3D_OK;
}

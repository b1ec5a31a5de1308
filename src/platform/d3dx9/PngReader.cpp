#include <png.h>

#include "platform/d3dx9/CDecodedImage.h"

bool D3DX_ReadPng(const uint8_t* data, size_t size, CDecodedImage* image) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  if (!image->Allocate(png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  // BGRA bytes are the little-endian A8R8G8B8 word.
  png.format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(&png, nullptr, image->texels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image->hasAlpha = alpha;
  image->sourceFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8;
  return true;
}

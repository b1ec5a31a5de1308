/*
 * Converts a canvas to 8-bit RGBA bytes and has libpng's simplified API write them to a file in
 * one call.
 */
#include "CPngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "CCanvas.h"

int CPngWriter::Write(const std::string& strPath, const CCanvas& canvas) {
  const std::vector<uint8_t> bytes = canvas.ToRgba8();
  png_image image;
  // libpng expects the fields not set below to be zero.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.GetWidth());
  image.height = static_cast<png_uint_32>(canvas.GetHeight());
  image.format = PNG_FORMAT_RGBA;
  // The second 0 is the row stride: rows follow one another without padding.
  if (!png_image_write_to_file(&image, strPath.c_str(), 0, bytes.data(), 0, nullptr)) {
    std::fprintf(stderr, "assetgen: cannot write %s: %s\n", strPath.c_str(), image.message);
    png_image_free(&image);
    return 0;
  }
  return 1;
}

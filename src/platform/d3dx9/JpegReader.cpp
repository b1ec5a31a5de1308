#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/d3dx9/CDecodedImage.h"

namespace {

struct CJpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
  bool warned;
};

void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<CJpegErrors*>(info->err)->escape, 1); }

// Warnings (a truncated file among them) make the file unreadable rather than half grey; nothing
// is printed.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<CJpegErrors*>(info->err)->warned = true;
}

// Kept apart from the caller so that no object with a destructor lives across setjmp.
bool Decode(jpeg_decompress_struct* jpeg, CJpegErrors* errors, const uint8_t* data, size_t size,
            CDecodedImage* image) {
  if (setjmp(errors->escape)) return false;
  jpeg_mem_src(jpeg, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(jpeg, TRUE) != JPEG_HEADER_OK) return false;
  jpeg->out_color_space = JCS_EXT_BGRA;  // the little-endian A8R8G8B8 word, alpha 0xFF
  if (jpeg->image_width > CDecodedImage::kMaxSide || jpeg->image_height > CDecodedImage::kMaxSide) return false;
  jpeg_start_decompress(jpeg);
  if (errors->warned || !image->Allocate(jpeg->output_width, jpeg->output_height)) return false;
  while (jpeg->output_scanline < jpeg->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&image->At(0, jpeg->output_scanline));
    if (jpeg_read_scanlines(jpeg, &row, 1) != 1 || errors->warned) return false;
  }
  jpeg_finish_decompress(jpeg);
  return !errors->warned;
}

}  // namespace

bool D3DX_ReadJpeg(const uint8_t* data, size_t size, CDecodedImage* image) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
  jpeg_decompress_struct jpeg;
  CJpegErrors errors;
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegMessage;
  errors.warned = false;
  jpeg_create_decompress(&jpeg);
  bool ok = Decode(&jpeg, &errors, data, size, image);
  jpeg_destroy_decompress(&jpeg);
  if (!ok) return false;
  image->hasAlpha = false;
  image->sourceFormat = D3DFMT_X8R8G8B8;
  return true;
}

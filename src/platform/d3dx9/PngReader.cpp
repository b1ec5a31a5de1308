#include <png.h>

#include <cstring>
#include <vector>

#include "platform/d3dx9/CDecodedImage.h"

namespace {

// No chunk of a texture needs more: a chunk kept in memory or inflated beyond it is refused
// before its buffer is allocated. The image library's default lets a file ask for any size.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;
// Ancillary chunks kept in memory at once (suggested palettes, unknown chunks).
constexpr png_uint_32 kMaxCachedChunks = 128;
// Chunks a texture never uses are skipped unread; the library would otherwise allocate a text
// chunk whole, at the size it declares, before finding the file too short for it.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0tIME\0pHYs\0oFFs\0pCAL\0sCAL\0hIST\0bKGD";

struct CMemoryFile {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadBytes(png_structp png, png_bytep out, size_t length) {
  auto* file = static_cast<CMemoryFile*>(png_get_io_ptr(png));
  if (length > file->size - file->at) png_error(png, "truncated");
  std::memcpy(out, file->data + file->at, length);
  file->at += length;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The image library reports errors by longjmp: nothing with a destructor is made between the
// setjmp and the return, the row table and the image live with the caller.
bool ReadImage(png_structp png, png_infop info, CMemoryFile* file, CDecodedImage* image, std::vector<png_bytep>* rows,
               bool* alpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, file, ReadBytes);
  png_set_user_limits(png, CDecodedImage::kMaxSide, CDecodedImage::kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, sizeof kSkippedChunks / 5);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  *alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // 8-bit BGRA, which is the little-endian A8R8G8B8 word; an opaque file gets alpha 255.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!*alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4 || !image->Allocate(width, height)) return false;
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = reinterpret_cast<png_bytep>(&image->At(0, y));
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool D3DX_ReadPng(const uint8_t* data, size_t size, CDecodedImage* image) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  CMemoryFile file{data, size, 0};
  std::vector<png_bytep> rows;
  bool alpha = false;
  const bool ok = ReadImage(png, info, &file, image, &rows, &alpha);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;
  image->hasAlpha = alpha;
  image->sourceFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8;
  return true;
}

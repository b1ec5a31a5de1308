#include "platform/d3dx9/FileBytes.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/crt/AnsiFile.h"

bool D3DX_ReadFileBytes(const char* file, std::vector<uint8_t>* bytes) {
  FILE* f = AnsiFileOpen(file, "rb");
  if (!f) return false;
  // Only a regular file has a size to trust: a folder opens on Linux and reports a size of
  // LONG_MAX, a pipe or a device none at all.
  struct stat info;
  bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(info.st_size));
    ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
  }
  std::fclose(f);
  return ok;
}

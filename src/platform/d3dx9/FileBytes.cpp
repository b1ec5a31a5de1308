#include "platform/d3dx9/FileBytes.h"

#include <cstdio>

#include "platform/crt/AnsiFile.h"

bool D3DX_ReadFileBytes(const char* file, std::vector<uint8_t>* bytes) {
  FILE* f = AnsiFileOpen(file, "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(f) : -1;
  ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
  }
  std::fclose(f);
  return ok;
}

#include "platform/crt/AnsiFile.h"

#include "platform/win32/TextCodec.h"

std::string AnsiPathToHost(const char* name) {
  // Decode first: a Shift-JIS trail byte can equal '\'.
  std::string path = Win32_AnsiToUtf8(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

FILE* AnsiFileOpen(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  return fopen(AnsiPathToHost(name).c_str(), mode);
}

int AnsiFileRemove(const char* name) {
  if (name == nullptr) return -1;
  return remove(AnsiPathToHost(name).c_str());
}

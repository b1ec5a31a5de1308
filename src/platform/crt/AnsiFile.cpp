#include "platform/crt/AnsiFile.h"

#include <sys/stat.h>
#include <unistd.h>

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
  const std::string path = AnsiPathToHost(name);
  // Windows refuses to open a folder as a file; here a folder would open for reading and then
  // fail every read. A FIFO or a device is refused before it can block the open.
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return nullptr;
  FILE* file = fopen(path.c_str(), mode);
  if (file == nullptr) return nullptr;
  // What was opened may not be what was tested a moment before.
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    fclose(file);
    return nullptr;
  }
  return file;
}

int AnsiFileRemove(const char* name) {
  if (name == nullptr) return -1;
  // Windows' remove deletes files only; unlink leaves a folder of the name alone.
  return unlink(AnsiPathToHost(name).c_str());
}

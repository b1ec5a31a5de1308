// The keyword file: the table read from the file, and the game's keys looked up in it.

#include "FuzzInput.h"
#include "foundation/CGEZConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("system.dat", data, size);
  CGEZConfig config;
  config.Initialize();
  if (config.ReadFile(path.c_str()) != 1) return 0;
  for (const char* pszKey : {"SCREEN_WIDTH", "VIEW_HEIGHT", "BGM_SWITCH", "#", ""}) (void)config.GetValue(pszKey);
  return 0;
}

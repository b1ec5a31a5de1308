// The system settings: "Vorlet.cfg" read into the settings singleton.

#include "FuzzInput.h"
#include "foundation/CGSystemConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("Vorlet.cfg", data, size);
  CGSystemConfig::GetInstance()->LoadConfig(path.c_str());
  CGSystemConfig::ReleaseInstance();
  return 0;
}

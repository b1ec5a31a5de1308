// The input configuration: the TrrigerSettings and InputSemantics blocks of "Vorlet.cfg".

#include "FuzzInput.h"
#include "media/CGDIConfig.h"
#include "media/DICONTROLTesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("Vorlet.cfg", data, size);
  {
    CGDIConfig config;
    config.Initialize();
    if (config.ReadFile(path.c_str()) == 1) config.Exec();
  }
  DICONTROL_Test_Reset();
  return 0;
}

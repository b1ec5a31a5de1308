// An enemy map read as the dispatcher reads it, its property names resolved against a few
// registered properties as a stage's property file would leave them.

#include "FuzzInput.h"
#include "framework/data/CGEneMapReader.h"
#include "framework/data/CGPropManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("EneMap.cfg", data, size);
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->Initialize();
  for (const char* pszName : {"Hornet", "Rock", "Flow1"}) pManager->AddProp(pszName);
  {
    CGEneMapReader reader;
    if (reader.Initialize() && reader.ReadFile(path.c_str())) reader.Exec();
  }
  CGPropManager::DeleteInstance();
  return 0;
}

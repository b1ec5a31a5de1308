// A property file read into the property manager, its names resolved through fixed tables as a
// stage's resource lists would fill them.

#include "../framework/FakeNameLookup.h"
#include "FuzzInput.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"

namespace {

CFakeNameLookup g_lookup;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_lookup.m_objects["ship"] = 4;
  g_lookup.m_objects["rock"] = 1;
  g_lookup.m_sprites["spark"] = 2;
  g_lookup.m_wavs["boom"] = 6;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("StageProp.cfg", data, size);
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->SetGraphicsLookup(&g_lookup);
  pManager->SetSoundLookup(&g_lookup);
  pManager->Initialize();
  {
    CGPropReader reader;
    if (reader.Initialize() && reader.ReadFile(path.c_str())) reader.Exec();
  }
  CGPropManager::DeleteInstance();
  return 0;
}

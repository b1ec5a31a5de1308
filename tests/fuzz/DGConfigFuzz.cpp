// A screen's resource file: the DGResource block and the scenery blocks (L2PPartsAttribute, L2PMap,
// ParaWorld) creating their resources in the graphics object. The files the seeds name are copied
// into the working folder once: the common resources under "Resource/Common/", the scenery under
// the DoGA folder "doga/".

#include <cstdio>
#include <cstdlib>

#include "FuzzGraphics.h"
#include "FuzzInput.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
  const char* const apszCommon[] = {"Sprites.png", "Plate.png", "Item.png", "Ball.x", "Debris.x", "ItemFlow.x"};
  bool bCopied = true;
  for (const char* pszFile : apszCommon)
    bCopied &= fuzz::CopyFixture(std::string("tests/fixtures/graphics/Resource/Common/") + pszFile,
                                 std::string("Resource/Common/") + pszFile);
  for (const char* pszFile : {"Quay.l2p", "Jetty.l2p", "Broken.l2p"})
    bCopied &= fuzz::CopyFixture(std::string("tests/fixtures/graphics/scenery/") + pszFile,
                                 std::string("doga/data/mecha/") + pszFile);
  for (const char* pszFile : {"Slab.suf", "SlabQuad.suf"})
    bCopied &= fuzz::CopyFixture(std::string("tests/fixtures/graphics/scenery/") + pszFile,
                                 std::string("doga/common/parts/") + pszFile);
  if (!bCopied) {
    std::fprintf(stderr, "the resource files cannot be set up\n");
    std::abort();
  }
  fuzz::WorkInFolder(pArgc, pArgv);
  fuzz::Graphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDGControl* pGraphics = fuzz::Graphics();
  const std::string path = fuzz::WriteInput("resource.cfg", data, size);
  {
    CGDGConfig reader;
    reader.SetGraphics(pGraphics);
    reader.Initialize();
    reader.SetBaseDirectory(CGString("doga"));
    if (reader.ReadFile(path.c_str()) == 1) reader.Exec();
  }
  pGraphics->ReleaseAllObjects();
  return 0;
}

// A chip-map file read into a chip map, then loaded as the screens load it: the start line and
// one cursor step per ring line. The chips name the graphics object's 3D objects "Sea", "Sand"
// and "Rock".

#include "FuzzGraphics.h"
#include "FuzzInput.h"
#include "graphics/CDGControl.h"
#include "graphics/CGChipMap.h"
#include "graphics/CGChipMapReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* pszName : {"Sea", "Sand", "Rock"}) fuzz::Graphics()->Add3DObject(pszName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("ChipMap.cfg", data, size);
  CGChipMap map;
  CGChipMapReader reader;
  reader.Initialize();
  if (reader.ReadFile(path.c_str()) != 1) return 0;
  reader.SetChipMap(&map);
  reader.SetGraphics(fuzz::Graphics());
  if (reader.Exec() != 1 || map.SetData(0) != 1) return 0;
  for (int i = 0; i < map.GetDispLineCount(); ++i)
    if (map.MoveCursor() != 1) return 0;
  for (int line : {0, map.GetDispLineCount() - 1})
    for (int chip = 0; chip < map.GetLineChipCount(); ++chip) (void)map.GetDispData(line, chip);
  map.ExitLoop(1);
  map.MoveCursor();
  return 0;
}

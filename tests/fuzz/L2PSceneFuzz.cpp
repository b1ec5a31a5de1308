// A DoGA scene (L2P) file read into a map, its parts resolved through a table of 3D objects and
// one of part attributes as a screen's resource list fills them.

#include "FuzzInput.h"
#include "foundation/CGStringHash.h"
#include "graphics/CGL2PParser.h"
#include "graphics/CGMapData.h"
#include "graphics/CGPartsAttribute.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("scene.l2p", data, size);
  CGStringHash<int> objects(10);
  objects.Set("Pier", 4);
  objects.Set("Slab", 1);
  objects.Set("Lamp", 7);
  CGStringHash<CGPartsAttribute> attributes(10);
  CGPartsAttribute lamp;
  lamp.SetBillBoard(1);
  lamp.SetNoLight();
  attributes.Set("Lamp", lamp);
  CGMapData map;
  map.Initialize();
  CGL2PParser parser;
  parser.Initialize();
  parser.SetPartsAttributeTable(&attributes);
  parser.SetTarget(&map);
  parser.SetScale(1.0f);
  parser.Set3DObjectTable(&objects);
  if (parser.ReadFile(path.c_str()) == 1) parser.Exec();
  return 0;
}

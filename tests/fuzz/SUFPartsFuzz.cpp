// A DoGA parts (SUF) file read into the triangles of one object.

#include "FuzzInput.h"
#include "graphics/CGParaObj.h"
#include "graphics/CGSUFParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("part.suf", data, size);
  CGParaObj object;
  CGSUFParser parser;
  parser.Initialize();
  parser.SetTarget(&object);
  if (parser.ReadFile(path.c_str()) == 1) parser.Exec();
  return 0;
}

// The move time-chart language: a MovTimeChart block body, read with the delimiters of a property
// file as the property reader hands it over.

#include "FuzzInput.h"
#include "framework/data/CGMTCDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("chart.cfg", data, size);
  CGMTCDataReader reader;
  reader.Initialize();
  reader.SetTokenHeader(CMIRKAN2::kSignedTokenHeader);
  if (reader.ReadFile(path.c_str()) == 1) reader.ExecMovTimeChart(0);
  reader.ClearMTCData();
  return 0;
}

// The line reader: every line of the file split into tokens.

#include "FuzzInput.h"
#include "foundation/CLineRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("in.txt", data, size);
  CLineRead reader;
  if (reader.Open(path.c_str()) != 1) return 0;
  while (reader.Read(1) == 1) {
    for (int i = 0; i < reader.GetTokenCount(); ++i) {
      (void)reader.GetToken(i);
      (void)reader.GetTokenType(i);
    }
  }
  reader.Close();
  return 0;
}

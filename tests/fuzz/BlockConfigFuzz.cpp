// The block configuration language: the tokens of a file, every value reader and the closing
// brace search on its first tokens, and the search for the blocks of the file's first words.

#include "FuzzInput.h"
#include "foundation/CGRandomBool.h"
#include "foundation/CGRandomFloat.h"
#include "foundation/CGRandomInt.h"
#include "foundation/CMIRKAN2.h"

namespace {

// The value readers on the first tokens only: each refusal writes its line, and a whole file of
// them would make every run slow without reaching more of the reader.
constexpr int kTokensRead = 32;

void ReadValues(CMIRKAN2& reader) {
  DPtrArray<CGString> wanted;
  for (int i = 0; i < reader.GetTokenCount() && i < kTokensRead; ++i) {
    CGString text;
    int n = 0;
    float f = 0.0f;
    CGRandomInt rndInt;
    CGRandomFloat rndFloat;
    CGRandomBool rndBool;
    reader.GetToken(i, text);
    reader.GetInt(i, n);
    reader.GetFloat(i, f);
    reader.GetHexInt(i, n);
    reader.GetBool(i, n);
    reader.GetRndInt(i, rndInt);
    reader.GetRndFloat(i, rndFloat);
    reader.GetRndBool(i, rndBool);
    if (reader.IsToken(i, "{") != -1) reader.GetCloseBraceIndex(i);
    if (i < 4 && text.GetLength() > 0) wanted.Add(text);
  }
  reader.TakeInBlockTop(wanted, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("in.cfg", data, size);
  for (const char* pszHeader : {static_cast<const char*>(nullptr), CMIRKAN2::kSignedTokenHeader}) {
    CMIRKAN2 reader;
    reader.Initialize();
    if (pszHeader != nullptr) reader.SetTokenHeader(pszHeader);
    if (reader.ReadFile(path.c_str()) == 1) ReadValues(reader);
  }
  return 0;
}

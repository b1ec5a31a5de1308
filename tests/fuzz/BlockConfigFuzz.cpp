// The block configuration language: the tokens of a file, the value readers and the closing
// brace search on its first tokens, and the search for the blocks of the file's first words.

#include "FuzzInput.h"
#include "foundation/CGRandomBool.h"
#include "foundation/CGRandomFloat.h"
#include "foundation/CGRandomInt.h"
#include "foundation/CMIRKAN2.h"

namespace {

// One value reader per token, in turn, on the first tokens only: each refusal writes its line,
// and every reader on every token would make each run slow without reaching more of the code.
constexpr int kTokensRead = 64;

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
    switch (i % 7) {
      case 0: reader.GetInt(i, n); break;
      case 1: reader.GetFloat(i, f); break;
      case 2: reader.GetHexInt(i, n); break;
      case 3: reader.GetBool(i, n); break;
      case 4: reader.GetRndInt(i, rndInt); break;
      case 5: reader.GetRndFloat(i, rndFloat); break;
      default: reader.GetRndBool(i, rndBool); break;
    }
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

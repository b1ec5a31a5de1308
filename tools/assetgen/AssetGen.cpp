// assetgen <data dir>: writes the game's generated data into the data folder, the same bytes
// on every run.

#include <cstdio>

#include "CCommonData.h"
#include "CEndingData.h"
#include "CFirstStagesData.h"
#include "CStage4Data.h"
#include "CStage5Data.h"
#include "CStage6Data.h"
#include "CTitleData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data dir>\n", argv[0]);
    return 2;
  }
  const int ok = CCommonData::Generate(argv[1]) && CTitleData::Generate(argv[1]) && CEndingData::Generate(argv[1]) &&
                 CFirstStagesData::Generate(argv[1]) && CStage4Data::Generate(argv[1]) && CStage5Data::Generate(argv[1]) &&
                 CStage6Data::Generate(argv[1]);
  return ok ? 0 : 1;
}

/*
 * Opens the caption font once, then makes each stage's folder and fills it with pictures, meshes
 * and music, stopping at the first failure and leaving earlier output in place.
 */
#include "CFirstStagesData.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "CFirstStagesArt.h"
#include "CFirstStagesMeshes.h"
#include "CFirstStagesMusic.h"
#include "CLettering.h"

int CFirstStagesData::Generate(const std::string& strDataDir) {
  CLettering lettering;
  if (!lettering.Open(ASSETGEN_FONT_FILE)) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", ASSETGEN_FONT_FILE);
    return 0;
  }
  // Keeps a reference to the lettering, which must outlive it.
  CFirstStagesArt art(lettering);
  for (int stage = 1; stage <= 3; ++stage) {
    const std::string folder = strDataDir + "/Resource/Stage" + std::to_string(stage);
    std::error_code error;
    // Returns false for a folder that already exists too, so the error code is what tells failure.
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
      return 0;
    }
    if (!art.Write(stage, folder) || !CFirstStagesMeshes::Write(stage, folder) ||
        !CFirstStagesMusic::Write(stage, folder))
      return 0;
  }
  return 1;
}

/*
 * Makes the output folder, opens the font, then writes pictures, meshes and sounds in that order,
 * stopping at the first failure.
 */
#include "CCommonData.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CCommonImages.h"
#include "CCommonMeshes.h"
#include "CCommonSounds.h"
#include "CLettering.h"

int CCommonData::Generate(const std::string& strDataDir) {
  const std::string folder = strDataDir + "/Resource/Common";
  std::error_code error;
  // A folder that already exists is no error, so repeated runs work.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
    return 0;
  }
  CLettering lettering;
  if (!lettering.Open(ASSETGEN_FONT_FILE)) {
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", ASSETGEN_FONT_FILE);
    return 0;
  }
  // The font must be open before this, since the pictures draw their words with it.
  CCommonImages images(lettering);
  return images.Write(folder) && CCommonMeshes::Write(folder) && CCommonSounds::Write(folder) ? 1 : 0;
}

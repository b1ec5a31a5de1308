#pragma once

#include "framework/core/CGSoundNameLookup.h"

// Sound names as the process's sound manager holds them.
class CGWaveManagerLookup : public CGSoundNameLookup {
 public:
  int GetWavIndex(const char* pszName) override;
};

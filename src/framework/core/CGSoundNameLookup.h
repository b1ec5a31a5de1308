#pragma once

// The sound effects that command records name, as the sound manager registers them.
class CGSoundNameLookup {
 public:
  virtual ~CGSoundNameLookup() = default;

  // The sound index, or -1 when no effect bears the name.
  virtual int GetWavIndex(const char* pszName) = 0;
};

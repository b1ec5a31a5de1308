/*
 * The three lookups search their own maps through one shared helper, so a name may carry a
 * different index as an object, a sprite and a sound.
 */
#pragma once
// Registries of 3D objects, sprites and sounds for name resolution, filled by the test.

#include <map>
#include <string>

#include "framework/core/CGGraphicsNameLookup.h"
#include "framework/core/CGSoundNameLookup.h"

class CFakeNameLookup : public CGGraphicsNameLookup, public CGSoundNameLookup {
 public:
  int Get3DObjectIndex(const char* pszName) override { return Find(m_objects, pszName); }
  int GetSpriteIndex(const char* pszName) override { return Find(m_sprites, pszName); }
  int GetWavIndex(const char* pszName) override { return Find(m_wavs, pszName); }

  std::map<std::string, int> m_objects;
  std::map<std::string, int> m_sprites;
  std::map<std::string, int> m_wavs;

 private:
  static int Find(const std::map<std::string, int>& names, const char* pszName) {
    // A std::string key cannot be built from null, so null gets the unknown name's answer.
    if (!pszName) return -1;
    auto it = names.find(pszName);
    return it == names.end() ? -1 : it->second;
  }
};

/*
 * Asks the CGWaveManager instance for a sound's index; no instance or name gives -1.
 */
#include "framework/core/CGWaveManagerLookup.h"

#include "media/CGWaveManager.h"

int CGWaveManagerLookup::GetWavIndex(const char* pszName) {
  CGWaveManager* pManager = CGWaveManager::GetInstance();
  return pManager && pszName ? pManager->GetIndex(pszName) : -1;
}

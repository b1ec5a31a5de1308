#pragma once

#include <memory>

#include "media/CDSoundWave.h"
#include "platform/DSound.h"

// The DirectSound device and a fixed table of loaded effects, filled in load order: an effect's
// entry number is its sound index. Without a device it stays silent and loads nothing.
class CDSoundPlayer {
 public:
  explicit CDSoundPlayer(HWND hWndOwner);
  ~CDSoundPlayer();
  CDSoundPlayer(const CDSoundPlayer&) = delete;
  CDSoundPlayer& operator=(const CDSoundPlayer&) = delete;

  int Initialize(int entries);
  int IsReady() const { return m_pDevice != nullptr ? 1 : 0; }
  // The entry the effect was loaded into, or -1.
  int Load(const char* file, int voices);
  // Stops and frees the effects from entry first on; the entries before it stay loaded.
  void FreeFrom(int first);
  void Release();
  int Play(int entry, int loop);
  int Stop(int entry);

 private:
  int IsLoaded(int entry) const;

  HWND m_hWndOwner;
  int m_nCapacity;
  int m_nCount;
  IDirectSound* m_pDevice;
  std::unique_ptr<CDSoundWave[]> m_pEntries;
};
